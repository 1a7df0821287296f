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
// + 0.5), a band of pen-width pixels across, dashes by distance walked.
inline void plain_walk(QImage &img, QRectF exposed, const LineCase &c, QRgb colour = 0xFF3070B0u) {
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
    const double ax = c.x1 + t0 * ddx, ay = c.y1 + t0 * ddy, bx = c.x1 + t1 * ddx, by = c.y1 + t1 * ddy;
    const double phase = t0 > 0 ? t0 * std::hypot(ddx, ddy) : 0;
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
    const double dx = bx - ax, dy = by - ay;
    const bool horizontal = std::abs(dx) >= std::abs(dy);
    const int steps = static_cast<int>(std::ceil(horizontal ? std::abs(dx) : std::abs(dy)));
    const double step_length = steps ? std::hypot(dx, dy) / steps : 0;
    const int half_lo = (width - 1) / 2, half_hi = width / 2;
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
                if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
                QRgb &px = reinterpret_cast<QRgb *>(img.scanLine(y))[x];
                px = c.mask ? (px & colour) : colour;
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

}  // namespace plain_walk_reference
