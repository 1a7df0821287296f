// The selection: clearing it, closing the unit panel, the band from press
// to release, and the release handler's order.
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "interaction/map_mouse.h"
#include "interaction/selection.h"
#include "interaction/selection_fixture.h"
#include "support/error_of.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "units/unit_info.h"

using namespace selection_fixture;

namespace {

class Selection : public ::testing::Test {
protected:
    void SetUp() override {
        unit_info::set_view({[this](const unit_info::Content &c) { shown << c.unit_id; },
                             [this](bool clear) { hidden << clear; }, this});
    }
    void TearDown() override { unit_info::clear_view(this); }
    RecordingShell sh;
    QStringList shown;
    QList<bool> hidden;
};

const auto &band() { return state().frmMain.shpRubberband; }

}  // namespace

TEST_F(Selection, BandFollowsTheLeftButtonWithItsOldRightEdgeRule) {
    selection::start_band(100.4, 99.5);
    EXPECT_TRUE(band().visible);
    EXPECT_EQ(state().frmMain.band_x0, 100);
    EXPECT_EQ(state().frmMain.band_y0, 100);  // halves to even
    EXPECT_DOUBLE_EQ(band().left, 100.4);     // the band itself keeps the fraction
    selection::resize_band(1, 150.4, 160);
    EXPECT_DOUBLE_EQ(band().width, 50);
    EXPECT_DOUBLE_EQ(band().height, 60.5);
    selection::resize_band(1, 80, 90);  // left of and above the anchor
    EXPECT_DOUBLE_EQ(band().left, 80);
    EXPECT_DOUBLE_EQ(band().width, 20);
    EXPECT_DOUBLE_EQ(band().top, 90);
    EXPECT_DOUBLE_EQ(band().height, 10);
    // Back to the right: the band spans from the last point left of the
    // anchor, not from the anchor.
    selection::resize_band(1, 120, 130);
    EXPECT_DOUBLE_EQ(band().left, 80);
    EXPECT_DOUBLE_EQ(band().width, 40);
    EXPECT_DOUBLE_EQ(band().height, 40);

    // Not followed: another button with the left, a measuring tool on.
    selection::resize_band(1 | 2, 300, 300);
    state().frmMain.rangecheck_mode = true;
    selection::resize_band(1, 300, 300);
    state().frmMain.rangecheck_mode = false;
    selection::resize_band(1, 300, 300, /*label dialog shown*/ true);
    EXPECT_DOUBLE_EQ(band().width, 40);
}

TEST_F(Selection, BandTakesTheShownMapIconsWhollyInsideInIconOrder) {
    unit_at("INSIDE", 120, 120);
    unit_at("EDGES", 100, 169);  // its edges lie on the band's left and bottom
    unit_at("PARTLY", 190, 120);
    unit_at("GONE", 130, 130);
    unit_at("PARKED", 140, 140);
    unit_at("HIDDEN", 150, 120);
    unit_at("OUTSIDE", 400, 400);
    auto &icons = state().frmMain.imgUnit;
    icons[4].tag = "deleted";
    icons[5].in_tray = true;  // tray pixels that fall inside the band
    icons[6].visible = false;
    for (bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "drawn from bottom right" : "drawn from top left");
        for (int i = 1; i < state().unit_icon_count; ++i) icons[i].border = false;
        if (backwards) {
            selection::start_band(200, 200);
            selection::resize_band(1, 100, 100);
        } else {
            selection::start_band(100, 100);
            selection::resize_band(1, 200, 200);
        }
        map_mouse::picMap_MouseUp(1, 0, 200, 200);
        EXPECT_EQ(selected_ids(), (QStringList{"INSIDE", "EDGES"}));
        EXPECT_EQ(marked_ids(), (QStringList{"INSIDE", "EDGES"}));
        EXPECT_FALSE(band().visible);
        EXPECT_EQ(state().frmMain.selection_menu_state, selection::kMulti);
        EXPECT_TRUE(sh.enabled("mnuDeleteSelected"));
        EXPECT_TRUE(shown.isEmpty());  // several: the panel stays closed
    }
}

TEST_F(Selection, BandOfOneShowsItAndAClickWithoutMovingSelectsNothing) {
    auto a = unit_at("A", 120, 120);
    unit_at("B", 300, 300);
    state().frmMain.selection_menu_state = selection::kSingle;
    selection::start_band(110, 110);
    selection::resize_band(1, 160, 160);
    map_mouse::picMap_MouseUp(1, 0, 160, 160);
    EXPECT_EQ(selected_ids(), QStringList{"A"});
    EXPECT_EQ(shown, QStringList{"A"});
    EXPECT_EQ(state().current_unit, a);
    EXPECT_TRUE(state().frmMain.unit_info_shown);
    EXPECT_EQ(state().frmMain.selection_menu_state, selection::kSingle);  // left as it was

    shown.clear();
    selection::start_band(125, 125);  // on the icon, no move
    map_mouse::picMap_MouseUp(1, 0, 125, 125);
    EXPECT_TRUE(selected_ids().isEmpty());
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(Selection, AnIconWithoutItsUnitStopsTheBandWithItsError) {
    unit_at("A", 120, 120);
    unit_at("B", 150, 120);
    state().colUnits.remove("B");
    selection::start_band(100, 100);
    selection::resize_band(1, 200, 200);
    EXPECT_EQ(error_of([] { selection::evaluate_band(); }), 5);
    EXPECT_EQ(selected_ids(), QStringList{"A"});  // taken so far stays
    EXPECT_TRUE(band().visible);
}

TEST_F(Selection, ReleaseOrder) {
    auto &m = state().frmMain;
    sh.track_scrolls = true;
    sh.view = QRect(1000, 1000, 800, 600);
    unit_at("A", 10, 10);
    unit_at("B", 50, 10);
    state().colSelectedUnits.add(state().colUnits.item("A"), "A");
    state().colSelectedUnits.add(state().colUnits.item("B"), "B");
    selection::start_band(0, 0);
    selection::resize_band(1, 100, 100);

    // A release after the right press that dropped a multi-selection does
    // nothing else.
    m.button_down = true;
    map_mouse::picMap_MouseUp(2, 0, 0, 0);
    EXPECT_FALSE(m.button_down);
    EXPECT_TRUE(band().visible);
    EXPECT_EQ(m.selection_menu_state, selection::kStartUp);

    // The right release after an area drawing ended: only consumed.
    m.aoo_new = true;
    m.pan_armed = true;
    map_mouse::picMap_MouseUp(2, 0, 0, 0);
    EXPECT_FALSE(m.aoo_new);
    EXPECT_EQ(sh.view.topLeft(), QPoint(1000, 1000));

    // An unarmed right release does not pan; the multi-selection menu state
    // is set again.
    map_mouse::picMap_MouseUp(2, 0, 500, 500);
    EXPECT_EQ(sh.view.topLeft(), QPoint(1000, 1000));
    // The band goes with the next release: A and B inside again.
    EXPECT_FALSE(band().visible);
    EXPECT_EQ(selected_ids(), (QStringList{"A", "B"}));
    EXPECT_EQ(m.selection_menu_state, selection::kMulti);

    // Armed: the map follows the pointer.
    m.rdown_x = 1200;
    m.rdown_y = 1100;
    m.pan_armed = true;
    map_mouse::picMap_MouseUp(2, 0, 1300.5, 1050);
    EXPECT_EQ(sh.view.topLeft(), QPoint(900, 1050));  // dx = round(-100.5) = -100
    EXPECT_FALSE(m.pan_armed);
}

TEST_F(Selection, ClearingRemovesEveryMarkAndRepaintsOnlyWithNames) {
    auto &s = state();
    unit_at("A", 10, 10);
    unit_at("B", 50, 10);
    s.frmMain.imgUnit[2].tag = "deleted";
    s.frmMain.imgUnit[1].border = s.frmMain.imgUnit[2].border = true;
    s.colSelectedUnits.add(s.colUnits.item("A"), "A");
    s.frmMain.overview_fan_selected = true;
    selection::clear_unit_selection();
    EXPECT_TRUE(marked_ids().isEmpty());
    EXPECT_EQ(s.colSelectedUnits.count(), 0);
    EXPECT_FALSE(s.frmMain.overview_fan_selected);
    EXPECT_EQ(s.frmMain.selection_menu_state, selection::kSingle);
    EXPECT_FALSE(sh.enabled("mnuDeleteSelected"));
    EXPECT_EQ(sh.map_refreshes, 0);
    s.show_hq_names = true;
    selection::clear_unit_selection();
    EXPECT_EQ(sh.map_refreshes, 1);
}

TEST_F(Selection, ClosingThePanelEndsItsToolsAndKeepsTheUnit) {
    auto &s = state();
    auto &m = s.frmMain;
    auto a = unit_at("A", 10, 10);
    s.current_unit = a;
    s.current_unit_fe = std::make_shared<oUnitForceElements>();
    m.unit_info_shown = true;
    m.transfer_fe_mode = m.move_wpt_mode = m.firefan_mode = true;
    m.linTempLine.Visible = true;
    m.linTempLine.BorderWidth = 3;
    m.hierarchy_lines = std::make_shared<Collection<oChildren>>();
    sh.set_pressed("cmdMoveWaypt", true);
    sh.set_pressed("cmdHierarchy", true);
    sh.set_enabled("cmdTransferFE", true);
    selection::close_unit_info();
    EXPECT_EQ(hidden, QList<bool>{false});
    EXPECT_FALSE(m.unit_info_shown);
    EXPECT_FALSE(m.transfer_fe_mode);
    EXPECT_FALSE(m.move_wpt_mode);
    EXPECT_FALSE(sh.pressed("cmdMoveWaypt"));  // released with its mode
    EXPECT_FALSE(m.firefan_mode);
    EXPECT_FALSE(m.linTempLine.Visible);
    EXPECT_EQ(m.linTempLine.BorderWidth, 1);
    EXPECT_FALSE(sh.enabled("cmdTransferFE"));
    EXPECT_FALSE(s.current_unit_fe);
    EXPECT_FALSE(sh.pressed("cmdHierarchy"));
    EXPECT_FALSE(m.hierarchy_lines);
    EXPECT_EQ(s.current_unit, a);
    EXPECT_EQ(sh.map_refreshes, 1);
}

TEST_F(Selection, PlacingToolsDropAMultiSelectionOnly) {
    auto &s = state();
    unit_at("A", 10, 10);
    unit_at("B", 50, 10);
    s.colSelectedUnits.add(s.colUnits.item("A"), "A");
    selection::clear_multi_selection_for_placing();
    EXPECT_EQ(s.colSelectedUnits.count(), 1);
    s.colSelectedUnits.add(s.colUnits.item("B"), "B");
    selection::clear_multi_selection_for_placing();
    EXPECT_EQ(s.colSelectedUnits.count(), 0);
}
