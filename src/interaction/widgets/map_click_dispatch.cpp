/*
 * Turns a mouse press into tool actions by walking ordered tables of steps: one for the map
 * picture, one for unit icons, one for map labels and shape captions, and a filtered one for icons
 * parked in the unit tray. Each step pairs a condition, which reads the press and the shared main
 * window and campaign state, with a work function that hands the press to the tool's module and
 * may ask for a repaint through Result. run takes the steps in table order, so earlier modes win;
 * a step that ends stops the walk, while one that goes on lets a single press feed several tools.
 * picMap_MouseDown first clears the flags a press leaves for its release, then runs the map order;
 * picMap_DblClick routes a left double click on a map label to its editor.
 */
#include "interaction/widgets/map_click_dispatch.h"

#include <cstring>

#include "annotations/line_tools.h"
#include "annotations/map_labels.h"
#include "annotations/polygon_tools.h"
#include "annotations/shape_tools.h"
#include "annotations/widgets/label_dialog.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/shell.h"
#include "core/ui.h"
#include "display/aoo.h"
#include "interaction/fe_transfer.h"
#include "interaction/map_hit.h"
#include "interaction/measure.h"
#include "interaction/object_press.h"
#include "interaction/selection.h"
#include "interaction/unit_icons.h"
#include "operations/fire_missions.h"
#include "operations/firefans.h"
#include "operations/waypoint_tools.h"
#include "operations/widgets/waypoint_commands.h"
#include "units/widgets/unit_commands.h"

namespace map_click {
namespace {

// --- Conditions -----------------------------------------------------------

const MainWindowVars &vars() { return state().frmMain; }
// left and right compare the button code exactly, so a press reported as a mask with more than one
// bit, such as 3, matches neither and only reaches steps guarded by always or by a mode alone.
bool left(const Press &p) { return p.button == kLeft; }
bool right(const Press &p) { return p.button == kRight; }
bool always(const Press &) { return true; }

// The fire mission flags sit on state() itself rather than on the main window's vars, and they
// ignore the button, so steps 1-3 take every press while the dialog holds one of these modes.
bool moving_fm(const Press &) { return state().moving_fire_mission; }
bool selecting_fm(const Press &) { return state().selecting_fire_mission; }
bool placing_fm(const Press &) { return state().placing_fire_mission; }
bool move_polygon(const Press &p) { return left(p) && vars().move_polygon_mode; }
// Only the map order accepts an insert-vertex press; the icon and label orders test move_vertex
// alone, so there a press in insert mode falls through to later steps.
bool move_or_insert_vertex(const Press &p) {
    return left(p) && (vars().move_polypoint_mode || vars().ins_polypoint_mode);
}
bool move_vertex(const Press &p) { return left(p) && vars().move_polypoint_mode; }
// Likewise the map order lets a left press delete a vertex, while icons and labels use
// delete_polygon_left and ignore del_polypoint_mode.
bool delete_polygon_or_vertex(const Press &p) {
    return left(p) && (vars().del_polygon_mode || vars().del_polypoint_mode);
}
bool delete_polygon_left(const Press &p) { return left(p) && vars().del_polygon_mode; }
bool delete_polygon_right(const Press &p) { return right(p) && vars().del_polygon_mode; }
bool drawing_polygons(const Press &) { return vars().draw_polygons_mode; }
bool move_waypoint(const Press &p) { return left(p) && vars().move_wpt_mode; }
bool setting_waypoints(const Press &) { return vars().set_waypoints; }
bool range_circles(const Press &) { return vars().rangecircles_on; }
bool range_check_left(const Press &p) { return left(p) && vars().rangecheck_mode; }
bool path_left(const Press &p) { return left(p) && vars().pathrange_mode; }
bool path_right(const Press &p) { return right(p) && vars().pathrange_mode; }
bool drawing_aoo(const Press &) { return vars().draw_aoo_mode; }
bool transfer_fe(const Press &) { return vars().transfer_fe_mode; }
// The count ignores the button: with two or more units selected, step 17 ends the map order for
// every press, so no band, pan origin or later tool work starts.
bool several_selected(const Press &) { return state().colSelectedUnits.count() > 1; }
bool aiming_fan(const Press &) { return vars().firefan_mode; }
bool placing_shape(const Press &) { return vars().place_shape_mode; }
bool moving_shape(const Press &) { return vars().move_shape_mode; }
// Any press but the right one, middle included, closes the unit info panel in step 21.
bool not_right(const Press &p) { return !right(p); }
bool one_selected_left(const Press &p) { return left(p) && state().colSelectedUnits.count() == 1; }
bool placing_unit(const Press &) { return vars().place_unit; }
// sel_point_index 0 means no line point is picked yet: the first left press picks one (steps 24 or
// 26) and a later press, with the index above 0, inserts or moves it (25 or 27).
bool pick_insert_point(const Press &p) { return left(p) && vars().ins_linepoint_mode && vars().sel_point_index == 0; }
bool insert_point(const Press &p) { return left(p) && vars().ins_linepoint_mode && vars().sel_point_index > 0; }
bool pick_move_point(const Press &p) { return left(p) && vars().move_point_mode && vars().sel_point_index == 0; }
bool move_point(const Press &p) { return left(p) && vars().move_point_mode && vars().sel_point_index > 0; }
bool end_move_point(const Press &p) { return right(p) && vars().move_point_mode; }
// Used only by the label order, where one step covers 26-28 and lets the line module sort the
// press out by its button.
bool move_point_any(const Press &) { return vars().move_point_mode; }
bool delete_line_left(const Press &p) { return left(p) && vars().del_line_mode; }
bool delete_line_right(const Press &p) { return right(p) && vars().del_line_mode; }
bool delete_point_left(const Press &p) { return left(p) && vars().del_point_mode; }
bool delete_point_right(const Press &p) { return right(p) && vars().del_point_mode; }
bool drawing_lines(const Press &) { return vars().draw_lines_mode; }
bool placing_label(const Press &) { return state().placing_label; }
bool shapes_panel_left(const Press &p) { return left(p) && vars().shapes_panel_shown; }
bool range_check_right(const Press &p) { return right(p) && vars().rangecheck_mode; }
// The modifier must be exactly Ctrl: Ctrl with Shift gives 3, fails here and falls on to step D.
bool ctrl_left(const Press &p) { return left(p) && p.shift == kCtrl; }
// No button test: a right or middle press also drops a single selection unless Ctrl alone is held.
bool clears_single(const Press &p) { return p.shift != kCtrl && state().colSelectedUnits.count() < 2; }
bool shift_left(const Press &p) { return left(p) && p.shift == kShift; }
// Set by the caller only for a shape's note, so step K never fires for a plain map label.
bool on_shape_caption(const Press &p) { return p.shape_caption; }

// --- Work -------------------------------------------------------------------

// Range circles: a left press adds a centre, any other press drops them all;
// the press goes on to the later steps either way.
void range_circle(const Press &p, Result &r) {
    auto &s = state();
    if (p.button == kLeft) {
        // Each centre is a new shared coordinate pair rounded to whole pixels and kept by
        // colRangeCircles until a non-left press clears the list.
        auto c = std::make_shared<oCoordinates>();
        c->x_cor = rounding::to_int32(p.x);
        c->y_cor = rounding::to_int32(p.y);
        s.colRangeCircles.add(c);
    } else {
        s.colRangeCircles.clear();
    }
    // Both adding and clearing change what is drawn, so the repaint is asked for in either case.
    r.repaint = true;
}

// Fire missions (steps 1-3): the dialog's modes win over every other tool.
void move_mission(const Press &p, Result &) { fire_missions::move_fire_mission(p.x, p.y); }
void select_mission(const Press &p, Result &) { fire_missions::select_fire_mission_at(p.x, p.y); }
// Only placing asks for a repaint here; moving and selecting a mission leave any redraw to the
// fire mission module.
void place_mission(const Press &p, Result &r) {
    fire_missions::place_fire_mission(p.x, p.y);
    r.repaint = true;
}

// Polygons (steps 4-8).
void move_polygon_work(const Press &p, Result &) { polygons::move_polygon_press(p.x, p.y); }
void move_or_insert_vertex_work(const Press &p, Result &) { polygons::move_or_insert_press(p.x, p.y); }
void delete_polygon_work(const Press &p, Result &) { polygons::delete_polygon_or_point(p.x, p.y); }
void end_delete_polygon(const Press &, Result &) { polygons::cmdDeletePolygon_Click(); }
void draw_polygon(const Press &p, Result &) { polygons::draw_press(p.button, p.x, p.y); }

// Waypoints (steps 9 and 10).
void move_waypoint_work(const Press &p, Result &) { waypoints::move_waypoint_press(p.x, p.y); }
void add_waypoint(const Press &p, Result &) { waypoints::add_waypoint_at(p.button, p.x, p.y); }

// Step 18: the fan turns towards the point and the aiming ends.
void aim_fan(const Press &p, Result &) {
    // The temporary line is hidden before aim_at turns the fan.
    state().frmMain.linTempLine.Visible = false;
    firefans::aim_at(p.x, p.y);
}

// Step 16: a press anywhere but on a unit icon while a transfer waits.
void abort_transfer(const Press &, Result &) { fe_transfer::ask_abort(); }

// Step T: a press on a unit icon completes a waiting transfer.
void complete_transfer(const Press &p, Result &r) {
    fe_transfer::icon_press(p.index);
    r.repaint = true;
}

// Step 17: with several units selected a right press drops the selection
// (its release must not pan); other presses do nothing.
void several_selected_work(const Press &p, Result &) {
    if (p.button != kRight) return;
    selection::clear_unit_selection();
    // The flag is set after the selection is cleared; it is what lets this press's release skip
    // the pan.
    state().frmMain.button_down = true;
}

// Steps 21 and 22: the panel closes; a left press drops a single selection.
void close_panel(const Press &, Result &) { selection::close_unit_info(); }
void clear_single(const Press &, Result &) { selection::clear_unit_selection(); }

// Step 36: the band starts at the point. Step 37: the pan origin.
void start_band(const Press &p, Result &r) {
    selection::start_band(p.x, p.y);
    r.repaint = true;
}
void pan_origin(const Press &p, Result &) {
    auto &m = state().frmMain;
    // The origin is kept as 16-bit whole pixels, and pan_armed is cleared by every
    // picMap_MouseDown, so only a press that got as far as step 37 arms a pan.
    m.rdown_x = rounding::to_int16(p.x);
    m.rdown_y = rounding::to_int16(p.y);
    m.pan_armed = true;
}
// Shapes (steps 19, 20, 35 and K).
void place_shape_work(const Press &p, Result &) { shapes::place_shape(p.x, p.y); }
void move_shape_work(const Press &p, Result &) { shapes::move_selected_shape(p.x, p.y); }
void select_shape_work(const Press &p, Result &) { shapes::select_shape_at(p.x, p.y); }
// Step K: a press on a shape's note empties the unit selection as every
// clearing does (marks, menu state, names repainted).
void caption_clears_selection(const Press &, Result &) { selection::clear_unit_selection(); }

// Step 34: the waiting label goes on the map; the label dialog opens again.
void place_label_work(const Press &p, Result &r) {
    map_labels::place_and_reopen(p.x, p.y);
    r.repaint = true;
}

// Lines (steps 24-33).
void pick_insert(const Press &p, Result &) { lines::pick_line_point_to_insert(p.x, p.y); }
void insert_line_point(const Press &p, Result &) { lines::insert_picked_point(p.x, p.y); }
void pick_move(const Press &p, Result &) { lines::pick_line_point_to_move(p.x, p.y); }
void move_line_point(const Press &p, Result &) { lines::move_picked_point(p.x, p.y); }
void leave_move(const Press &, Result &) { lines::leave_move_tool(); }
void delete_line_work(const Press &p, Result &) { lines::delete_line(p.x, p.y); }
void end_delete_line(const Press &, Result &) { lines::cmdDeleteLine_Click(); }
void delete_point_work(const Press &p, Result &) { lines::delete_line_point(p.x, p.y); }
void end_delete_point(const Press &, Result &) { lines::cmdDeletePoint_Click(); }
void draw_line(const Press &p, Result &) { lines::draw_press(p.button, p.x, p.y); }
void move_point_any_work(const Press &p, Result &) { lines::move_point_press(p.button, p.x, p.y); }

// Step 23: the waiting unit goes on the map; the create dialog opens again.
void place_unit_work(const Press &p, Result &r) {
    units::place_unit_and_reopen(p.x, p.y);
    r.repaint = true;
}

// Range and path measurement (steps 12-14 and 38); on a unit icon the
// anchor and a path's first point lie at the icon's centre.
void anchor(const Press &p, Result &r) {
    measure::anchor_press(p.x, p.y);
    r.repaint = true;
}
void icon_anchor(const Press &p, Result &r) {
    measure::icon_anchor_press(p.index);
    r.repaint = true;
}
void path_point(const Press &p, Result &r) {
    measure::path_point_press(p.x, p.y);
    r.repaint = true;
}
void icon_path_point(const Press &p, Result &r) {
    measure::icon_path_point_press(p.index, p.x, p.y);
    r.repaint = true;
}
void path_clear(const Press &, Result &) { measure::path_clear_press(); }
void end_range_check(const Press &, Result &r) {
    measure::end_range_check_press();
    r.repaint = true;
}

// Step 15: the area of operation of the current unit, press by press; on an
// icon a new area does not repaint the map.
void aoo_point(const Press &p, Result &r) { r.repaint = aoo::press(p.button, p.x, p.y) || r.repaint; }
// The extra false argument is the icon case: a new area started on an icon does not ask for a
// repaint.
void icon_aoo_point(const Press &p, Result &r) { r.repaint = aoo::press(p.button, p.x, p.y, false) || r.repaint; }

// The icon's own steps (C, D, I, S, Z) and the label's default (Z).
void icon_ctrl_toggle(const Press &p, Result &) { object_press::ctrl_toggle(p.index); }
void icon_clear_single(const Press &, Result &) { object_press::clear_single(); }
void icon_record(const Press &p, Result &) { object_press::record_pressed(p.index); }
void icon_arm_drag(const Press &p, Result &) { object_press::arm_icon_drag(p.index); }
void icon_select_show(const Press &p, Result &) { object_press::select_and_show(p.index, p.button); }
void label_arm_drag(const Press &p, Result &) { object_press::arm_label_drag(p.index, p.shape_caption); }

// Short names keep each table row on one line.
constexpr auto Ends = Then::Ends;
constexpr auto On = Then::GoesOn;

}  // namespace

// Built once on first call as a function-local static. A left press with only range circles on and
// no unit selected runs steps 11 (adds a centre), 21 (closes the panel) and 36 (starts the band),
// giving steps {"11","21","36"}; a right press with no mode set reaches only 37 and arms the pan.
const std::vector<Step> &map_order() {
    static const std::vector<Step> order = {
        {"1", moving_fm, move_mission, Ends},
        {"2", selecting_fm, select_mission, Ends},
        {"3", placing_fm, place_mission, Ends},
        {"4", move_polygon, move_polygon_work, Ends},
        {"5", move_or_insert_vertex, move_or_insert_vertex_work, Ends},
        {"6", delete_polygon_or_vertex, delete_polygon_work, Ends},
        {"7", delete_polygon_right, end_delete_polygon, Ends},
        {"8", drawing_polygons, draw_polygon, Ends},
        {"9", move_waypoint, move_waypoint_work, Ends},
        {"10", setting_waypoints, add_waypoint, Ends},
        {"11", range_circles, range_circle, On},
        {"12", range_check_left, anchor, On},
        {"13", path_left, path_point, On},
        {"14", path_right, path_clear, On},
        {"15", drawing_aoo, aoo_point, Ends},
        {"16", transfer_fe, abort_transfer, Ends},
        {"17", several_selected, several_selected_work, Ends},
        {"18", aiming_fan, aim_fan, Ends},
        {"19", placing_shape, place_shape_work, Ends},
        {"20", moving_shape, move_shape_work, Ends},
        {"21", not_right, close_panel, On},
        {"22", one_selected_left, clear_single, On},
        {"23", placing_unit, place_unit_work, Ends},
        {"24", pick_insert_point, pick_insert, Ends},
        {"25", insert_point, insert_line_point, Ends},
        {"26", pick_move_point, pick_move, Ends},
        {"27", move_point, move_line_point, Ends},
        {"28", end_move_point, leave_move, Ends},
        {"29", delete_line_left, delete_line_work, Ends},
        {"30", delete_line_right, end_delete_line, Ends},
        {"31", delete_point_left, delete_point_work, Ends},
        {"32", delete_point_right, end_delete_point, Ends},
        {"33", drawing_lines, draw_line, Ends},
        {"34", placing_label, place_label_work, Ends},
        {"35", shapes_panel_left, select_shape_work, On},
        {"36", left, start_band, On},
        {"37", right, pan_origin, On},
        {"38", range_check_right, end_range_check, Ends},
    };
    return order;
}

const std::vector<Step> &icon_order() {
    static const std::vector<Step> order = {
        {"T", transfer_fe, complete_transfer, Ends},  // a pending transfer takes every press
        {"1", moving_fm, move_mission, Ends},
        {"2", selecting_fm, select_mission, Ends},
        {"3", placing_fm, place_mission, Ends},
        {"4", move_polygon, move_polygon_work, Ends},
        {"5", move_vertex, move_or_insert_vertex_work, Ends},
        {"6", delete_polygon_left, delete_polygon_work, Ends},
        {"7", delete_polygon_right, end_delete_polygon, Ends},
        {"8", drawing_polygons, draw_polygon, Ends},
        {"9", move_waypoint, move_waypoint_work, Ends},
        {"10", setting_waypoints, add_waypoint, Ends},
        {"11", range_circles, range_circle, On},
        {"12", range_check_left, icon_anchor, On},
        {"13", path_left, icon_path_point, On},
        {"14", path_right, path_clear, On},
        {"15", drawing_aoo, icon_aoo_point, Ends},
        {"18", aiming_fan, aim_fan, Ends},
        {"C", ctrl_left, icon_ctrl_toggle, Ends},
        {"D", clears_single, icon_clear_single, On},
        {"19", placing_shape, place_shape_work, Ends},
        {"I", always, icon_record, On},
        {"S", shift_left, icon_arm_drag, On},
        {"23", placing_unit, place_unit_work, Ends},
        {"34", placing_label, place_label_work, Ends},
        {"26", pick_move_point, pick_move, On},
        {"27", move_point, move_line_point, On},
        {"28", end_move_point, leave_move, On},
        {"33", drawing_lines, draw_line, Ends},
        {"Z", always, icon_select_show, Ends},
    };
    return order;
}

// Here step 16 comes before the waypoints' step 10, so a waiting transfer is aborted even while
// waypoints are being set. Step K goes on, so a press on a shape caption clears the unit selection
// and still reaches a tool or Z, which arms the drag of the label or caption.
const std::vector<Step> &label_order() {
    static const std::vector<Step> order = {
        {"1", moving_fm, move_mission, Ends},
        {"2", selecting_fm, select_mission, Ends},
        {"3", placing_fm, place_mission, Ends},
        {"4", move_polygon, move_polygon_work, Ends},
        {"5", move_vertex, move_or_insert_vertex_work, Ends},
        {"6", delete_polygon_left, delete_polygon_work, Ends},
        {"7", delete_polygon_right, end_delete_polygon, Ends},
        {"8", drawing_polygons, draw_polygon, Ends},
        {"9", move_waypoint, move_waypoint_work, Ends},
        {"16", transfer_fe, abort_transfer, Ends},
        {"10", setting_waypoints, add_waypoint, Ends},
        {"11", range_circles, range_circle, On},
        {"12", range_check_left, anchor, On},
        {"13", path_left, path_point, On},
        {"14", path_right, path_clear, On},
        {"15", drawing_aoo, aoo_point, Ends},
        {"18", aiming_fan, aim_fan, Ends},
        {"K", on_shape_caption, caption_clears_selection, On},  // shape captions only
        {"34", placing_label, place_label_work, Ends},
        {"19", placing_shape, place_shape_work, Ends},
        {"23", placing_unit, place_unit_work, Ends},
        {"26-28", move_point_any, move_point_any_work, Ends},
        {"33", drawing_lines, draw_line, Ends},
        {"Z", always, label_arm_drag, Ends},
    };
    return order;
}

// Filtered from icon_order once, keeping its sequence: T, C, D, I, S, Z.
const std::vector<Step> &tray_icon_order() {
    static const std::vector<Step> order = [] {
        std::vector<Step> out;
        for (const Step &step : icon_order())
            if (std::strlen(step.number) == 1 && std::strchr("TCDISZ", step.number[0])) out.push_back(step);
        return out;
    }();
    return order;
}

// A default Result has repaint false and no steps, which is also the answer for an empty order or
// one where nothing applies.
Result run(const std::vector<Step> &order, const Press &press) {
    Result r;
    for (const Step &step : order) {
        // Work is checked before the condition, so a step without work never has its condition
        // evaluated.
        if (!step.work || !step.applies(press)) continue;
        // The number is recorded before the work runs, so steps lists every step that did work, in
        // order.
        r.steps.emplace_back(step.number);
        step.work(press, r);
        // A step that goes on lets later steps test the same press; each step runs at most once
        // per press.
        if (step.then == Then::Ends) break;
    }
    return r;
}

Result picMap_MouseDown(int button, double x, double y, int shift) {
    // What a press leaves for its release is set afresh by every press.
    auto &m = state().frmMain;
    // Clearing these before the walk means a release only sees an area or pan that this very press
    // started.
    m.aoo_new = false;
    m.pan_armed = false;
    // A press on the map picture carries no control, so its index is 0.
    return run(map_order(), Press{button, shift, x, y, 0});
}

bool picMap_DblClick(int button, double x, double y) {
    // A right or middle double click is not taken, and no hit test is made for it.
    if (button != kLeft) return false;
    // The control in front at the point, as for a press: a label under an
    // icon is not edited.
    const MapControlRef hit = map_hit::at(x, y);
    // Only a map label counts; a double click on an icon, a shape caption or bare map answers
    // false and is handled as a press.
    if (hit.kind != MapControlKind::MapLabel) return false;
    map_labels::forget_press_before_double_click();
    map_labels::lblUser_DblClick(hit.index);
    return true;
}

}  // namespace map_click
