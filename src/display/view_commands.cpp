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

// The pop-up's "Show units" and "Show lines" are a second view of the
// display options overview_show_units and overview_show_lines: one value,
// shown by the pop-up's check mark and by the display options dialog.
void mnuOVPU_show_units_Click() {
    state().overview_show_units = shell::current().checked("mnuOVPU_show_units");
    unit_icons::apply_marker_visibility();
    shell::current().refresh_overview();
}

void mnuOVPU_showlines_Click() {
    state().overview_show_lines = shell::current().checked("mnuOVPU_showlines");
    shell::current().refresh_overview();
    shell::current().refresh_map();
}

void show_overview_options() {
    auto &sh = shell::current();
    const auto &s = state();
    sh.set_checked("mnuOVPU_show_units", s.overview_show_units);
    sh.set_checked("mnuOVPU_showlines", s.overview_show_lines);
    sh.set_checked("mnuViewFFoverview", s.overview_show_firefans);
    unit_icons::apply_marker_visibility();
}

void mnuLeaveAOO_Click() { state().frmMain.mnuLeaveAOO_checked = shell::current().checked("mnuLeaveAOO"); }

}  // namespace display
