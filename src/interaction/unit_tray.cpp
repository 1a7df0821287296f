/*
 * Handles the unit tray picture. Unit icons dropped on the tray move into it, while labels and
 * notes dropped there are ignored. A left press starts the tray's own rubber band, which shares
 * band_x0 and band_y0 and stretch_band with the map's band. The release selects the tray icons
 * inside the band. A right press that clears a multi-selection sets button_down, so the release
 * that follows does nothing.
 */
#include "interaction/unit_tray.h"

#include <cmath>

#include "base/error.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/ui.h"
#include "interaction/drag_drop.h"
#include "interaction/selection.h"
#include "interaction/unit_icons.h"
#include "units/unit_info.h"

namespace unit_tray {
namespace {

bool is_deleted(const QString &tag) { return tag == QLatin1String("deleted"); }

int16_t round16(double v) { return rounding::to_int16(v); }

}  // namespace

void end_panel_tools() {
    auto &m = state().frmMain;
    m.place_shape_mode = false;
    m.shapes_panel_shown = false;
    m.draw_lines_mode = false;
    // line_new set to true makes the next line drawing start a new line.
    m.line_new = true;
    m.del_point_mode = false;
    m.del_line_mode = false;
    m.move_point_mode = false;
}

void picUnitTray_DragDrop(bool unit_icon, int source, double X, double Y) {
    if (!unit_icon) return;  // a map label or a shape's note stays where it is
    ui::trap(" when puting unit in the tray.", [&] {
        // Both the floored and the unrounded drop point are passed on.
        drag_drop::move_dropped_units(source, rounding::floor_val(X), rounding::floor_val(Y), X, Y,
                                      drag_drop::Into::Tray);
    }, ui::Exclamation);
}

void picUnitTray_MouseDown(int button, double X, double Y) {
    auto &s = state();
    auto &m = s.frmMain;
    if (s.colSelectedUnits.count() > 1) {
        // While several units are selected, a left press does nothing, and a right press only
        // clears the selection.
        if (button == 2) {
            selection::clear_unit_selection();
            m.button_down = true;
        }
        return;
    }
    if (button != 1) return;  // a single selection, its mark and the panel stay
    // A single selection is cleared before a new band starts.
    if (s.colSelectedUnits.count() == 1) selection::clear_unit_selection();
    auto &b = m.shpTrayRubberband;
    b.width = 0;
    b.height = 0;
    // These are the same anchor fields the map's band uses.
    m.band_x0 = round16(X);
    m.band_y0 = round16(Y);
    b.left = X;
    b.top = Y;
    b.visible = true;
}

bool picUnitTray_MouseMove(int buttons, double X, double Y) {
    auto &b = state().frmMain.shpTrayRubberband;
    if (buttons != 1 || !b.visible) return false;
    return selection::stretch_band(b, X, Y);
}

void picUnitTray_MouseUp(int, double, double) {
    auto &s = state();
    auto &m = s.frmMain;
    // This skips the release of the right press that cleared a multi-selection.
    if (m.button_down) {
        m.button_down = false;
        return;
    }
    auto &b = m.shpTrayRubberband;
    if (b.visible) {
        s.colSelectedUnits.clear();
        for (int i = 1; i < s.unit_icon_count; ++i) {
            if (!m.imgUnit.exists(i)) continue;
            auto &icon = m.imgUnit[i];
            // Only the tray's own shown icons: a map icon's numbers count in
            // map pixels.
            if (is_deleted(icon.tag) || !icon.in_tray || !icon.visible) continue;
            if (icon.top >= b.top && b.top + b.height >= icon.top + icon.height && icon.left >= b.left &&
                b.left + b.width >= icon.left + icon.width) {
                const auto u = s.colUnits.item(icon.tag);
                s.colSelectedUnits.add(u, u->ID);
                icon.border = true;
            }
        }
        b.visible = false;
        // The panel is shown only when exactly one unit was caught.
        if (s.colSelectedUnits.count() == 1) unit_info::show_unit_info(s.colSelectedUnits.item(1)->ID);
    }
    // The menu is switched only to the multi state here; a single or empty selection leaves it as
    // it was.
    if (s.colSelectedUnits.count() > 1) selection::set_menu_state(selection::kMulti);
}

}  // namespace unit_tray
