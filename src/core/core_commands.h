#pragma once
// The campaign core's commands: Tools > "Check & repair HQ/Subordiante
// links" and Tools > "Change unit ID".
namespace shell {
class Shell;
}

namespace core {

void install(shell::Shell &sh);

void mnuCheckHQSub_Click();
void mnuChangeUnitID_Click();

}  // namespace core
