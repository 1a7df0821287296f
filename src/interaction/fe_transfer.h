#pragma once
// Moving a force element, or part of its quantity, from one unit to another:
// "Transfer f.e." in the unit panel starts the mode (the giving unit is the
// one shown then), a press on the receiving unit's icon completes it, and a
// press anywhere else asks whether to give it up.
#include <QString>

namespace fe_transfer {

// frmMain.transfer_force_element: asks how many of element fe_ID of unit
// from_ID go to unit to_ID and moves them. A whole transfer moves the very
// element; a partial one adds a new element of that many (same type,
// experience and free text, no ammunition, casualties or fan angle) and
// reduces the giver's. The receiver gets its element before the giver
// loses it, and a failure puts everything back. Reports its own errors
// ("Error <n> when transfering force element.") and always ends the mode.
void transfer_force_element(const QString &from_ID, const QString &to_ID, const QString &fe_ID);

// Ends the mode: off, "Transfer f.e." disabled, no element, no giver.
void end_mode();

// A press on unit icon `index` while the mode is on: the transfer from the
// giving unit to the icon's unit, then the panel shows the giving unit
// again. The pressed unit is not selected.
void icon_press(int index);

// A press anywhere but on a unit icon while the mode is on: asks
// "Abort transfering force element?"; Yes ends the mode.
void ask_abort();

// Whether the answer to "Transfer how many?" is a number.
bool is_number(const QString &text);

}  // namespace fe_transfer
