/*
 * Holds the run's one CampaignState, made on the first call to state() and replaced whole by
 * reset_state. It also gives FeatureStates its slot numbers, tells whether a unit's icon lies in
 * the tray, and keeps each subordinate link's unit for reuse. The two bulk resets put tool modes,
 * display options, collections and control counters back to their start values.
 */
#include "core/campaign_state.h"

#include <atomic>

namespace {
// Null until the first state() or reset_state. reset_state destroys the old object, so no
// reference returned by state() may be kept across it.
std::unique_ptr<CampaignState> g_state;
}

CampaignState &state() {
    if (!g_state) g_state = std::make_unique<CampaignState>();
    return *g_state;
}

void reset_state() { g_state = std::make_unique<CampaignState>(); }

std::size_t FeatureStates::next_slot() {
    // Each type's slot() calls this once, through its function-local static, so types get 0, 1, 2…
    // in the order of first use. The atomic keeps two first uses from sharing a number. Slots
    // outlive reset_state, and a fresh FeatureStates grows values_ as needed.
    static std::atomic<std::size_t> next{0};
    return next++;
}

bool unit_in_tray(const oUnits &u) {
    if (TrayFlag::set_anywhere() == 0 || u.img_index <= 0) return false;  // an empty tray: the record is not read
    // An index with no loaded control gives nullptr, which counts as not in the tray.
    const UnitIconControl *icon = state().frmMain.imgUnit.find(u.img_index);
    return icon && icon->in_tray;
}

const oUnits &linked_unit(const oChildren &link) {
    const auto &units = state().colUnits;
    // The same ID string (its text cannot change while the copy kept here
    // shares it) under the same keys: the same unit.
    if (const oUnits *unit = kept_linked_unit(link, units.stamp())) return *unit;
    // item raises error 5 for an unknown ID, so nothing is kept in the link then.
    const auto &unit = units.item(link.ID);
    // Keeps a raw pointer, the stamp and a copy of the ID that shares its text. colUnits still
    // owns the unit, and any add, remove or clear renews the stamp. After colUnits.remove, for
    // example, the next call looks the ID up again.
    link.looked_up = {unit.get(), units.stamp(), link.ID};
    return *unit;
}

// Of the collections, only colLabels is emptied here. The clock is set to November 25, 1942,
// 07:00, the same as the member defaults.
void CampaignState::set_start_values() {
    MainWindowVars &m = frmMain;
    m.show_coords = false;
    placing_label = false;
    colLabels.clear();
    grid_on = false;
    m.line_new = false;
    m.draw_lines_mode = false;
    // The counters restart at 1, so the next label, icon or shape takes slot 1.
    label_count = 1;
    unit_icon_count = 1;
    m.del_point_mode = m.del_line_mode = m.move_point_mode = false;
    m.sel_point_index = 0;
    m.place_unit = m.place_shape_mode = false;
    shape_count = 1;
    m.move_shape_mode = m.button_down = false;
    unit_edited = false;
    m.unit_deleted = m.transfer_fe_mode = m.draw_aoo_mode = m.aoo_new = false;
    m.rangecheck_mode = m.edgescroll_on = m.pathrange_mode = m.rangecircles_on = false;
    m.set_waypoints = false;
    campaign_year = "1942";
    campaign_month = "November";
    campaign_day = "25";
    campaign_hour = "07";
    campaign_minute = "00";
    m.draw_polygons_mode = m.del_polygon_mode = m.move_polypoint_mode = m.move_polygon_mode = false;
    m.file_version = "1.0";
    placing_fire_mission = selecting_fire_mission = moving_fire_mission = false;
    m.ins_polypoint_mode = m.ins_linepoint_mode = m.del_polypoint_mode = false;

    show_units = show_labels = show_lines = show_shapes = show_polygons = show_fire_missions = true;
    aoo_all_units = waypoints_all_units = show_waypoint_data = firefans_all_units = true;
    security_zones_filled = overview_show_units = overview_show_firefans = overview_show_lines = true;
    show_aoo = show_waypoints = true;
    aoo_selected_only = waypoints_selected_only = firefans_selected_only = false;
    show_unit_names = show_hq_names = show_security_zones = false;
    security_zones_selected_only = security_zones_all_units = show_firefans = false;

    copy_color_create = copy_color_edit = false;
    save_units = save_shapes = save_labels = save_lines = save_polygons = save_fire_missions = true;
    m.save_selected_only = false;
}

// Reference collections (towns, unit types, force elements, players) and colPathPoints stay
// untouched.
void CampaignState::clear_map_objects() {
    colUnits.clear();
    colSelectedUnits.clear();
    colLabels.clear();
    colLines.clear();
    colShapes.clear();
    colPolygons.clear();
    colFireMissions.clear();
    colRangeCircles.clear();
    // Only current_unit is dropped; the other current_* pointers stay as they are.
    current_unit.reset();
    frmMain.imgUnit.unload_all();
    frmMain.shpUnit.unload_all();
    frmMain.shpUnitState.unload_all();
    frmMain.lblUser.unload_all();
    frmMain.shpShape.unload_all();
    frmMain.lblShapeLabel.unload_all();
    label_count = 1;
    unit_icon_count = 1;
    shape_count = 1;
}
