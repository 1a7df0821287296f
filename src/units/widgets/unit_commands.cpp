/*
 * Attaches the unit commands to the shell and drives the unit dialog's two windows. Creating units
 * clears the multi-selection, locks the shell and shows the create window. Editing opens the edit
 * window on current_unit and repaints the unit's icon and shape if unit_edited was set. It then
 * always clears that flag and refreshes the map and the overview. Placing puts the waiting unit on
 * the map and shows the create window again.
 */
#include "units/widgets/unit_commands.h"

#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/shell.h"
#include "core/ui.h"
#include "interaction/selection.h"
#include "interaction/unit_icons.h"
#include "units/symbol_picture.h"
#include "units/unit_copy_delete.h"
#include "units/unit_dialog_model.h"
#include "units/widgets/unit_dialog.h"

namespace units {
namespace {

// This stays empty until the panel registers it, and it is checked before each call.
std::function<void(const QString &)> g_show_unit_info;

}  // namespace

void set_show_unit_info(std::function<void(const QString &)> show) { g_show_unit_info = std::move(show); }

void install(shell::Shell &sh) {
    sh.on("cmdCreateUnits", [] { cmdCreateUnits_Click(); });
    // Deleting the selection; offered only while several units are selected.
    sh.on("mnuDeleteSelected", [] { mnuDeleteSelected_Click(); });
    sh.set_enabled("mnuDeleteSelected", false);
    // The unit pop-up's deletes.
    sh.on("mnuUP_delete", [] { cmdDeleteUnit_Click(); });
    // The pop-up's "Delete all" runs the same handler as the menu's "Delete selected units".
    sh.on("mnuUP_delete_all", [] { mnuDeleteSelected_Click(); });
}

void cmdCreateUnits_Click() {
    ui::trap(" when creating units.", [] {
        selection::clear_multi_selection_for_placing();
        shell::current().disable_all(QStringLiteral("create units"));
        UnitDialog::show_modal(UnitDialog::create_window());
    });
}

void cmdEditUnit_Click() {
    auto &s = state();
    ui::trap(" when editing a unit.", [&s] {
        const auto u = s.current_unit;
        // Without a current unit, the trap reports the error and no dialog opens. The flag reset
        // and the refreshes below still run.
        if (!u) raise_error(err::ObjectNotSet);
        auto &d = UnitDialog::edit_window();
        d.open_for(u);
        UnitDialog::show_modal(d);
        if (s.unit_edited) {
            const QImage picture = symbol_picture::make(u->symbol, u->color);
            // The icon and the shape are each updated only if the main form still holds an entry
            // at the unit's img_index.
            if (s.frmMain.imgUnit.exists(u->img_index)) s.frmMain.imgUnit[u->img_index].picture = picture;
            if (s.frmMain.shpUnit.exists(u->img_index)) s.frmMain.shpUnit[u->img_index].fill_color = u->color;
            unit_icons::show_unit_states();
        }
        // The panel shows the unit as it is now, whichever way the dialog closed.
        if (g_show_unit_info) g_show_unit_info(u->ID);
    });
    // This is cleared outside the trap, so an edit that fails does not leave the flag set for the
    // next one.
    s.unit_edited = false;
    shell::current().refresh_map();
    shell::current().refresh_overview();
}

void place_unit_and_reopen(double x, double y) {
    auto &s = state();
    // Each coordinate is rounded down before it is narrowed; for example, x = 12.7 places the unit
    // at 12.
    unit_icons::place_new_unit(rounding::to_int16(rounding::floor_val(x)), rounding::to_int16(rounding::floor_val(y)));
    if (!s.frmMain.place_unit) unit_dialog::apply_pending_create();
    shell::current().refresh_map();
    shell::current().refresh_overview();
    ui::trap(" when creating units.", [] {
        auto &d = UnitDialog::create_window();
        // The unit list is filled again before the create window reopens, so it reflects the map
        // after placing.
        d.list_all_units();
        UnitDialog::show_modal(d);
    });
}

}  // namespace units
