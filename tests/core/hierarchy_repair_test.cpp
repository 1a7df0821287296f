/*
 * Tests the two hierarchy repairs over the shared unit collection. check_hq_links() reconciles
 * each unit's parent_ID with the HQs' children lists and returns how many repairs it counted. When
 * that count is not zero, it shows one message with the total. References to units absent from the
 * campaign are dropped without being counted. assign_new_ids() replaces every unit's ID while
 * keeping the collection order, and carries the new IDs into parent links, children lists, the
 * selected units and the icon tags.
 */
#include <gtest/gtest.h>

#include "core/hierarchy_repair.h"
#include "support/scripted_ui.h"
#include "unit_fixture.h"

using fixture::child_ids;
using fixture::link;
using fixture::unit;

namespace {
QString found(int n) { return QString("Found and fixed a total of %1 errors in the unit hierarchy.").arg(n); }
}  // namespace

TEST(CheckHqLinks, ConsistentHierarchyChangesAndShowsNothing) {
    auto hq = unit("HQ");
    auto a = unit("A");
    link(hq, a);
    // A child entry whose name differs from its unit is neither counted nor rewritten.
    hq->children.item(1)->name = "an old name";
    EXPECT_EQ(hierarchy_repair::check_hq_links(), 0);
    EXPECT_TRUE(scripted_ui().calls().empty());
    EXPECT_EQ(hq->children.item(1)->name, "an old name");
    EXPECT_EQ(a->parent_ID, "HQ");
}

TEST(CheckHqLinks, ReferencesToAbsentUnitsAreDroppedSilently) {
    auto a = unit("A");
    a->parent_ID = "GONE";
    a->parent_name = "Gone HQ";
    auto ghost = std::make_shared<oChildren>();
    ghost->ID = "ALSO-GONE";
    a->children.add(ghost, ghost->ID);
    // Neither the cleared parent nor the dropped child reference is counted, so no message
    // appears.
    EXPECT_EQ(hierarchy_repair::check_hq_links(), 0);
    EXPECT_TRUE(a->parent_ID.isEmpty());
    EXPECT_TRUE(a->parent_name.isEmpty());
    EXPECT_EQ(a->children.count(), 0);
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST(CheckHqLinks, CountedRepairsAndTheirMessage) {
    struct Case {
        const char *what;
        std::function<void()> build;
        int count;
        std::function<void()> check;
    };
    // Calling link with false lists the child without setting its parent_ID. In the absent-HQ case
    // both references go, but only one repair is counted, as in the silent-drop case above.
    const std::vector<Case> cases = {
        {"orphan listed by its HQ is adopted (b)",
         [] { link(unit("HQ"), unit("A"), false); }, 1,
         [] {
             EXPECT_EQ(state().colUnits.item("A")->parent_ID, "HQ");
             EXPECT_EQ(state().colUnits.item("A")->parent_name, "Unit HQ");
         }},
        {"listed by two HQs: the first keeps it (b, c)",
         [] {
             auto h1 = unit("H1"), h2 = unit("H2"), a = unit("A");
             link(h1, a, false);
             link(h2, a, false);
         }, 2,
         [] {
             EXPECT_EQ(state().colUnits.item("A")->parent_ID, "H1");
             EXPECT_EQ(child_ids(*state().colUnits.item("H2")), QStringList());
         }},
        {"names HQ2 while HQ1 lists it (c, e)",
         [] {
             auto h1 = unit("H1"), h2 = unit("H2"), a = unit("A");
             link(h1, a, false);
             a->parent_ID = "H2";
         }, 2,
         [] {
             EXPECT_EQ(child_ids(*state().colUnits.item("H1")), QStringList());
             EXPECT_EQ(child_ids(*state().colUnits.item("H2")), QStringList{"A"});
         }},
        {"listed by U while naming an absent HQ (c, d)",
         [] {
             auto u = unit("U"), v = unit("V");
             link(u, v, false);
             v->parent_ID = "ABSENT";
         }, 1,
         [] {
             EXPECT_TRUE(state().colUnits.item("V")->parent_ID.isEmpty());
             EXPECT_EQ(state().colUnits.item("U")->children.count(), 0);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh state and an empty message record, so earlier cases add
        // nothing to its count or messages.
        reset_state();
        scripted_ui().clear();
        c.build();
        EXPECT_EQ(hierarchy_repair::check_hq_links(), c.count);
        c.check();
        EXPECT_EQ(scripted_ui().message_texts(), QStringList{found(c.count)});
        EXPECT_EQ(scripted_ui().calls().back().title, "Tarvo ][");
        EXPECT_EQ(scripted_ui().calls().back().icon, 0);
    }
}

TEST(AssignNewIds, KeepsOrderAndCarriesLinksOver) {
    auto c = unit("C"), hq = unit("HQ"), a = unit("A"), b = unit("B");
    link(hq, a);
    link(hq, b);
    // Units enter colUnits in creation order, so C comes first even though the HQ lists it last.
    link(hq, c);  // HQ links A, B, C; colUnits holds C, HQ, A, B
    state().colSelectedUnits.add(a, a->ID);
    hierarchy_repair::assign_new_ids();

    const auto &units = state().colUnits;
    ASSERT_EQ(units.count(), 4);
    EXPECT_EQ(units.item(1), c);
    EXPECT_EQ(units.item(2), hq);
    for (const auto &u : {c, hq, a, b}) {
        // Every new ID is 38 characters long, and the collection finds each unit under it.
        EXPECT_EQ(u->ID.size(), 38);
        EXPECT_EQ(units.item(u->ID), u);
    }
    // The HQ's children come back in colUnits order, with C before A and B, not in the order they
    // were linked.
    EXPECT_EQ(child_ids(*hq), (QStringList{c->ID, a->ID, b->ID}));
    for (const auto &u : {a, b, c}) {
        EXPECT_EQ(u->parent_ID, hq->ID);
        EXPECT_EQ(hq->children.item(u->ID)->ID, u->ID);
    }
    EXPECT_EQ(state().colSelectedUnits.item(a->ID), a);
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST(AssignNewIds, UpdatesTheIconTags) {
    auto a = unit("A");
    a->img_index = 1;
    state().frmMain.imgUnit.load(1).tag = "A";
    hierarchy_repair::assign_new_ids();
    // The icon whose tag held the old ID now holds the new one.
    EXPECT_EQ(state().frmMain.imgUnit[1].tag, a->ID);
    EXPECT_NE(a->ID, "A");
}

TEST(AssignNewIds, NeverLosesAUnitOnABrokenHierarchy) {
    auto hq = unit("HQ"), a = unit("A"), b = unit("B"), lone = unit("L");
    link(hq, a);
    b->parent_ID = "HQ";          // HQ does not list B
    lone->parent_ID = "NOWHERE";  // an HQ that is not in the campaign
    auto dangling = std::make_shared<oChildren>();
    dangling->ID = "MISSING";
    hq->children.add(dangling, dangling->ID);

    hierarchy_repair::assign_new_ids();
    EXPECT_TRUE(scripted_ui().calls().empty());
    ASSERT_EQ(state().colUnits.count(), 4);
    for (const auto &u : {hq, a, b, lone}) EXPECT_EQ(state().colUnits.item(u->ID), u);
    // B named the HQ without being listed, so its parent_ID follows the HQ's new ID. NOWHERE and
    // the dangling MISSING entry keep their old texts, since no unit carries them.
    EXPECT_EQ(b->parent_ID, hq->ID);
    EXPECT_EQ(lone->parent_ID, "NOWHERE");
    EXPECT_EQ(child_ids(*hq), (QStringList{"MISSING", a->ID}));

    // The repair then settles what was left.
    EXPECT_EQ(hierarchy_repair::check_hq_links(), 1);
    // The later check drops MISSING and lists B, counting one repair, and clears lone's parent
    // without counting it.
    EXPECT_EQ(child_ids(*hq), (QStringList{a->ID, b->ID}));
    EXPECT_TRUE(lone->parent_ID.isEmpty());
}

TEST(AssignNewIds, NoUnitsDoesNothing) {
    hierarchy_repair::assign_new_ids();
    EXPECT_EQ(state().colUnits.count(), 0);
    EXPECT_TRUE(scripted_ui().calls().empty());
}
