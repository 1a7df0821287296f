/*
 * Binds the Tools menu's two hierarchy commands to the shell, each run through ui::trap with a
 * tail naming the command; changing unit IDs runs the HQ link check first.
 */
#include "core/core_commands.h"

#include "core/hierarchy_repair.h"
#include "core/shell.h"
#include "core/ui.h"

namespace core {

void mnuCheckHQSub_Click() { hierarchy_repair::check_hq_links(); }

void mnuChangeUnitID_Click() {
    hierarchy_repair::check_hq_links();
    hierarchy_repair::assign_new_ids();
}

void install(shell::Shell &sh) {
    sh.on("mnuCheckHQSub", [] { ui::trap(" when checking the HQ/subordinate links.", mnuCheckHQSub_Click); });
    sh.on("mnuChangeUnitID", [] { ui::trap(" when changing unit IDs.", mnuChangeUnitID_Click); });
}

}  // namespace core
