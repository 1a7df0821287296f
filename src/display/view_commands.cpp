#include "display/view_commands.h"

#include "core/campaign_state.h"
#include "core/shell.h"
#include "interaction/unit_icons.h"

namespace display {

void cmdGrid_Click() {
    auto &sh = shell::current();
    state().grid_on = !state().grid_on;
    sh.set_pressed("cmdGrid", state().grid_on);
    sh.refresh_map();
}

void mnuRangeCircles_Click() {
    auto &sh = shell::current();
    const bool on = sh.checked("mnuRangeCircles");
    state().frmMain.rangecircles_on = on;
    if (!on) {
        state().colRangeCircles.clear();
        sh.refresh_map();  // take the circles off the screen at once
    }
}

void mnuShowHideUnits_Click() {
    auto &s = state();
    s.show_units = !s.show_units;
    shell::current().set_checked("mnuShowHideUnits", s.show_units);
    unit_icons::apply_icon_visibility();
    shell::current().refresh_map();
}

void mnuUnitState_Click() {
    unit_icons::set_unit_states_shown(shell::current().checked("mnuUnitState"));
    shell::current().refresh_map();
}

void mnuOVPU_show_units_Click() {
    state().frmMain.mnuOVPU_show_units_checked = shell::current().checked("mnuOVPU_show_units");
    unit_icons::apply_marker_visibility();
    shell::current().refresh_overview();
}

void mnuOVPU_showlines_Click() {
    shell::current().refresh_overview();
    shell::current().refresh_map();
}

void mnuLeaveAOO_Click() { state().frmMain.mnuLeaveAOO_checked = shell::current().checked("mnuLeaveAOO"); }

}  // namespace display
