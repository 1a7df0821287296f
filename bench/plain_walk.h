#pragma once
// The plain walk of a line on 32-bit pixels, as the canvas once did it: a
// division and two floors per step, the dash list read per step. The canvas
// must draw the same pixels faster; the line tests and the benches hold it
// to this.
#include <QImage>
#include <QList>
#include <QPen>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <vector>

namespace plain_walk_reference {

struct LineCase {
    double x1, y1, x2, y2;
    int width, style;
    bool mask;
};

// The plain walk: at step i of the major axis the pixel floor(a + i/steps * d
// + 0.5), a band of pen-width pixels across, dashes by the distance i steps
// lie from the line's start (in 32.32 fixed point, worked out at each step); only the steps of the part inside the painted
// part (widened by the pen) are walked, so a cut line has its whole pixels.
// The image's top-left pixel is the map point `origin` (whole numbers);
// `exposed` and the line are in map points.
inline void plain_walk(QImage &img, QRectF exposed, const LineCase &c, QRgb colour = 0xFF3070B0u,
                       QPoint origin = QPoint(0, 0)) {
    const double margin = c.width + 2;
    const QRectF r = exposed.adjusted(-margin, -margin, margin, margin);
    double t0 = 0, t1 = 1;
    const double ddx = c.x2 - c.x1, ddy = c.y2 - c.y1;
    const double p[4] = {-ddx, ddx, -ddy, ddy};
    const double q[4] = {c.x1 - r.left(), r.right() - c.x1, c.y1 - r.top(), r.bottom() - c.y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            if (t > t1) return;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return;
            t1 = std::min(t1, t);
        }
    }
    const int width = std::max(1, c.width);
    const int style = width > 1 ? 0 : c.style;
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                          Qt::DashDotDotLine};
    QList<qreal> pattern;
    double period = 0;
    if (style != 0) {
        pattern = QPen(Qt::black, width, styles[style], Qt::FlatCap, Qt::MiterJoin).dashPattern();
        for (auto &v : pattern) {
            v *= width;
            period += v;
        }
    }
    // The whole line's walk, from one step before the clipped part to one
    // after it.
    const double ax = c.x1, ay = c.y1, dx = ddx, dy = ddy;
    const bool horizontal = std::abs(dx) >= std::abs(dy);
    const int steps = static_cast<int>(std::ceil(horizontal ? std::abs(dx) : std::abs(dy)));
    const double step_length = steps ? std::hypot(dx, dy) / steps : 0;
    const int first = std::max(0, static_cast<int>(std::floor(t0 * steps)) - 1);
    const int last = std::min(steps, static_cast<int>(std::ceil(t1 * steps)) + 1);
    const int half_lo = (width - 1) / 2, half_hi = width / 2;
    // Distances along the line in 32.32 fixed point.
    constexpr double one = 4294967296.0;
    std::vector<int64_t> lengths;
    int64_t period_fixed = 0;
    for (qreal v : pattern) {
        lengths.push_back(std::max<int64_t>(1, static_cast<int64_t>(std::llround(v * one))));
        period_fixed += lengths.back();
    }
    const int64_t step_fixed = static_cast<int64_t>(std::llround(step_length * one));
    for (int i = first; i <= last; ++i) {
        bool drawn = true;
        if (period > 0) {
            int64_t in = static_cast<int64_t>((static_cast<__int128>(i) * step_fixed) % period_fixed);
            size_t dash = 0;
            while (in >= lengths[dash]) in -= lengths[dash++];
            drawn = dash % 2 == 0;
        }
        if (!drawn) continue;
        const double t = steps ? double(i) / steps : 0;
        const int cx = static_cast<int>(std::floor(ax + t * dx + 0.5));
        const int cy = static_cast<int>(std::floor(ay + t * dy + 0.5));
        for (int k = -half_lo; k <= half_hi; ++k) {
            const int x = (horizontal ? cx : cx + k) - origin.x(), y = (horizontal ? cy + k : cy) - origin.y();
            if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
            QRgb &px = reinterpret_cast<QRgb *>(img.scanLine(y))[x];
            px = c.mask ? (px & colour) : colour;
        }
    }
}

}  // namespace plain_walk_reference
