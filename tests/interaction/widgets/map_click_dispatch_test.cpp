// The three click orders as tables: which steps a press reaches for given
// tool flags and buttons, which steps end the press, and the one step whose
// work is in the program today (range circles).
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "interaction/widgets/map_click_dispatch.h"

using namespace map_click;

namespace {

// The order with a recording work in every row, so the table's conditions
// and its ends / goes-on column decide alone which steps run.
std::vector<Step> recording(const std::vector<Step> &order) {
    auto copy = order;
    for (auto &step : copy) step.work = [](const Press &, Result &) {};
    return copy;
}
std::string taken(const std::vector<Step> &order, Press p) {
    std::string out;
    for (const auto &s : run(recording(order), p).steps) out += (out.empty() ? "" : " ") + s;
    return out;
}
Press press(int button, int shift = 0) { return Press{button, shift, 100.5, 200.5, 1}; }

void select_units(int n) {
    for (int i = 0; i < n; ++i) {
        auto u = std::make_shared<oUnits>();
        u->ID = QString("U%1").arg(i);
        state().colSelectedUnits.add(u, u->ID);
    }
}

}  // namespace

TEST(ClickOrders, MapStepsForFlagsAndButtons) {
    struct Case {
        const char *what;
        std::function<void()> set;
        int button, shift;
        const char *steps;
    };
    const Case cases[] = {
        {"no tool, left", [] {}, kLeft, 0, "21 36"},
        {"no tool, left with Ctrl and Alt", [] {}, kLeft, kCtrl | kAlt, "21 36"},
        {"no tool, right", [] {}, kRight, 0, "37"},
        {"no tool, middle", [] {}, kMiddle, 0, "21"},
        {"one unit selected, left", [] { select_units(1); }, kLeft, 0, "21 22 36"},
        {"two selected, left", [] { select_units(2); }, kLeft, 0, "17"},
        {"two selected, right", [] { select_units(2); }, kRight, 0, "17"},
        {"two selected, a unit waits", [] { select_units(2); state().frmMain.place_unit = true; }, kLeft, 0, "17"},
        {"fire mission wins over everything",
         [] {
             state().moving_fire_mission = true;
             state().frmMain.draw_lines_mode = true;
             select_units(2);
         },
         kRight, 0, "1"},
        {"range circles, left", [] { state().frmMain.rangecircles_on = true; }, kLeft, 0, "11 21 36"},
        {"range circles, right", [] { state().frmMain.rangecircles_on = true; }, kRight, 0, "11 37"},
        {"range check, right ends it", [] { state().frmMain.rangecheck_mode = true; }, kRight, 0, "37 38"},
        {"range check, left", [] { state().frmMain.rangecheck_mode = true; }, kLeft, 0, "12 21 36"},
        {"path, left and right",
         [] { state().frmMain.pathrange_mode = true; }, kRight, 0, "14 37"},
        {"a unit waits, right places it", [] { state().frmMain.place_unit = true; }, kRight, 0, "23"},
        {"a unit waits, left", [] { state().frmMain.place_unit = true; }, kLeft, 0, "21 23"},
        {"insert line point, right", [] { state().frmMain.ins_linepoint_mode = true; }, kRight, 0, "37"},
        {"move line point picked",
         [] {
             state().frmMain.move_point_mode = true;
             state().frmMain.sel_point_index = 2;
         },
         kLeft, 0, "21 27"},
        {"shapes panel, left goes on to the band",
         [] { state().frmMain.shapes_panel_shown = true; }, kLeft, 0, "21 35 36"},
        {"polygon drawing, middle finishes", [] { state().frmMain.draw_polygons_mode = true; }, kMiddle, 0, "8"},
        {"area of operation, middle", [] { state().frmMain.draw_aoo_mode = true; }, kMiddle, 0, "15"},
        {"label waits", [] { state().placing_label = true; }, kLeft, 0, "21 34"},
    };
    for (const auto &c : cases) {
        reset_state();
        c.set();
        EXPECT_EQ(taken(map_order(), press(c.button, c.shift)), c.steps) << c.what;
    }
}

TEST(ClickOrders, IconAndLabelOrdersHaveTheirOwnSteps) {
    // A pending transfer takes every press on an icon.
    state().frmMain.transfer_fe_mode = true;
    state().frmMain.draw_lines_mode = true;
    EXPECT_EQ(taken(icon_order(), press(kRight)), "T");
    reset_state();
    // No tool: the selection is cleared, the index kept, the unit shown.
    EXPECT_EQ(taken(icon_order(), press(kLeft)), "D I Z");
    EXPECT_EQ(taken(icon_order(), press(kLeft, kCtrl)), "C");  // Ctrl+left toggles and ends
    EXPECT_EQ(taken(icon_order(), press(kLeft, kShift)), "D I S Z");
    // The move-point tool goes on to the line tool and to Z.
    state().frmMain.move_point_mode = true;
    EXPECT_EQ(taken(icon_order(), press(kRight)), "D I 28 Z");
    reset_state();
    // On a label the transfer is tested before the waypoints, and a label
    // waiting to be placed before a unit.
    state().frmMain.transfer_fe_mode = true;
    state().frmMain.set_waypoints = true;
    EXPECT_EQ(taken(label_order(), press(kLeft)), "16");
    reset_state();
    state().placing_label = true;
    state().frmMain.place_unit = true;
    Press on_note = press(kLeft);
    on_note.shape_caption = true;  // K belongs to shape notes only
    EXPECT_EQ(taken(label_order(), on_note), "K 34");
    EXPECT_EQ(taken(label_order(), press(kLeft)), "34");
    reset_state();
    state().frmMain.move_point_mode = true;
    on_note.button = kMiddle;
    EXPECT_EQ(taken(label_order(), on_note), "K 26-28");
}

TEST(ClickOrders, ATrayIconKeepsOnlyTheIconsOwnSteps) {
    QStringList numbers;
    for (const auto &step : map_click::tray_icon_order()) numbers << step.number;
    EXPECT_EQ(numbers, (QStringList{"T", "C", "D", "I", "S", "Z"}));
}

TEST(ClickOrders, EveryMapStepOnceAndTheNineThatGoOn) {
    const auto &order = map_order();
    ASSERT_EQ(order.size(), 38u);
    std::string on;
    for (size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(order[i].number, std::to_string(i + 1));
        if (order[i].then == Then::GoesOn) on += std::string(on.empty() ? "" : " ") + order[i].number;
    }
    EXPECT_EQ(on, "11 12 13 14 21 22 35 36 37");
}

TEST(ClickOrders, StepsWithoutWorkAreSkipped) {
    // A row without work is passed over, its condition untested: the press
    // goes on to the next row that applies.
    static int worked = 0;
    worked = 0;
    const std::vector<Step> order = {
        {"1", [](const Press &) { return true; }, nullptr, Then::Ends},
        {"2", [](const Press &) { return true; }, [](const Press &, Result &) { ++worked; }, Then::Ends},
    };
    EXPECT_EQ(run(order, press(kLeft)).steps, std::vector<std::string>{"2"});
    EXPECT_EQ(worked, 1);

    // The range circles go on past their step; a right press on the bare
    // map then reaches the pan origin.
    auto &s = state();
    s.frmMain.rangecircles_on = true;
    s.colRangeCircles.add(std::make_shared<oCoordinates>());
    auto r = picMap_MouseDown(kRight, 40.5, 10.5);
    EXPECT_EQ(r.steps, (std::vector<std::string>{"11", "37"}));
    EXPECT_EQ(s.colRangeCircles.count(), 0);
    EXPECT_EQ(s.frmMain.rdown_x, 40);  // halves to even
    r = picMap_MouseDown(kLeft, 40.5, 10.5);
    ASSERT_EQ(s.colRangeCircles.count(), 1);
    EXPECT_EQ(s.colRangeCircles.item(1)->x_cor, 40);
}
