// The lines tools on the tool bar: "cmdDrawLines" opens and closes the lines
// panel.
#include "annotations/widgets/lines_panel.h"
#include "core/tool_endings.h"
#include "core/shell.h"
#include "core/ui.h"

namespace lines {

void install(shell::Shell &sh) {
    sh.on("cmdDrawLines", [&sh] { ui::trap(QStringLiteral(" when drawing lines."), [&] { panel(sh).cmdDrawLines_Click(sh); }); });
    tool_endings::set(QStringLiteral("lines"), [] { leave_panel(shell::current()); });
}

}  // namespace lines
