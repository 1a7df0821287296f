#include "display/painter_canvas.h"

#include <QFontMetricsF>
#include <QtMath>
#include <cmath>

#include "core/color.h"

QPainterCanvas::QPainterCanvas(QPainter &p, QRectF exposed, std::function<void()> on_clear)
    : p_(&p), exposed_(exposed), on_clear_(std::move(on_clear)) {}

void QPainterCanvas::apply_raster_mode() {
    p_->setCompositionMode(ds.raster_mode == raster::MaskPen ? QPainter::RasterOp_SourceAndDestination
                                                              : QPainter::CompositionMode_SourceOver);
}

QPen QPainterCanvas::pen() const {
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    const Qt::PenStyle style = (ds.pen_style >= 0 && ds.pen_style <= 4) ? styles[ds.pen_style] : Qt::SolidLine;
    QPen pen(color::to_qcolor(ds.pen_color), std::max(1, ds.pen_width), style, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

QBrush QPainterCanvas::brush() const {
    const QColor c = color::to_qcolor(ds.fill_color);
    switch (ds.fill_style) {
    case fill::Solid: return QBrush(c, Qt::SolidPattern);
    case fill::Horizontal: return QBrush(c, Qt::HorPattern);
    case fill::Vertical: return QBrush(c, Qt::VerPattern);
    case fill::UpDiagonal: return QBrush(c, Qt::BDiagPattern);
    case fill::DownDiagonal: return QBrush(c, Qt::FDiagPattern);
    case fill::Cross: return QBrush(c, Qt::CrossPattern);
    case fill::DiagonalCross: return QBrush(c, Qt::DiagCrossPattern);
    default: return Qt::NoBrush;
    }
}

void QPainterCanvas::line(double x1, double y1, double x2, double y2) {
    apply_raster_mode();
    p_->setPen(pen());
    p_->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void QPainterCanvas::box(double x1, double y1, double x2, double y2, bool filled) {
    apply_raster_mode();
    const QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    if (filled) {
        p_->setPen(Qt::NoPen);
        p_->setBrush(color::to_qcolor(ds.pen_color));
        p_->drawRect(r.adjusted(0, 0, 1, 1));
    } else {
        p_->setPen(pen());
        p_->setBrush(Qt::NoBrush);
        p_->drawRect(r);
    }
}

void QPainterCanvas::circle(double x, double y, double radius, double aspect) {
    apply_raster_mode();
    double rx = radius, ry = radius;
    if (aspect < 1.0)
        ry = radius * aspect;
    else if (aspect > 1.0)
        rx = radius / aspect;
    const QRectF r(x - rx, y - ry, 2 * rx, 2 * ry);
    const QBrush b = brush();
    if (b.style() != Qt::NoBrush) {
        p_->setPen(Qt::NoPen);
        p_->setBrush(b);
        p_->drawEllipse(r);
    }
    p_->setPen(pen());
    p_->setBrush(Qt::NoBrush);
    p_->drawEllipse(r);
}

void QPainterCanvas::arc(double x, double y, double radius, double start, double end, bool pie) {
    apply_raster_mode();
    double span = end - start;
    while (span < 0) span += 2 * M_PI;
    const QRectF r(x - radius, y - radius, 2 * radius, 2 * radius);
    const int a = static_cast<int>(std::lround(qRadiansToDegrees(start) * 16));
    const int s = static_cast<int>(std::lround(qRadiansToDegrees(span) * 16));
    if (pie) {
        const QBrush b = brush();
        if (b.style() != Qt::NoBrush) {
            p_->setPen(Qt::NoPen);
            p_->setBrush(b);
            p_->drawPie(r, a, s);
        }
        p_->setPen(pen());
        p_->setBrush(Qt::NoBrush);
        p_->drawPie(r, a, s);
    } else {
        p_->setPen(pen());
        p_->setBrush(Qt::NoBrush);
        p_->drawArc(r, a, s);
    }
}

void QPainterCanvas::print(const QString &text) {
    p_->setCompositionMode(QPainter::CompositionMode_SourceOver);  // text ignores the raster mode
    const QFont f = current_font();
    p_->setFont(f);
    p_->setPen(color::to_qcolor(ds.pen_color));
    QFontMetricsF m(f);
    p_->drawText(QPointF(ds.current_x, ds.current_y + m.ascent()), text);
    ds.current_y += m.height();
}

void QPainterCanvas::polygon(const std::vector<QPointF> &points) {
    apply_raster_mode();
    const QPolygonF poly(QList<QPointF>(points.begin(), points.end()));
    const QBrush b = brush();
    if (b.style() != Qt::NoBrush) {
        p_->setPen(Qt::NoPen);
        p_->setBrush(b);
        p_->drawPolygon(poly, Qt::OddEvenFill);
    }
    p_->setPen(pen());
    p_->setBrush(Qt::NoBrush);
    p_->drawPolygon(poly, Qt::OddEvenFill);
}

void QPainterCanvas::clear() {
    if (on_clear_) on_clear_();
}

QSizeF QPainterCanvas::text_size(const QString &text) const {
    QFontMetricsF m(current_font());
    return {m.horizontalAdvance(text), m.height()};
}
