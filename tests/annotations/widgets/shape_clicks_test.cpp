// The shape steps of the three click orders against state(): presses on
// the map place, move and pick shapes; presses on notes and icons.
#include <gtest/gtest.h>

#include <algorithm>

#include "annotations/shape_tools.h"
#include "core/campaign_state.h"
#include "interaction/widgets/map_click_dispatch.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"

namespace {

MainWindowVars &m() { return state().frmMain; }

std::shared_ptr<oShapes> place(double x, double y) {
    shapes::place_shape(x, y);
    return state().colShapes.item(state().colShapes.count());
}

class ShapeClicks : public ::testing::Test {
protected:
    void SetUp() override { shapes::lay_out_sample(); }
    RecordingShell shell;
};

}  // namespace

TEST_F(ShapeClicks, MapPressesPlaceMoveAndSelect) {
    using map_click::picMap_MouseDown;
    m().shapes_panel_shown = true;
    m().place_shape_mode = true;
    m().move_shape_mode = true;
    // Place wins over Move; a right press places as a left one.
    auto r = picMap_MouseDown(map_click::kRight, 100, 100);
    EXPECT_EQ(r.steps, std::vector<std::string>{"19"});
    EXPECT_EQ(state().colShapes.count(), 1);
    EXPECT_FALSE(m().move_shape_mode);  // placing ends the selection, and Move with it

    m().place_shape_mode = false;
    m().move_shape_mode = false;
    r = picMap_MouseDown(map_click::kLeft, 110, 110);
    EXPECT_NE(std::find(r.steps.begin(), r.steps.end(), "35"), r.steps.end());
    EXPECT_EQ(state().current_shape, state().colShapes.item(1));

    // Move on: a right press moves the selected shape there.
    shapes::cmdMoveShape_Click();
    r = picMap_MouseDown(map_click::kRight, 300, 320);
    EXPECT_EQ(r.steps, std::vector<std::string>{"20"});
    EXPECT_EQ(state().colShapes.item(1)->xcoord, 300);
    EXPECT_EQ(state().colShapes.item(1)->ycoord, 320);
    EXPECT_FALSE(m().move_shape_mode);

    // A right press, or the panel closed, selects nothing.
    picMap_MouseDown(map_click::kRight, 300, 320);
    EXPECT_EQ(state().current_shape, nullptr);
    m().shapes_panel_shown = false;
    picMap_MouseDown(map_click::kLeft, 300, 320);
    EXPECT_EQ(state().current_shape, nullptr);
}

TEST_F(ShapeClicks, PressesOnNotesAndIcons) {
    auto sh = place(200, 200);
    auto u = std::make_shared<oUnits>();
    u->ID = "U1";
    u->img_index = 1;
    m().imgUnit.load(1).border = true;
    state().unit_icon_count = 2;  // icon 1 is in use
    state().colSelectedUnits.add(u, u->ID);

    // A press on a map label keeps the unit selection; on a note, K empties it.
    map_click::Press label{map_click::kLeft, 0, 200, 200, 1, false};
    auto r = map_click::run(map_click::label_order(), label);
    EXPECT_EQ(state().colSelectedUnits.count(), 1);
    map_click::Press note{map_click::kMiddle, 0, 200, 200, 1, true};
    r = map_click::run(map_click::label_order(), note);
    EXPECT_EQ(r.steps.front(), "K");
    EXPECT_TRUE(state().colSelectedUnits.isEmpty());
    EXPECT_FALSE(m().imgUnit[1].border);

    // Move on does not move from a note; nor does the panel's pick happen.
    m().shapes_panel_shown = true;
    state().current_shape = sh;
    m().move_shape_mode = true;
    map_click::run(map_click::label_order(), note);
    EXPECT_EQ(sh->xcoord, 200);
    EXPECT_TRUE(m().move_shape_mode);

    // Place on: a press on a note or on a unit icon places a shape there.
    m().place_shape_mode = true;
    r = map_click::run(map_click::label_order(), note);
    EXPECT_EQ(r.steps.back(), "19");
    r = map_click::run(map_click::icon_order(), map_click::Press{map_click::kLeft, 0, 50, 60, 1});
    EXPECT_EQ(r.steps.back(), "19");
    EXPECT_EQ(state().colShapes.count(), 3);
    EXPECT_EQ(state().colShapes.item(3)->xcoord, 50);
}

