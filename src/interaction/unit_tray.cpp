#include "interaction/unit_tray.h"

#include <cmath>

#include "core/campaign_state.h"
#include "core/error.h"
#include "core/rounding.h"
#include "core/ui.h"
#include "interaction/selection.h"
#include "interaction/unit_icons.h"
#include "units/unit_info.h"

namespace unit_tray {
namespace {

bool is_deleted(const QString &tag) { return tag == QLatin1String("deleted"); }

int16_t round16(double v) { return rounding::to_int16(v); }
int16_t floor16(double v) { return rounding::to_int16(rounding::floor_val(v)); }

// The unit move of a drop: the dragged icon (index `dragged`, the one
// pressed last) goes to (ux, uy) of the box that holds it; with several
// selected the others follow by the offset of the dragged icon from
// (bx, by). `holder` puts an icon into the box of the drop.
template <class Holder>
void move_dropped(int dragged, double ux, double uy, double bx, double by, Holder holder) {
    auto &s = state();
    auto &icons = s.frmMain.imgUnit;
    const int16_t clicked = s.frmMain.clicked_img_index;
    if (s.colSelectedUnits.count() <= 1) {
        unit_icons::move_unit_image(clicked, floor16(ux), floor16(uy));
        return;
    }
    const auto du = s.colUnits.item(icons[clicked].tag);
    const int16_t dx = round16(icons[dragged].left - bx);
    const int16_t dy = round16(icons[dragged].top - by);
    unit_icons::move_unit_image(clicked, floor16(ux), floor16(uy));
    const auto members = s.colSelectedUnits.items();  // the count taken once
    for (const auto &u : members) {
        holder(icons[u->img_index]);
        if (u->ID == du->ID) continue;
        const auto &icon = icons[u->img_index];
        unit_icons::move_unit_image(u->img_index, round16(icon.left - dx), round16(icon.top - dy));
    }
}

}  // namespace

void end_panel_tools() {
    auto &m = state().frmMain;
    m.place_shape_mode = false;
    m.shapes_panel_shown = false;
    m.draw_lines_mode = false;
    m.line_new = true;
    m.del_point_mode = false;
    m.del_line_mode = false;
    m.move_point_mode = false;
}

void picUnitTray_DragDrop(bool unit_icon, int source, double X, double Y) {
    if (!unit_icon) return;  // a map label or a shape's note stays where it is
    try {
        auto &icons = state().frmMain.imgUnit;
        icons[source].in_tray = true;
        move_dropped(source, X, Y, X, Y, [](UnitIconControl &icon) { icon.in_tray = true; });
    } catch (const std::exception &e) {
        ui::error_box(error_number_of(e), " when puting unit in the tray.", ui::Exclamation, ui::kTitle);
    }
}

void drop_on_map(int source, double x, double y) {
    try {
        auto &icons = state().frmMain.imgUnit;
        icons[source].in_tray = false;
        move_dropped(source, x, y, x, y, [](UnitIconControl &icon) { icon.in_tray = false; });
    } catch (const std::exception &e) {
        ui::error_box(error_number_of(e), " when moving something.", ui::Exclamation, ui::kTitle);
    }
}

void picUnitTray_MouseDown(int button, double X, double Y) {
    auto &s = state();
    auto &m = s.frmMain;
    if (s.colSelectedUnits.count() > 1) {
        if (button == 2) {
            selection::clear_unit_selection();
            m.button_down = true;
        }
        return;
    }
    if (button != 1) return;  // a single selection, its mark and the panel stay
    if (s.colSelectedUnits.count() == 1) selection::clear_unit_selection();
    auto &b = m.shpTrayRubberband;
    b.width = 0;
    b.height = 0;
    m.band_x0 = round16(X);
    m.band_y0 = round16(Y);
    b.left = X;
    b.top = Y;
    b.visible = true;
}

bool picUnitTray_MouseMove(int buttons, double X, double Y) {
    auto &m = state().frmMain;
    auto &b = m.shpTrayRubberband;
    if (buttons != 1 || !b.visible) return false;
    const auto before = b;
    // As the map's band: the right edge measures from the band's left.
    if (X > b.left) b.width = X - b.left;
    if (X < m.band_x0) {
        b.left = X;
        b.width = std::abs(X - m.band_x0);
    }
    if (Y > b.top) b.height = Y - b.top;
    if (Y < m.band_y0) {
        b.top = Y;
        b.height = std::abs(Y - m.band_y0);
    }
    return b.left != before.left || b.top != before.top || b.width != before.width || b.height != before.height;
}

void picUnitTray_MouseUp(int, double, double) {
    auto &s = state();
    auto &m = s.frmMain;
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
        if (s.colSelectedUnits.count() == 1) unit_info::show_unit_info(s.colSelectedUnits.item(1)->ID);
    }
    if (s.colSelectedUnits.count() > 1) selection::set_menu_state(selection::kMulti);
}

}  // namespace unit_tray
