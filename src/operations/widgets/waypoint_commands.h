#pragma once
// Waypoints: the unit panel's "Edit waypt." and the waypoint entry on the
// map. The waypoint commands sit on the unit information panel, which calls
// them directly (cmdUnitWaypoints_Click, cmdMoveWaypt_Click,
// cmdClearWaypt_Click in operations/waypoint_tools.h, cmdEditWaypt_Click
// here); the routes are drawn by the repaint's step 7.

namespace waypoints {

// "Edit waypt.": the waypoint list of current_unit, modal.
void cmdEditWaypt_Click();

// A press on the map while waypoint entry is on: the left button opens the
// waypoint data dialog for a new waypoint at (x, y) rounded down; any other
// ends waypoint entry. Errors go to the caller (the click handler).
void add_waypoint_at(int button, double x, double y);

}  // namespace waypoints
