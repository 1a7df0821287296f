/*
 * Checks the line tools as driven through their toggle handlers and dispatch_press: drawing single
 * lines and polylines, moving, inserting and deleting points, deleting lines, and the arrowheads
 * these edits recompute. The fixture's RecordingShell counts map and panel refreshes, and
 * scripted_ui records message boxes and supplies their answers. A tool is switched on by its
 * cmd*_Click, dispatch_press hands each press to the tool that is on, and between a first and
 * second press the pick is held in current_line and sel_point_index and shown by linTempLine and
 * linTempLine2.
 */
#include <gtest/gtest.h>

#include "annotations/line_tools.h"
#include "core/campaign_state.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"

using namespace lines;

namespace {

// Flattens a line into pairs so whole lines compare in one expectation.
std::vector<std::pair<int, int>> points_of(const oLines &l) {
    std::vector<std::pair<int, int>> v;
    for (const auto &p : l.colCoords) v.emplace_back(p->x_cor, p->y_cor);
    return v;
}

// Bypasses the draw tool: the line goes straight into the state, solid and one pixel wide.
std::shared_ptr<oLines> add_line(std::initializer_list<std::pair<int, int>> points, bool arrow = false) {
    auto l = std::make_shared<oLines>();
    for (auto [x, y] : points) l->colCoords.add(std::make_shared<oCoordinates>(oCoordinates{x, y}));
    l->linestyle = 1;
    l->linewidth = 1;
    l->is_arrow = arrow;
    state().colLines.add(l);
    return l;
}

class LineTools : public ::testing::Test {
protected:
    MainWindowVars &m = state().frmMain;
    RecordingShell shell;

    void draw_on() {
        cmdStartDrawLines_Click();
        // A fatal assertion in a helper returns only from the helper; the test itself goes on.
        ASSERT_TRUE(m.draw_lines_mode);
    }
    // Only left presses are checked as taken, since some tools decline a right press.
    void left(double x, double y) { EXPECT_TRUE(dispatch_press(kLeft, x, y)); }
    void right(double x, double y = 0) { dispatch_press(kRight, x, y); }
};

}  // namespace

// With default settings two left presses leave one open polyline: current_line points at it and
// line_new stays false until it ends.
TEST_F(LineTools, FirstLineTakesThePanelDefaults) {
    draw_on();
    left(10, 10);
    left(20, 10);
    ASSERT_EQ(state().colLines.count(), 1);
    const auto &l = *state().colLines.item(1);
    EXPECT_TRUE(l.is_polyline);
    EXPECT_FALSE(l.is_arrow);
    EXPECT_FALSE(l.is_boundry);
    EXPECT_EQ(l.boundry_size, "Battalion");
    EXPECT_EQ(l.linecolor, 0);
    EXPECT_EQ(l.linestyle, 1);
    EXPECT_EQ(l.linewidth, 1);
    EXPECT_FALSE(m.line_new);
    EXPECT_EQ(state().current_line.get(), &l);
}

// In single-line mode the second point ends the line and computes its arrowhead at once: ending at
// (60, 10), the barbs sit ten pixels back at x = 50.
TEST_F(LineTools, SingleLinesEndAtTheirSecondPoint) {
    lines::panel_settings().polyline = false;
    lines::panel_settings().arrow = true;
    draw_on();
    left(10, 10);
    EXPECT_TRUE(m.linTempLine.Visible);
    EXPECT_EQ(m.linTempLine.X1, 10);
    left(60, 10);  // B: the line ends, the rubber line goes
    EXPECT_FALSE(m.linTempLine.Visible);
    EXPECT_TRUE(m.line_new);
    const auto first = state().colLines.item(1);
    EXPECT_EQ(state().current_line, first);  // kept until the next line starts
    EXPECT_EQ(first->arrow1_x, 50);          // its arrowhead at once
    left(100, 100);
    left(100, 150);
    ASSERT_EQ(state().colLines.count(), 2);
    EXPECT_EQ(points_of(*first), (std::vector<std::pair<int, int>>{{10, 10}, {60, 10}}));
    EXPECT_EQ(points_of(*state().colLines.item(2)), (std::vector<std::pair<int, int>>{{100, 100}, {100, 150}}));
    EXPECT_TRUE(m.draw_lines_mode);
    EXPECT_FALSE(state().colLines.item(2)->is_polyline);
    EXPECT_GE(shell.map_refreshes, 4);

    // A right press in single-line mode leaves the open line open.
    left(5, 5);
    // A right press in single-line mode ends nothing and adds no point, so the next left press
    // completes the line with (7, 9).
    right(9, 9);
    EXPECT_FALSE(m.line_new);
    left(7, 9);
    EXPECT_EQ(points_of(*state().colLines.item(3)), (std::vector<std::pair<int, int>>{{5, 5}, {7, 9}}));
}

// A polyline stays open through its left presses and gets its arrowhead only on the right press;
// the barbs (89, 103) and (97, 111) are those of the 45-degree last segment ending at (100, 100).
TEST_F(LineTools, PolylineEndsWithTheRightPress) {
    lines::panel_settings().arrow = true;
    draw_on();
    left(50, 150);
    left(80, 120);
    left(100, 100);
    EXPECT_TRUE(m.linTempLine.Visible);
    EXPECT_EQ(m.linTempLine.X1, 100);
    EXPECT_EQ(state().colLines.item(1)->arrow1_x, 0);  // no arrowhead while open
    right(300, 300);
    const auto line = state().colLines.item(1);
    EXPECT_EQ(points_of(*line), (std::vector<std::pair<int, int>>{{50, 150}, {80, 120}, {100, 100}}));
    EXPECT_TRUE(m.line_new);
    EXPECT_FALSE(m.linTempLine.Visible);
    EXPECT_EQ(state().current_line, nullptr);
    EXPECT_EQ((std::pair{line->arrow1_x, line->arrow1_y}), (std::pair{89, 103}));
    EXPECT_EQ((std::pair{line->arrow2_x, line->arrow2_y}), (std::pair{97, 111}));

    right(300, 300);  // nothing more to end
    EXPECT_EQ(state().colLines.count(), 1);
    left(1, 1);  // a new line
    EXPECT_EQ(state().colLines.count(), 2);
    EXPECT_TRUE(scripted_ui().calls().empty());
    EXPECT_TRUE(m.draw_lines_mode);
    // A middle press counts as taken but adds no point.
    EXPECT_TRUE(dispatch_press(kMiddle, 1, 1));  // taken, and does nothing
    EXPECT_EQ(state().colLines.item(2)->colCoords.count(), 1);
}

// A line with one point is discarded when it ends, with no arrowhead message, unlike
// find_arrowhead on a one-point line.
TEST_F(LineTools, ALineEndedAtItsFirstPointIsDiscarded) {
    lines::panel_settings().arrow = true;
    add_line({{0, 0}, {5, 5}});
    draw_on();
    left(10, 10);
    right(10, 10);  // right press
    EXPECT_EQ(state().colLines.count(), 1);
    EXPECT_TRUE(scripted_ui().calls().empty());  // no arrowhead error
    left(20, 20);
    // Switching drawing off with a one-point line open discards it the same way.
    cmdStartDrawLines_Click();  // Draw off, the same
    EXPECT_EQ(state().colLines.count(), 1);
    EXPECT_FALSE(m.draw_lines_mode);
}

// Drawing rounds halves to even: 40.5 to 40, 41.5 to 42, -0.5 to 0. Move and insert round down:
// 130.6 to 130, -0.5 to -1, 7.9 to 7, 8.1 to 8.
TEST_F(LineTools, DrawRoundsHalvesToEvenAndEditsRoundDown) {
    draw_on();
    left(40.5, 10.5);
    left(41.5, -0.5);
    right(0, 0);
    EXPECT_EQ(points_of(*state().colLines.item(1)), (std::vector<std::pair<int, int>>{{40, 10}, {42, 0}}));
    cmdStartDrawLines_Click();

    cmdMovePoint_Click();
    left(40, 10);
    left(130.6, -0.5);
    cmdMovePoint_Click();
    cmdInsertPointLine_Click();
    left(130, -1);
    left(7.9, 8.1);
    EXPECT_EQ(points_of(*state().colLines.item(1)), (std::vector<std::pair<int, int>>{{130, -1}, {7, 8}, {42, 0}}));
}

// A hit is anything under two pixels off on each axis: 101.9 and 98.1 hit, while 102 and 98 miss.
TEST_F(LineTools, HitTestIsTheThreeByThreeSquare) {
    const oCoordinates p{100, 100};
    EXPECT_TRUE(point_under(p, 101, 101));
    EXPECT_TRUE(point_under(p, 99, 99));
    EXPECT_FALSE(point_under(p, 102, 100));
    EXPECT_FALSE(point_under(p, 100, 98));
    EXPECT_TRUE(point_under(p, 101.9, 98.1));
}

// (50, 50) hits point 2 of both lines, exactly on the earlier and within the square on the later:
// move and insert pick the later line, delete point takes the earlier line's point, and delete
// line first takes the one-point line added last.
TEST_F(LineTools, WhichLineEachToolTakesWhenTwoMatch) {
    auto earlier = add_line({{0, 0}, {50, 50}, {100, 100}});
    auto later = add_line({{200, 0}, {51, 51}, {300, 0}});
    auto one_point = add_line({{50, 50}});  // passed over by the picks

    cmdMovePoint_Click();
    left(50, 50);
    EXPECT_EQ(state().current_line, later);
    EXPECT_EQ(m.sel_point_index, 2);
    cmdMovePoint_Click();
    // Switching move off clears the picked index.
    EXPECT_EQ(m.sel_point_index, 0);

    cmdInsertPointLine_Click();
    left(50, 50);
    EXPECT_EQ(state().current_line, later);
    cmdInsertPointLine_Click();

    cmdDeletePoint_Click();
    left(50, 50);
    EXPECT_EQ(earlier->colCoords.count(), 2);
    EXPECT_EQ(later->colCoords.count(), 3);
    cmdDeletePoint_Click();

    cmdDeleteLine_Click();
    left(50.5, 50.5);
    EXPECT_EQ(state().colLines.count(), 2);
    EXPECT_EQ(state().colLines.item(2), later);  // the one-point line, last, went
    left(51, 51);
    EXPECT_EQ(state().colLines.count(), 1);
    EXPECT_EQ(state().colLines.item(1), earlier);
    const int refreshes = shell.map_refreshes;
    // A press that hits no line gives no map refresh.
    left(500, 500);  // nothing there: no refresh
    EXPECT_EQ(shell.map_refreshes, refreshes);
    // A right press switches delete-line mode off.
    right(0, 0);
    EXPECT_FALSE(m.del_line_mode);
    (void)one_point;
}

// An end point shows one rubber line from its single neighbour; the middle point shows two, from
// (10, 10) and (40, 50).
TEST_F(LineTools, MovePickShowsTheSegmentsThatFollowThePoint) {
    auto l = add_line({{10, 10}, {20, 30}, {40, 50}});
    cmdMovePoint_Click();
    struct Case {
        int x, y;
        bool second;
        double from1x, from2x;
    };
    for (const auto &c : {Case{10, 10, false, 20, 0}, Case{40, 50, false, 20, 0}, Case{20, 30, true, 10, 40}}) {
        pick_line_point_to_move(c.x, c.y);
        EXPECT_TRUE(m.linTempLine.Visible);
        EXPECT_EQ(m.linTempLine2.Visible, c.second);
        EXPECT_EQ(m.linTempLine.X1, c.from1x);
        EXPECT_EQ(m.linTempLine.X2, c.x);
        EXPECT_EQ(m.linTempLine.Y2, c.y);
        if (c.second) { EXPECT_EQ(m.linTempLine2.X1, c.from2x); }
        leave_move_tool();  // right press: pick dropped, tool off, point unmoved
        EXPECT_FALSE(m.move_point_mode);
        EXPECT_FALSE(m.linTempLine.Visible || m.linTempLine2.Visible);
        EXPECT_EQ(m.sel_point_index, 0);
        cmdMovePoint_Click();
    }
    EXPECT_EQ(points_of(*l), (std::vector<std::pair<int, int>>{{10, 10}, {20, 30}, {40, 50}}));
    // A press away from every point picks nothing and shows no rubber line.
    pick_line_point_to_move(300, 300);  // nothing
    EXPECT_EQ(m.sel_point_index, 0);
    EXPECT_FALSE(m.linTempLine.Visible);
}

// Picking point 2 shows rubber lines from it and from the point after it, and the second press
// inserts the new point between them.
TEST_F(LineTools, InsertPickShowsTheTwoNewSegments) {
    auto l = add_line({{10, 10}, {20, 30}, {40, 50}});
    cmdInsertPointLine_Click();
    left(20, 30);
    EXPECT_TRUE(m.linTempLine.Visible && m.linTempLine2.Visible);
    EXPECT_EQ(m.linTempLine.X1, 20);
    EXPECT_EQ(m.linTempLine2.X1, 40);
    left(33, 33);
    EXPECT_EQ(points_of(*l), (std::vector<std::pair<int, int>>{{10, 10}, {20, 30}, {33, 33}, {40, 50}}));
    EXPECT_FALSE(m.linTempLine.Visible || m.linTempLine2.Visible);
    EXPECT_EQ(state().current_line, nullptr);
    EXPECT_TRUE(m.ins_linepoint_mode);  // stays on
    left(40, 50);                       // the last point: one rubber line
    EXPECT_TRUE(m.linTempLine.Visible);
    EXPECT_FALSE(m.linTempLine2.Visible);
    EXPECT_EQ(m.linTempLine.X1, 40);
    // A right press is not the insert tool's.
    EXPECT_FALSE(dispatch_press(kRight, 0, 0));
}

// A rightward arrow ending at (50, 100) has barbs at (40, 94) and (40, 105); every edit below
// recomputes them from the last segment.
TEST_F(LineTools, EditsOfAnArrowLineMoveItsArrowhead) {
    auto l = add_line({{0, 100}, {50, 100}}, true);
    state().current_line = l;
    find_arrowhead();
    EXPECT_EQ((std::pair{l->arrow1_x, l->arrow1_y}), (std::pair{40, 94}));

    cmdMovePoint_Click();
    left(50, 100);
    left(100, 100);  // the last point moved: the arrowhead with it
    EXPECT_EQ((std::pair{l->arrow1_x, l->arrow2_y}), (std::pair{90, 105}));
    left(0, 100);
    left(100, 150);  // the point before it: the head turns upwards
    EXPECT_EQ((std::pair{l->arrow1_x, l->arrow1_y}), (std::pair{94, 110}));
    cmdMovePoint_Click();

    cmdInsertPointLine_Click();
    left(100, 100);
    left(150, 100.7);  // after the last point: the new end
    EXPECT_EQ(points_of(*l).back(), (std::pair{150, 100}));
    EXPECT_EQ((std::pair{l->arrow1_x, l->arrow1_y}), (std::pair{140, 94}));
    cmdInsertPointLine_Click();

    cmdDeletePoint_Click();
    left(150, 100);  // the last point deleted: the head on the new last
    EXPECT_EQ(points_of(*l).back(), (std::pair{100, 100}));
    EXPECT_EQ((std::pair{l->arrow1_x, l->arrow1_y}), (std::pair{94, 110}));
    left(100, 100);  // two points left: refused
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"A line cannot have less than 2 points!"});
    EXPECT_EQ(scripted_ui().calls().back().title, "Tarvo ][");
    EXPECT_EQ(l->colCoords.count(), 2);
}

// A second press whose picked line or point no longer exists is dropped with no message and no
// change.
TEST_F(LineTools, APickWhoseLineWentIsDroppedSilently) {
    auto l = add_line({{10, 10}, {20, 20}});
    cmdMovePoint_Click();
    left(10, 10);
    state().colLines.clear();  // Delete everything between the presses
    left(30, 30);
    EXPECT_EQ(points_of(*l), (std::vector<std::pair<int, int>>{{10, 10}, {20, 20}}));
    EXPECT_EQ(m.sel_point_index, 0);
    EXPECT_FALSE(m.linTempLine.Visible);
    EXPECT_TRUE(scripted_ui().calls().empty());

    state().colLines.add(l);
    // Move was left on, so this click switches it off before insert goes on.
    cmdMovePoint_Click();
    cmdInsertPointLine_Click();
    left(20, 20);
    l->colCoords.remove(2);  // the picked point went
    left(30, 30);
    EXPECT_EQ(l->colCoords.count(), 1);
    EXPECT_EQ(m.sel_point_index, 0);
}

// Switching a tool off between its presses clears the pick, current_line and both rubber lines, so
// switching it back on needs a fresh pick.
TEST_F(LineTools, SwitchingAToolOffDropsThePick) {
    add_line({{10, 10}, {20, 20}});
    for (auto toggle : {&cmdMovePoint_Click, &cmdInsertPointLine_Click}) {
        toggle();
        left(10, 10);
        ASSERT_EQ(m.sel_point_index, 1);
        toggle();
        EXPECT_EQ(m.sel_point_index, 0);
        EXPECT_EQ(state().current_line, nullptr);
        EXPECT_FALSE(m.linTempLine.Visible || m.linTempLine2.Visible);
        toggle();
        left(20, 20);  // a fresh pick
        EXPECT_EQ(m.sel_point_index, 2);
        toggle();
    }
}

// With boundary checked the size must match a listed name exactly, case included; each refusal
// shows a message and leaves drawing off.
TEST_F(LineTools, DrawRefusesAnInvalidBoundarySize) {
    lines::panel_settings().boundary = true;
    for (const char *size : {"battalion", "Platoon", ""}) {
        lines::panel_settings().boundary_size = size;
        cmdStartDrawLines_Click();
        EXPECT_FALSE(m.draw_lines_mode) << size;
    }
    EXPECT_EQ(scripted_ui().message_texts().size(), 3);
    EXPECT_EQ(scripted_ui().message_texts()[0], "Invalid boundry size. Please select one from the list!");
    lines::panel_settings().boundary = false;  // unchecked: the text is not examined
    cmdStartDrawLines_Click();
    EXPECT_TRUE(m.draw_lines_mode);
    EXPECT_TRUE(m.line_new);
}

// A settings change while drawing ends the open line as a right press would, arrowhead at x = 40
// included, and switches drawing off.
TEST_F(LineTools, ASettingChangedWhileDrawingEndsTheOpenLine) {
    lines::panel_settings().arrow = true;
    draw_on();
    left(0, 100);
    left(50, 100);
    lines::panel_settings().polyline = false;  // switched to "Single line" mid-line
    settings_changed();
    EXPECT_FALSE(m.draw_lines_mode);
    EXPECT_TRUE(m.line_new);
    EXPECT_EQ(state().current_line, nullptr);
    EXPECT_EQ(state().colLines.item(1)->arrow1_x, 40);  // ended with its arrowhead
    settings_changed();  // drawing off: nothing
    EXPECT_FALSE(m.draw_lines_mode);
}

// close_tools ends an open line with its arrowhead, drops a move pick without moving the point,
// and leaves no tool on.
TEST_F(LineTools, ClosingEndsEverything) {
    lines::panel_settings().arrow = true;
    draw_on();
    left(0, 100);
    left(50, 100);
    close_tools();
    EXPECT_EQ(state().colLines.item(1)->arrow1_x, 40);
    EXPECT_FALSE(any_tool_on());
    EXPECT_TRUE(m.line_new);
    EXPECT_FALSE(m.linTempLine.Visible);

    cmdMovePoint_Click();
    left(50, 100);
    close_tools();
    EXPECT_EQ(m.sel_point_index, 0);
    EXPECT_EQ(state().current_line, nullptr);
    EXPECT_FALSE(m.move_point_mode);
    EXPECT_EQ(state().colLines.item(1)->colCoords.count(), 2);
}

// A one-point line reports error 9 and a missing current line error 91; in both cases the
// arrowhead fields keep their old values, as 77 shows.
TEST_F(LineTools, ArrowheadErrorsAreReportedAndKeepTheFields) {
    auto l = add_line({{5, 5}}, true);
    l->arrow1_x = 77;
    state().current_line = l;
    find_arrowhead();
    state().current_line.reset();
    find_arrowhead();
    EXPECT_EQ(scripted_ui().message_texts(),
              (QStringList{"Error 9 when calculating position of an arrowhead.",
                           "Error 91 when calculating position of an arrowhead."}));
    EXPECT_EQ(scripted_ui().calls()[0].title, "Tarvo ][");
    EXPECT_EQ(l->arrow1_x, 77);
}

// Only a Yes clears the lines, and only that answer refreshes the map.
TEST_F(LineTools, DeleteAllLinesAsksFirst) {
    add_line({{1, 1}, {2, 2}});
    scripted_ui().answer_message(ui::No);
    EXPECT_FALSE(delete_all_lines());
    EXPECT_EQ(state().colLines.count(), 1);
    scripted_ui().answer_message(ui::Yes);
    EXPECT_TRUE(delete_all_lines());
    EXPECT_EQ(state().colLines.count(), 0);
    ASSERT_EQ(scripted_ui().calls().size(), 2u);
    EXPECT_EQ(scripted_ui().calls()[0].text, "Delete all the lines?");
    EXPECT_EQ(scripted_ui().calls()[0].buttons, ui::YesNo);
    EXPECT_EQ(scripted_ui().calls()[0].icon, ui::Question);
    EXPECT_EQ(shell.map_refreshes, 1);
}

// Each of the three switches refreshes the draw-lines panel once; delete line goes on and off,
// then drawing stays on.
TEST_F(LineTools, AToolSwitchTellsThePanel) {
    cmdDeleteLine_Click();
    cmdDeleteLine_Click();
    cmdStartDrawLines_Click();
    EXPECT_EQ(shell.panels_refreshed, QStringList(3, "picDrawLines"));
    EXPECT_TRUE(any_tool_on());
}

// move_point_press declines when the tool is off or for a middle press, and its second left press
// rounds (25.5, 40.25) down to (25, 40); rubber_lines_follow moves only the free ends of rubber
// lines that are shown.
TEST_F(LineTools, PressesOnObjectsReachOnlyMoveAPoint) {
    auto l = add_line({{10, 10}, {20, 20}, {30, 10}});
    EXPECT_FALSE(move_point_press(kLeft, 20, 20));  // tool off
    cmdMovePoint_Click();
    EXPECT_FALSE(move_point_press(kMiddle, 20, 20));
    EXPECT_TRUE(move_point_press(kLeft, 20, 20));
    EXPECT_EQ(m.sel_point_index, 2);

    // The pointer pulls the free ends of the shown rubber lines.
    rubber_lines_follow(25.5, 40.25);
    EXPECT_EQ(m.linTempLine.X2, 25.5);
    EXPECT_EQ(m.linTempLine2.Y2, 40.25);
    EXPECT_EQ(m.linTempLine.X1, 10);
    EXPECT_TRUE(move_point_press(kLeft, 25.5, 40.25));
    EXPECT_EQ(points_of(*l)[1], (std::pair{25, 40}));
    rubber_lines_follow(1, 1);  // hidden ones stay where they were
    EXPECT_EQ(m.linTempLine.X2, 25.5);
    EXPECT_TRUE(move_point_press(kRight, 0, 0));
    EXPECT_FALSE(m.move_point_mode);
}
