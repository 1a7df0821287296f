#pragma once
// The campaign file's commands: the tool bar's "Load main file" and "Save
// main file", File > "Save main...", "Load main..." and "Save selected ...".
namespace shell {
class Shell;
}

namespace files {

void install(shell::Shell &sh);

// File > "Save selected ...": the dialog "Select objects to save", then the
// save of the chosen sections. Closing the dialog without OK saves nothing.
void mnuSaveSelected_Click();

}  // namespace files
