#pragma once
// The commands that open the unit dialog: the tool bar's "Units" (create
// mode), the panel's "Edit unit" (edit mode), and the placing press that
// puts a created unit on the map and opens the create mode again.
#include <QString>
#include <functional>

namespace shell {
class Shell;
}

namespace units {

// Attaches "Units" (cmdCreateUnits), Edit > "Delete selected units..." and
// the unit pop-up's "Delete..." and "Delete all...".
void install(shell::Shell &sh);

// Tool bar "Units": takes the tool bar lock and opens the create mode.
void cmdCreateUnits_Click();

// Opens the edit mode for current_unit, waits for it to close and then
// brings the unit's icon, overview marker, state marker and the panel up
// to date. The panel's "Edit unit" button, a double click on a unit icon
// and the unit pop-up's "Edit unit" call it.
void cmdEditUnit_Click();

// The placing press while a created unit waits (place_unit on): puts it
// on the map at (x, y) (map pixels, rounded down), links it to its HQ and
// subordinates, and shows the create mode again for the next unit.
void place_unit_and_reopen(double x, double y);

// How the unit information panel is filled for a unit ID; the panel
// registers it. Called after every edit.
void set_show_unit_info(std::function<void(const QString &)> show);

}  // namespace units
