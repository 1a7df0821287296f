#include "canvas/painter_canvas.h"

#include <QFontMetricsF>
#include <QHash>
#include <QStaticText>
#include <QtMath>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "base/color.h"
#include "canvas/polygon_fill.h"

QPainterCanvas::QPainterCanvas(QPainter &p, QRectF exposed, std::function<void()> on_clear)
    : p_(&p), exposed_(exposed), on_clear_(std::move(on_clear)) {}

void QPainterCanvas::set_raster_target(uchar *bits, qsizetype bytes_per_line, QSize size, QPointF origin) {
    note_drawing(false);
    drop_coverage();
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
    note_drawing(false);
    drop_coverage();
    // Only the part inside the painted area is drawn; a dashed line keeps
    // its dash phase from its true start.
    const double margin = ds.pen_width + 2;
    double t0 = 0, t1 = 1;
    if (!clip_segment(exposed_.adjusted(-margin, -margin, margin, margin), x1, y1, x2, y2, t0, t1)) return;
    if (target_) {
        raster_line(QPointF(x1, y1), QPointF(x2, y2), t0, t1);
        return;
    }
    const double dx = x2 - x1, dy = y2 - y1;
    const QPointF a(x1 + t0 * dx, y1 + t0 * dy), b(x1 + t1 * dx, y1 + t1 * dy);
    const double phase = t0 > 0 ? t0 * std::hypot(dx, dy) : 0;
    apply_raster_mode();
    QPen pn = pen();
    if (pn.style() != Qt::SolidLine) pn.setDashOffset(phase / std::max(1, ds.pen_width));
    p_->setPen(pn);
    p_->drawLine(a, b);
}

namespace {
// The dash pattern of a pen style in pen widths (Qt's patterns for a flat
// cap), read once per style.
struct DashPattern {
    double v[8] = {};
    int n = 0;
};
const DashPattern &dash_pattern(int style) {
    static const auto table = [] {
        std::array<DashPattern, 5> t{};
        static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                              Qt::DashDotDotLine};
        for (int s = 1; s < 5; ++s) {
            const QList<qreal> p = QPen(Qt::black, 1, styles[s], Qt::FlatCap, Qt::MiterJoin).dashPattern();
            for (qsizetype k = 0; k < p.size() && k < 8; ++k) t[s].v[t[s].n++] = p[k];
        }
        return t;
    }();
    return table[style];
}

// One coordinate of a walked line: floor(a + i * d / steps + 0.5) for
// i = 0 .. steps, stepped in 32.32 fixed point. Where the fixed-point value
// lies too close to a pixel boundary to tell which side the plain formula
// falls on, that step is taken by the plain formula itself, so the result is
// the formula's to the last pixel.
class Stepper {
public:
    Stepper(double a, double d, int steps) : a_(a), d_(d), steps_(steps) {
        constexpr double one = 4294967296.0;  // 2^32
        if (d == 0 || steps == 0) {
            constant_ = true;
            value_ = static_cast<int>(std::floor(a + 0.5));
            return;
        }
        pos_ = static_cast<int64_t>(std::llround((a + 0.5) * one));
        inc_ = static_cast<int64_t>(std::llround(d / steps * one));
        // Error bound of the fixed-point value (and of the plain formula)
        // in 2^-32 units, generously: 1e-5 pixel plus the drift per step.
        margin_ = static_cast<int64_t>(1e-5 * one) + static_cast<int64_t>(steps) * 8 + 64;
    }
    // Passes by the first n steps (exactly: the fixed-point value is what n
    // steps would have made it).
    void skip(int n) {
        if (!constant_) pos_ += inc_ * n;
    }
    // The coordinate at step i; steps are asked in order from the first
    // one not passed by.
    int at(int i) {
        if (constant_) return value_;
        const int64_t p = pos_;
        pos_ += inc_;
        const uint64_t frac = static_cast<uint64_t>(p) & 0xFFFFFFFFu;
        if (frac >= static_cast<uint64_t>(margin_) && frac <= 0x100000000ull - static_cast<uint64_t>(margin_))
            return static_cast<int>(p >> 32);  // arithmetic shift: floor
        const double t = double(i) / steps_;
        return static_cast<int>(std::floor(a_ + t * d_ + 0.5));
    }

private:
    double a_, d_;
    int steps_;
    bool constant_ = false;
    int value_ = 0;
    int64_t pos_ = 0, inc_ = 0, margin_ = 0;
};
// The place in a dash pattern of each step of a walk: the distance of step
// i from the line's start is phase + i * step in 32.32 fixed point (exact
// integers, so a walk entered at any step finds the place the whole walk
// reaches there), the pattern's lengths likewise.
class DashWalk {
public:
    DashWalk(const double *pattern, int n, double phase, double step) : n_(n) {
        constexpr double one = 4294967296.0;  // 2^32
        for (int k = 0; k < n; ++k) {
            len_[k] = std::max<int64_t>(1, static_cast<int64_t>(std::llround(pattern[k] * one)));
            period_ += len_[k];
        }
        phase_ = static_cast<int64_t>(std::llround(std::fmod(std::max(0.0, phase), period_ / one) * one)) % period_;
        step_ = static_cast<int64_t>(std::llround(step * one));
    }
    // The dash of step i, and the distance into it.
    int at(int i, int64_t &in) const {
        in = static_cast<int64_t>((static_cast<__int128>(i) * step_ + phase_) % period_);
        int dash = 0;
        while (in >= len_[dash]) in -= len_[dash++];
        return dash;
    }
    // On to the next step.
    void step(int64_t &in, int &dash) const {
        in += step_;
        while (in >= len_[dash]) {
            in -= len_[dash];
            if (++dash == n_) dash = 0;
        }
    }

private:
    int64_t len_[8] = {};
    int64_t period_ = 0, phase_ = 0, step_ = 0;
    int n_;
};
}  // namespace

void QPainterCanvas::target_line(double x1, double y1, double x2, double y2, double phase) {
    const double margin = ds.pen_width + 2;
    double t0 = 0, t1 = 1;
    if (!clip_segment(exposed_.adjusted(-margin, -margin, margin, margin), x1, y1, x2, y2, t0, t1)) return;
    raster_line(QPointF(x1, y1), QPointF(x2, y2), t0, t1, phase);
}

void QPainterCanvas::raster_line(QPointF a, QPointF b, double t0, double t1, double phase) {
    // A line reaching farther than any map (a stored coordinate may be any
    // 32-bit number) is walked from where it enters the part, as a line of
    // its own: the whole walk would run past the fixed-point range.
    constexpr double kFar = 1 << 24;
    auto far = [&](QPointF p) { return !(std::abs(p.x()) <= kFar && std::abs(p.y()) <= kFar); };
    if (far(a) || far(b)) {
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const QPointF ca(a.x() + t0 * dx, a.y() + t0 * dy), cb(a.x() + t1 * dx, a.y() + t1 * dy);
        if (far(ca) || far(cb)) return;  // no target lies out there
        raster_line(ca, cb, 0, 1, phase + t0 * std::hypot(dx, dy));
        return;
    }
    // Lines are walked here, on the pixels themselves: a band of pen-width
    // pixels across the minor axis at each step of the major one, dashes by
    // distance along the line. Copy pen sets the colour, mask pen ANDs it
    // into the pixel. (Qt's raster engine strokes every wide line as a path
    // and takes a slow path for raster operations; a map repaint draws
    // thousands of lines.) The walk is the whole line's, entered at the
    // first step of the part that may show: a line cut by the painted part's
    // edge has the pixels and the dashes it has when drawn whole, so a view
    // made of strips, or a picture made of bands, is the picture drawn whole.
    const QRgb colour = 0xFF000000u | (color::to_qcolor(ds.pen_color).rgb() & 0xFFFFFFu);
    const bool mask = ds.raster_mode == raster::MaskPen;
    const int width = std::max(1, ds.pen_width);
    double pattern[8];
    int pattern_size = 0;
    double period = 0;
    if (const int style = effective_pen_style(); style != 0) {
        const DashPattern &dp = dash_pattern(style);
        pattern_size = dp.n;
        for (int k = 0; k < dp.n; ++k) {
            pattern[k] = dp.v[k] * width;
            period += pattern[k];
        }
    }
    // Walked in map points where the target lies at a whole map point (the
    // pixels are then the same whatever the target), else in its pixels.
    const QPointF o = target_origin_;
    const bool whole_origin = o.x() == std::floor(o.x()) && o.y() == std::floor(o.y()) &&
                              std::abs(o.x()) < 1e9 && std::abs(o.y()) < 1e9;
    const int ox = whole_origin ? static_cast<int>(o.x()) : 0, oy = whole_origin ? static_cast<int>(o.y()) : 0;
    const QPointF walk_origin = whole_origin ? QPointF(0, 0) : o;
    const double ax = a.x() - walk_origin.x(), ay = a.y() - walk_origin.y();
    const double dx = (b.x() - walk_origin.x()) - ax, dy = (b.y() - walk_origin.y()) - ay;
    const bool horizontal = std::abs(dx) >= std::abs(dy);
    const int steps = static_cast<int>(std::ceil(horizontal ? std::abs(dx) : std::abs(dy)));
    const double step_length = steps ? std::hypot(dx, dy) / steps : 0;
    // The steps of the part: one more on each side than its parameters
    // give (what lies beyond the target is not plotted).
    const int first = std::max(0, static_cast<int>(std::floor(t0 * steps)) - 1);
    const int last = std::min(steps, static_cast<int>(std::ceil(t1 * steps)) + 1);
    const int W = target_size_.width(), H = target_size_.height();
    const int half_lo = (width - 1) / 2, half_hi = width / 2;
    Stepper sx(ax, dx, steps), sy(ay, dy, steps);
    sx.skip(first);
    sy.skip(first);
    auto plot = [&](int cx, int cy) {
        cx -= ox;
        cy -= oy;
        if (horizontal) {
            if (cx < 0 || cx >= W) return;
            const int y0 = std::max(0, cy - half_lo), y1 = std::min(H - 1, cy + half_hi);
            uchar *row = target_ + y0 * target_bpl_;
            for (int y = y0; y <= y1; ++y, row += target_bpl_) {
                QRgb &px = reinterpret_cast<QRgb *>(row)[cx];
                px = mask ? (px & colour) : colour;
            }
        } else {
            if (cy < 0 || cy >= H) return;
            const int x0 = std::max(0, cx - half_lo), x1 = std::min(W - 1, cx + half_hi);
            QRgb *row = reinterpret_cast<QRgb *>(target_ + cy * target_bpl_);
            for (int x = x0; x <= x1; ++x) row[x] = mask ? (row[x] & colour) : colour;
        }
    };
    if (period <= 0) {
        for (int i = first; i <= last; ++i) plot(sx.at(i), sy.at(i));
        return;
    }
    // A step is drawn when its distance from the line's start falls in a
    // dash. Distances are counted in 32.32 fixed point, so that the place in
    // the pattern at a step is the same from wherever the walk is entered.
    const DashWalk dashes(pattern, pattern_size, phase, step_length);
    int64_t in = 0;
    int dash = dashes.at(first, in);
    for (int i = first; i <= last; ++i) {
        const int cx = sx.at(i), cy = sy.at(i);
        if (dash % 2 == 0) plot(cx, cy);
        dashes.step(in, dash);
    }
}

void QPainterCanvas::box(double x1, double y1, double x2, double y2, bool filled) {
    note_drawing(false);
    drop_coverage();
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
    const std::optional<Surface> and_only = and_surface(b);
    if (rx == ry && skip_covered(and_only, b, x, y, radius, 0, 360 * 16)) return;
    if (rx == ry && fill_held_clip(x, y, radius, 0, 360 * 16, b)) return;
    note_drawing(b.style() == Qt::NoBrush || ds.fill_color == ds.pen_color, ds.pen_color);
    if (b.style() != Qt::NoBrush && !fill_from_rows(x, y, rx, ry, 0, 360 * 16, false, and_only.has_value())) {
        p_->setPen(Qt::NoPen);
        p_->setBrush(b);
        p_->drawEllipse(r);
    }
    note_drawing(b.style() == Qt::NoBrush || ds.fill_color == ds.pen_color, ds.pen_color);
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
        const std::optional<Surface> and_only = and_surface(b);
        if (skip_covered(and_only, b, x, y, radius, a, s)) return;
        if (fill_held_clip(x, y, radius, a, s, b)) return;
        note_drawing(b.style() == Qt::NoBrush || ds.fill_color == ds.pen_color, ds.pen_color);
        if (b.style() != Qt::NoBrush && !fill_from_rows(x, y, radius, radius, a, s, true, and_only.has_value())) {
            p_->setPen(Qt::NoPen);
            p_->setBrush(b);
            p_->drawPie(r, a, s);
        }
        note_drawing(b.style() == Qt::NoBrush || ds.fill_color == ds.pen_color, ds.pen_color);
        p_->setPen(pen());
        p_->setBrush(Qt::NoBrush);
        p_->drawPie(r, a, s);
    } else {
        and_surface(Qt::NoBrush);  // an arc by the mask pen keeps what is known
        note_drawing(true, ds.pen_color);
        p_->setPen(pen());
        p_->setBrush(Qt::NoBrush);
        p_->drawArc(r, a, s);
    }
}

void QPainterCanvas::note_drawing(bool one_colour, int32_t colour) {
    if (!one_colour || colour != run_.colour || ds.raster_mode != run_.mode) run_.valid = false;
    if (!one_colour) {
        covered_.valid = false;
        return;
    }
    if (covered_.valid && covered_.colour == colour && covered_.mode == ds.raster_mode) return;
    covered_.valid = false;
}

namespace {
// Whether the pie of radius r about (x, y) from start16 counter-clockwise
// over span16 (sixteenths of a degree, as the painter takes them; a whole
// turn is the circle) holds the rectangle with m pixels to spare on every
// side: inside the radius, and for a pie of half a turn or less on the
// inner side of both straight sides (signed distances, y up). A pie of
// more than half a turn is not convex and is never taken as holding.
bool pie_holds(double x, double y, double r, int start16, int span16, const QRectF &rect, double m) {
    if (span16 <= 0 || r <= m) return false;
    const bool circle = span16 >= 360 * 16;
    if (!circle && span16 > 180 * 16) return false;
    const double a0 = qDegreesToRadians(start16 / 16.0), a1 = qDegreesToRadians((start16 + span16) / 16.0);
    const double cs = std::cos(a0), ss = std::sin(a0), ce = std::cos(a1), se = std::sin(a1);
    for (const QPointF &q : {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()}) {
        const double ux = q.x() - x, uy = y - q.y();
        if (ux * ux + uy * uy > (r - m) * (r - m)) return false;
        if (circle) continue;
        if (cs * uy - ss * ux < m) return false;  // not well left of the start side
        if (ux * se - uy * ce < m) return false;  // not well right of the end side
    }
    return true;
}
}  // namespace

bool QPainterCanvas::fill_held_clip(double x, double y, double radius, int start16, int span16, const QBrush &b) {
    // Only for a painter clipped to a rectangle in plain whole-pixel
    // coordinates: the fill of the clip is then the pie's fill there, the
    // hatch laid from the same origin.
    if (b.style() == Qt::NoBrush || !p_->hasClipping() || p_->testRenderHint(QPainter::Antialiasing) ||
        p_->deviceTransform().type() > QTransform::TxTranslate)
        return false;
    QRectF clip = p_->clipBoundingRect();
    if (const std::optional<QRect> cut = exposed_pixels()) clip &= QRectF(*cut);
    if (clip.isEmpty()) return false;
    // The painter draws the curve as Bezier pieces laid flat: a pixel or so
    // off the true circle at the radii of the map; the pen, and more.
    const double m = std::max(1, ds.pen_width) + 4 + radius * 1e-3;
    if (!pie_holds(x, y, radius, start16, span16, clip, m)) return false;
    const unsigned style = 1u << (ds.fill_style & 31);
    if (covered_.valid && covered_.colour == ds.fill_color && covered_.mode == ds.raster_mode &&
        covered_.clip == clip && (covered_.styles & style))
        return true;  // laid already: no pixel would change
    note_drawing(true, ds.fill_color);
    if (!covered_.valid || covered_.clip != clip) covered_ = {true, ds.fill_color, ds.raster_mode, clip, 0};
    p_->setPen(Qt::NoPen);
    p_->setBrush(b);
    p_->drawRect(clip.adjusted(-1, -1, 1, 1));
    covered_.styles |= style;
    return true;
}

namespace {
// The rows the painter fills for one shape (an ellipse, or a pie of a
// circle) drawn about a whole pixel with no pen, as offsets from that
// pixel. The painter's fill of such a shape is the same pixels wherever the
// centre lies (whole pixels apart) and however the device or the clip cuts
// it (they only leave rows and pixels out), so the rows are taken from the
// painter itself once, band by band as they are first asked for, and moved
// to each centre.
struct ShapeKey {
    double rx, ry;
    int start16, span16;  // a pie's angles; a whole turn without `pie`: the ellipse
    bool pie;
    bool operator==(const ShapeKey &) const = default;
};
struct ShapeKeyHash {
    size_t operator()(const ShapeKey &k) const {
        const size_t a = std::hash<double>()(k.rx), b = std::hash<double>()(k.ry);
        return a ^ (b * 0x9E3779B97F4A7C15ull) ^ (size_t(uint32_t(k.start16)) << 7) ^ (size_t(uint32_t(k.span16)) << 29) ^ size_t(k.pie);
    }
};

class ShapeRows {
public:
    static constexpr int kBand = 64;

    explicit ShapeRows(const ShapeKey &k) : k_(k) {
        // The shape's box about its centre: the ellipse's, or the pie's
        // (its centre, its arc's ends and the compass points the arc
        // passes), a few pixels wider.
        double x0 = -k.rx, x1 = k.rx, y0 = -k.ry, y1 = k.ry;
        if (k.pie && k.span16 < 360 * 16) {
            x0 = x1 = y0 = y1 = 0;
            auto take = [&](double deg) {
                const double a = qDegreesToRadians(deg);
                const double px = k.rx * std::cos(a), py = -k.ry * std::sin(a);
                x0 = std::min(x0, px);
                x1 = std::max(x1, px);
                y0 = std::min(y0, py);
                y1 = std::max(y1, py);
            };
            const double from = k.start16 / 16.0, to = (k.start16 + k.span16) / 16.0;
            take(from);
            take(to);
            for (double a = std::ceil(from / 90) * 90; a < to; a += 90) take(a);
        }
        left_ = static_cast<int>(std::floor(x0)) - 4;
        top_ = static_cast<int>(std::floor(y0)) - 4;
        width_ = static_cast<int>(std::ceil(x1)) + 4 - left_ + 1;
        height_ = static_cast<int>(std::ceil(y1)) + 4 - top_ + 1;
        from_.assign(size_t(height_), 1);
        to_.assign(size_t(height_), 0);
        band_known_.assign(size_t((height_ + kBand - 1) / kBand), 0);
    }

    // Rows above and below the centre that may hold pixels.
    int top() const { return top_; }
    int bottom() const { return top_ + height_ - 1; }
    size_t rows() const { return size_t(height_); }
    // False when the painter's fill of a row was not one run of pixels.
    bool usable() const { return usable_; }

    // Takes the rows dy0 to dy1 (from the centre's row) from the painter
    // where not taken yet.
    void take(int dy0, int dy1) {
        const int i0 = std::max(0, dy0 - top_), i1 = std::min(height_ - 1, dy1 - top_);
        for (int band = i0 / kBand; band <= i1 / kBand && i0 <= i1; ++band)
            if (!band_known_[size_t(band)]) take_band(band);
    }
    // The pixels [from(dy), to(dy)] of the taken row dy, from the centre's
    // column; from > to: none.
    int from(int dy) const { return from_[size_t(dy - top_)]; }
    int to(int dy) const { return to_[size_t(dy - top_)]; }

private:
    void take_band(int band) {
        band_known_[size_t(band)] = 1;
        const qsizetype bpl = (width_ + 7) & ~7;
        thread_local std::vector<uchar> scratch;
        scratch.assign(size_t(bpl) * kBand, 0);
        {
            QImage img(scratch.data(), width_, kBand, bpl, QImage::Format_Alpha8);
            QPainter q(&img);
            // The centre at a whole pixel of the picture.
            const int cx = -left_, cy = -top_ - band * kBand;
            q.setPen(Qt::NoPen);
            q.setBrush(Qt::black);
            const QRectF r(cx - k_.rx, cy - k_.ry, 2 * k_.rx, 2 * k_.ry);
            if (!k_.pie)
                q.drawEllipse(r);
            else
                q.drawPie(r, k_.start16, k_.span16);
        }
        const int first = band * kBand, last = std::min(height_, first + kBand);
        for (int i = first; i < last; ++i) {
            const uchar *row = scratch.data() + size_t(i - first) * size_t(bpl);
            int a = 0;
            while (a + 8 <= width_ && load64(row + a) == 0) a += 8;
            while (a < width_ && !row[a]) ++a;
            if (a == width_) continue;  // none
            int b = width_ - 1;
            while (!row[b]) --b;
            // One run: every pixel between is filled (the painter's aliased
            // fill sets 0 or 255).
            int x = a;
            while (x + 8 <= b + 1 && load64(row + x) == ~uint64_t(0)) x += 8;
            for (; x <= b; ++x)
                if (!row[x]) usable_ = false;  // not one run: the painter draws it
            from_[size_t(i)] = static_cast<int16_t>(a + left_);
            to_[size_t(i)] = static_cast<int16_t>(b + left_);
        }
    }
    static uint64_t load64(const uchar *p) {
        uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }

    ShapeKey k_;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::vector<int16_t> from_, to_;  // the shapes are at most 16,000 pixels from their centre
    std::vector<char> band_known_;
    bool usable_ = true;
};

// The shapes' rows, kept while they stay below a few tens of megabytes.
ShapeRows &shape_rows(const ShapeKey &k) {
    thread_local std::unordered_map<ShapeKey, std::unique_ptr<ShapeRows>, ShapeKeyHash> kept;
    thread_local size_t kept_rows = 0;
    auto it = kept.find(k);
    if (it != kept.end()) return *it->second;
    auto rows = std::make_unique<ShapeRows>(k);
    if (kept_rows + rows->rows() > (size_t(8) << 20)) {
        kept.clear();
        kept_rows = 0;
    }
    kept_rows += rows->rows();
    return *kept.emplace(k, std::move(rows)).first->second;
}
}  // namespace

std::optional<QPainterCanvas::Surface> QPainterCanvas::plain_surface() const {
    // The painter's state must be a plain one on an image of 32-bit pixels
    // (what it draws, the rows laid from whole pixels).
    if (!p_->isActive()) return std::nullopt;
    QPaintDevice *device = p_->device();
    if (!device || device->devType() != QInternal::Image) return std::nullopt;
    const auto *image = static_cast<const QImage *>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    const QTransform t = p_->deviceTransform();
    if (t.type() > QTransform::TxTranslate || p_->brushOrigin() != QPointF() || p_->opacity() != 1.0 ||
        p_->testRenderHint(QPainter::Antialiasing))
        return std::nullopt;
    const double tdx = t.dx(), tdy = t.dy();
    if (tdx != std::floor(tdx) || tdy != std::floor(tdy) || std::abs(tdx) > 16000 || std::abs(tdy) > 16000)
        return std::nullopt;
    Surface s;
    s.image = image;
    s.dx = static_cast<int>(tdx);
    s.dy = static_cast<int>(tdy);
    s.clip = QRect(QPoint(0, 0), image->size());
    if (p_->hasClipping()) {
        const QRegion region = p_->clipRegion();
        if (region.rectCount() > 1) return std::nullopt;
        const QRect r = region.boundingRect();
        if (QRectF(r) != p_->clipBoundingRect()) return std::nullopt;
        s.clip &= r.translated(s.dx, s.dy);
        if (region.isEmpty()) s.clip = QRect();
    }
    // Nothing outside the painted part is looked at: the fills stop there.
    if (const std::optional<QRect> cut = exposed_pixels()) s.clip &= cut->translated(s.dx, s.dy);
    return s;
}

namespace {
std::atomic<uint64_t> shapes_left_out{0};
std::atomic<bool> leave_out_covered{true};
}  // namespace

uint64_t QPainterCanvas::shapes_skipped() { return shapes_left_out.load(std::memory_order_relaxed); }

void QPainterCanvas::set_skip_covered(bool on) { leave_out_covered.store(on, std::memory_order_relaxed); }

void QPainterCanvas::drop_coverage() {
    for (CoverLayer &l : coverage_.layers) l.live = false;
}

std::optional<QPainterCanvas::Surface> QPainterCanvas::and_surface(const QBrush &b) {
    // One solid colour only (the mask pen's hatch is a tile of its own):
    // the shapes that may be left out, and whose fills are marked.
    const Qt::BrushStyle style = b.style();
    if (ds.raster_mode != raster::MaskPen || (style != Qt::NoBrush && style != Qt::SolidPattern) ||
        (style == Qt::SolidPattern && ds.fill_color != ds.pen_color)) {
        drop_coverage();
        return std::nullopt;
    }
    std::optional<Surface> s = plain_surface();
    if (!s) {
        drop_coverage();
        return std::nullopt;
    }
    const QImage &image = *s->image;
    if (coverage_.bits != image.constBits() || coverage_.width != image.width() ||
        coverage_.height != image.height() || coverage_.bpl != image.bytesPerLine()) {
        // Another device: what was known was of the other one.
        drop_coverage();
        coverage_.bits = image.constBits();
        coverage_.width = image.width();
        coverage_.height = image.height();
        coverage_.bpl = image.bytesPerLine();
        coverage_.words = (image.width() + 63) / 64;
        coverage_.layers.clear();
    }
    return s;
}

QPainterCanvas::CoverLayer *QPainterCanvas::cover_layer(int32_t colour, bool make) {
    ++coverage_.tick;
    CoverLayer *spare = nullptr;
    for (CoverLayer &l : coverage_.layers) {
        if (l.live && l.colour == colour) {
            l.used = coverage_.tick;
            return &l;
        }
        if (!l.live && !spare) spare = &l;
    }
    if (!make || coverage_.words == 0 || coverage_.height == 0) return nullptr;
    if (!spare) {
        if (coverage_.layers.size() < 8) {
            spare = &coverage_.layers.emplace_back();
        } else {
            // The colour used longest ago is forgotten.
            spare = &*std::min_element(coverage_.layers.begin(), coverage_.layers.end(),
                                       [](const CoverLayer &p, const CoverLayer &q) { return p.used < q.used; });
        }
    }
    spare->colour = colour;
    spare->live = true;
    spare->all = false;
    spare->full_rows = 0;
    spare->used = coverage_.tick;
    const size_t size = size_t(coverage_.words) * size_t(coverage_.height);
    if (spare->bits.size() != size) {
        spare->bits.assign(size, 0);
        spare->full.assign(size_t(coverage_.height), 0);
    } else if (spare->marked_from <= spare->marked_to) {
        // Only the rows marked before are cleared.
        const size_t from = size_t(spare->marked_from), to = size_t(spare->marked_to) + 1;
        std::fill(spare->bits.begin() + from * coverage_.words, spare->bits.begin() + to * coverage_.words, 0);
        std::fill(spare->full.begin() + from, spare->full.begin() + to, 0);
    }
    spare->marked_from = coverage_.height;
    spare->marked_to = -1;
    return spare;
}

namespace {
// Bits from..to of a row of 64-bit words: the mask of word w.
inline uint64_t span_mask(int w, int from, int to) {
    const int lo = std::max(from - w * 64, 0), hi = std::min(to - w * 64, 63);
    return (~uint64_t(0) << lo) & (~uint64_t(0) >> (63 - hi));
}
}  // namespace

void QPainterCanvas::mark_covered(CoverLayer &layer, int row, int from, int to) {
    if (layer.full[size_t(row)]) return;
    layer.marked_from = std::min(layer.marked_from, row);
    layer.marked_to = std::max(layer.marked_to, row);
    uint64_t *words = layer.bits.data() + size_t(row) * size_t(coverage_.words);
    for (int w = from >> 6; w <= to >> 6; ++w) words[w] |= span_mask(w, from, to);
    for (int w = 0; w < coverage_.words; ++w)
        if ((words[w] & span_mask(w, 0, coverage_.width - 1)) != span_mask(w, 0, coverage_.width - 1)) return;
    layer.full[size_t(row)] = 1;
    if (++layer.full_rows == coverage_.height) layer.all = true;
}

bool QPainterCanvas::shape_covered(const Surface &s, int32_t colour, double x, double y, double r, int start16,
                                   int span16) const {
    const CoverLayer *layer = nullptr;
    for (const CoverLayer &l : coverage_.layers)
        if (l.live && l.colour == colour) layer = &l;
    if (!layer) return false;
    if (layer->all) return true;
    if (!(r > 0) || r > 16000 || !(std::abs(x) <= 16000) || !(std::abs(y) <= 16000)) return false;
    // Every pixel the painter may touch lies within m of the true shape:
    // the pen (a miter at a pie's point reaches a pen width out), the
    // curve laid flat from Bezier pieces, the ellipse rounded to whole
    // pixels, and a pixel's own extent from its centre, with room to spare.
    const double m = std::max(1, ds.pen_width) + 5 + r * 1e-3;
    const double cx = x + s.dx, cy = y + s.dy, reach = r + m;
    // The shape's box (a pie's: its centre, its arc's ends and the compass
    // points the arc passes), widened by m.
    double x0 = cx - r, x1 = cx + r, y0 = cy - r, y1 = cy + r;
    const bool pie = span16 < 360 * 16;
    double cs = 0, ss = 0, ce = 0, se = 0;
    if (pie) {
        x0 = x1 = cx;
        y0 = y1 = cy;
        auto take = [&](double deg) {
            const double a = qDegreesToRadians(deg);
            const double px = cx + r * std::cos(a), py = cy - r * std::sin(a);
            x0 = std::min(x0, px);
            x1 = std::max(x1, px);
            y0 = std::min(y0, py);
            y1 = std::max(y1, py);
        };
        const double from = start16 / 16.0, to = (start16 + span16) / 16.0;
        take(from);
        take(to);
        for (double a = std::ceil(from / 90) * 90; a < to; a += 90) take(a);
        const double a0 = qDegreesToRadians(from), a1 = qDegreesToRadians(to);
        cs = std::cos(a0);
        ss = std::sin(a0);
        ce = std::cos(a1);
        se = std::sin(a1);
    }
    x0 -= m;
    x1 += m;
    y0 -= m;
    y1 += m;
    // A pie of half a turn or less lies on the inner side of both its
    // straight sides (signed distances, y up): within m of them.
    const bool convex = pie && span16 <= 180 * 16;
    const int top = std::max(s.clip.top(), static_cast<int>(std::ceil(y0 - 0.5)));
    const int bottom = std::min(s.clip.bottom(), static_cast<int>(std::floor(y1 - 0.5)));
    const uint64_t *bits = layer->bits.data();
    for (int row = top; row <= bottom; ++row) {
        if (layer->full[size_t(row)]) continue;
        const double yc = row + 0.5, dy = yc - cy, h2 = reach * reach - dy * dy;
        if (h2 < 0) continue;
        const double h = std::sqrt(h2);
        double lo = std::max(cx - h, x0), hi = std::min(cx + h, x1);
        if (convex) {
            const double uy = cy - yc;
            // a * ux >= b for ux = px - cx; an a near 0 leaves the row whole
            // unless b is plainly above what a * ux can reach.
            bool none = false;
            auto side = [&](double a, double b) {
                if (a > 1e-9)
                    lo = std::max(lo, cx + b / a);
                else if (a < -1e-9)
                    hi = std::min(hi, cx + b / a);
                else if (b > 1e-3)
                    none = true;
            };
            side(-ss, -m - cs * uy);  // left of the start side
            side(se, -m + ce * uy);   // right of the end side
            if (none) continue;
        }
        if (!(lo <= hi)) continue;
        const int from = std::max(s.clip.left(), static_cast<int>(std::ceil(std::max(lo - 0.5, -1e6))));
        const int to = std::min(s.clip.right(), static_cast<int>(std::floor(std::min(hi - 0.5, 1e6))));
        if (from > to) continue;
        const uint64_t *words = bits + size_t(row) * size_t(coverage_.words);
        for (int w = from >> 6; w <= to >> 6; ++w) {
            const uint64_t want = span_mask(w, from, to);
            if ((words[w] & want) != want) return false;
        }
    }
    return true;
}

bool QPainterCanvas::skip_covered(const std::optional<Surface> &s, const QBrush &b, double x, double y, double r,
                                  int start16, int span16) {
    // One colour for fill and outline; a pie of no span is left to the
    // painter.
    if (!s || span16 <= 0 || !leave_out_covered.load(std::memory_order_relaxed)) return false;
    if (b.style() != Qt::NoBrush && ds.fill_color != ds.pen_color) return false;
    if (!shape_covered(*s, ds.pen_color, x, y, r, start16, std::min(span16, 360 * 16))) return false;
    // The painter and the notes of drawing as the shape's drawing leaves them.
    note_drawing(true, ds.pen_color);
    p_->setPen(pen());
    p_->setBrush(Qt::NoBrush);
    shapes_left_out.fetch_add(1, std::memory_order_relaxed);
    return true;
}

std::optional<QRect> QPainterCanvas::exposed_pixels() const {
    if (!(std::abs(exposed_.left()) < 1e8 && std::abs(exposed_.right()) < 1e8 && std::abs(exposed_.top()) < 1e8 &&
          std::abs(exposed_.bottom()) < 1e8))
        return std::nullopt;
    return exposed_.toAlignedRect();
}

bool QPainterCanvas::fill_from_rows(double x, double y, double rx, double ry, int start16, int span16, bool pie,
                                    bool mark) {
    if (x != std::floor(x) || y != std::floor(y) || !(rx > 0) || !(ry > 0) || rx > 16000 || ry > 16000 ||
        std::abs(x) > 16000 || std::abs(y) > 16000)
        return false;
    const std::optional<Surface> surface = plain_surface();
    if (!surface) return false;
    const auto *image = surface->image;
    const int dx = surface->dx, dy = surface->dy;
    const QRect clip = surface->clip;
    const QBrush pattern = pattern_brush();
    const Qt::BrushStyle style = pattern.style();
    if (style != Qt::SolidPattern && (style < Qt::HorPattern || style > Qt::DiagCrossPattern)) return false;

    ShapeRows &shape = shape_rows({rx, ry, start16, span16, pie});
    if (!shape.usable()) return false;
    const int cx = static_cast<int>(x) + dx, cy = static_cast<int>(y) + dy;
    const int first = std::max(clip.top(), cy + shape.top()), last = std::min(clip.bottom(), cy + shape.bottom());

    polygon_fill::Paint paint = polygon_fill::paint_for(style, pattern.color().rgb(), ds.raster_mode == raster::MaskPen);
    paint.phase_x = -dx;
    paint.phase_y = -dy;
    uchar *const bits = const_cast<uchar *>(image->constBits());  // the painter's own pixels
    const qsizetype bpl = image->bytesPerLine();
    const int slot = ds.fill_style & 7;
    const bool same = run_.valid && run_.colour == ds.fill_color && run_.mode == ds.raster_mode &&
                      run_.bits == bits && run_.clip == clip && run_.dx == dx && run_.dy == dy;
    // Rows where the run laid this fill across the whole clip take nothing
    // more, whatever the shape.
    if (same && first <= last && run_.full_from[slot] <= first && last <= run_.full_to[slot]) {
        note_drawing(true, ds.fill_color);
        return true;
    }
    // Every row the fill meets, before any pixel is set: a row found not
    // to be one run leaves the shape to the painter.
    if (first <= last) shape.take(first - cy, last - cy);
    if (!shape.usable()) return false;
    note_drawing(true, ds.fill_color);
    if (clip.isEmpty() || first > last) return true;

    if (!same) {
        uint32_t number = run_.number + 1;
        if (number == 0) {
            laid_.clear();
            number = 1;
        }
        run_ = {true, ds.fill_color, ds.raster_mode, bits, clip, dx, dy, number, {}, {}};
        std::fill(std::begin(run_.full_to), std::end(run_.full_to), -1);
    }
    if (laid_.size() < size_t(image->height())) laid_.resize(size_t(image->height()));
    // Every pixel of the rows below is ANDed with the colour once they are
    // done: laid now, or by the run (only this colour by the mask pen since).
    CoverLayer *cover = mark && style == Qt::SolidPattern && paint.and_mode ? cover_layer(ds.fill_color, true) : nullptr;
    auto lay = [&](int row, int from, int to) {
        QRgb *px = reinterpret_cast<QRgb *>(bits + row * bpl);
        if (!paint.patterned) {
            if (paint.and_mode)
                for (int i = from; i <= to; ++i) px[i] &= paint.colour;
            else
                std::fill(px + from, px + to + 1, paint.colour);
            return;
        }
        const int ty = (row + paint.phase_y) & 7;
        if (paint.and_mode) {
            const QRgb *tile = paint.and_tile[ty];
            for (int i = from; i <= to; ++i) px[i] &= tile[(i + paint.phase_x) & 7];
            return;
        }
        const unsigned pat = paint.bits[ty];
        if (!pat) return;
        if (pat == 0xFF) {
            std::fill(px + from, px + to + 1, paint.colour);
            return;
        }
        for (int i = from; i <= to; ++i)
            if (pat & (1u << ((i + paint.phase_x) & 7))) px[i] = paint.colour;
    };
    // The rows of the tile that change no pixel (a hatch's gaps).
    bool blank[8] = {};
    if (paint.patterned)
        for (int ty = 0; ty < 8; ++ty) {
            blank[ty] = !paint.and_mode && !paint.bits[ty];
            if (paint.and_mode)
                blank[ty] = std::all_of(paint.and_tile[ty], paint.and_tile[ty] + 8, [](QRgb v) { return v == 0xFFFFFFFFu; });
        }
    for (int row = first; row <= last; ++row) {
        if (blank[(row + paint.phase_y) & 7]) continue;
        int a = shape.from(row - cy), b = shape.to(row - cy);
        if (a > b) continue;
        a = std::max(a + cx, clip.left());
        b = std::min(b + cx, clip.right());
        if (a > b) continue;
        if (cover) mark_covered(*cover, row, a, b);
        RowLaid &l = laid_[size_t(row)];
        if (l.run[slot] != run_.number) {
            lay(row, a, b);
            l.run[slot] = run_.number;
            l.lo[slot] = a;
            l.hi[slot] = b;
            continue;
        }
        // Lay what the run laid on this row does not hold.
        int &lo = l.lo[slot], &hi = l.hi[slot];
        if (a >= lo && b <= hi) continue;
        if (b < lo || a > hi) {
            lay(row, a, b);
            if (b + 1 == lo || a == hi + 1) {
                lo = std::min(lo, a);
                hi = std::max(hi, b);
            } else if (b - a > hi - lo) {
                lo = a;
                hi = b;
            }
            continue;
        }
        if (a < lo) lay(row, a, lo - 1);
        if (b > hi) lay(row, hi + 1, b);
        lo = std::min(lo, a);
        hi = std::max(hi, b);
    }
    // Widen the run's full rows by those this fill completed.
    auto full = [&](int row) {
        if (blank[(row + paint.phase_y) & 7]) return true;
        const RowLaid &l = laid_[size_t(row)];
        return l.run[slot] == run_.number && l.lo[slot] <= clip.left() && l.hi[slot] >= clip.right();
    };
    int &from = run_.full_from[slot], &to = run_.full_to[slot];
    if (from > to)  // none yet: from this fill's first full row
        for (int row = first; row <= last; ++row)
            if (full(row)) {
                from = to = row;
                break;
            }
    if (from <= to) {
        while (to < clip.bottom() && full(to + 1)) ++to;
        while (from > clip.top() && full(from - 1)) --from;
    }
    return true;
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
    note_drawing(false);
    drop_coverage();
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

bool QPainterCanvas::fill_on_target(const std::vector<QPointF> &points, const QBrush &pattern) {
    // Only where the scanline fill gives what the painter would: the
    // painter's own image, only moved (by whole pixels where a hatch or a
    // clip is laid), plain painter state, a clip of one whole-pixel
    // rectangle.
    if (!target_ || !p_->isActive()) return false;
    QPaintDevice *device = p_->device();
    if (!device || device->devType() != QInternal::Image) return false;
    const auto *image = static_cast<const QImage *>(device);
    if (image->constBits() != target_ || image->size() != target_size_ ||
        (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    const QTransform t = p_->deviceTransform();
    if (t.type() > QTransform::TxTranslate || p_->brushOrigin() != QPointF() || p_->opacity() != 1.0 ||
        p_->testRenderHint(QPainter::Antialiasing))
        return false;
    const int n = static_cast<int>(points.size());
    if (polygon_fill::is_painter_rectangle(points.data(), n)) return false;  // the painter's rectangle fill
    const double dx = t.dx(), dy = t.dy();
    QRect clip(QPoint(0, 0), target_size_);
    if (p_->hasClipping()) {
        const QRegion region = p_->clipRegion();
        if (region.rectCount() > 1) return false;
        const QRect r = region.boundingRect();
        if (QRectF(r) != p_->clipBoundingRect() || dx != std::floor(dx) || dy != std::floor(dy)) return false;
        clip &= r.translated(static_cast<int>(dx), static_cast<int>(dy));
        if (region.isEmpty()) clip = QRect();
    }
    if (dx == std::floor(dx) && dy == std::floor(dy))
        if (const std::optional<QRect> cut = exposed_pixels())
            clip &= cut->translated(static_cast<int>(dx), static_cast<int>(dy));

    const Qt::BrushStyle style = pattern.style();
    if (style != Qt::SolidPattern && (style < Qt::HorPattern || style > Qt::DiagCrossPattern)) return false;
    polygon_fill::Paint paint = polygon_fill::paint_for(style, pattern.color().rgb(), ds.raster_mode == raster::MaskPen);
    if (paint.patterned) {
        // The painter lays a hatch from its logical origin.
        if (dx != std::floor(dx) || dy != std::floor(dy)) return false;
        paint.phase_x = -static_cast<int>(dx);
        paint.phase_y = -static_cast<int>(dy);
    }
    std::vector<QPointF> moved(points);
    if (dx != 0 || dy != 0)
        for (QPointF &p : moved) p = QPointF(p.x() + dx, p.y() + dy);
    const polygon_fill::Target target{target_, target_bpl_, target_size_.width(), target_size_.height()};
    return polygon_fill::fill(target, clip, moved.data(), n, polygon_fill::Rule::OddEven, paint);
}

void QPainterCanvas::polygon(const std::vector<QPointF> &points) {
    note_drawing(false);
    drop_coverage();
    const QPolygonF poly(QList<QPointF>(points.begin(), points.end()));
    const double m = ds.pen_width + 2;
    if (!poly.boundingRect().adjusted(-m, -m, m, m).intersects(exposed_)) return;
    apply_raster_mode();
    const QBrush pattern = pattern_brush();
    if (pattern.style() != Qt::NoBrush && !fill_on_target(points, pattern)) {
        p_->setPen(Qt::NoPen);
        p_->setBrush(brush());
        p_->drawPolygon(poly, Qt::OddEvenFill);
    }
    if (target_ && std::max(1, ds.pen_width) == 1) {
        // A one-pixel outline is its edges walked as lines: the painter's
        // thin pen starts its walk anew where the painted part cuts an edge,
        // a strip or a band would show the edge moved by a pixel.
        // The dash pattern runs on round the outline, as along a polyline.
        double along = 0;
        for (size_t i = 0; i < points.size(); ++i) {
            const QPointF &a = points[i], &b = points[(i + 1) % points.size()];
            target_line(a.x(), a.y(), b.x(), b.y(), along);
            along += std::hypot(b.x() - a.x(), b.y() - a.y());
        }
        return;
    }
    p_->setPen(pen());
    p_->setBrush(Qt::NoBrush);
    p_->drawPolygon(poly, Qt::OddEvenFill);
}

void QPainterCanvas::clear() {
    note_drawing(false);
    drop_coverage();
    if (on_clear_) on_clear_();
}

QSizeF QPainterCanvas::text_size(const QString &text) const {
    font_of_state();
    return {metrics_->horizontalAdvance(text), metrics_->height()};
}

void QPainterCanvas::image(const QRectF &target, const QImage &picture, const QRectF &source, bool smooth) {
    note_drawing(false);
    drop_coverage();
    if (picture.isNull() || !target.intersects(exposed_)) return;
    p_->save();
    p_->setCompositionMode(QPainter::CompositionMode_Source);
    p_->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    p_->drawImage(target, picture, source);
    p_->restore();
}
