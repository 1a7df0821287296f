#pragma once
// Attaches the campaign-wide commands and the reference-data editors to the
// main window: the tool bar's "Clock", "Users", "Towns" and "Legend", Edit >
// "Delete everything...", and Help > "About Tarvo II" and "About the map".
namespace shell {
class Shell;
}

namespace reference_commands {
void install(shell::Shell &sh);
}  // namespace reference_commands
