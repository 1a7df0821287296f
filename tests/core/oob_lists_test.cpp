/*
 * Checks the order-of-battle lists built from the fixture's units. build_oob_list fills a
 * collection for one side with unit rows and divider rows. collect_subordinates walks a unit's
 * links downward. The helper rows() renders each entry as "ID:depth" or "|", so every expected
 * list reads as the outline it should produce. The cases cover unknown sides, cross-side
 * subordinates, units without an echelon, the depth limit, cycles, shared subordinates and a link
 * to a unit that does not exist.
 */
#include <gtest/gtest.h>

#include "core/oob_lists.h"
#include "support/scripted_ui.h"
#include "unit_fixture.h"

using fixture::link;
using fixture::unit;

namespace {
// "ID:depth" per row, "|" for a divider.
QStringList rows(const Collection<oChildren> &col) {
    QStringList out;
    // The list rows reuse the name field: "<divider>" marks a divider, and any other value is the
    // depth.
    for (const auto &r : col) out << (r->name == "<divider>" ? QString("|") : r->ID + ":" + r->name);
    return out;
}
QStringList oob(const QString &side) {
    Collection<oChildren> col;
    oob_lists::build_oob_list(col, side);
    return rows(col);
}
}  // namespace

TEST(OobList, EmptyForNoUnitsOrAnUnknownSide) {
    EXPECT_TRUE(oob("All").isEmpty());
    unit("A", "Army");
    EXPECT_TRUE(oob("None").isEmpty());
    // Side names match exactly, so "allied" lists nothing even where "Allied" lists the unit.
    EXPECT_TRUE(oob("allied").isEmpty());
}

TEST(OobList, GroupsByEchelonWithDividersAfterEveryCandidate) {
    auto c = unit("C", "Corps");
    auto d1 = unit("D1", "Division");
    auto d2 = unit("D2", "Division");
    auto r1 = unit("R1", "Regiment");
    auto r2 = unit("R2", "Regiment");
    link(c, d1);
    link(d1, r1);
    link(d2, r2);
    // D2 is not under C, so it starts its own tree at depth 0. Each of the five units that have an
    // echelon adds one divider, even when it was already printed under its HQ.
    EXPECT_EQ(oob("Allied"), (QStringList{"C:0", "D1:1", "R1:2", "|", "|", "D2:0", "R2:1", "|", "|", "|"}));
}

TEST(OobList, CrossSideSubordinateStaysUnderItsHq) {
    auto hq = unit("HQ", "Division", "Allied");
    auto sub = unit("S", "Regiment", "Axis");
    link(hq, sub);
    // Under "All", S stays below its HQ. Listed for its own side it starts at depth 0 with one
    // divider.
    EXPECT_EQ(oob("All"), (QStringList{"HQ:0", "S:1", "|", "|"}));
    EXPECT_EQ(oob("Axis"), (QStringList{"S:0", "|"}));
}

TEST(OobList, UnitWithoutEchelonOnlyAppearsUnderItsHq) {
    auto hq = unit("HQ", "Company");
    auto sub = unit("S", "");
    unit("Lone", "");
    link(hq, sub);
    // S is printed only under HQ, and Lone not at all. HQ is the only unit with an echelon, so
    // there is one divider.
    EXPECT_EQ(oob("Allied"), (QStringList{"HQ:0", "S:1", "|"}));
}

TEST(OobList, DeepChainsStopAtTenLevels) {
    // Twelve levels below an Army; only the two lowest have echelons.
    auto top = unit("L0", "Army");
    auto prev = top;
    for (int i = 1; i <= 12; ++i) {
        auto u = unit(QString("L%1").arg(i), i == 11 ? "Platoon" : i == 12 ? "Squad" : "");
        link(prev, u);
        prev = u;
    }
    Collection<oChildren> subs;
    oob_lists::collect_subordinates("L0", subs);
    // The walk stops ten levels down, and collect_subordinates also stores the depth in name.
    ASSERT_EQ(subs.count(), 10);
    EXPECT_EQ(subs.item(10)->ID, "L10");
    EXPECT_EQ(subs.item(10)->name, "10");

    QStringList expected{"L0:0"};
    for (int i = 1; i <= 10; ++i) expected << QString("L%1:%1").arg(i);
    // L11 is beyond the limit, so its echelon gives it a new tree at depth 0 with L12 below it.
    // The three dividers come from L0, L11 and L12.
    expected << "|" << "L11:0" << "L12:1" << "|" << "|";
    EXPECT_EQ(oob("Allied"), expected);
}

TEST(OobList, CyclesStopInsteadOfRepeating) {
    auto a = unit("A", "Battalion");
    auto b = unit("B", "Company");
    link(a, b);
    link(b, a, false);
    Collection<oChildren> subs;
    oob_lists::collect_subordinates("A", subs);
    // The link back from B to A is not followed, so the walk lists B once and never returns to A.
    EXPECT_EQ(rows(subs), (QStringList{"B:1"}));
    EXPECT_EQ(oob("Allied"), (QStringList{"A:0", "B:1", "|", "|"}));
}

TEST(OobList, SharedSubordinateIsListedTwiceByCollectButOnceInTheOob) {
    auto a = unit("A", "Battalion");
    auto b1 = unit("B1", "Company");
    auto b2 = unit("B2", "Company");
    auto p = unit("P", "Platoon");
    link(a, b1);
    link(a, b2);
    link(b1, p);
    link(b2, p, false);
    Collection<oChildren> subs;
    oob_lists::collect_subordinates("A", subs);
    // collect_subordinates lists P under each HQ, but the list prints it only once.
    EXPECT_EQ(rows(subs), (QStringList{"B1:1", "P:2", "B2:1", "P:2"}));
    EXPECT_EQ(oob("Allied").count("P:2"), 1);
}

TEST(OobList, MissingSubordinateReportsAndKeepsWhatWasListed) {
    auto a = unit("A", "Army");
    auto ghost = std::make_shared<oChildren>();
    ghost->ID = "GHOST";
    a->children.add(ghost, QString("GHOST"));
    unit("B", "Corps");
    Collection<oChildren> subs;
    try {
        oob_lists::collect_subordinates("A", subs);
        FAIL() << "a link to a missing unit must raise";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), 5);
    }
    // The list keeps A, which was printed before the error, then stops: B and every divider are
    // missing, and one message box reports error 5.
    EXPECT_EQ(oob("Allied"), (QStringList{"A:0"}));
    EXPECT_EQ(scripted_ui().message_texts(), (QStringList{"Error 5 when finding complete OOB."}));
    EXPECT_EQ(scripted_ui().calls().back().title, "Tarvo ][");
}
