#include "interaction/widgets/unit_popup.h"

#include "core/campaign_state.h"
#include "core/shell.h"
#include "core/ui.h"
#include "core/widgets/enter_coord_dialog.h"
#include "interaction/unit_icons.h"
#include "units/unit_info.h"
#include "units/widgets/unit_commands.h"

namespace unit_popup {

void mnuUP_edit_Click() { units::cmdEditUnit_Click(); }

void mnuUP_moveto_Click() {
    auto &s = state();
    auto &sh = shell::current();
    s.coord_cancelled = false;
    const QSize map = sh.map_size();
    frmEnterCoord::show_modal(map.width(), map.height(), sh.window());
    if (s.coord_cancelled) return;
    const int16_t index = s.frmMain.clicked_img_index;
    // The entered point is a map point: the icon goes onto the map.
    s.frmMain.imgUnit[index].in_tray = false;
    unit_icons::move_unit_to_coord(index, s.coord_x, s.coord_y);
    // The panel shows the unit's new grid reference.
    if (s.frmMain.unit_info_shown && s.current_unit) unit_info::refill();
    sh.refresh_overview();
    sh.refresh_map();
}

void install(shell::Shell &sh) {
    sh.on("mnuUP_edit", [] { mnuUP_edit_Click(); });
    sh.on("mnuUP_moveto", [] {
        ui::trap(" when moving a unit to a coordinate.", mnuUP_moveto_Click, ui::Exclamation, ui::kTitle);
    });
}

}  // namespace unit_popup
