/*
 * Keeps one display options dialog alive between openings and wires the display commands to the
 * window. mnuSetDisplay_Click reloads the dialog from the campaign state and runs it modally. It
 * drops the dialog if it was closed by its frame. It then brings unit visibility, the menus' check
 * marks and both maps into line with whatever the dialog wrote.
 */
#include "display/widgets/display_commands.h"

#include <QCheckBox>
#include <QPointer>

#include "core/campaign_state.h"
#include "core/shell.h"
#include "core/ui.h"
#include "display/view_commands.h"
#include "display/widgets/display_options_dialog.h"
#include "interaction/unit_icons.h"

namespace display {
namespace {

// Owned by the main window (its parent) once made; a QPointer, so a window
// that goes takes the dialog with it.
QPointer<frmDisplay> g_dialog;

frmDisplay *load_display_dialog() {
    if (!g_dialog) {
        g_dialog = new frmDisplay(shell::current().window());
        // When the dialog's Ok writes the overview firefans option, the menu entry's check mark
        // follows it.
        g_dialog->set_overview_firefans_follower(
            [](bool on) { shell::current().set_checked("mnuViewFFoverview", on); });
    }
    return g_dialog.data();
}

}  // namespace

frmDisplay *display_dialog() { return g_dialog.data(); }
void reset_display_dialog() { delete g_dialog.data(); }

void mnuSetDisplay_Click() {
    auto &sh = shell::current();
    frmDisplay *d = load_display_dialog();
    // Form_Load runs first, so a kept dialog shows any values the menus changed since it was last
    // shown.
    d->Form_Load();
    ui::current().run_modal(d);
    // Closed by its frame: the dialog is discarded with its settings.
    if (d->closed_by_frame()) reset_display_dialog();
    unit_icons::apply_icon_visibility();
    sh.set_checked("mnuShowHideUnits", state().show_units);
    show_overview_options();
    sh.refresh_map();
    sh.refresh_overview();
}

void mnuViewFFoverview_Click() {
    auto &sh = shell::current();
    const bool on = sh.checked("mnuViewFFoverview");
    state().overview_show_firefans = on;
    // The dialog is made if there is none, so that its check box shows the same value as the menu.
    load_display_dialog()->check("chkOmFirefans")->setChecked(on);
    sh.refresh_map();
    sh.refresh_overview();
}

void install(shell::Shell &sh) {
    // A new window starts with no dialog of an earlier one.
    reset_display_dialog();
    // Each handler runs inside ui::trap with a phrase naming its action.
    sh.on("cmdGrid", [] { ui::trap(" when showing the grid.", cmdGrid_Click); });
    sh.on("mnuSetDisplay", [] { ui::trap(" when setting the display options.", mnuSetDisplay_Click); });
    sh.on("mnuShowHideUnits", [] { ui::trap(" when showing or hiding units.", mnuShowHideUnits_Click); });
    sh.on("mnuUnitState", [] { ui::trap(" when showing the unit state.", mnuUnitState_Click); });
    sh.on("mnuRangeCircles", [] { ui::trap(" when switching range circles.", mnuRangeCircles_Click); });
    sh.on("mnuViewFFoverview", [] { ui::trap(" when showing fire fans.", mnuViewFFoverview_Click); });
    sh.on("mnuOVPU_show_units", [] { ui::trap(" when showing units.", mnuOVPU_show_units_Click); });
    sh.on("mnuOVPU_showlines", [] { ui::trap(" when showing lines.", mnuOVPU_showlines_Click); });
    sh.on("mnuLeaveAOO", [] { ui::trap(" when setting the option.", mnuLeaveAOO_Click); });
}

}  // namespace display
