#pragma once
// Areas of operation: a polygon of points relative to a unit's position,
// drawn filled in the unit's colour through a mask pen (the map stays
// readable under it) and outlined in black, as the repaint's last layer.
// The drawing tool (the unit panel's "Draw aoo" button) builds the current
// unit's area press by press.

class Canvas;
struct oUnits;

namespace aoo {

// Draws one unit's area (it must hold three points or more).
void draw_unit_aoo(Canvas &c, const oUnits &u);
// The current unit's area, while the unit panel is shown.
void draw_selected_aoo(Canvas &c, bool unit_panel_visible);
// Every unit's area but the one being drawn; units in the unit tray and
// areas of fewer than three points are left out.
void draw_all_aoo(Canvas &c);

// The unit panel's "Draw aoo" toggle: on takes the tool bar lock, off
// frees it, marks the drawing as just ended (aoo_new), hides the rubber
// line; the button (cmdDrawAOO) shows the tool pressed or released; the map
// is repainted either way. No trap of its own: the panel's
// button and the map press that ends a drawing run it under theirs.
void cmdDrawAOO_Click();

// A map press while the tool is on: left adds the point (the first press
// of a drawing replaces the area by a new one), right ends the drawing,
// middle does nothing. refresh_new: repaint when a new area starts (not on
// a unit icon). Answers whether the map needs a repaint.
bool press(int button, double x, double y, bool refresh_new = true);

}  // namespace aoo
