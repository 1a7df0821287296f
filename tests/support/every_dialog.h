#pragma once
// Every dialog and tool window of the program, each made as its command
// makes it, for the tests that walk all of them (keys, the fit on a small
// screen, the frame a fixed dialog asks for). The windows the program opens
// only through a command of the main window (the sweep) are found here by
// name too.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "annotations/widgets/label_dialog.h"
#include "core/shell.h"
#include "core/widgets/about.h"
#include "core/widgets/edit_players.h"
#include "core/widgets/edit_town.h"
#include "core/widgets/enter_coord_dialog.h"
#include "core/widgets/legend.h"
#include "core/widgets/set_date_time.h"
#include "core/widgets/towns_dialog.h"
#include "display/widgets/display_options_dialog.h"
#include "files/widgets/save_select_dialog.h"
#include "map/widgets/fullscreen_overview_window.h"
#include "map/widgets/save_map_dialog.h"
#include "operations/widgets/fire_missions_dialog.h"
#include "operations/widgets/waypoint_data_dialog.h"
#include "operations/widgets/waypoint_list_dialog.h"
#include "units/widgets/edit_fe_dialog.h"
#include "units/widgets/total_oob_window.h"
#include "units/widgets/unit_color_list.h"
#include "units/widgets/unit_dialog.h"

namespace every_dialog {

struct Dialog {
    const char *name;                              // its object name
    std::function<QDialog *(QWidget *main)> make;  // as its command makes it, owned by `main`
    bool fixed;  // its size is fixed: its frame offers no minimising, maximising or resizing
    bool kept;   // the program keeps the one instance: hide it, never delete it
};

inline const std::vector<Dialog> &all() {
    static const std::vector<Dialog> dialogs = {
        {"frmCreateUnits", [](QWidget *) { return &UnitDialog::create_window(); }, false, true},
        {"frmEditUnit", [](QWidget *) { return &UnitDialog::edit_window(); }, false, true},
        {"frmEditFE", [](QWidget *main) { return new frmEditFE(main); }, true, false},
        {"frmTotalOOB", [](QWidget *main) { return new frmTotalOOB(main); }, true, false},
        {"frmListAllUnits", [](QWidget *main) { return new frmListAllUnits(main); }, true, false},
        {"frmDisplay", [](QWidget *main) { return new frmDisplay(main); }, true, false},
        {"frmFullscreenOverview", [](QWidget *main) { return new frmFullscreenOverview(main); }, true, false},
        {"frmSaveMapInfo", [](QWidget *) { return new frmSaveMapInfo(nullptr); }, false, false},  // without an owner
        {"frmSaveSelect", [](QWidget *main) { return new frmSaveSelect(main); }, true, false},
        {"frmLabel", [](QWidget *main) { return new frmLabel(main); }, false, false},
        {"frmWaypointdata", [](QWidget *) { return &frmWaypointdata::instance(); }, true, true},
        {"frmEditWaypoint", [](QWidget *main) { return new frmEditWaypoint(main); }, true, false},
        {"frmFireMissions", [](QWidget *main) { return new frmFireMissions(main); }, false, false},
        {"frmSetDateTime", [](QWidget *main) { return new frmSetDateTime(main); }, true, false},
        {"frmEnterCoord",
         [](QWidget *main) {
             const QSize map = shell::current().map_size();
             return new frmEnterCoord(map.width(), map.height(), main);
         },
         true, false},
        {"frmEditTown", [](QWidget *main) { return new frmEditTown(main); }, true, false},
        {"frmTownsData", [](QWidget *main) { return new frmTownsData(main); }, true, false},
        {"frmEditGmPlayers", [](QWidget *main) { return new frmEditGmPlayers(main); }, true, false},
        {"frmAboutTarvoII", [](QWidget *main) { return new frmAboutTarvoII(main); }, false, false},
        {"frmAboutMap", [](QWidget *main) { return new frmAboutMap(main); }, false, false},
        {"frmMapLegend", [](QWidget *main) { return new frmMapLegend(main); }, false, false},
    };
    return dialogs;
}

// The row of the dialog with this name; null for a name the table lacks.
inline const Dialog *find(const std::string &name) {
    for (const Dialog &d : all())
        if (name == d.name) return &d;
    return nullptr;
}

// Hides the dialog and deletes it unless the program keeps it.
inline void discard(const Dialog &row, QDialog *d) {
    if (!d) return;
    d->hide();
    if (!row.kept) delete d;
}

}  // namespace every_dialog
