// The selection's rows of the map order with their real work: closing the
// panel, clearing a selection, the band, the pan origin, the several-units
// step, the transfer question and placing a unit.
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "interaction/selection_fixture.h"
#include "interaction/widgets/map_click_dispatch.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "units/unit_info.h"

using namespace map_click;
using namespace selection_fixture;

namespace {
// Joins the step ids with single spaces, so {"21", "36"} gives "21 36" and an empty list gives an
// empty string.
std::string steps_of(const Result &r) {
    std::string out;
    for (const auto &s : r.steps) out += (out.empty() ? "" : " ") + s;
    return out;
}
}  // namespace

TEST(SelectionSteps, PressesWithNoToolForEachSelection) {
    // Each row gives the number of units selected beforehand, the button and modifiers, the
    // expected steps, the count afterwards, and whether the band, the pan origin and button_down
    // are set.
    struct Case {
        int selected, button, shift;
        const char *steps;
        int selected_after;
        bool band, pan_armed, button_down;
    } cases[] = {
        {0, kLeft, 0, "21 36", 0, true, false, false},
        {0, kLeft, kCtrl | kShift, "21 36", 0, true, false, false},  // modifiers change nothing
        {0, kRight, 0, "37", 0, false, true, false},
        {0, kMiddle, 0, "21", 0, false, false, false},
        {1, kLeft, 0, "21 22 36", 0, true, false, false},
        {1, kRight, 0, "37", 1, false, true, false},
        {1, kMiddle, 0, "21", 1, false, false, false},
        {2, kLeft, 0, "17", 2, false, false, false},
        {2, kMiddle, 0, "17", 2, false, false, false},
        {2, kRight, 0, "17", 0, false, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << " selected, button " << c.button);
        // State is reset for each row, so every row starts with only units A and B.
        reset_state();
        RecordingShell sh;
        auto &s = state();
        unit_at("A", 10, 10);
        unit_at("B", 50, 10);
        // The first c.selected units are selected and given a border, so the selection and its
        // marks agree before the press.
        for (int i = 1; i <= c.selected; ++i) {
            s.colSelectedUnits.add(s.colUnits.item(i), s.colUnits.item(i)->ID);
            s.frmMain.imgUnit[i].border = true;
        }
        s.frmMain.unit_info_shown = true;
        s.frmMain.aoo_new = true;  // every press clears what an earlier one left
        // A press at half pixels shows how each start point is rounded.
        const auto r = picMap_MouseDown(c.button, 130.5, 140.5, c.shift);
        EXPECT_EQ(steps_of(r), c.steps);
        EXPECT_EQ(s.colSelectedUnits.count(), c.selected_after);
        EXPECT_EQ(marked_ids().size(), c.selected_after);
        EXPECT_EQ(s.frmMain.shpRubberband.visible, c.band);
        EXPECT_EQ(s.frmMain.pan_armed, c.pan_armed);
        EXPECT_EQ(s.frmMain.button_down, c.button_down);
        EXPECT_FALSE(s.frmMain.aoo_new);
        // The panel closes at step 21 (every button but the right).
        const bool closed = std::string(c.steps).find("21") != std::string::npos;
        EXPECT_EQ(s.frmMain.unit_info_shown, !closed);
        if (c.band) {
            // 130.5 becomes 130 and 140.5 becomes 140, halves going to even, while the band's left
            // keeps the exact 130.5.
            EXPECT_EQ(s.frmMain.band_x0, 130);  // halves to even
            EXPECT_EQ(s.frmMain.band_y0, 140);
            EXPECT_DOUBLE_EQ(s.frmMain.shpRubberband.left, 130.5);
            EXPECT_DOUBLE_EQ(s.frmMain.shpRubberband.width, 0);
        }
        if (c.pan_armed) {
            EXPECT_EQ(s.frmMain.rdown_x, 130);
            EXPECT_EQ(s.frmMain.rdown_y, 140);
        }
    }
}

TEST(SelectionSteps, AToolStepThatEndsAPressLeavesNoPanOrigin) {
    RecordingShell sh;
    auto &m = state().frmMain;
    m.pan_armed = true;  // left from an earlier press
    m.move_point_mode = true;  // its right press ends the tool at step 28
    // The first press ends the move-point tool and clears the pan origin left from before.
    EXPECT_EQ(steps_of(picMap_MouseDown(kRight, 5, 5)), "28");
    EXPECT_FALSE(m.pan_armed);
    m.ins_linepoint_mode = true;  // no right step of its own: goes on to 37
    // With no right step of its own the press falls through to 37, which sets the pan origin
    // again.
    EXPECT_EQ(steps_of(picMap_MouseDown(kRight, 5, 5)), "37");
    EXPECT_TRUE(m.pan_armed);
}

TEST(SelectionSteps, AbortingATransferAsksFirst) {
    RecordingShell sh;
    auto &m = state().frmMain;
    m.transfer_fe_mode = true;
    m.transfer_fe_id = "{X}";
    sh.set_enabled("cmdTransferFE", true);
    // Answering No keeps the transfer going, and the press ends at step 16 without starting a
    // band.
    scripted_ui().answer_message(ui::No);
    EXPECT_EQ(steps_of(picMap_MouseDown(kLeft, 5, 5)), "16");
    EXPECT_TRUE(m.transfer_fe_mode);
    EXPECT_FALSE(m.shpRubberband.visible);
    scripted_ui().answer_message(ui::Yes);
    EXPECT_EQ(steps_of(picMap_MouseDown(kRight, 5, 5)), "16");
    EXPECT_FALSE(m.transfer_fe_mode);
    EXPECT_TRUE(m.transfer_fe_id.isEmpty());
    EXPECT_FALSE(sh.enabled("cmdTransferFE"));
    // Both presses asked the question, so two calls are recorded; the second one, answered Yes, is
    // checked.
    ASSERT_EQ(scripted_ui().calls().size(), 2u);
    const auto &q = scripted_ui().calls()[1];
    EXPECT_EQ(q.text, "Abort transfering force element?");
    EXPECT_EQ(q.buttons, ui::YesNo);
    EXPECT_EQ(q.icon, ui::Question);
    EXPECT_EQ(q.title, ui::kTitle);
}

TEST(SelectionSteps, APreparedUnitIsPlacedByAnyButtonAtThePointRoundedDown) {
    RecordingShell sh;
    auto &s = state();
    s.app_path = TARVO_PROGRAM_DIR;
    // The map size is set so that the placed unit's point lies inside the map.
    s.frmMain.picMap_width = 4480;
    s.frmMain.picMap_height = 7000;
    for (int button : {kRight, kLeft}) {
        auto u = std::make_shared<oUnits>();
        u->ID = QString("NEW%1").arg(button);
        u->symbol = "\\data\\forces\\allied forces\\Rifle Company.gif";
        s.current_unit = u;
        s.frmMain.place_unit = true;
        // The create dialog opens again after placing and is answered 0, which closes it.
        scripted_ui().answer_modal([](QWidget *) { return 0; });  // the create dialog opens again: closed
        const auto r = picMap_MouseDown(button, 100.9, 200.5);
        // A right press goes straight to placing; a left press first closes the panel at step 21.
        EXPECT_EQ(steps_of(r), button == kRight ? "23" : "21 23");
        EXPECT_TRUE(r.repaint);
        EXPECT_FALSE(s.frmMain.place_unit);
        // 100.9 and 200.5 both round down, to 100 and 200.
        EXPECT_EQ(u->xcoord, 100);
        EXPECT_EQ(u->ycoord, 200);
        EXPECT_TRUE(s.colUnits.contains(u->ID));
    }
    // With several selected the placing press ends at step 17.
    s.colSelectedUnits.add(s.colUnits.item(1), "A");
    s.colSelectedUnits.add(s.colUnits.item(2), "B");
    s.frmMain.place_unit = true;
    // With several selected, the press stops at step 17 before placing, so the unit is still
    // waiting to be placed.
    EXPECT_EQ(steps_of(picMap_MouseDown(kLeft, 5, 5)), "17");
    EXPECT_TRUE(s.frmMain.place_unit);
}
