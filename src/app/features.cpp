/*
 * Runs every feature's install step against one window seam, in the listed order. main sets
 * install_all as frmMain's feature installer, so each new frmMain calls it once from its
 * constructor. Each feature then attaches its commands to the window's controls by name.
 */
#include "app/features.h"

#include "annotations/widgets/label_dialog.h"
#include "annotations/widgets/lines_panel.h"
#include "annotations/widgets/polygon_panel.h"
#include "annotations/widgets/shapes_panel.h"
#include "app/widgets/reference_commands.h"
#include "core/core_commands.h"
#include "display/widgets/display_commands.h"
#include "files/widgets/files_commands.h"
#include "files/widgets/unit_list_commands.h"
#include "interaction/map_scroll.h"
#include "interaction/widgets/measure_commands.h"
#include "interaction/widgets/unit_popup.h"
#include "interaction/widgets/unit_tray_box.h"
#include "map/widgets/save_map_commands.h"
#include "operations/widgets/fire_missions_dialog.h"
#include "units/widgets/total_oob_window.h"
#include "units/widgets/unit_commands.h"
#include "units/widgets/unit_info_panel.h"

namespace features {

// One explicit list: a new feature adds its line here, never to the window.
void install_all(shell::Shell &sh) {
    // Each install gets the same Shell reference. The calls run one after another in this order,
    // inside the window's constructor, after the window has made itself the current shell.
    core::install(sh);
    reference_commands::install(sh);
    display::install(sh);
    files::install(sh);
    unit_lists::install(sh);
    lines::install(sh);
    polygons::install(sh);
    shapes::install(sh);
    map_labels::install(sh);
    fire_missions::install(sh);
    units::install(sh);
    measure_commands::install(sh);
    map_scroll::install(sh);
    unit_panel::install(sh);
    map_pictures::install(sh);
    total_oob::install(sh);
    unit_popup::install(sh);
    unit_tray::install(sh);
}

}  // namespace features
