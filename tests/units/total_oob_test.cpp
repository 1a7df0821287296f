// The order-of-battle rows: order, indentation, gap rows and left-over
// elements, the scroll range, marking by presses, locating and the
// units that "Save selected" writes.
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "interaction/find_location.h"
#include "support/error_of.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "units/oob_fixture.h"
#include "units/total_oob.h"

namespace {

// The rows as text: "C@3" for a unit row with its left edge, "gap" for a
// gap row; left-over elements are not listed but counted apart.
QString layout(const total_oob::RowSet &rows) {
    QStringList out;
    for (int r = 1; r <= rows.shown_rows(); ++r) {
        const auto &e = rows.row(r);
        out << (e.visible ? QStringLiteral("%1@%2").arg(e.tag).arg(e.left) : QStringLiteral("gap"));
    }
    return out.join(' ');
}

QStringList marked(const total_oob::RowSet &rows) {
    QStringList out;
    for (int r = 1; r <= rows.row_count; ++r)
        if (rows.row(r).marked) out << rows.row(r).tag;
    return out;
}

int row_of(const total_oob::RowSet &rows, const QString &id) {
    for (int r = 1; r <= rows.row_count; ++r)
        if (rows.row(r).tag == id) return r;
    return 0;
}

class TotalOob : public ::testing::Test {
protected:
    void SetUp() override { oob_fixture::fill(TARVO_PROGRAM_DIR); }
    void TearDown() override { find_location::set_unit_hooks({}); }
    total_oob::RowSet rows;
    total_oob::Marks marks;
    RecordingShell sh;
};

TEST_F(TotalOob, RowOrderIndentationAndGapRowsPerFilter) {
    // Candidates go by echelon (Corps, Divisions, Regiment, Company,
    // Platoon); a unit already listed under its HQ adds only a divider, and
    // a divider after a gap row gets no row.
    struct Case {
        const char *filter;
        const char *layout;
        int entries, skipped;
    };
    const Case cases[] = {
        {"Allied", "C@3 D1@33 R1@63 gap D2@3 gap K@3 P@33 gap", 12, 3},
        {"Axis", "X@3 gap", 2, 0},
        {"All", "C@3 D1@33 R1@63 gap D2@3 gap K@3 P@33 gap X@3 gap", 14, 3},
        {"None", "", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filter);
        total_oob::rebuild(rows, c.filter, 0);
        EXPECT_EQ(layout(rows), c.layout);
        EXPECT_EQ(rows.row_count, c.entries);
        EXPECT_EQ(rows.skipped, c.skipped);
        // Left-over elements lie after the last row, hidden and without a unit.
        for (int r = rows.shown_rows() + 1; r <= rows.row_count; ++r) {
            EXPECT_FALSE(rows.row(r).visible);
            EXPECT_TRUE(rows.row(r).tag.isEmpty());
        }
        // Rows stand 34 pixels apart from 3; unit rows carry their picture.
        for (int r = 1; r <= rows.row_count; ++r) {
            EXPECT_EQ(rows.row(r).top, 3 + 34 * (r - 1));
            EXPECT_EQ(rows.row(r).visible, !rows.row(r).picture.isNull());
        }
        EXPECT_EQ(rows.scroll_max, 0);  // a short list does not scroll
    }
    EXPECT_EQ(total_oob::side_filter(true, true), "All");
    EXPECT_EQ(total_oob::side_filter(true, false), "Allied");
    EXPECT_EQ(total_oob::side_filter(false, true), "Axis");
    EXPECT_EQ(total_oob::side_filter(false, false), "None");
}

TEST_F(TotalOob, TheTenthLevelStandsAt303AndPicturesTakeTheUnitsColour) {
    reset_state();
    state().app_path = TARVO_PROGRAM_DIR;
    auto top = oob_fixture::unit("A", "Army");
    auto hq = top;
    for (int i = 1; i <= 11; ++i) {
        auto u = oob_fixture::unit(QStringLiteral("L%1").arg(i), "", "Allied", 0x00FF00);
        oob_fixture::link(hq, u);
        hq = u;
    }
    total_oob::rebuild(rows, "Allied", 0);
    ASSERT_EQ(rows.row(11).tag, "L10");
    EXPECT_EQ(rows.row(11).left, 303);
    EXPECT_FALSE(rows.row(12).visible);  // nothing below ten levels
    EXPECT_EQ(total_oob::row_text(*state().colUnits.item("L10")), "Soviet Unit L10 Rifle Company");
    int green = 0;
    const QImage &pic = rows.row(11).picture;
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x) green += (pic.pixel(x, y) & 0xFFFFFF) == 0x00FF00;
    EXPECT_GT(green, 0);
}

TEST(TotalOobScroll, RangeCoversEveryRowWithoutACap) {
    struct Case {
        int entries, skipped, range;
    };
    const Case cases[] = {
        {0, 0, 0}, {1, 0, 0}, {2, 0, 0},               // one unit: 34 - 476 is negative
        {16, 1, 14 * 34 - 476},                        // first positive range
        {979, 0, 978 * 34 - 476},                      // past the old 16-bit cap
        {5000, 200, 4799 * 34 - 476},
    };
    for (const auto &c : cases) EXPECT_EQ(total_oob::scroll_range(c.entries, c.skipped), c.range) << c.entries;
}

TEST_F(TotalOob, EveryRowMovesWithTheScrollPositionAndHitsFollow) {
    reset_state();
    oob_fixture::fill_many(TARVO_PROGRAM_DIR, 1200);  // 1,440 rows
    total_oob::rebuild(rows, "All", 0);
    ASSERT_EQ(rows.row_count, 1440);
    const int p = rows.scroll_max;
    EXPECT_EQ(p, 1439 * 34 - 476);
    total_oob::scroll_to(rows, p);
    for (int r : {1, 960, 961, 1439}) EXPECT_EQ(rows.row(r).top, 3 + 34 * (r - 1) - p) << r;
    // The last unit row ends 2 pixels above the bottom of the list area.
    const auto &last = rows.row(1439);
    EXPECT_EQ(last.top + last.height, 478 - 2);
    EXPECT_EQ(rows.row_at(last.left + 5, last.top + 5), 1439);
    EXPECT_EQ(rows.row_at(rows.row(1440).left + 5, rows.row(1440).top + 5), 0);  // the gap row
    EXPECT_EQ(rows.row_at(last.left + 40, last.top + 5), 0);                       // beside the picture
}

TEST_F(TotalOob, LeftPressTogglesOneRowAndRightPressMarksTheSubtree) {
    total_oob::rebuild(rows, "Allied", 0);
    const int c = row_of(rows, "C"), d1 = row_of(rows, "D1"), d2 = row_of(rows, "D2"), k = row_of(rows, "K");

    total_oob::press(rows, marks, d1, false);
    EXPECT_EQ(marked(rows), QStringList{"D1"});
    EXPECT_EQ(marks.selected_unit_ID, "D1");
    EXPECT_TRUE(marks.locate_enabled && marks.save_enabled);
    total_oob::press(rows, marks, d1, false);
    EXPECT_TRUE(marked(rows).isEmpty());
    EXPECT_TRUE(marks.selected_unit_ID.isEmpty());
    EXPECT_FALSE(marks.locate_enabled || marks.save_enabled);

    struct Case {
        int row;
        QStringList marked;
        QString locate_target;  // empty: the Locate buttons are off
    };
    const Case cases[] = {
        {c, {"C", "D1", "R1"}, ""},  // two subordinates: no one unit to locate
        {k, {"K", "P"}, "K"},        // exactly one: Locate acts on the pressed unit
        {d2, {"D2"}, "D2"},          // none
    };
    for (const auto &cs : cases) {
        SCOPED_TRACE(cs.row);
        total_oob::press(rows, marks, cs.row, true);
        EXPECT_EQ(marked(rows), cs.marked);
        EXPECT_EQ(marks.selected_unit_ID, cs.locate_target);
        EXPECT_EQ(marks.locate_enabled, !cs.locate_target.isEmpty());
        EXPECT_TRUE(marks.save_enabled);
        // A press on a marked row, with either button, leaves nothing marked.
        total_oob::press(rows, marks, cs.row, true);
        EXPECT_TRUE(marked(rows).isEmpty());
        EXPECT_FALSE(marks.locate_enabled || marks.save_enabled);
    }
}

TEST_F(TotalOob, ARebuildMarksOnlyTheRowOfTheLocateTarget) {
    total_oob::rebuild(rows, "Allied", 0);
    total_oob::press(rows, marks, row_of(rows, "K"), true);  // K and P
    total_oob::rebuild(rows, "All", 0);
    total_oob::mark_selected(rows, marks);
    EXPECT_EQ(marked(rows), QStringList{"K"});
    total_oob::press(rows, marks, row_of(rows, "C"), true);  // a subtree: no target
    total_oob::rebuild(rows, "All", 0);
    total_oob::mark_selected(rows, marks);
    EXPECT_TRUE(marked(rows).isEmpty());
    EXPECT_TRUE(marks.save_enabled);  // a rebuild leaves the buttons alone
}

TEST_F(TotalOob, MarkedUnitsComeInRowOrder) {
    total_oob::rebuild(rows, "Allied", 0);
    total_oob::press(rows, marks, row_of(rows, "C"), true);
    QStringList ids;
    for (const auto &u : total_oob::marked_units(rows)) ids << u->ID;
    EXPECT_EQ(ids, (QStringList{"C", "D1", "R1"}));
}

TEST_F(TotalOob, LocateCentresOnTheUnitUnlessItLiesInTheTray) {
    auto &s = state();
    EXPECT_FALSE(total_oob::locate(QString()));
    EXPECT_TRUE(sh.scrolls.empty());

    const auto d2 = s.colUnits.item("D2");
    s.frmMain.imgUnit[d2->img_index].in_tray = true;
    EXPECT_FALSE(total_oob::locate("D2"));
    ASSERT_EQ(scripted_ui().calls().size(), 1u);
    EXPECT_EQ(scripted_ui().calls()[0].text, "Unit is located the unit tray.");
    EXPECT_EQ(scripted_ui().calls()[0].title, "Tarvo ][");
    EXPECT_EQ(scripted_ui().calls()[0].icon, ui::NoIcon);
    EXPECT_TRUE(sh.scrolls.empty());
    EXPECT_TRUE(s.colSelectedUnits.isEmpty());

    const auto r1 = s.colUnits.item("R1");
    EXPECT_TRUE(total_oob::locate("R1"));
    ASSERT_EQ(sh.scrolls.size(), 1u);
    EXPECT_EQ(sh.scrolls[0], QPoint(r1->xcoord, r1->ycoord));
    ASSERT_EQ(s.colSelectedUnits.count(), 1);
    EXPECT_EQ(s.colSelectedUnits.item(1)->ID, "R1");
    EXPECT_TRUE(s.frmMain.imgUnit[r1->img_index].border);
    EXPECT_EQ(s.current_unit, r1);

    EXPECT_EQ(error_of([] { total_oob::locate("nobody"); }), 5);
}

TEST_F(TotalOob, ARebuildStoppedByAMissingSymbolKeepsTheRowsMadeAndTheOldRange) {
    total_oob::rebuild(rows, "Allied", 0);
    rows.scroll_max = 123;  // the range of an earlier list
    state().colUnits.item("D2")->symbol = "\\data\\forces\\allied forces\\no such symbol.gif";
    EXPECT_NE(error_of([&] { total_oob::rebuild(rows, "Allied", 0); }), 0);
    // Stopped at D2: one divider was skipped on the way, the rest stay hidden.
    EXPECT_EQ(rows.skipped, 1);
    EXPECT_EQ(layout(rows), "C@3 D1@33 R1@63" + QString(" gap").repeated(8));
    EXPECT_EQ(rows.scroll_max, 123);
}

}  // namespace
