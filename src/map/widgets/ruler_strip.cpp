/*
 * Paints one map ruler. Each paint clears the exposed area to the window colour and hands the
 * widget's font to the canvas. draw_ruler_labels then draws only the side that matches this
 * strip's orientation, with the other side passed as null.
 */
#include "map/widgets/ruler_strip.h"

#include <QPaintEvent>
#include <QPainter>

#include "canvas/painter_canvas.h"
#include "map/map_repaint.h"

RulerStrip::RulerStrip(Qt::Orientation o, QWidget *parent) : QWidget(parent), orientation_(o) {
    setObjectName(o == Qt::Horizontal ? "picHcoord" : "picVcoord");
}

void RulerStrip::paintEvent(QPaintEvent *e) {
    QPainter p(this);
    p.setClipRect(e->rect());
    QPainterCanvas canvas(p, QRectF(e->rect()), [&] { p.fillRect(e->rect(), palette().color(QPalette::Window)); });
    canvas.ds.font_name = font().family();
    canvas.ds.font_size = font().pointSizeF();
    canvas.ds.font_bold = font().bold();
    // Errors from the label painter are swallowed here, so a failing paint leaves the strip
    // cleared instead of letting the exception leave the paint event.
    try {
        if (orientation_ == Qt::Horizontal)
            map_layers::draw_ruler_labels(&canvas, nullptr, map_size_.width(), map_size_.height());
        else
            map_layers::draw_ruler_labels(nullptr, &canvas, map_size_.width(), map_size_.height());
    } catch (const std::exception &) {
        // The map's own repaint reports the same error.
    }
}
