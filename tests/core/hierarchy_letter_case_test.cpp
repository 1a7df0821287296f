// IDs in the hierarchy compare as the collections compare keys: a link or
// an HQ reference spelt in another letter case names its unit.
#include <gtest/gtest.h>

#include "core/hierarchy_repair.h"
#include "support/scripted_ui.h"
#include "unit_fixture.h"

using fixture::child_ids;
using fixture::link;
using fixture::unit;

TEST(HierarchyLetterCase, ALinkSpeltInAnotherCaseIsNoErrorAndStaysAsWritten) {
    // HQ lists A, B, C, D; A names "hq", HQ's link to B reads "b", and D is
    // listed but names no HQ (the one true repair).
    auto hq = unit("HQ"), a = unit("A"), b = unit("B"), c = unit("C"), d = unit("D");
    link(hq, a);
    auto to_b = std::make_shared<oChildren>();
    to_b->ID = "b";
    hq->children.add(to_b, to_b->ID);
    b->parent_ID = "HQ";
    link(hq, c);
    link(hq, d, false);
    a->parent_ID = "hq";

    EXPECT_EQ(hierarchy_repair::check_hq_links(), 1);  // (b): D adopted
    EXPECT_EQ(d->parent_ID, "HQ");
    EXPECT_EQ(child_ids(*hq), (QStringList{"A", "b", "C", "D"}));
    EXPECT_EQ(a->parent_ID, "hq");
    EXPECT_EQ(scripted_ui().message_texts(),
              QStringList{"Found and fixed a total of 1 errors in the unit hierarchy."});

    scripted_ui().clear();
    EXPECT_EQ(hierarchy_repair::check_hq_links(), 0);
    EXPECT_EQ(child_ids(*hq), (QStringList{"A", "b", "C", "D"}));
    EXPECT_TRUE(scripted_ui().calls().empty());

    // New IDs reach the links written in another case as well.
    hierarchy_repair::assign_new_ids();
    EXPECT_TRUE(scripted_ui().calls().empty());
    for (const auto &u : {a, b, c, d}) EXPECT_EQ(u->parent_ID, hq->ID);
    EXPECT_EQ(child_ids(*hq), (QStringList{a->ID, b->ID, c->ID, d->ID}));
    EXPECT_EQ(hierarchy_repair::check_hq_links(), 0);
}
