#include "display/painter_canvas.h"

#include <QFontMetricsF>
#include <QHash>
#include <QStaticText>
#include <QtMath>
#include <algorithm>
#include <cmath>

#include "core/color.h"

QPainterCanvas::QPainterCanvas(QPainter &p, QRectF exposed, std::function<void()> on_clear)
    : p_(&p), exposed_(exposed), on_clear_(std::move(on_clear)) {}

void QPainterCanvas::set_raster_target(uchar *bits, qsizetype bytes_per_line, QSize size, QPointF origin) {
    target_ = bits;
    target_bpl_ = bytes_per_line;
    target_size_ = size;
    target_origin_ = origin;
}

void QPainterCanvas::apply_raster_mode() {
    p_->setCompositionMode(ds.raster_mode == raster::MaskPen ? QPainter::RasterOp_SourceAndDestination
                                                              : QPainter::CompositionMode_SourceOver);
}

int QPainterCanvas::effective_pen_style() const {
    // A style other than solid shows only on lines one pixel wide; a wider
    // pen draws solid whatever its style.
    if (std::max(1, ds.pen_width) > 1) return 0;
    return (ds.pen_style >= 0 && ds.pen_style <= 4) ? ds.pen_style : 0;
}

QPen QPainterCanvas::pen() const {
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    const Qt::PenStyle style = styles[effective_pen_style()];
    QPen pen(color::to_qcolor(ds.pen_color), std::max(1, ds.pen_width), style, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

// Under the mask pen a hatch's gaps must leave the map as it is: the hatch
// becomes an opaque tile whose gaps are white (x AND white = x), since the
// raster operation would take a pattern's transparent gaps for black.
static QBrush mask_hatch(const QBrush &pattern) {
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(Qt::white);
    QPainter t(&tile);
    t.fillRect(tile.rect(), pattern);
    t.end();
    return QBrush(tile);
}

QBrush QPainterCanvas::brush() const {
    const QBrush b = pattern_brush();
    const Qt::BrushStyle st = b.style();
    if (ds.raster_mode == raster::MaskPen && st != Qt::NoBrush && st != Qt::SolidPattern) return mask_hatch(b);
    return b;
}

QBrush QPainterCanvas::pattern_brush() const {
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

namespace {
// Clips the segment to the rectangle (Liang-Barsky); false when nothing of it
// lies inside. t0 and t1 receive the parameters of the clipped ends.
bool clip_segment(const QRectF &r, double x1, double y1, double x2, double y2, double &t0, double &t1) {
    t0 = 0;
    t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - r.left(), r.right() - x1, y1 - r.top(), r.bottom() - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    return true;
}
}  // namespace

void QPainterCanvas::line(double x1, double y1, double x2, double y2) {
    // Only the part inside the painted area is drawn; a dashed line keeps
    // its dash phase from its true start.
    const double margin = ds.pen_width + 2;
    double t0 = 0, t1 = 1;
    if (!clip_segment(exposed_.adjusted(-margin, -margin, margin, margin), x1, y1, x2, y2, t0, t1)) return;
    const double dx = x2 - x1, dy = y2 - y1;
    const QPointF a(x1 + t0 * dx, y1 + t0 * dy), b(x1 + t1 * dx, y1 + t1 * dy);
    const double phase = t0 > 0 ? t0 * std::hypot(dx, dy) : 0;
    if (target_) {
        raster_line(a, b, phase);
        return;
    }
    apply_raster_mode();
    QPen pn = pen();
    if (pn.style() != Qt::SolidLine) pn.setDashOffset(phase / std::max(1, ds.pen_width));
    p_->setPen(pn);
    p_->drawLine(a, b);
}

void QPainterCanvas::raster_line(QPointF a, QPointF b, double phase) {
    // Lines are walked here, on the pixels themselves: a band of pen-width
    // pixels across the minor axis at each step of the major one, dashes by
    // distance along the line. Copy pen sets the colour, mask pen ANDs it
    // into the pixel. (Qt's raster engine strokes every wide line as a path
    // and takes a slow path for raster operations; a map repaint draws
    // thousands of lines.)
    const QRgb colour = 0xFF000000u | (color::to_qcolor(ds.pen_color).rgb() & 0xFFFFFFu);
    const bool mask = ds.raster_mode == raster::MaskPen;
    const int width = std::max(1, ds.pen_width);
    QList<qreal> pattern;
    double period = 0;
    if (effective_pen_style() != 0) {
        pattern = pen().dashPattern();
        for (auto &v : pattern) {
            v *= width;
            period += v;
        }
    }
    const QPointF o = target_origin_;
    const double ax = a.x() - o.x(), ay = a.y() - o.y(), bx = b.x() - o.x(), by = b.y() - o.y();
    const double dx = bx - ax, dy = by - ay;
    const bool horizontal = std::abs(dx) >= std::abs(dy);
    const int steps = static_cast<int>(std::ceil(horizontal ? std::abs(dx) : std::abs(dy)));
    const double step_length = steps ? std::hypot(dx, dy) / steps : 0;
    const int W = target_size_.width(), H = target_size_.height();
    const int half_lo = (width - 1) / 2, half_hi = width / 2;
    // Dash state: position inside the pattern, advanced step by step.
    int dash = 0;
    double in_dash = period > 0 ? std::fmod(phase, period) : 0;
    if (period > 0)
        while (in_dash >= pattern[dash]) {
            in_dash -= pattern[dash];
            dash = (dash + 1) % pattern.size();
        }
    for (int i = 0; i <= steps; ++i) {
        if (period <= 0 || dash % 2 == 0) {
            const double t = steps ? double(i) / steps : 0;
            const int cx = static_cast<int>(std::floor(ax + t * dx + 0.5));
            const int cy = static_cast<int>(std::floor(ay + t * dy + 0.5));
            for (int k = -half_lo; k <= half_hi; ++k) {
                const int x = horizontal ? cx : cx + k, y = horizontal ? cy + k : cy;
                if (x < 0 || y < 0 || x >= W || y >= H) continue;
                QRgb &px = reinterpret_cast<QRgb *>(target_ + y * target_bpl_)[x];
                px = mask ? (px & colour) : colour;
            }
        }
        if (period > 0) {
            in_dash += step_length;
            while (in_dash >= pattern[dash]) {
                in_dash -= pattern[dash];
                dash = (dash + 1) % pattern.size();
            }
        }
    }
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
    double rx = radius, ry = radius;
    if (aspect < 1.0)
        ry = radius * aspect;
    else if (aspect > 1.0)
        rx = radius / aspect;
    const QRectF r(x - rx, y - ry, 2 * rx, 2 * ry);
    const double m = ds.pen_width + 2;
    if (!r.adjusted(-m, -m, m, m).intersects(exposed_)) return;
    apply_raster_mode();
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
    const double m = radius + ds.pen_width + 2;
    if (!QRectF(x - m, y - m, 2 * m, 2 * m).intersects(exposed_)) return;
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

const QFont &QPainterCanvas::font_of_state() const {
    const bool same = metrics_ && font_state_.name == ds.font_name && font_state_.size == ds.font_size &&
                      font_state_.bold == ds.font_bold && font_state_.italic == ds.font_italic &&
                      font_state_.underline == ds.font_underline && font_state_.strikethru == ds.font_strikethru;
    if (!same) {
        font_state_ = {ds.font_name, ds.font_size, ds.font_bold, ds.font_italic, ds.font_underline, ds.font_strikethru};
        font_ = current_font();
        metrics_.emplace(font_);
        painter_has_font_ = false;
    }
    return font_;
}

namespace {
// Laid-out texts, kept between paints: unit names and notes come back on
// every repaint, and laying out a text costs more than drawing it.
QStaticText &laid_out(const QFont &font, const QString &text) {
    static QHash<QPair<QString, QString>, QStaticText> cache;
    if (cache.size() > 20000) cache.clear();
    const auto key = qMakePair(font.key(), text);
    auto it = cache.find(key);
    if (it == cache.end()) {
        QStaticText st(text);
        st.setTextFormat(Qt::PlainText);
        st.setPerformanceHint(QStaticText::AggressiveCaching);
        st.prepare(QTransform(), font);
        it = cache.insert(key, st);
    }
    return *it;
}
}  // namespace

void QPainterCanvas::print(const QString &text) {
    const QFont &f = font_of_state();
    const QFontMetricsF &m = *metrics_;
    // Text runs right and down from the text position: nothing right of or
    // below the painted part can reach it, and what starts left of or above
    // it is drawn when its laid-out extent reaches it.
    const double x = ds.current_x, y = ds.current_y;
    // Cheap bounds first: no line is wider than its characters at the
    // widest glyph, and no text taller than its lines.
    const double most_wide = std::max(m.maxWidth(), 2 * m.height()) * text.size() + 2, most_high = m.height() * (1 + text.count(u'\n')) + 2;
    if (x <= exposed_.right() + 1 && y <= exposed_.bottom() + 1 && x + most_wide >= exposed_.left() &&
        y + most_high >= exposed_.top()) {
        QStaticText &st = laid_out(f, text);
        if (QRectF(QPointF(x, y), st.size()).adjusted(-1, -1, 2, 2).intersects(exposed_)) {
            p_->setCompositionMode(QPainter::CompositionMode_SourceOver);  // text ignores the raster mode
            if (!painter_has_font_) {
                p_->setFont(f);
                painter_has_font_ = true;
            }
            p_->setPen(color::to_qcolor(ds.pen_color));
            p_->drawStaticText(QPointF(x, y), st);
        }
    }
    ds.current_y += m.height();
}

void QPainterCanvas::polygon(const std::vector<QPointF> &points) {
    const QPolygonF poly(QList<QPointF>(points.begin(), points.end()));
    const double m = ds.pen_width + 2;
    if (!poly.boundingRect().adjusted(-m, -m, m, m).intersects(exposed_)) return;
    apply_raster_mode();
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
    font_of_state();
    return {metrics_->horizontalAdvance(text), metrics_->height()};
}

void QPainterCanvas::image(const QRectF &target, const QImage &picture, const QRectF &source, bool smooth) {
    if (picture.isNull() || !target.intersects(exposed_)) return;
    p_->save();
    p_->setCompositionMode(QPainter::CompositionMode_Source);
    p_->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    p_->drawImage(target, picture, source);
    p_->restore();
}
