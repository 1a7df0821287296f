#pragma once
// All campaign data and every value that more than one feature touches, in
// one object for the whole run. Features read and write it in place; what a
// single feature keeps for itself is defined in its folder and held here by
// type (FeatureStates).
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/collection.h"
#include "core/control_array.h"
#include "core/map_controls.h"
#include "core/records.h"

// A rubber line on the map (a line control): a fixed start, an end that the
// pointer handlers pull to the pointer, a pen width and colour, shown or not.
struct RubberLine {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int BorderWidth = 1;
    int32_t BorderColor = 0;
    bool Visible = false;
};

// Variables of the main window that the features share. Tool-mode flags are
// here so the model can be driven and tested without a window.
struct MainWindowVars {
    // Public, also written by other windows.
    bool place_unit = false;
    bool set_waypoints = false;
    int16_t current_x = 0, current_y = 0;
    bool unit_deleted = false;
    bool show_coords = false;

    // Lines, polygons and shapes.
    bool draw_lines_mode = false, line_new = false, del_line_mode = false, del_point_mode = false;
    bool move_point_mode = false, ins_linepoint_mode = false;
    int16_t sel_point_index = 0;
    std::shared_ptr<oLines> boundary_line;
    bool draw_polygons_mode = false, del_polygon_mode = false, move_polypoint_mode = false;
    bool move_polygon_mode = false, ins_polypoint_mode = false, del_polypoint_mode = false;
    bool place_shape_mode = false, move_shape_mode = false;
    bool shapes_panel_shown = false;  // frmMain.picPlaceShapes shown

    // Map interaction.
    bool rangecheck_mode = false, pathrange_mode = false, edgescroll_on = false;
    bool transfer_fe_mode = false;
    QString transfer_fe_id;
    // The giving unit of a waiting force-element transfer: the unit shown
    // when "Transfer f.e." was pressed, whatever the panel shows later.
    QString transfer_fe_from;
    bool button_down = false;
    int16_t rdown_x = 0, rdown_y = 0, band_x0 = 0, band_y0 = 0;
    int16_t img_grab_x = 0, img_grab_y = 0, lbl_grab_x = 0, lbl_grab_y = 0;
    int16_t clicked_img_index = 0;

    // Areas of operation and range circles.
    bool draw_aoo_mode = false, aoo_new = false, rangecircles_on = false;

    // Waypoints and fire fans.
    bool move_wpt_mode = false;
    QString sel_wpt_index;  // ID of the waypoint picked by the move tool
    bool firefan_mode = false, overview_fan_selected = false;

    // The two rubber lines shared by the line, polygon, waypoint and fire-fan
    // tools, hidden at start: tools set the start, width and colour and show
    // or hide them; the pointer moves the end (X2, Y2) of a shown one.
    RubberLine linTempLine;
    RubberLine linTempLine2;

    // Display: present while the hierarchy button is pressed.
    std::shared_ptr<Collection<oChildren>> hierarchy_lines;

    // Files.
    QString file_version;
    bool save_selected_only = false;

    // Check marks of menu entries that features read: View > "Unit overall
    // state", Options > "Leave AOO in place when moving units". (The
    // overview pop-up's "Show units" and "Show lines" show the display
    // options overview_show_units and overview_show_lines.)
    bool mnuUnitState_checked = false;
    bool mnuLeaveAOO_checked = false;

    // The map picture box's size in pixels (the map picture's size).
    int picMap_width = 0, picMap_height = 0;

    // Control arrays of the map objects.
    ControlArray<UnitIconControl> imgUnit;
    ControlArray<MarkerControl> shpUnit;
    ControlArray<MarkerControl> shpUnitState;

    // Map labels, shapes and the shapes' note labels (same index as their
    // shape).
    ControlArray<LabelControl> lblUser;
    ControlArray<ShapeControl> shpShape;
    ControlArray<ShapeLabelControl> lblShapeLabel;

    // Measuring and finding marks: controls lying on the map over the
    // layers. shpAnchor marks the range check's anchor and the path's points
    // (element 0 from the start, one more loaded per further path point);
    // the find marker is a ring with a red cross, blinked by tmrTimer.
    struct AnchorMark {
        double left = 0, top = 0;
        int width = 7, height = 7;
        bool visible = false;
    };
    ControlArray<AnchorMark> shpAnchor;
    struct FindRing {
        double left = 0, top = 0;
        int width = 33, height = 33;
        bool visible = false;
    };
    FindRing shpFindgrid;
    RubberLine linFindgridx{0, 0, 0, 0, 3, 0xFF, false};
    RubberLine linFindgridy{0, 0, 0, 0, 3, 0xFF, false};
    bool tmrTimer_enabled = false;  // the blink's timer runs (300 ms)
    // Map selection, panning and the unit panel.
    // The selection band (frmMain.shpRubberband): map pixels, dotted outline.
    struct RubberBand {
        double left = 0, top = 0, width = 0, height = 0;
        bool visible = false;
    };
    RubberBand shpRubberband;
    // The unit tray (frmMain.picUnitTray), laid over the unit panel while
    // shown: its inner size in pixels (the box that holds the icons parked
    // in it) and its own selection band (shpTrayRubberband, tray pixels).
    bool unit_tray_shown = false;
    int picUnitTray_width = 0, picUnitTray_height = 0;
    RubberBand shpTrayRubberband;
    // A right press reached the pan-origin step; its release pans. Every
    // press clears it first.
    bool pan_armed = false;
    // frmMain.picUnitInfo shown (a unit is shown in the panel).
    bool unit_info_shown = false;
    // The panel's "Show accumulated for all subordinate units" box.
    bool show_all_fe = false;
    // The menu entries switched by the selection: 0 as at start-up, 1 the
    // single-unit state, 2 the multi-selection state.
    int selection_menu_state = 0;

    // Drag and drop of the controls lying on the map (unit icons, map labels,
    // shape notes): the map's own drag, not the platform's. A press that
    // starts a drag arms it with the pressed control; the map widget begins
    // the drag once the pointer has moved a little, and drops it where the
    // button is released. The outline is the dragged control's box under
    // the pointer, drawn over the map while the drag lasts.
    MapControlRef drag_armed;
    struct DragOutline {
        double left = 0, top = 0;
        int width = 0, height = 0;
        bool visible = false;
    };
    DragOutline drag_outline;

    // The stacking order of the map's controls: the z of the frontmost.
    int64_t z_front = 0;
    // The z that puts a control in front of every other.
    int64_t bring_to_front() { return ++z_front; }
};

// Values that one feature alone reads and writes (a panel's settings, a
// dialog's controls), each defined in its feature's folder so that a change
// of them rebuilds that feature only. Reached by type: the first use makes
// the value with its start contents, and it goes with the campaign state
// (reset_state starts it afresh).
class FeatureStates {
public:
    template <class T>
    T &get() {
        const std::size_t i = slot<T>();
        if (i >= values_.size()) values_.resize(i + 1);
        std::shared_ptr<void> &v = values_[i];
        if (!v) v = std::make_shared<T>();
        return *static_cast<T *>(v.get());
    }

private:
    static std::size_t next_slot();
    template <class T>
    static std::size_t slot() {
        static const std::size_t s = next_slot();
        return s;
    }
    std::vector<std::shared_ptr<void>> values_;
};

struct CampaignState {
    // Object collections.
    Collection<oUnits> colUnits;
    Collection<oUnits> colSelectedUnits;
    Collection<oLabels> colLabels;
    Collection<oLines> colLines;
    Collection<oShapes> colShapes;
    Collection<oPolygons> colPolygons;
    Collection<oFireMission> colFireMissions;
    Collection<oCoordinates> colRangeCircles;
    std::shared_ptr<Collection<oCoordinates>> colPathPoints;  // nothing unless measuring
    Collection<oTowns> colTowns;
    Collection<oUnitTypes> colUnitTypes;
    Collection<oForceElements> colForceElements;
    Collection<oGermanPlayers> colGermanPlayers;
    Collection<oRussianPlayers> colRussianPlayers;
    Collection<oGameMasters> colGameMasters;

    // Current objects.
    std::shared_ptr<oUnits> current_unit;
    std::shared_ptr<oUnitForceElements> current_unit_fe;
    std::shared_ptr<oLabels> current_label;
    std::shared_ptr<oLines> current_line;
    std::shared_ptr<oPolygons> current_polygon;
    std::shared_ptr<oShapes> current_shape;
    std::shared_ptr<oWaypoint> current_waypoint;
    std::shared_ptr<oFireMission> current_fire_mission;
    std::shared_ptr<oTowns> current_town;

    // Next free control slots.
    int16_t label_count = 1;
    int16_t unit_icon_count = 1;
    int16_t shape_count = 1;

    // Program, screen and map.
    QString app_path;
    // The folder the last file dialog ended in (empty before the first).
    QString file_dialog_folder;
    int16_t screen_width_px = 0, screen_height_px = 0;
    float grid_east_origin = 0;
    float grid_north_origin = 0;
    QString default_font_name;

    // Campaign clock.
    QString campaign_year = "1942";
    QString campaign_month = "November";
    QString campaign_day = "25";
    QString campaign_hour = "07";
    QString campaign_minute = "00";

    // Dialog results and tool switches.
    bool coord_cancelled = false;
    int16_t coord_x = 0, coord_y = 0;
    bool unit_edited = false;
    bool placing_label = false;
    bool placing_fire_mission = false, selecting_fire_mission = false, moving_fire_mission = false;
    int16_t find_blink_count = 0;
    bool grid_on = false;
    bool copy_color_create = false, copy_color_edit = false;
    bool save_units = true, save_shapes = true, save_labels = true, save_lines = true;
    bool save_polygons = true, save_fire_missions = true;

    // Display options.
    bool show_units = true, show_labels = true, show_lines = true, show_shapes = true;
    bool show_polygons = true, show_fire_missions = true;
    bool aoo_all_units = true, aoo_selected_only = false;
    bool waypoints_all_units = true, waypoints_selected_only = false, show_waypoint_data = true;
    bool firefans_all_units = true, firefans_selected_only = false;
    bool show_unit_names = false, show_hq_names = false;
    bool overview_show_units = true, overview_show_firefans = true, overview_show_lines = true;
    bool show_aoo = true, show_waypoints = true, show_firefans = false;
    bool show_security_zones = false, security_zones_selected_only = false;
    bool security_zones_all_units = false, security_zones_filled = true;

    MainWindowVars frmMain;
    // What one feature alone reads (a panel's or dialog's values).
    FeatureStates features;

    // Start values of everything the main window's loading sets (the
    // reference collections are not touched).
    void set_start_values();
    // Delete everything: map collections, selection, range circles, counters.
    void clear_map_objects();
};

// True while the unit's icon lies in the unit tray (its position is then in
// tray pixels).
bool unit_in_tray(const oUnits &u);

// The unit a subordinate link names (error 5 when none). The answer is kept
// in the link while the units' keys and the link's ID stay as they were, so
// walking a large tree again does not look every link up again.
const oUnits &linked_unit(const oChildren &link);
// The unit kept in the link when the units' keys show `stamp` and the link's
// ID is unchanged (nullptr otherwise): linked_unit's answer without a call,
// for walks of thousands of links.
inline const oUnits *kept_linked_unit(const oChildren &link, uint64_t stamp) {
    const auto &kept = link.looked_up;
    if (kept.unit && kept.stamp == stamp && kept.id.constData() == link.ID.constData() &&
        kept.id.size() == link.ID.size())
        return kept.unit;
    return nullptr;
}

// The one campaign state of the run.
CampaignState &state();
// Replaces the state by a fresh one (tests; Exit releases everything).
void reset_state();
