#pragma once
// The measuring and finding commands of the tool bar: "Range"
// (cmdRangecheck), "Path" (cmdPathRange) and "Find" (cmdFindCoord), and the
// find marker's blink timer (tmrTimer, 300 ms).
class QTimer;

namespace shell {
class Shell;
}

namespace measure_commands {

// Find location: asks for a grid reference, centres the map on it and marks
// it with the blinking find marker. Cancel changes nothing.
void cmdFindCoord_Click();

// The blink timer (null before install).
QTimer *tmrTimer();

// Attaches the three buttons and makes the timer, owned by the window.
void install(shell::Shell &sh);

}  // namespace measure_commands
