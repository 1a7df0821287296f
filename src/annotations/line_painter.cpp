#include "annotations/line_painter.h"

#include <QRectF>

#include "annotations/line_geometry.h"
#include "canvas/canvas.h"
#include "core/campaign_state.h"
#include "core/deferred_messages.h"
#include "core/ui.h"

namespace map_layers {
namespace {

QPoint point_of(const oCoordinates &p) { return {p.x_cor, p.y_cor}; }

// The pen style of a stored style code: 1 solid ... 5 dash-dot-dot; other
// codes draw solid, and so does every pen wider than one pixel.
int pen_style_of(int16_t code, int16_t width) {
    if (width > 1 || code < 1 || code > 5) return 0;
    return code - 1;
}

// True when the line is the one the Draw tool still has open.
bool being_drawn(const CampaignState &s, const oLines *line) {
    return s.frmMain.draw_lines_mode && !s.frmMain.line_new && s.colLines.count() > 0 &&
           s.colLines.item(s.colLines.count()).get() == line;
}

}  // namespace

void draw_boundary_line(Canvas &c) {
    try {
        const auto &line = state().frmMain.boundary_line;
        if (!line) raise_error(err::ObjectNotSet);
        const auto points = line->colCoords.items();
        for (size_t i = 0; i + 1 < points.size(); ++i)
            for (const auto &[a, b] : lines::boundary_segment(point_of(*points[i]), point_of(*points[i + 1]),
                                                             line->boundry_size))
                c.line(a.x(), a.y(), b.x(), b.y());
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
        const bool arrowhead = line->is_arrow && !being_drawn(s, line.get());

        // A line wholly outside the painted part changes no pixel: it is
        // not drawn.
        QRectF bounds(QPointF(points[0]->x_cor, points[0]->y_cor), QSizeF(0, 0));
        for (const auto &p : points) bounds |= QRectF(QPointF(p->x_cor, p->y_cor), QSizeF(1, 1));
        if (arrowhead) {
            bounds |= QRectF(QPointF(line->arrow1_x, line->arrow1_y), QSizeF(1, 1));
            bounds |= QRectF(QPointF(line->arrow2_x, line->arrow2_y), QSizeF(1, 1));
        }
        const double margin = line->linewidth + 16;  // the width and a boundary mark

        // The pen is set also for a line that is passed by: the layer leaves
        // the drawing state of its last line, whatever part is painted.
        c.ds.raster_mode = raster::CopyPen;
        c.ds.pen_color = line->linecolor;
        c.ds.pen_width = line->linewidth;
        c.ds.pen_style = pen_style_of(line->linestyle, line->linewidth);
        if (line->is_boundry) s.frmMain.boundary_line = line;
        if (!bounds.adjusted(-margin, -margin, margin, margin).intersects(exposed)) {
            if (arrowhead) c.ds.pen_style = 0;
            continue;
        }

        if (line->is_boundry) {
            draw_boundary_line(c);
        } else {
            for (size_t i = 0; i + 1 < points.size(); ++i)
                c.line(points[i]->x_cor, points[i]->y_cor, points[i + 1]->x_cor, points[i + 1]->y_cor);
        }
        if (arrowhead) {
            c.ds.pen_style = 0;
            const auto &last = points.back();
            c.line(line->arrow1_x, line->arrow1_y, last->x_cor, last->y_cor);
            c.line(line->arrow2_x, line->arrow2_y, last->x_cor, last->y_cor);
        }
    }
}

}  // namespace map_layers

namespace lines {

void draw_rubber_lines(Canvas &c) {
    const auto &m = state().frmMain;
    for (const auto *r : {&m.linTempLine, &m.linTempLine2}) {
        if (!r->Visible) continue;
        c.ds.raster_mode = raster::CopyPen;
        c.ds.pen_style = 0;
        c.ds.pen_width = r->BorderWidth;
        c.ds.pen_color = r->BorderColor;
        c.line(r->X1, r->Y1, r->X2, r->Y2);
    }
}

}  // namespace lines
