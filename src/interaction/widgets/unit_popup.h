#pragma once
// The unit pop-up menu's "Edit unit" and "Move to..." (mnuUnitPopup, opened
// by a right press on a unit icon).
namespace shell {
class Shell;
}

namespace unit_popup {

// "Edit unit": the edit-unit dialog for current_unit.
void mnuUP_edit_Click();
// "Move to...": the coordinate dialog; unless cancelled, the pressed icon
// (clicked_img_index) is centred on the entered point, which becomes its
// unit's position. An icon in the unit tray comes back onto the map.
void mnuUP_moveto_Click();

// Attaches mnuUP_edit and mnuUP_moveto.
void install(shell::Shell &sh);

}  // namespace unit_popup
