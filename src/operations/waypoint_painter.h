#pragma once
// The units' routes on the map: legs in the unit's colour (pen width 3) from
// the unit through its waypoints, a black dot on every waypoint and, with
// show_waypoint_data, three lines of text under it (arrival, leg length and
// speed, note).
class Canvas;
struct oUnits;

namespace waypoints {

// The route of one unit with at least one waypoint.
void draw_route(Canvas &c, const oUnits &u);

// The routes of all units with waypoints, in collection order, in copy pen;
// while waypoint entry is on, the unit being entered is left out (the
// repaint draws its legs itself). Queues "Error <n> when drawing
// waypoints." for the window and stops at an error.
void draw_waypoints(Canvas &c);

// The route of current_unit only, in the surface's raster mode; nothing
// without a unit or waypoints. Errors go to the caller.
void draw_selected_waypoints(Canvas &c);

// The legs of the route being entered (the repaint's own step before the
// waypoint layer): when current_unit is set, waypoint entry is on, the
// rubber line is shown and the unit has waypoints. No dots, no text.
void draw_route_being_entered(Canvas &c);

}  // namespace waypoints
