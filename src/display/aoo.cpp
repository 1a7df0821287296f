/*
 * Draws units' areas of operation and runs the tool that draws them. Each area holds offsets from
 * its unit's position, and drawing adds the unit's xcoord and ycoord to each offset. The polygon
 * is filled in the unit colour through a mask pen with a black outline. cmdDrawAOO_Click toggles
 * state().frmMain.draw_aoo_mode together with the shell's lock and the button face. press adds
 * points while the mode is on, and a right press ends the drawing by calling the toggle.
 */
#include "display/aoo.h"

#include <QPointF>
#include <vector>

#include "base/error.h"
#include "base/rounding.h"
#include "canvas/canvas.h"
#include "core/campaign_state.h"
#include "core/shell.h"

namespace aoo {
namespace {

// The unit panel's button shows the tool pressed or released.
void show_face(bool pressed) { shell::current().set_pressed(QStringLiteral("cmdDrawAOO"), pressed); }

}  // namespace

void draw_unit_aoo(Canvas &c, const oUnits &u) {
    std::vector<QPointF> pts;
    pts.reserve(u.area_of_opeartion.count());
    // The sum is taken in long long so it cannot overflow int before check_int32 tests it. For
    // example, a unit at x 100 with offset -20 gives 80.
    for (const auto &p : u.area_of_opeartion)
        pts.emplace_back(rounding::check_int32(static_cast<long long>(u.xcoord) + p->x_cor),
                         rounding::check_int32(static_cast<long long>(u.ycoord) + p->y_cor));
    c.ds.raster_mode = raster::MaskPen;
    c.ds.fill_style = fill::Solid;
    c.ds.pen_width = 1;
    c.ds.fill_color = u.color;
    c.ds.pen_color = 0;
    c.polygon(pts);
}

void draw_selected_aoo(Canvas &c, bool unit_panel_visible) {
    const auto &cu = state().current_unit;
    // Fewer than three points make no polygon, so such areas are skipped.
    if (!cu || !unit_panel_visible || cu->area_of_opeartion.count() < 3 || unit_in_tray(*cu)) return;
    draw_unit_aoo(c, *cu);
}

void draw_all_aoo(Canvas &c) {
    const auto &s = state();
    for (const auto &u : s.colUnits) {
        // The unit whose area is being drawn is left out here while the tool is on.
        if (s.current_unit && s.frmMain.draw_aoo_mode && u->ID == s.current_unit->ID) continue;
        if (u->area_of_opeartion.count() < 3 || unit_in_tray(*u)) continue;
        draw_unit_aoo(c, *u);
    }
}

void cmdDrawAOO_Click() {
    auto &m = state().frmMain;
    auto &sh = shell::current();
    m.draw_aoo_mode = !m.draw_aoo_mode;
    if (m.draw_aoo_mode) {
        sh.disable_all(QStringLiteral("area of operation"));
        show_face(true);
    } else {
        sh.enable_all(QStringLiteral("area of operation"));
        show_face(false);
        m.aoo_new = true;
        m.linTempLine.Visible = false;
    }
    // The area being drawn is left out of the filled areas from the start.
    sh.refresh_map();
}

// A press while the rubber line is hidden starts a drawing and empties the area. Points are stored
// relative to the unit: a click at (150, 80) on a unit at (100, 50) stores (50, 30).
bool press(int button, double x, double y, bool refresh_new) {
    auto &s = state();
    auto &m = s.frmMain;
    if (button == 1) {
        const auto &cu = s.current_unit;
        if (!cu) raise_error(err::ObjectNotSet);
        RubberLine &l = m.linTempLine;
        const bool first = !l.Visible;
        l.X1 = l.X2 = x;
        l.Y1 = l.Y2 = y;
        if (first) {
            cu->area_of_opeartion.clear();
            l.Visible = true;
        }
        auto p = std::make_shared<oCoordinates>();
        p->x_cor = rounding::to_int32(x - cu->xcoord);
        p->y_cor = rounding::to_int32(y - cu->ycoord);
        cu->area_of_opeartion.add(p);
        return first && refresh_new;
    }
    // This hides the line and marks the drawing ended, then toggles the tool off, which frees the
    // lock. The map always needs a repaint.
    if (button == 2) {
        m.aoo_new = true;
        m.linTempLine.Visible = false;
        cmdDrawAOO_Click();
        return true;
    }
    return false;
}

}  // namespace aoo
