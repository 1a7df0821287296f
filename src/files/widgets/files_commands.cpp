/*
 * Registers the campaign file's load and save commands with the shell and runs the "Select objects
 * to save" dialog before a selected save. The save runs only when the dialog was accepted; its OK
 * has by then stored the chosen sections in the campaign state.
 */
#include "files/widgets/files_commands.h"

#include <QDialog>

#include "core/shell.h"
#include "core/ui.h"
#include "files/campaign_load.h"
#include "files/campaign_save.h"
#include "files/widgets/save_select_dialog.h"

namespace files {

void mnuSaveSelected_Click() {
    int result = 0;
    {
        frmSaveSelect dialog(shell::current().window());
        result = ui::current().run_modal(&dialog);
    }
    if (result != QDialog::Accepted) return;  // closed without OK: nothing is saved
    campaign_save::save_selected();
}

void install(shell::Shell &sh) {
    // The save and the load report their own errors.
    sh.on("cmdSave", [] { campaign_save::cmdSave_Click(); });
    sh.on("mnuSave", [] { campaign_save::mnuSave_Click(); });
    sh.on("cmdLoad", [] { campaign_load::cmdLoad_Click(); });
    sh.on("mnuLoad", [] { campaign_load::mnuLoad_Click(); });
    // Only this command is wrapped in ui::trap here; the other four report their own errors.
    sh.on("mnuSaveSelected", [] { ui::trap(" when saving data.", mnuSaveSelected_Click); });
}

}  // namespace files
