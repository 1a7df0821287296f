/*
 * Attaches seven named commands to the shell, and each handler only forwards to its editor, window
 * or delete routine. Legend and the two About entries wrap their call in their own ui::trap, so a
 * failure there is reported with a message naming that action.
 */
#include "app/widgets/reference_commands.h"

#include "app/delete_everything.h"
#include "core/shell.h"
#include "core/ui.h"
#include "core/widgets/about.h"
#include "core/widgets/edit_players.h"
#include "core/widgets/legend.h"
#include "core/widgets/set_date_time.h"
#include "core/widgets/towns_dialog.h"

namespace reference_commands {

void install(shell::Shell &sh) {
    sh.on("cmdSetDateTime", [] { campaign_clock::cmdSetDateTime_Click(); });
    sh.on("cmdEditGMPlayers", [] { players_editor::cmdEditGMPlayers_Click(); });
    sh.on("cmdTownsData", [] { towns_editor::cmdTownsData_Click(); });
    // The nested trap gives this command its own message text, as mnuAboutTarvoII and mnuAboutMap
    // below do.
    sh.on("cmdLegend", [] { ui::trap(" when showing the map legend.", [] { information_windows::cmdLegend_Click(); }); });
    sh.on("mnuDeleteAll", [] { delete_everything::mnuDeleteAll_Click(); });
    sh.on("mnuAboutTarvoII",
          [] { ui::trap(" when showing About Tarvo II.", [] { information_windows::mnuAboutTarvoII_Click(); }); });
    sh.on("mnuAboutMap",
          [] { ui::trap(" when showing About the map.", [] { information_windows::mnuAboutMap_Click(); }); });
}

}  // namespace reference_commands
