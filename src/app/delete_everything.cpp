/*
 * Empties the map when the user confirms: each tool's registered ending runs first, then every
 * mode flag and temporary drawing is switched off. Next the unit info panel is hidden and the map
 * objects are removed, and only then are the current-object references dropped. Last, the tool bar
 * lock is released, the tool buttons are unpressed, the slot panel is hidden and both views are
 * redrawn. A button the window lacks is skipped, but any other error propagates.
 */
#include "app/delete_everything.h"

#include <functional>

#include "core/campaign_state.h"
#include "core/shell.h"
#include "core/tool_endings.h"
#include "core/ui.h"
#include "units/unit_info.h"

namespace delete_everything {
namespace {

// Every tool mode off; what a measuring tool leaves is released with it.
void end_tools(CampaignState &s, shell::Shell &sh) {
    MainWindowVars &m = s.frmMain;
    // Read before the flags are cleared below, because afterwards both are false; it decides
    // whether status pane 3 is emptied.
    const bool measuring = m.rangecheck_mode || m.pathrange_mode;
    // Path points are reset only while path-range mode is on.
    if (m.pathrange_mode) s.colPathPoints.reset();
    m.place_unit = m.set_waypoints = false;
    m.draw_lines_mode = m.line_new = m.del_line_mode = m.del_point_mode = false;
    m.move_point_mode = m.ins_linepoint_mode = false;
    m.draw_polygons_mode = m.del_polygon_mode = m.move_polypoint_mode = false;
    m.move_polygon_mode = m.ins_polypoint_mode = m.del_polypoint_mode = false;
    m.place_shape_mode = m.move_shape_mode = false;
    m.rangecheck_mode = m.pathrange_mode = false;
    m.transfer_fe_mode = false;
    m.transfer_fe_id.clear();
    m.draw_aoo_mode = m.aoo_new = false;
    m.move_wpt_mode = m.firefan_mode = false;
    s.placing_label = false;
    s.placing_fire_mission = s.selecting_fire_mission = s.moving_fire_mission = false;
    // What the tools drew while they ran goes with them.
    for (RubberLine *l : {&m.linTempLine, &m.linTempLine2}) {
        l->Visible = false;
        l->BorderWidth = 1;
        l->BorderColor = 0;
    }
    m.shpAnchor[0].visible = false;
    m.shpAnchor.unload_all();
    if (measuring) sh.set_status_text(3, QString());
}

// Nothing may point at a removed object afterwards.
void forget_current_objects(CampaignState &s) {
    MainWindowVars &m = s.frmMain;
    s.current_unit.reset();
    s.current_unit_fe.reset();
    s.current_label.reset();
    s.current_line.reset();
    s.current_polygon.reset();
    s.current_shape.reset();
    s.current_waypoint.reset();
    s.current_fire_mission.reset();
    m.hierarchy_lines.reset();
    m.boundary_line.reset();
    m.clicked_img_index = 0;
    m.sel_point_index = 0;
    m.sel_wpt_index.clear();
    m.button_down = false;
    m.overview_fan_selected = false;
}

// A control the window does not have is passed over.
void passing_over_missing(const std::function<void()> &f) {
    try {
        f();
    } catch (const AppError &e) {
        // Any other error is rethrown, so only a missing control is ignored.
        if (e.number() != err::ControlMissing) throw;
    }
}

}  // namespace

const QStringList &tool_buttons() {
    static const QStringList names{"cmdCreateUnits", "cmdDrawLines",  "cmdDrawPolygon", "cmdCreateShapes",
                                   "cmdLabel",       "cmdRangecheck", "cmdPathRange",   "cmdFireMissions"};
    return names;
}

void clear_everything() {
    auto &s = state();
    auto &sh = shell::current();
    // Each registered ending, among them the shapes panel's Exit, runs before the flags are forced
    // off here.
    tool_endings::end_all();
    end_tools(s, sh);
    unit_info::hide_panel();  // the panel must not show a removed unit
    s.clear_map_objects();
    // Runs after the objects are removed, so no reference is left to any of them.
    forget_current_objects(s);

    // The tool bar lock is released before the buttons' pressed states are reset.
    sh.free_lock();
    for (const QString &b : tool_buttons()) passing_over_missing([&] { sh.set_pressed(b, false); });
    for (const char *b : {"cmdMoveWaypt", "cmdUnitWaypoints", "cmdDrawAOO", "cmdHierarchy"})
        passing_over_missing([&] { sh.set_pressed(QLatin1String(b), false); });
    passing_over_missing([&] { sh.set_enabled("cmdTransferFE", false); });
    // Nothing is selected any more.
    passing_over_missing([&] { sh.set_enabled("mnuDeleteSelected", false); });
    sh.show_panel(nullptr);
    sh.refresh_map();
    sh.refresh_overview();
}

void mnuDeleteAll_Click() {
    ui::trap(" when deleting everything.", [] {
        // Any answer other than Yes leaves the map untouched.
        if (ui::msgbox("Delete everything on the map?", ui::YesNo, ui::Question, ui::kTitle) != ui::Yes) return;
        clear_everything();
    });
}

}  // namespace delete_everything
