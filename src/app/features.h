#pragma once
// The program's features, each attaching its own commands to the window.
namespace shell {
class Shell;
}

namespace features {
void install_all(shell::Shell &sh);
}
