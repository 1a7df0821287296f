#pragma once
// The map display's commands: View > "Set display options..." with its
// dialog (kept between openings), the overview's "Show firefans", and the
// view commands of display/view_commands.h.
namespace shell {
class Shell;
}
class frmDisplay;

namespace display {

void install(shell::Shell &sh);

void mnuSetDisplay_Click();
void mnuViewFFoverview_Click();

// The display options dialog, made on first use (nullptr before and after
// it was closed by its frame).
frmDisplay *display_dialog();
// Drops the dialog (a new window starts without one).
void reset_display_dialog();

}  // namespace display
