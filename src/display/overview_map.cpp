/*
 * Widget that paints the stored overview picture two pixels in from its edge, draws the overview
 * overlays over it on each paint, then frames it with a one-pixel border.
 */
#include "display/overview_map.h"

#include <QPaintEvent>
#include <QPainter>

#include "display/map_repaint.h"
#include "display/painter_canvas.h"

OverviewMap::OverviewMap(QWidget *parent) : QWidget(parent) { setObjectName("picOverviewmap"); }

void OverviewMap::set_picture(const QImage &img) {
    picture_ = img;
    update();
}

void OverviewMap::paintEvent(QPaintEvent *) {
    QPainter p(this);
    auto draw_picture = [&] {
        p.fillRect(rect(), palette().color(QPalette::Window));
        if (!picture_.isNull()) p.drawImage(2, 2, picture_);
    };
    draw_picture();
    QPainterCanvas canvas(p, QRectF(rect()), draw_picture);
    try {
        // Errors are swallowed so the frame is still drawn; with no show-lines source, lines are
        // shown.
        map_layers::draw_overview_overlays(canvas, show_lines_ ? show_lines_() : true);
    } catch (const std::exception &) {
        // Reported by the map's repaint, which draws the same layers.
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(palette().color(QPalette::Dark));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
