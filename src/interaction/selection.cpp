/*
 * Keeps the unit selection, colSelectedUnits, in step with each icon's border mark and with the
 * menu state, and handles closing the unit panel. The rubber band runs in three calls: start_band
 * stores the anchor, resize_band or stretch_band follow the pointer, and evaluate_band selects on
 * release. Calls that touch controls a window may lack go through if_present, so a bare window
 * does not fail.
 */
#include "interaction/selection.h"

#include <QPainter>
#include <cmath>
#include <QPen>

#include "base/error.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/shell.h"
#include "units/unit_info.h"

namespace selection {
namespace {

bool is_deleted(const QString &tag) { return tag == QLatin1String("deleted"); }

// A control that the window lacks (no unit panel in a bare window) is
// passed over; any other failure goes to the caller.
template <class F>
void if_present(F f) {
    try {
        f();
    } catch (const std::exception &e) {
        // Only the missing-control error is swallowed; every other error is rethrown.
        if (error_number_of(e) != err::ControlMissing) throw;
    }
}

void mark(const oUnits &u) {
    auto &icons = state().frmMain.imgUnit;
    // Index 0 is never marked, because unit icons are numbered from 1.
    if (u.img_index > 0 && icons.exists(u.img_index)) icons[u.img_index].border = true;
}

}  // namespace

void set_menu_state(MenuState ms) {
    state().frmMain.selection_menu_state = ms;
    // "Delete selected units..." is enabled only in the multi state.
    if_present([&] { shell::current().set_enabled("mnuDeleteSelected", ms == kMulti); });
}

void clear_unit_selection() {
    auto &s = state();
    s.frmMain.overview_fan_selected = false;
    s.colSelectedUnits.clear();
    // The loop covers indices 1 up to unit_icon_count - 1 and skips icons that are not loaded.
    for (int i = 1; i < s.unit_icon_count; ++i)
        if (s.frmMain.imgUnit.exists(i)) s.frmMain.imgUnit[i].border = false;
    set_menu_state(kSingle);
    // The map is repainted only while names are shown.
    if (s.show_unit_names || s.show_hq_names) shell::current().refresh_map();
}

void close_unit_info() {
    auto &s = state();
    auto &m = s.frmMain;
    auto &sh = shell::current();
    unit_info::hide_panel();
    m.transfer_fe_mode = false;
    m.move_wpt_mode = false;
    if_present([&] { sh.set_pressed("cmdMoveWaypt", false); });
    // An aim at a fan of a unit no longer shown would only fail.
    if (m.firefan_mode) {
        m.firefan_mode = false;
        m.linTempLine.Visible = false;
        m.linTempLine.BorderWidth = 1;
        m.linTempLine.BorderColor = 0;
    }
    if_present([&] { sh.set_enabled("cmdTransferFE", false); });
    s.current_unit_fe.reset();
    if_present([&] { sh.set_pressed("cmdHierarchy", false); });
    m.hierarchy_lines.reset();
    sh.refresh_map();
}

void select_only(const QString &unit_id) {
    auto &s = state();
    const auto u = s.colUnits.item(unit_id);
    s.colSelectedUnits.clear();
    // The selection is cleared before the add, so it holds exactly this one unit.
    s.colSelectedUnits.add(u, u->ID);
    mark(*u);
}

void clear_multi_selection_for_placing() {
    // A single selection survives, so only a multi-selection is dropped.
    if (state().colSelectedUnits.count() > 1) clear_unit_selection();
}

void start_band(double x, double y) {
    auto &m = state().frmMain;
    m.shpRubberband.width = 0;
    m.shpRubberband.height = 0;
    // The anchor is rounded to int16, while the band's left and top keep any fraction.
    m.band_x0 = rounding::to_int16(x);
    m.band_y0 = rounding::to_int16(y);
    m.shpRubberband.left = x;
    m.shpRubberband.top = y;
    m.shpRubberband.visible = true;
}

bool resize_band(int buttons, double x, double y, bool label_dialog_shown) {
    auto &m = state().frmMain;
    auto &b = m.shpRubberband;
    // Only the left button alone (buttons == 1) stretches the band.
    if (buttons != 1 || m.pathrange_mode || m.rangecheck_mode || m.move_point_mode || m.del_point_mode ||
        m.del_line_mode || m.draw_lines_mode || label_dialog_shown || !b.visible)
        return false;
    return stretch_band(b, x, y);
}

bool stretch_band(MainWindowVars::RubberBand &b, double x, double y) {
    const auto &m = state().frmMain;
    const auto before = b;
    // Step by step as the band always went: the right edge measures from
    // the band's current left, not from the anchor.
    if (x > b.left) b.width = x - b.left;
    if (x < m.band_x0) {
        b.left = x;
        b.width = std::abs(x - m.band_x0);
    }
    if (y > b.top) b.height = y - b.top;
    if (y < m.band_y0) {
        b.top = y;
        b.height = std::abs(y - m.band_y0);
    }
    // The four fields are compared with the copy taken before, so an unchanged band reports false.
    return b.left != before.left || b.top != before.top || b.width != before.width || b.height != before.height;
}

void evaluate_band() {
    auto &s = state();
    auto &m = s.frmMain;
    const auto &b = m.shpRubberband;
    s.colSelectedUnits.clear();
    for (int i = 1; i < s.unit_icon_count; ++i) {
        if (!m.imgUnit.exists(i)) continue;
        auto &icon = m.imgUnit[i];
        // Only the map's own shown icons: a parked icon's numbers count in
        // the tray's pixels.
        if (is_deleted(icon.tag) || icon.in_tray || !icon.visible) continue;
        // The icon must lie wholly inside the band; touching an edge still counts.
        if (icon.top >= b.top && b.top + b.height >= icon.top + icon.height && icon.left >= b.left &&
            b.left + b.width >= icon.left + icon.width) {
            const auto u = s.colUnits.item(icon.tag);
            s.colSelectedUnits.add(u, u->ID);
            icon.border = true;
        }
    }
    // The selection is 1-based, so item(1) is its only unit.
    if (s.colSelectedUnits.count() == 1) unit_info::show_unit_info(s.colSelectedUnits.item(1)->ID);
    m.shpRubberband.visible = false;
}

void draw_band(QPainter &p) {
    const auto &b = state().frmMain.shpRubberband;
    if (!b.visible) return;
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QPen pen(Qt::black, 1, Qt::DotLine);
    // A cosmetic pen stays one pixel wide at any painter scale.
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(b.left, b.top, b.width, b.height));
    p.restore();
}

}  // namespace selection
