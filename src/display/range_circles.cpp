/*
 * Draws ten labelled range rings around a point, and the campaign's lines scaled onto the
 * overview.
 */
#include "display/range_circles.h"

#include "base/rounding.h"
#include "canvas/canvas.h"
#include "core/campaign_state.h"

namespace map_layers {

void draw_range_circles(Canvas &c, int16_t x, int16_t y) {
    c.ds.font_size = 10;
    c.ds.font_bold = true;
    c.ds.pen_width = 2;
    c.ds.fill_style = fill::Solid;
    c.ds.raster_mode = raster::CopyPen;
    c.ds.fill_color = 0xFF;
    c.ds.pen_color = 0;
    c.circle(x, y, 3);
    c.ds.fill_style = fill::Transparent;
    for (int k = 1; k <= 10; ++k) {
        // Each kilometre is about 150 pixels: ring 1 has a radius near 150 and ring 10 a radius
        // near 1500.
        const double r = k * 100 / 0.666667;
        c.circle(x, y, r);
        const QString label = QStringLiteral("%1 km").arg(k);
        const bool ten = k == 10;
        // The "10 km" label is wider, so it moves further left at the top and bottom and further
        // in on the right.
        const double centre_left = rounding::check_int16(x - (ten ? 18 : 15));
        const double side_top = rounding::check_int16(y - 10);
        const struct {
            double left, top;
        } at[] = {{centre_left, y - r + 1}, {x + r - (ten ? 45 : 35), side_top}, {centre_left, y + r - 17},
                  {x - r + 4, side_top}};
        // Each label is printed four times, just inside the top, right, bottom and left of its
        // ring.
        for (const auto &p : at) {
            c.ds.current_x = p.left;
            c.ds.current_y = p.top;
            c.print(label);
        }
    }
    c.ds.font_bold = false;
}

void draw_overview_lines(Canvas &c, double scale, double offset) {
    for (const auto &line : state().colLines) {
        if (line->colCoords.count() < 2) continue;
        c.ds.pen_color = line->linecolor;
        // Line styles here start at 1 while canvas pen styles start at 0; a style of 0 or less
        // gives pen style 0, solid.
        c.ds.pen_style = line->linestyle >= 1 ? line->linestyle - 1 : 0;
        c.ds.pen_width = 1;
        const auto pts = line->colCoords.items();
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            c.line(offset + rounding::round_even(scale * pts[i]->x_cor), offset + rounding::round_even(scale * pts[i]->y_cor),
                   offset + rounding::round_even(scale * pts[i + 1]->x_cor),
                   offset + rounding::round_even(scale * pts[i + 1]->y_cor));
    }
}

}  // namespace map_layers
