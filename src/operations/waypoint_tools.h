#pragma once
// The waypoint tools of the map on the route of current_unit: moving a
// waypoint with two presses (pick, then put down), re-timing the route, and
// the start and end of waypoint entry. The unit panel's buttons and the map
// click dispatch call these; the window is reached through the shell.
#include <QString>
#include <cstdint>
#include <exception>

#include "core/campaign_state.h"

namespace waypoints {

// Hides a rubber line with pen width 1 and colour 0.
void reset_line(RubberLine &l);

// First press of the move tool: picks the first waypoint strictly within
// 2 pixels on both axes, puts its ID in sel_wpt_index and shows the rubber
// lines from its neighbours. Nothing near: nothing changes. Reports its own
// errors (" when moving waypoints.").
void start_move_waypoint(int16_t x, int16_t y);

// Re-times the whole route of current_unit, all or nothing. Reports its own
// errors (" when updating waypoints.", or the calendar message) and answers
// whether the route was re-timed.
bool update_waypoint_times();

// Second press of the move tool at the map point (x, y): the picked waypoint
// goes to (x, y) rounded down, the rubber lines are hidden, the route is
// re-timed (the waypoint goes back when that fails) and the map refreshed.
// Raises 5 when the picked waypoint is no longer in the route (the pick is
// then dropped).
void place_moved_waypoint(double x, double y);

// The dispatch's move step for a left press: the second press while
// linTempLine is shown, else the first press at the point rounded down.
void move_waypoint_press(double x, double y);

// Ends waypoint entry: set_waypoints off, linTempLine reset, the tool bar
// unlocked, "Add waypt." released.
void end_waypoint_entry();

}  // namespace waypoints

namespace waypoints {

// Reports an error of a waypoint operation: the calendar message for an
// arrival after 1942, else "Error <n><tail>" (title "Tarvo ][").
void report_error(const std::exception &e, const QString &tail, int icon);

// The unit panel's buttons.
// "Add waypt.": switches waypoint entry for current_unit on (rubber line
// from the unit or its last waypoint, tool bar locked, button pressed) or
// off. Reports " when drawing waypoints.".
void cmdUnitWaypoints_Click();
// "Move wpt.": switches the move tool and the button's face; nothing else.
void cmdMoveWaypt_Click();
// "Clear wpt.": after "Delete all waypoints for this unit?" (Yes) the unit's
// route is emptied and the map refreshed.
void cmdClearWaypt_Click();

}  // namespace waypoints
