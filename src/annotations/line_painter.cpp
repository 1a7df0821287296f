#include "annotations/line_painter.h"

#include <QLineF>
#include <cmath>

#include "core/campaign_state.h"
#include "core/ui.h"
#include "display/canvas.h"
#include "display/deferred_messages.h"

namespace map_layers {
namespace {

// Position along the segment (t in pixels from the middle) and across it
// (s in pixels to the left).
struct Frame {
    double mx, my, ux, uy;  // middle, unit direction
    QPointF at(double t, double s) const { return {mx + ux * t - uy * s, my + uy * t + ux * s}; }
};

void stroke(Canvas &c, const Frame &f, double t1, double s1, double t2, double s2) {
    const QPointF a = f.at(t1, s1), b = f.at(t2, s2);
    c.line(a.x(), a.y(), b.x(), b.y());
}

// The echelon mark across the gap: bars, or crosses.
void echelon_mark(Canvas &c, const Frame &f, const QString &size) {
    int bars = 0, crosses = 0;
    if (size == QLatin1String("Company")) bars = 1;
    else if (size == QLatin1String("Battalion")) bars = 2;
    else if (size == QLatin1String("Regiment")) bars = 3;
    else if (size == QLatin1String("Brigade")) crosses = 1;
    else if (size == QLatin1String("Division")) crosses = 2;
    else if (size == QLatin1String("Corps")) crosses = 3;
    constexpr double half_height = 7;
    for (int i = 0; i < bars; ++i) {
        const double t = (i - (bars - 1) / 2.0) * 5;
        stroke(c, f, t, -half_height, t, half_height);
    }
    for (int i = 0; i < crosses; ++i) {
        const double t = (i - (crosses - 1) / 2.0) * 7;
        stroke(c, f, t - 3, -half_height, t + 3, half_height);
        stroke(c, f, t - 3, half_height, t + 3, -half_height);
    }
}

}  // namespace

void draw_boundary_line(Canvas &c) {
    try {
        const auto &line = state().frmMain.boundary_line;
        if (!line) raise_error(err::ObjectNotSet);
        const auto points = line->colCoords.items();
        constexpr double half_gap = 12;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const QPointF a(points[i]->x_cor, points[i]->y_cor), b(points[i + 1]->x_cor, points[i + 1]->y_cor);
            const double len = QLineF(a, b).length();
            if (len <= 2 * half_gap) {  // too short for a gap: a plain stroke
                c.line(a.x(), a.y(), b.x(), b.y());
                continue;
            }
            const Frame f{(a.x() + b.x()) / 2, (a.y() + b.y()) / 2, (b.x() - a.x()) / len, (b.y() - a.y()) / len};
            const QPointF g1 = f.at(-half_gap, 0), g2 = f.at(half_gap, 0);
            c.line(a.x(), a.y(), g1.x(), g1.y());
            c.line(g2.x(), g2.y(), b.x(), b.y());
            echelon_mark(c, f, line->boundry_size);
        }
    } catch (const std::exception &e) {
        deferred_messages::add(QStringLiteral("Error %1 when drawing boundry lines.").arg(error_number_of(e)),
                               ui::NoIcon, ui::kTitle);
    }
}

void draw_lines(Canvas &c) {
    auto &s = state();
    const QRectF exposed = c.exposed();
    for (const auto &line : s.colLines) {
        if (line->colCoords.count() < 2) continue;
        const auto points = line->colCoords.items();
        // A line wholly outside the painted part changes no pixel; the
        // drawing state is still set as if it were drawn.
        QRectF bounds(QPointF(points[0]->x_cor, points[0]->y_cor), QSizeF(0, 0));
        for (const auto &p : points) bounds |= QRectF(QPointF(p->x_cor, p->y_cor), QSizeF(1, 1));
        if (line->is_arrow) {
            bounds |= QRectF(QPointF(line->arrow1_x, line->arrow1_y), QSizeF(1, 1));
            bounds |= QRectF(QPointF(line->arrow2_x, line->arrow2_y), QSizeF(1, 1));
        }
        const double margin = line->linewidth + 12;
        const bool visible = bounds.adjusted(-margin, -margin, margin, margin).intersects(exposed);

        c.ds.pen_color = line->linecolor;
        c.ds.pen_style = line->linestyle >= 1 ? line->linestyle - 1 : 0;
        c.ds.pen_width = line->linewidth;
        if (!visible) {
            if (line->is_arrow && line != s.current_line) c.ds.pen_style = 0;
            continue;
        }
        if (line->is_boundry) {
            s.frmMain.boundary_line = line;
            draw_boundary_line(c);
        } else {
            for (size_t i = 0; i + 1 < points.size(); ++i)
                c.line(points[i]->x_cor, points[i]->y_cor, points[i + 1]->x_cor, points[i + 1]->y_cor);
        }
        if (line->is_arrow && line != s.current_line) {
            c.ds.pen_style = 0;
            const auto &last = points.back();
            c.line(last->x_cor, last->y_cor, line->arrow1_x, line->arrow1_y);
            c.line(last->x_cor, last->y_cor, line->arrow2_x, line->arrow2_y);
        }
    }
}

}  // namespace map_layers
