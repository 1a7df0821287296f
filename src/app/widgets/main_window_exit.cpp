// Leaving the program: File > Exit and the window's close box.
#include "app/widgets/main_window.h"

#include <QApplication>
#include <QCloseEvent>

#include "base/error.h"
#include "core/campaign_state.h"
#include "core/ui.h"
#include "map/widgets/map_picture_box.h"

namespace {
// The default end leaves the event loop with code 0. set_program_end swaps it out.
std::function<void()> g_program_end = [] { QCoreApplication::exit(0); };
}  // namespace

void frmMain::set_program_end(std::function<void()> f) { g_program_end = std::move(f); }

void frmMain::mnuExit_Click() {
    // The flag is set before any work, so a close that arrives during Exit returns at once instead
    // of running again.
    if (exiting_) return;
    exiting_ = true;
    try {
        auto &s = state();
        // Everything is cleared, reference data included: unit types, players, game masters and
        // towns, as well as every map object and current pick.
        s.colLabels.clear();
        s.colLines.clear();
        s.colUnitTypes.clear();
        s.colUnits.clear();
        s.colForceElements.clear();
        s.colSelectedUnits.clear();
        s.colShapes.clear();
        s.colRussianPlayers.clear();
        s.colGermanPlayers.clear();
        s.colGameMasters.clear();
        s.colPathPoints.reset();
        s.colRangeCircles.clear();
        s.colPolygons.clear();
        s.colFireMissions.clear();
        s.colTowns.clear();
        s.current_label.reset();
        s.current_line.reset();
        s.current_unit.reset();
        s.current_shape.reset();
        s.current_unit_fe.reset();
        s.current_waypoint.reset();
        s.current_polygon.reset();
        s.current_town.reset();
        // The other windows, in order, where they are open.
        static const char *const windows[] = {
            "frmLabel",      "frmMapLegend",    "frmStart",        "frmTotalOOB",     "frmAboutTarvoII",
            "frmAboutMap",   "frmCreateUnits",  "frmEditUnit",     "frmDisplay",      "frmSetDateTime",
            "frmEnterCoord", "frmEditFE",       "frmFullscreenOverview", "frmSaveMapInfo", "frmWaypointdata",
            "frmEditWaypoint", "frmEditGmPlayers", "frmFireMissions", "frmTownsData",    "frmEditTown",
            "frmListAllUnits"};
        // For each name in order, every top-level window with that object name is closed, except
        // this one. Windows that are not open are skipped.
        for (const char *name : windows)
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w != this && w->objectName() == QLatin1String(name)) w->close();
        // The map picture is released before the window is hidden.
        picMap_->set_picture(QImage());
        hide();
    } catch (const std::exception &e) {
        // The error number goes into the message. The program still ends, since the end step comes
        // after the catch.
        ui::msgbox(QStringLiteral("Error %1 when exiting.\nTrying to force the program to end.").arg(error_number_of(e)),
                   ui::OkOnly, ui::Exclamation, ui::kTitle);
    }
    // Runs on both the normal and the error path.
    g_program_end();
}

void frmMain::closeEvent(QCloseEvent *e) {
    // Closing the window by its frame is File > Exit; nothing is asked.
    if (!exiting_) mnuExit_Click();
    // The close is always accepted. If Exit is already running, it is not started again.
    e->accept();
}
