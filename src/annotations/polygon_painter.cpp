#include "annotations/polygon_painter.h"

#include <algorithm>

#include "core/campaign_state.h"
#include "display/canvas.h"

namespace map_layers {

void draw_polygons(Canvas &c) {
    const QRectF exposed = c.exposed();
    for (const auto &poly : state().colPolygons) {
        if (poly->coordinates.count() <= 2) continue;
        std::vector<QPointF> points;
        points.reserve(poly->coordinates.count());
        for (const auto &p : poly->coordinates) points.emplace_back(p->x_cor, p->y_cor);
        double left = points[0].x(), right = left, top = points[0].y(), bottom = top;
        for (const auto &p : points) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
        const QRectF box(QPointF(left, top), QPointF(right, bottom));

        c.ds.raster_mode = poly->drawmode;
        c.ds.fill_style = fill::Solid;
        c.ds.fill_color = poly->fillcolor;
        c.ds.pen_color = poly->bordercolor;
        c.ds.pen_width = poly->borderwidth;
        const double m = poly->borderwidth + 2;
        if (box.adjusted(-m, -m, m, m).intersects(exposed)) c.polygon(points);

        c.ds.pen_color = poly->fontcolor;
        c.ds.current_x = box.left() + box.width() / 2 - 5.0 / 2 * poly->notes.size();
        c.ds.current_y = box.top() + box.height() / 2 - 5;
        c.print(poly->notes);
    }
}

}  // namespace map_layers
