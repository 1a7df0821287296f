/*
 * Attaches the range and path tools through measure::install, then the Find command, whose handler
 * runs the modal coordinate dialog and passes the entered point to find_location, and makes a 300
 * ms timer whose ticks run find_location::tmrTimer_Timer. Any timer from an earlier install is
 * deleted first, so only one remains; the timer is not started here.
 */
#include "interaction/widgets/measure_commands.h"

#include <QPointer>
#include <QTimer>

#include "core/campaign_state.h"
#include "core/shell.h"
#include "core/ui.h"
#include "core/widgets/enter_coord_dialog.h"
#include "interaction/find_location.h"
#include "interaction/measure.h"

namespace measure_commands {
namespace {

QPointer<QTimer> g_timer;

}  // namespace

QTimer *tmrTimer() { return g_timer.data(); }

void cmdFindCoord_Click() {
    auto &s = state();
    auto &sh = shell::current();
    // Cleared before the dialog opens so that only this dialog's outcome is read afterwards.
    s.coord_cancelled = false;
    const QSize map = sh.map_size();
    frmEnterCoord::show_modal(map.width(), map.height(), sh.window());
    // The dialog refuses points off the map; a map x of 0 is a point too.
    if (s.coord_cancelled) return;
    find_location::find_at(s.coord_x, s.coord_y);
}

void install(shell::Shell &sh) {
    measure::install(sh);
    sh.on("cmdFindCoord", [] { ui::trap(" when locating a coordinate.", cmdFindCoord_Click); });

    delete g_timer.data();
    g_timer = new QTimer(sh.window());
    g_timer->setObjectName(QStringLiteral("tmrTimer"));
    g_timer->setInterval(300);
    QObject::connect(g_timer.data(), &QTimer::timeout, g_timer.data(), [] {
        ui::trap(" when blinking the find marker.", find_location::tmrTimer_Timer);
    });
}

}  // namespace measure_commands
