// The lines tools on the tool bar: "cmdDrawLines" opens and closes the lines
// panel.
#include "annotations/widgets/lines_panel.h"
#include "core/delete_everything.h"
#include "core/shell.h"
#include "core/ui.h"

namespace lines {

void install(shell::Shell &sh) {
    sh.on("cmdDrawLines", [&sh] { ui::trap(QStringLiteral(" when drawing lines."), [&] { panel(sh).cmdDrawLines_Click(sh); }); });
    delete_everything::set_tool_ending(QStringLiteral("lines"), [] { leave_panel(shell::current()); });
}

}  // namespace lines
