/*
 * Tests the waypoint tools behind the panel buttons and map presses: entering a route, moving a
 * waypoint with two presses, clearing a route and ending entry. RecordingShell records map
 * refreshes, the lock and the button faces, while scripted_ui records message boxes and supplies
 * answers. A move takes two presses. The first picks a waypoint near the point and shows rubber
 * lines from its neighbours. The second places it, re-times the whole route through
 * update_waypoint_times and hides the lines; if that fails, the waypoint goes back and one message
 * is shown.
 */
#include <gtest/gtest.h>

#include "operations/waypoint_tools.h"
#include "support/error_of.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "waypoint_fixture.h"

using namespace waypoints;

namespace {

// Unit at (100, 100) with waypoints at (250, 100), (400, 100), (550, 100),
// 12 km/h, timed from 25 November 07:00; it is the panel's unit.
std::shared_ptr<oUnits> three_leg_route() {
    auto u = wpfix::unit_at(100, 100, "{U1}", 0x00FF00);
    for (int x : {250, 400, 550}) wpfix::add_wp(*u, x, 100);
    state().current_unit = u;
    // update_waypoint_times re-times the current unit's route and returns whether it succeeded.
    EXPECT_TRUE(update_waypoint_times());
    return u;
}

struct Line {
    float x1, y1, x2, y2;
};
// Checks that a rubber line is shown, runs between the given points, and has width 3 in the given
// colour.
void expect_line(const RubberLine &l, Line want, int32_t colour, const char *what) {
    EXPECT_TRUE(l.Visible) << what;
    EXPECT_EQ(l.X1, want.x1) << what;
    EXPECT_EQ(l.Y1, want.y1) << what;
    EXPECT_EQ(l.X2, want.x2) << what;
    EXPECT_EQ(l.Y2, want.y2) << what;
    EXPECT_EQ(l.BorderWidth, 3) << what;
    EXPECT_EQ(l.BorderColor, colour) << what;
}

}  // namespace

TEST(MoveWaypoint, PicksWithinTwoPixelsTheFirstInRouteOrder) {
    auto u = wpfix::unit_at(0, 0);
    state().current_unit = u;
    auto w = wpfix::add_wp(*u, 500, 300);
    auto twin = wpfix::add_wp(*u, 501, 300);  // also within the box of (501, 299)
    struct Case {
        int16_t x, y;
        QString picked;
    };
    // A waypoint is hit when the press differs from it by at most 1 px on each axis. (502, 300) is
    // 2 px from w, so only twin is hit. (503, 300) and (500, 302) hit nothing. (501, 299) hits
    // both, but w comes first in route order.
    const Case cases[] = {{501, 299, w->ID}, {502, 300, twin->ID}, {503, 300, ""}, {500, 302, ""}, {499, 301, w->ID}};
    for (const auto &c : cases) {
        auto &m = state().frmMain;
        // Clears the previous pick and line so each case starts without a selection.
        m.sel_wpt_index.clear();
        reset_line(m.linTempLine);
        start_move_waypoint(c.x, c.y);
        EXPECT_EQ(m.sel_wpt_index, c.picked) << c.x << "," << c.y;
        EXPECT_EQ(m.linTempLine.Visible, !c.picked.isEmpty()) << c.x << "," << c.y;
    }
    // Picking, or failing to pick, shows no message.
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST(MoveWaypoint, RubberLinesRunFromTheNeighbours) {
    auto u = three_leg_route();
    auto &m = state().frmMain;
    start_move_waypoint(250, 100);  // first: from the unit and from waypoint 2
    expect_line(m.linTempLine, {100, 100, 250, 100}, 0x00FF00, "first, line 1");
    // The second line runs from the next waypoint to the picked one, so both lines end on it.
    expect_line(m.linTempLine2, {400, 100, 250, 100}, 0x00FF00, "first, line 2");

    reset_line(m.linTempLine);
    reset_line(m.linTempLine2);
    start_move_waypoint(400, 100);  // middle
    expect_line(m.linTempLine, {250, 100, 400, 100}, 0x00FF00, "middle, line 1");
    expect_line(m.linTempLine2, {550, 100, 400, 100}, 0x00FF00, "middle, line 2");

    reset_line(m.linTempLine);
    reset_line(m.linTempLine2);
    start_move_waypoint(550, 100);  // last: one line
    expect_line(m.linTempLine, {400, 100, 550, 100}, 0x00FF00, "last");
    // The last waypoint has no next neighbour, so the second line stays hidden.
    EXPECT_FALSE(m.linTempLine2.Visible);

    // The only waypoint of a unit: one line, from the unit.
    auto lone = wpfix::unit_at(10, 20, "{U2}", 0xFF);
    wpfix::add_wp(*lone, 40, 20);
    state().current_unit = lone;
    reset_line(m.linTempLine);
    start_move_waypoint(40, 20);
    expect_line(m.linTempLine, {10, 20, 40, 20}, 0xFF, "only");
    EXPECT_FALSE(m.linTempLine2.Visible);
}

TEST(MoveWaypoint, SecondPressPutsItDownAndRetimesTheRoute) {
    RecordingShell sh;
    auto u = three_leg_route();
    EXPECT_EQ(wpfix::ends(*u), (QStringList{"November 25 07:05", "November 25 07:10", "November 25 07:15"}));
    auto &m = state().frmMain;
    // Press coordinates are truncated to whole pixels: 550.7 picks waypoint 3 at 550, and (700.9,
    // 100.9) places it at (700, 100).
    move_waypoint_press(550.7, 100.2);  // first press: picks waypoint 3
    ASSERT_TRUE(m.linTempLine.Visible);
    move_waypoint_press(700.9, 100.9);  // second press: (700, 100)
    auto w3 = u->waypoints.item(3);
    EXPECT_EQ(w3->X, 700);
    EXPECT_EQ(w3->Y, 100);
    // From waypoint 2 at x 400 the leg is 300 px, which is 2000 m, or 10 minutes at 12 km/h. So
    // the end moves from 07:15 to 07:20 while the start stays 07:10.
    EXPECT_EQ(w3->range, 2000);
    EXPECT_EQ(wpfix::ends(*u), (QStringList{"November 25 07:05", "November 25 07:10", "November 25 07:20"}));
    EXPECT_EQ(wpfix::start_hm(*w3), "07:10");
    // Placing the waypoint resets the rubber line to hidden, width 1 and colour 0, and refreshes
    // the map once.
    EXPECT_FALSE(m.linTempLine.Visible);
    EXPECT_EQ(m.linTempLine.BorderWidth, 1);
    EXPECT_EQ(m.linTempLine.BorderColor, 0);
    EXPECT_EQ(sh.map_refreshes, 1);
    // The next press picks again; a press on empty map changes nothing.
    move_waypoint_press(1000, 1000);
    EXPECT_FALSE(m.linTempLine.Visible);
    EXPECT_EQ(w3->X, 700);
}

TEST(MoveWaypoint, PuttingItBackOnItsSpotStillRetimesEveryLeg) {
    RecordingShell sh;
    auto u = three_leg_route();
    // Every range is 10 m off, to show that the whole route is re-timed and not just the legs
    // around the moved waypoint.
    for (const auto &w : u->waypoints) w->range = 990;
    move_waypoint_press(400, 100);
    move_waypoint_press(400, 100);
    for (const auto &w : u->waypoints) EXPECT_EQ(w->range, 1000);
}

TEST(MoveWaypoint, AFailedRetimingPutsTheWaypointBack) {
    RecordingShell sh;
    auto u = three_leg_route();
    move_waypoint_press(550, 100);
    // A leg of 4915 px overflows, so the move is refused with one exclamation message that carries
    // the error number and the program's title.
    move_waypoint_press(400 + 4915, 100);  // a leg of 32,770 m
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 6 when updating waypoints."});
    EXPECT_EQ(scripted_ui().calls()[0].icon, ui::Exclamation);
    EXPECT_EQ(scripted_ui().calls()[0].title, "Tarvo ][");
    // Position and range are restored, and the map is still refreshed once.
    EXPECT_EQ(u->waypoints.item(3)->X, 550);
    EXPECT_EQ(u->waypoints.item(3)->range, 1000);
    EXPECT_FALSE(state().frmMain.linTempLine.Visible);
    EXPECT_EQ(sh.map_refreshes, 1);

    // An arrival after 1942 is refused with its own message.
    scripted_ui().clear();
    // Starting at 31 December 23:50, waypoint 1 arrives at 23:55 and waypoint 2 would arrive at
    // midnight, in 1943.
    auto w1 = u->waypoints.item(1);
    w1->start_month = "December";
    w1->start_day = "31";
    w1->start_hour = "23";
    w1->start_minute = "50";
    EXPECT_FALSE(update_waypoint_times());
    ASSERT_EQ(scripted_ui().message_texts().size(), 1);
    EXPECT_TRUE(scripted_ui().message_texts()[0].startsWith("The arrival would fall after 31 December 1942"));
    // Re-timing is all or nothing: w1's end day stays 25 even though its own leg fits within 1942.
    EXPECT_EQ(w1->end_day, "25");
}

TEST(MoveWaypoint, APickDeletedMeanwhileIsDropped) {
    RecordingShell sh;
    auto u = three_leg_route();
    move_waypoint_press(550, 100);
    u->waypoints.remove(3);
    // The pick is held as a waypoint ID in sel_wpt_index, so once that waypoint is removed the
    // second press throws KeyNotFound. Both rubber lines are hidden anyway.
    EXPECT_EQ(error_of([] { move_waypoint_press(600, 100); }), err::KeyNotFound);
    EXPECT_FALSE(state().frmMain.linTempLine.Visible);
    EXPECT_FALSE(state().frmMain.linTempLine2.Visible);
}

TEST(WaypointPanelButtons, AddWaypointsSwitchesEntryAndTheLock) {
    RecordingShell sh;
    auto u = wpfix::unit_at(100, 120, "{U1}", 0x123456);
    state().current_unit = u;
    auto &m = state().frmMain;
    // The first click starts entry: a zero-length rubber line at the unit, in the unit's colour,
    // the shell locked and the button down.
    cmdUnitWaypoints_Click();
    EXPECT_TRUE(m.set_waypoints);
    expect_line(m.linTempLine, {100, 120, 100, 120}, 0x123456, "from the unit");
    EXPECT_TRUE(sh.locked);
    EXPECT_TRUE(sh.pressed("cmdUnitWaypoints"));

    // The second click ends entry and undoes all of that.
    cmdUnitWaypoints_Click();
    EXPECT_FALSE(m.set_waypoints);
    EXPECT_FALSE(m.linTempLine.Visible);
    EXPECT_EQ(m.linTempLine.BorderWidth, 1);
    EXPECT_EQ(m.linTempLine.BorderColor, 0);
    EXPECT_FALSE(sh.locked);
    EXPECT_FALSE(sh.pressed("cmdUnitWaypoints"));

    // With waypoints the line starts at the last one.
    wpfix::add_wp(*u, 300, 200);
    wpfix::add_wp(*u, 333, 244);
    cmdUnitWaypoints_Click();
    expect_line(m.linTempLine, {333, 244, 333, 244}, 0x123456, "from the last waypoint");

    // Without a unit: the error is reported, nothing is switched.
    end_waypoint_entry();
    state().current_unit.reset();
    cmdUnitWaypoints_Click();
    EXPECT_FALSE(m.set_waypoints);
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 91 when drawing waypoints."});
}

TEST(WaypointPanelButtons, MoveWaypointOnlyTogglesTheToolAndItsFace) {
    RecordingShell sh;
    auto u = three_leg_route();
    auto &m = state().frmMain;
    cmdMoveWaypt_Click();
    EXPECT_TRUE(m.move_wpt_mode);
    EXPECT_TRUE(sh.pressed("cmdMoveWaypt"));
    start_move_waypoint(400, 100);
    cmdMoveWaypt_Click();
    EXPECT_FALSE(m.move_wpt_mode);
    EXPECT_FALSE(sh.pressed("cmdMoveWaypt"));
    EXPECT_TRUE(m.linTempLine.Visible);  // rubber lines stay
    EXPECT_FALSE(sh.locked);
}

TEST(WaypointPanelButtons, ClearAsksThenEmptiesTheRoute) {
    RecordingShell sh;
    auto u = three_leg_route();
    // Answering No leaves the route alone and refreshes nothing.
    scripted_ui().answer_message(ui::No);
    cmdClearWaypt_Click();
    EXPECT_EQ(u->waypoints.count(), 3);
    EXPECT_EQ(sh.map_refreshes, 0);
    const UiCall &q = scripted_ui().calls()[0];
    EXPECT_EQ(q.text, "Delete all waypoints for this unit?");
    EXPECT_EQ(q.buttons, ui::YesNo);
    EXPECT_EQ(q.icon, ui::Question);
    EXPECT_EQ(q.title, ui::kProgramTitle);

    // During entry the rubber line starts again at the unit.
    cmdUnitWaypoints_Click();
    scripted_ui().answer_message(ui::Yes);
    cmdClearWaypt_Click();
    EXPECT_TRUE(u->waypoints.isEmpty());
    // The rubber line starts again at the unit's x of 100.
    EXPECT_EQ(state().frmMain.linTempLine.X1, 100);
    EXPECT_EQ(sh.map_refreshes, 1);
}

TEST(WaypointEntry, EndingItResetsLineLockAndButton) {
    RecordingShell sh;
    auto u = three_leg_route();
    cmdUnitWaypoints_Click();
    end_waypoint_entry();
    EXPECT_FALSE(state().frmMain.set_waypoints);
    EXPECT_FALSE(state().frmMain.linTempLine.Visible);
    EXPECT_FALSE(sh.locked);
    // Ending entry unlocks the shell exactly once.
    EXPECT_EQ(sh.unlock_count, 1);
    EXPECT_FALSE(sh.pressed("cmdUnitWaypoints"));
}
