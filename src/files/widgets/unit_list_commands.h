#pragma once
// The unit list and report commands of the main window's menus: File >
// "Save units" > "Save Allied units...", "Save Axis units...", "Save all
// units", "Save selected units...", File > "Load units..." and Reports >
// "List all units...".
namespace shell {
class Shell;
}

namespace unit_lists {

// Attaches mnuSaveAlliedUnits, mnuSaveAxisUnits, mnuSaveAllUnits,
// mnuSaveSelectedUnits, mnuLoadUnits and mnuListUnits.
void install(shell::Shell &sh);

}  // namespace unit_lists
