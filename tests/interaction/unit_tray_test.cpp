// The unit tray's rules: drops of unit icons into it (one unit, a group
// kept in its arrangement and held inside the tray), the drop back onto the
// map, and its own band (the press rules, the four inclusive comparisons,
// one unit shown in the panel).
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "interaction/drag_drop.h"
#include "interaction/selection.h"
#include "interaction/selection_fixture.h"
#include "interaction/unit_tray.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "units/unit_info.h"

using namespace selection_fixture;

namespace {

// The tray is 200 by 150 inside a 3000 by 3000 map. The view records each unit id the panel is
// asked to show, which lets a test check that one taken unit is shown and several are not.
class UnitTray : public ::testing::Test {
protected:
    void SetUp() override {
        auto &m = state().frmMain;
        m.picMap_width = 3000;
        m.picMap_height = 3000;
        m.picUnitTray_width = 200;
        m.picUnitTray_height = 150;
        unit_info::set_view({[this](const unit_info::Content &c) { shown << c.unit_id; }, [](bool) {}, this});
    }
    // Clears the view registered with this fixture as owner, so no later test calls into a
    // destroyed fixture.
    void TearDown() override { unit_info::clear_view(this); }

    // A unit on the map with its overview marker, as the icon factory makes it.
    std::shared_ptr<oUnits> unit(const QString &id, int left, int top, bool in_tray = false) {
        auto u = unit_at(id, left, top);
        // Loads the overview marker slot that a unit needs before a drop can move its marker.
        state().frmMain.shpUnit.load(u->img_index);
        state().frmMain.imgUnit[u->img_index].in_tray = in_tray;
        return u;
    }
    // Selection and border are set together because marked_ids and selected_ids are expected to
    // match.
    void select(const std::shared_ptr<oUnits> &u) {
        state().colSelectedUnits.add(u, u->ID);
        icon(u).border = true;
    }
    UnitIconControl &icon(const std::shared_ptr<oUnits> &u) { return state().frmMain.imgUnit[u->img_index]; }
    // Stores the clicked slot and grab offset as a press on the icon would. Both drop handlers
    // read them.
    void grab(const std::shared_ptr<oUnits> &u, int x, int y) {
        auto &m = state().frmMain;
        m.clicked_img_index = u->img_index;
        m.img_grab_x = static_cast<int16_t>(x);
        m.img_grab_y = static_cast<int16_t>(y);
    }

    RecordingShell sh;
    QStringList shown;
};

}  // namespace

TEST_F(UnitTray, TheOnlySelectedUnitLandsUnderThePointerInTrayPixels) {
    auto a = unit("A", 1300, 1400);
    unit("B", 1500, 1400);
    select(a);
    grab(a, 10, 12);
    // The first argument says the dragged thing is a unit icon. Only then does the tray take it.
    unit_tray::picUnitTray_DragDrop(true, a->img_index, 50.7, 60.2);
    EXPECT_TRUE(icon(a).in_tray);
    EXPECT_EQ(icon(a).left, 40);  // Int(50.7) - 10
    EXPECT_EQ(icon(a).top, 48);
    EXPECT_EQ(a->xcoord, 54);  // 54.5 to even
    // The corner 40, 48 plus half the 29 by 31 picture gives 54.5 and 63.5, which round half to
    // even to 54 and 64.
    EXPECT_EQ(a->ycoord, 64);  // 63.5 to even
    EXPECT_FALSE(state().frmMain.imgUnit[2].in_tray);
    EXPECT_TRUE(scripted_ui().calls().empty());
    EXPECT_EQ(sh.map_refreshes, 0);  // the drop itself repaints nothing
}

TEST_F(UnitTray, AGroupKeepsItsArrangementAndEachCentreStaysInTheTray) {
    auto a = unit("A", 300, 400);
    auto b = unit("B", 340, 420);
    auto c = unit("C", 260, 380);
    auto far = unit("D", 600, 900);  // would fall below and right of the tray
    auto other = unit("E", 700, 700);
    for (const auto &u : {c, a, b, far}) select(u);
    grab(a, 10, 12);
    // The dragged icon goes from 300, 400 to 40, 48. Every selected icon shifts by the same -260,
    // -352, so C lands at 0, 28 and B at 80, 68.
    unit_tray::picUnitTray_DragDrop(true, a->img_index, 50, 60);
    // dx = 300 - 50, dy = 400 - 60: every icon moves by the dragged one's offset.
    EXPECT_EQ(QPoint(icon(a).left, icon(a).top), QPoint(40, 48));
    EXPECT_EQ(QPoint(icon(b).left, icon(b).top), QPoint(80, 68));
    EXPECT_EQ(QPoint(icon(c).left, icon(c).top), QPoint(0, 28));
    EXPECT_EQ(QPoint(icon(b).left - icon(a).left, icon(b).top - icon(a).top), QPoint(40, 20));
    // Held so that its centre is on the tray's bottom right corner.
    EXPECT_EQ(QPoint(far->xcoord, far->ycoord), QPoint(200, 150));
    for (const auto &u : {a, b, c, far}) EXPECT_TRUE(icon(u).in_tray) << u->ID.toStdString();
    EXPECT_FALSE(icon(other).in_tray);
    EXPECT_EQ(QPoint(other->xcoord, other->ycoord), QPoint(714, 715));
}

TEST_F(UnitTray, OnlyUnitIconsAreTakenAndAFailureIsReportedOnce) {
    auto a = unit("A", 300, 400);
    select(a);
    grab(a, 10, 12);
    // A false first argument is ignored without a message, and the icon stays on the map.
    unit_tray::picUnitTray_DragDrop(false, a->img_index, 50, 60);  // a label or a note
    EXPECT_FALSE(icon(a).in_tray);
    EXPECT_EQ(a->xcoord, 314);
    EXPECT_TRUE(scripted_ui().calls().empty());

    // A slot with no icon fails with error 340, reported once in a message titled with the
    // program's name.
    unit_tray::picUnitTray_DragDrop(true, 9, 50, 60);  // no such icon
    ASSERT_EQ(scripted_ui().message_texts(), QStringList{"Error 340 when puting unit in the tray."});
    EXPECT_EQ(scripted_ui().calls()[0].title, "Tarvo ][");
    EXPECT_FALSE(icon(a).in_tray);
}

TEST_F(UnitTray, WithNoneSelectedTheDraggedIconStillLandsUnderThePointer) {
    auto a = unit("A", 300, 400);
    grab(a, 10, 12);
    unit_tray::picUnitTray_DragDrop(true, a->img_index, 50, 60);
    EXPECT_TRUE(icon(a).in_tray);
    EXPECT_EQ(QPoint(a->xcoord, a->ycoord), QPoint(54, 64));  // 40 + 14.5 and 48 + 15.5 to even
}

TEST_F(UnitTray, ADropOnTheMapBringsTheGroupBackAtMapPixels) {
    auto a = unit("A", 40, 48, true);
    auto b = unit("B", 80, 68, true);
    auto m = unit("M", 1000, 1000);
    for (const auto &u : {a, b, m}) select(u);
    grab(a, 10, 12);
    // The group shifts by the opposite of dx, less the grab offset: 40 + 460 - 10 = 490 and 48 +
    // 652 - 12 = 688. B and the map icon M take the same shift of 450, 640, and every icon leaves
    // the tray.
    drag_drop::picMap_DragDrop({MapControlKind::UnitIcon, a->img_index}, 500.5, 700.2);
    // dx = CInt(40 - 500.5) = -460 (halves to even), dy = CInt(48 - 700.2) = -652.
    EXPECT_EQ(QPoint(icon(a).left, icon(a).top), QPoint(490, 688));
    EXPECT_EQ(QPoint(icon(b).left, icon(b).top), QPoint(530, 708));
    EXPECT_EQ(QPoint(icon(m).left, icon(m).top), QPoint(1450, 1640));
    for (const auto &u : {a, b, m}) EXPECT_FALSE(icon(u).in_tray) << u->ID.toStdString();
    EXPECT_EQ(QPoint(a->xcoord, a->ycoord), QPoint(504, 704));  // 504.5 and 703.5 to even
}

TEST_F(UnitTray, PressRulesBySelectionAndButton) {
    struct Case {
        int selected, button;
        bool band, button_down;
        int selected_after;
    };
    // With none or one selected, a left press starts the tray band, and that one unit is dropped
    // from the selection. With two selected, only a press of button 2 drops them, and it sets
    // button_down; the other buttons change nothing.
    const Case cases[] = {
        {0, 1, true, false, 0},  {1, 1, true, false, 0}, {1, 2, false, false, 1}, {1, 4, false, false, 1},
        {0, 2, false, false, 0}, {2, 1, false, false, 2}, {2, 4, false, false, 2}, {2, 2, false, true, 0},
    };
    for (const auto &c : cases) {
        // State is reset and the fixture reapplied for each case, so units from earlier cases do
        // not count.
        reset_state();
        SetUp();
        for (int i = 0; i < c.selected; ++i) select(unit(QString("U%1").arg(i), 10 + 40 * i, 10, true));
        unit_tray::picUnitTray_MouseDown(c.button, 20.5, 30.4);
        const auto &m = state().frmMain;
        SCOPED_TRACE(testing::Message() << c.selected << " selected, button " << c.button);
        EXPECT_EQ(m.shpTrayRubberband.visible, c.band);
        EXPECT_EQ(m.button_down, c.button_down);
        EXPECT_EQ(state().colSelectedUnits.count(), c.selected_after);
        EXPECT_EQ(marked_ids().size(), c.selected_after);
        EXPECT_FALSE(m.shpRubberband.visible);  // the map's band is not touched
        if (c.band) {
            EXPECT_EQ(QPoint(m.band_x0, m.band_y0), QPoint(20, 30));  // 20.5 to even
            EXPECT_DOUBLE_EQ(m.shpTrayRubberband.left, 20.5);
        }
    }
}

TEST_F(UnitTray, ARightPressThatDroppedTheGroupMakesItsReleaseDoNothing) {
    select(unit("A", 10, 10, true));
    select(unit("B", 60, 10, true));
    unit_tray::picUnitTray_MouseDown(2, 5, 5);
    ASSERT_TRUE(state().frmMain.button_down);
    state().frmMain.shpTrayRubberband.visible = true;  // a band left over is not evaluated
    // The release sees button_down, clears it and returns before the leftover band is evaluated.
    unit_tray::picUnitTray_MouseUp(2, 5, 5);
    EXPECT_FALSE(state().frmMain.button_down);
    EXPECT_TRUE(state().frmMain.shpTrayRubberband.visible);
    EXPECT_TRUE(selected_ids().isEmpty());
}

TEST_F(UnitTray, TheBandTakesTheTrayIconsWhollyInsideByTheFourInclusiveComparisons) {
    // Band from (10, 10) to (110, 110).
    unit("touches top left", 10, 10, true);
    // An icon's far edge is its corner plus 29 across and 31 down: 81 + 29 = 110 and 79 + 31 = 110
    // lie on the band, while 82 and 80 reach 111 and fall outside.
    unit("touches bottom right", 81, 79, true);
    unit("one left of it", 9, 40, true);
    unit("one below it", 40, 80, true);
    unit("one right of it", 82, 40, true);
    unit("one above it", 40, 9, true);
    // Only tray icons are tested, so a map icon inside these numbers is skipped, as is a deleted
    // one.
    unit("map icon in its numbers", 40, 40, false);
    auto deleted = unit("deleted", 50, 50, true);
    icon(deleted).tag = "deleted";
    unit_tray::picUnitTray_MouseDown(1, 10, 10);
    // The return value tells whether the band was resized. Only the left button resizes it.
    EXPECT_FALSE(unit_tray::picUnitTray_MouseMove(2, 200, 200));  // the right button does not resize
    EXPECT_TRUE(unit_tray::picUnitTray_MouseMove(1, 110, 110));
    unit_tray::picUnitTray_MouseUp(1, 110, 110);
    EXPECT_EQ(selected_ids(), (QStringList{"touches top left", "touches bottom right"}));
    EXPECT_EQ(marked_ids(), selected_ids());
    EXPECT_FALSE(state().frmMain.shpTrayRubberband.visible);
    EXPECT_EQ(state().frmMain.selection_menu_state, selection::kMulti);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(UnitTray, ABandThatTakesOneUnitShowsItInThePanel) {
    unit("A", 30, 30, true);
    unit("B", 130, 30, true);
    unit_tray::picUnitTray_MouseDown(1, 100, 100);
    // Up and left of the anchor: the band's corner moves to the pointer.
    unit_tray::picUnitTray_MouseMove(1, 20, 20);
    const auto &b = state().frmMain.shpTrayRubberband;
    // Moving up and left of the anchor at 100 puts the corner at the pointer and the size at 100 -
    // 20 = 80.
    EXPECT_EQ(QRectF(b.left, b.top, b.width, b.height), QRectF(20, 20, 80, 80));
    unit_tray::picUnitTray_MouseUp(1, 20, 20);
    EXPECT_EQ(selected_ids(), QStringList{"A"});
    EXPECT_EQ(shown, QStringList{"A"});
    EXPECT_EQ(state().current_unit->ID, "A");
}

TEST_F(UnitTray, OpeningEndsTheShapeAndLineTools) {
    auto &m = state().frmMain;
    m.place_shape_mode = m.draw_lines_mode = m.del_point_mode = m.del_line_mode = m.move_point_mode = true;
    m.shapes_panel_shown = true;
    m.line_new = false;
    m.draw_polygons_mode = true;
    // Clears the shape and line tools and their panel, and sets line_new so that the next line
    // starts anew.
    unit_tray::end_panel_tools();
    EXPECT_FALSE(m.place_shape_mode || m.draw_lines_mode || m.del_point_mode || m.del_line_mode ||
                 m.move_point_mode || m.shapes_panel_shown);
    EXPECT_TRUE(m.line_new);
    EXPECT_TRUE(m.draw_polygons_mode);  // not a tool of those panels
}

TEST_F(UnitTray, ADraggedIconOutsideTheSelectionComesAloneAsOnTheMap) {
    auto a = unit("A", 1300, 1400);
    auto b = unit("B", 1500, 1400);
    auto c = unit("C", 1600, 1400);
    select(b);
    select(c);
    grab(a, 10, 12);
    // A is not in the selection, so it moves alone: 60 - 10 = 50 and 70 - 12 = 58. B and C stay
    // where they were.
    unit_tray::picUnitTray_DragDrop(true, a->img_index, 60, 70);
    EXPECT_TRUE(icon(a).in_tray);
    EXPECT_EQ(QPoint(icon(a).left, icon(a).top), QPoint(50, 58));
    for (const auto &u : {b, c}) {
        EXPECT_FALSE(icon(u).in_tray) << u->ID.toStdString();
        EXPECT_EQ(icon(u).top, 1400);
    }
    // Back onto the map, the same rule.
    drag_drop::picMap_DragDrop({MapControlKind::UnitIcon, a->img_index}, 700, 800);
    EXPECT_FALSE(icon(a).in_tray);
    // 700 - 10 = 690 and 800 - 12 = 788, with the same grab offset as the drop into the tray.
    EXPECT_EQ(QPoint(icon(a).left, icon(a).top), QPoint(690, 788));
    EXPECT_EQ(icon(b).left, 1500);
}
