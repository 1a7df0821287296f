#include "core/shell.h"

namespace shell {
namespace {

SilentShell g_silent;
Shell *g_shell = nullptr;

}  // namespace

Shell &current() { return g_shell ? *g_shell : g_silent; }
void set_current(Shell *s) { g_shell = s; }

}  // namespace shell
