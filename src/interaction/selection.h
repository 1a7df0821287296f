#pragma once
// The unit selection on the map: colSelectedUnits with the selection mark
// on each selected unit's icon, the menu entries that follow it, the rubber
// band that selects the units inside it, and the closing of the unit panel.
#include <QString>

#include "core/campaign_state.h"

class QPainter;

namespace selection {

// The menu states the selection switches (Edit > "Delete selected units..."
// and the unit pop-up's entries).
enum MenuState { kStartUp = 0, kSingle = 1, kMulti = 2 };
void set_menu_state(MenuState s);

// frmMain.clear_unit_selection: empties the selection, removes every mark,
// sets the single-unit menu state and repaints the map while unit or HQ
// names are shown. Leaves the panel and current_unit alone.
void clear_unit_selection();

// frmMain.close_unit_info: hides the unit panel, ends the transfer, the
// move-waypoint tool (its button released) and the fire-fan aiming,
// disables "Transfer f.e.", clears current_unit_fe, releases "CoC", drops
// the command lines and repaints the map. current_unit stays.
void close_unit_info();

// Selects one unit: the selection holds it alone, its icon marked.
void select_only(const QString &unit_id);

// Starting a placing tool (a unit, a label, a shape, a fire mission): a
// multi-selection would swallow its presses, so it is dropped.
void clear_multi_selection_for_placing();

// The band (shpRubberband).
// Step 36: the band starts at the press point, size 0.
void start_band(double x, double y);
// The left button moved to (x, y): the band follows while no tool that
// excludes it is on. `label_dialog_shown`: the map-label dialog is open.
// Answers whether the band changed.
bool resize_band(int buttons, double x, double y, bool label_dialog_shown = false);
// The six steps that stretch a band (the map's or the tray's) from the
// anchor band_x0 / band_y0 to the pointer; true when it changed.
bool stretch_band(MainWindowVars::RubberBand &band, double x, double y);
// The release: the units whose visible map icons lie wholly inside the band
// are selected and marked, in icon order; exactly one is shown in the panel.
// Hides the band.
void evaluate_band();

// Draws the band over the map (dotted outline, no fill).
void draw_band(QPainter &p);

}  // namespace selection
