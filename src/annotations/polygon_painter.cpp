/*
 * Paints the polygon layer onto a Canvas: each stored polygon of colPolygons with its note, and
 * the open outline of the polygon being drawn. Both set the drawing state directly on c.ds before
 * each primitive call, so every setting must come before the call that uses it. draw_polygons
 * leaves the last polygon's state behind, while draw_polygon_in_progress ends by restoring pen
 * width 1 and colour 0.
 */
#include "annotations/polygon_painter.h"

#include <algorithm>

#include "annotations/polygon_tools.h"
#include "base/rounding.h"
#include "canvas/canvas.h"
#include "core/campaign_state.h"

namespace map_layers {

void draw_polygons(Canvas &c) {
    const QRectF exposed = c.exposed();
    std::vector<QPointF> points;
    for (const auto &poly : state().colPolygons) {
        const int n = poly->coordinates.count();
        if (n < 3) continue;
        // The bounding box in 16-bit pixels.
        const auto &first = poly->coordinates.item(1);
        // Collections are one-based; the bounds start at the first vertex, and check_int16 raises
        // on a coordinate outside the 16-bit range.
        int16_t minx = rounding::check_int16(first->x_cor), maxx = minx;
        int16_t miny = rounding::check_int16(first->y_cor), maxy = miny;
        points.clear();
        points.reserve(n);
        for (const auto &p : poly->coordinates) {
            const int16_t x = rounding::check_int16(p->x_cor), y = rounding::check_int16(p->y_cor);
            minx = std::min(minx, x);
            maxx = std::max(maxx, x);
            miny = std::min(miny, y);
            maxy = std::max(maxy, y);
            points.emplace_back(p->x_cor, p->y_cor);
        }

        c.ds.raster_mode = poly->drawmode;
        c.ds.fill_style = fill::Solid;
        c.ds.fill_color = poly->fillcolor;
        c.ds.pen_color = poly->bordercolor;
        c.ds.pen_width = poly->borderwidth;
        // The box is widened by the border width plus 2 so a thick border reaching into the
        // exposed area still repaints: width 3 widens it by 5 on each side.
        const double m = poly->borderwidth + 2;
        const QRectF box(QPointF(minx, miny), QPointF(maxx, maxy));
        // A polygon whose box misses the exposed area is not filled, but its note below is still
        // printed.
        if (box.adjusted(-m, -m, m, m).intersects(exposed)) c.polygon(points);

        if (poly->notes.isEmpty()) continue;
        // Centres the note at 5 pixels a character: box x 100 to 200 and a 6-character note gives
        // x 150 - 15 = 135; the text starts 5 above the middle.
        c.ds.current_x = minx + (maxx - minx) / 2.0 - (poly->notes.size() * 5) / 2.0;
        c.ds.current_y = miny + (maxy - miny) / 2.0 - 5;
        c.ds.pen_color = poly->fontcolor;
        c.print(poly->notes);
    }
}

void draw_polygon_in_progress(Canvas &c) {
    const auto &s = state();
    const auto &cp = s.current_polygon;
    // At least two points are needed for an edge.
    if (cp && cp->coordinates.count() > 1) {
        const auto &settings = polygons::panel_settings();
        const auto pts = cp->coordinates.items();
        // Each edge joins point i to i + 1; no edge closes the outline back to the first point.
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            c.ds.pen_color = settings.border_color;
            c.ds.pen_width = settings.border_width;
            c.line(pts[i]->x_cor, pts[i]->y_cor, pts[i + 1]->x_cor, pts[i + 1]->y_cor);
        }
    }
    // Restored whether or not anything was drawn.
    c.ds.pen_width = 1;
    c.ds.pen_color = 0;
}

}  // namespace map_layers
