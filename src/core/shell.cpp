#include "core/shell.h"

#include <vector>

namespace shell {
namespace {

SilentShell g_silent;
Shell *g_shell = nullptr;

// The panels made, in the order of their making.
std::vector<Panel *> &panels() {
    static std::vector<Panel *> list;
    return list;
}

}  // namespace

Shell &current() { return g_shell ? *g_shell : g_silent; }
void set_current(Shell *s) { g_shell = s; }

void Panel::listen() {
    if (std::find(panels().begin(), panels().end(), this) == panels().end()) panels().push_back(this);
}

Panel::~Panel() {
    auto &list = panels();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void refresh_panels_named(const QString &name) {
    // A copy: a refresh that makes or ends a panel does not disturb the walk.
    const std::vector<Panel *> list = panels();
    for (Panel *p : list)
        if (p->name_ == name && std::find(panels().begin(), panels().end(), p) != panels().end()) p->refresh_panel();
}

}  // namespace shell
