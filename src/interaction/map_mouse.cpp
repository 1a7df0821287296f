/*
 * Handles pointer moves over the map and over the controls on it, and the map's release. A
 * control's handler adds the control's left and top to the offset to get a map point. It then
 * feeds the same readouts as a map move: measure, the rubber lines, the grid readout and edge
 * scrolling. The grab points and current_x / current_y written here are shared frmMain state.
 * picMap_MouseUp clears pan_armed first, then lets the one-shot button_down and aoo_new flags end
 * the release early.
 */
#include "interaction/map_mouse.h"

#include "annotations/line_tools.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/grid.h"
#include "core/shell.h"
#include "core/view_stamp.h"
#include "interaction/map_scroll.h"
#include "interaction/measure.h"
#include "interaction/selection.h"
#include "operations/firefans.h"

namespace map_mouse {
namespace {

double floor_of(double v) { return rounding::floor_val(v); }
int16_t round16(double v) { return rounding::to_int16(v); }

// Acts only while edge scrolling is on, and passes the point rounded down.
void edge_scroll_at(double x, double y) {
    if (state().frmMain.edgescroll_on) map_scroll::edge_scroll(floor_of(x), floor_of(y));
}

}  // namespace

void grid_readout(int16_t x, int16_t y) {
    QString east, north;
    grid::pixel_to_grid(x, y, east, north);
    shell::current().set_status_text(1, "Eastern: " + east + " - Northern: " + north);
}

void picMap_MouseMove(int buttons, int, double x, double y) {
    auto &s = state();
    auto &m = s.frmMain;
    m.current_x = round16(x);
    m.current_y = round16(y);
    edge_scroll_at(x, y);
    measure::pointer_moved(x, y);
    if (m.firefan_mode) {
        // The fan turns with the pointer: a change of the campaign in a
        // pointer move, which the view stamp does not count by itself.
        view_stamp::renew();
        // The line runs from the unit to the pointer while the fan is aimed.
        if (const auto from = firefans::track_pointer(x, y); from && !m.linTempLine.Visible) {
            // When track_pointer gives the unit's point and the line is hidden, both ends go on
            // that point before the line is shown, so it starts with no length.
            m.linTempLine.X1 = m.linTempLine.X2 = from->x();
            m.linTempLine.Y1 = m.linTempLine.Y2 = from->y();
            m.linTempLine.Visible = true;
        }
    }
    lines::rubber_lines_follow(x, y);
    grid_readout(m.current_x, m.current_y);
    // The map is repainted only when resize_band reports a change.
    if (!m.draw_lines_mode && selection::resize_band(buttons, x, y)) shell::current().refresh_map();
}

void imgUnit_MouseMove(int index, double ox, double oy) {
    auto &m = state().frmMain;
    const auto &icon = m.imgUnit[index];
    m.img_grab_x = round16(ox);
    m.img_grab_y = round16(oy);
    // An icon at (100, 50) with the pointer at offset (3.6, 4.2) gives grab (4, 4), map point
    // (103.6, 54.2) and the grid readout of (103, 54).
    const double x = ox + icon.left, y = oy + icon.top;
    measure::pointer_moved(x, y);
    lines::rubber_lines_follow(x, y);
    grid_readout(rounding::to_int16(floor_of(x)), rounding::to_int16(floor_of(y)));
    edge_scroll_at(x, y);
}

void lblShapeLabel_MouseMove(int index, double ox, double oy) {
    auto &m = state().frmMain;
    const auto &note = m.lblShapeLabel[index];
    m.lbl_grab_x = round16(ox);
    m.lbl_grab_y = round16(oy);
    const double x = ox + note.left, y = oy + note.top;
    m.current_x = round16(x);
    m.current_y = round16(y);
    measure::pointer_moved(x, y);
    lines::rubber_lines_follow(m.current_x, m.current_y);
    grid_readout(m.current_x, m.current_y);
    edge_scroll_at(x, y);
}

void lblUser_MouseMove(int index, double ox, double oy) {
    auto &m = state().frmMain;
    const auto &label = m.lblUser[index];
    // The offset is rounded down before both the grab point and the map point are taken from it.
    m.lbl_grab_x = rounding::to_int16(floor_of(ox));
    m.lbl_grab_y = rounding::to_int16(floor_of(oy));
    const double x = floor_of(ox) + label.left, y = floor_of(oy) + label.top;
    measure::pointer_moved(x, y);
    m.current_x = round16(x);
    m.current_y = round16(y);
    lines::rubber_lines_follow(m.current_x, m.current_y);
    grid_readout(m.current_x, m.current_y);
    edge_scroll_at(x, y);
}

void picMap_MouseUp(int button, int, double x, double y) {
    auto &s = state();
    auto &m = s.frmMain;
    // Read and cleared before the early returns, so every release disarms the pan.
    const bool pan = m.pan_armed;
    m.pan_armed = false;
    if (m.button_down) {
        m.button_down = false;
        return;
    }
    // Button 2 is the right button.
    if (button == 2 && m.aoo_new) {
        m.aoo_new = false;
        return;
    }
    if (button == 2 && pan) map_scroll::pan_map_by_drag(x, y);
    if (m.shpRubberband.visible) selection::evaluate_band();
    if (s.colSelectedUnits.count() > 1) selection::set_menu_state(selection::kMulti);
}

}  // namespace map_mouse
