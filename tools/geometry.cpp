/*
 * Plane geometry on polylines: measuring, resampling and smoothing them, finding a position and
 * heading by distance along a path, distance and crossing tests between points, segments and
 * polylines, and an even-odd point-in-polygon test. SegmentIndex keeps segments with a tag and a
 * half width in a uniform grid of buckets, so its queries test only the segments registered in
 * cells that overlap a query rectangle. It is sized by its constructor, filled through add or
 * add_polyline, and read by clearance, crossings and touches.
 */
#include "geometry.h"

#include <algorithm>

namespace refgen {

// Sum of the segment lengths; 0 for an empty or single-point line.
double length(const Polyline &p) {
    double l = 0;
    for (size_t i = 1; i < p.size(); ++i) l += dist(p[i - 1], p[i]);
    return l;
}

// Places points every spacing units of arc length, carrying the unused part of each segment into
// the next so a corner does not restart the count. Example: (0,0),(10,0),(10,5) with spacing 4
// gives (4,0) and (8,0) with carry 2, then (10,2), and the end (10,5) is added because it lies 3 >
// 1 away. spacing must be positive or the inner loop does not end.
Polyline resample(const Polyline &p, double spacing) {
    if (p.size() < 2) return p;
    Polyline out{p.front()};
    double carry = 0;
    for (size_t i = 1; i < p.size(); ++i) {
        const QPointF a = p[i - 1], b = p[i];
        const double seg = dist(a, b);
        double s = spacing - carry;
        while (s <= seg) {
            out.push_back(a + (b - a) * (s / seg));
            s += spacing;
        }
        carry = seg - (s - spacing);
    }
    // An end within a quarter spacing of the last sample replaces that sample instead of leaving a
    // short stub, so the output ends exactly at the input's last point.
    if (dist(out.back(), p.back()) > spacing * 0.25)
        out.push_back(p.back());
    else
        out.back() = p.back();
    return out;
}

// Chaikin corner cutting: each pass replaces every segment by its quarter and three-quarter points
// and keeps both ends, so n points become 2n (3, 6, 12). Lines of two points or fewer come back
// unchanged.
Polyline chaikin(const Polyline &p, int iterations) {
    Polyline cur = p;
    for (int it = 0; it < iterations && cur.size() > 2; ++it) {
        Polyline next{cur.front()};
        for (size_t i = 0; i + 1 < cur.size(); ++i) {
            const QPointF a = cur[i], b = cur[i + 1];
            next.push_back(a * 0.75 + b * 0.25);
            next.push_back(a * 0.25 + b * 0.75);
        }
        next.push_back(cur.back());
        cur.swap(next);
    }
    return cur;
}

// Uniform Catmull-Rom curve through every input point; at each end a phantom neighbour is mirrored
// across the end point to give a tangent. A span gets ceil(length / spacing) samples, at least 1,
// with t from 0 up to (n-1)/n, so its end is the next span's first sample; the last input point is
// appended once. Example: span length 10 with spacing 4 gives t = 0, 1/3, 2/3. Fewer than three
// points fall back to straight resampling.
Polyline spline(const Polyline &p, double spacing) {
    if (p.size() < 3) return resample(p, spacing);
    Polyline out;
    for (size_t i = 0; i + 1 < p.size(); ++i) {
        const QPointF p0 = i > 0 ? p[i - 1] : p[i] * 2 - p[i + 1];
        const QPointF p1 = p[i], p2 = p[i + 1];
        const QPointF p3 = i + 2 < p.size() ? p[i + 2] : p[i + 1] * 2 - p[i];
        const int n = std::max(1, static_cast<int>(std::ceil(dist(p1, p2) / spacing)));
        for (int k = 0; k < n; ++k) {
            const double t = static_cast<double>(k) / n, t2 = t * t, t3 = t2 * t;
            out.push_back(0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2 +
                                 (-p0 + 3 * p1 - 3 * p2 + p3) * t3));
        }
    }
    out.push_back(p.back());
    return out;
}

// Walks the segments until the running length reaches s and interpolates there; dir is that
// segment's unit direction. An s past the end lands on the last point because the final segment is
// taken and t is clamped to 1; a negative s clamps to the first point. With fewer than two points
// pos is the first point or the origin and dir is +x.
void point_at(const Polyline &p, double s, QPointF &pos, QPointF &dir) {
    double acc = 0;
    for (size_t i = 1; i < p.size(); ++i) {
        const double seg = dist(p[i - 1], p[i]);
        if (acc + seg >= s || i + 1 == p.size()) {
            const double t = seg > 0 ? std::clamp((s - acc) / seg, 0.0, 1.0) : 0;
            pos = p[i - 1] + (p[i] - p[i - 1]) * t;
            dir = unit(p[i] - p[i - 1]);
            return;
        }
        acc += seg;
    }
    pos = p.empty() ? QPointF() : p.front();
    dir = QPointF(1, 0);
}

// Projects p onto a-b, clamps the parameter to [0, 1] and measures to that point; t, when given,
// receives the clamped parameter. Example: a = (0,0), b = (10,0): p = (5,3) gives u = 0.5 and 3; p
// = (-4,3) clamps u to 0 and gives 5. A zero-length segment measures to a.
double segment_distance(QPointF p, QPointF a, QPointF b, double *t) {
    const QPointF ab = b - a;
    const double l2 = dot(ab, ab);
    double u = l2 > 0 ? dot(p - a, ab) / l2 : 0;
    u = std::clamp(u, 0.0, 1.0);
    if (t) *t = u;
    return dist(p, a + ab * u);
}

// Smallest distance to any segment; a single point measures to that point and an empty line yields
// 1e18.
double polyline_distance(QPointF p, const Polyline &line) {
    double best = 1e18;
    for (size_t i = 1; i < line.size(); ++i) best = std::min(best, segment_distance(p, line[i - 1], line[i]));
    if (line.size() == 1) best = dist(p, line[0]);
    return best;
}

// Solves a + t*r = c + u*s with 2D cross products; both parameters must lie in [0, 1] inclusive,
// so touching at an endpoint counts. Parallel and collinear pairs, overlapping or not, report no
// crossing, and the out parameters are written only when a crossing is found.
bool segments_cross(QPointF a, QPointF b, QPointF c, QPointF d, double *t_ab, double *t_cd) {
    const QPointF r = b - a, s = d - c;
    const double den = cross(r, s);
    if (std::abs(den) < 1e-12) return false;
    const double t = cross(c - a, s) / den, u = cross(c - a, r) / den;
    if (t < 0 || t > 1 || u < 0 || u > 1) return false;
    if (t_ab) *t_ab = t;
    if (t_cd) *t_cd = u;
    return true;
}

// Compares every segment pair, skipping pairs whose bounding boxes are apart before the exact
// test.
bool polylines_cross(const Polyline &a, const Polyline &b) {
    for (size_t i = 1; i < a.size(); ++i) {
        const QRectF ra = QRectF(a[i - 1], a[i]).normalized();
        for (size_t j = 1; j < b.size(); ++j) {
            const QRectF rb = QRectF(b[j - 1], b[j]).normalized();
            if (ra.right() < rb.left() || rb.right() < ra.left() || ra.bottom() < rb.top() || rb.bottom() < ra.top())
                continue;
            if (segments_cross(a[i - 1], a[i], b[j - 1], b[j])) return true;
        }
    }
    return false;
}

// Even-odd ray cast to the right of p with the polygon closed from its last vertex to its first;
// the first condition rules out horizontal edges, so the division never divides by zero. An empty
// polygon gives false.
bool point_in_polygon(QPointF p, const Polyline &poly) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const QPointF a = poly[i], b = poly[j];
        if ((a.y() > p.y()) != (b.y() > p.y()) &&
            p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x())
            inside = !inside;
    }
    return inside;
}

// One extra column and row beyond ceil(size / cell), so a coordinate equal to the width or height
// still has a cell; width 3000 with cell 100 gives 31 columns. Buckets are stored row by row.
SegmentIndex::SegmentIndex(double width, double height, double cell)
    : cell_(cell),
      cols_(static_cast<int>(std::ceil(width / cell)) + 1),
      rows_(static_cast<int>(std::ceil(height / cell)) + 1),
      buckets_(static_cast<size_t>(cols_) * rows_) {}

// Maps the rectangle to the cells it overlaps, clamped to the grid so rectangles partly or wholly
// outside fall on border cells. A segment sits in every cell its box covers, so f can see the same
// segment more than once; the callers take a minimum, deduplicate, or stop after the first hit.
template <class F>
void SegmentIndex::visit(const QRectF &r, F &&f) const {
    const int c0 = std::clamp(static_cast<int>(std::floor(r.left() / cell_)), 0, cols_ - 1);
    const int c1 = std::clamp(static_cast<int>(std::floor(r.right() / cell_)), 0, cols_ - 1);
    const int r0 = std::clamp(static_cast<int>(std::floor(r.top() / cell_)), 0, rows_ - 1);
    const int r1 = std::clamp(static_cast<int>(std::floor(r.bottom() / cell_)), 0, rows_ - 1);
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x)
            for (int i : buckets_[static_cast<size_t>(y) * cols_ + x]) f(segs_[i]);
}

// The segment's id is its position in segs_; its box is grown by half_width so queries near the
// edge of a wide segment still find it.
void SegmentIndex::add(QPointF a, QPointF b, int tag, double half_width) {
    const int id = static_cast<int>(segs_.size());
    segs_.push_back({a, b, tag, half_width});
    const QRectF r = QRectF(a, b).normalized().adjusted(-half_width, -half_width, half_width, half_width);
    const int c0 = std::clamp(static_cast<int>(std::floor(r.left() / cell_)), 0, cols_ - 1);
    const int c1 = std::clamp(static_cast<int>(std::floor(r.right() / cell_)), 0, cols_ - 1);
    const int r0 = std::clamp(static_cast<int>(std::floor(r.top() / cell_)), 0, rows_ - 1);
    const int r1 = std::clamp(static_cast<int>(std::floor(r.bottom() / cell_)), 0, rows_ - 1);
    for (int y = r0; y <= r1; ++y)
        for (int x = c0; x <= c1; ++x) buckets_[static_cast<size_t>(y) * cols_ + x].push_back(id);
}

void SegmentIndex::add_polyline(const Polyline &line, int tag, double half_width) {
    for (size_t i = 1; i < line.size(); ++i) add(line[i - 1], line[i], tag, half_width);
}

// Distance from p to the edge of the nearest accepted segment (centre distance minus half width),
// capped at radius and negative when p lies inside a wide segment. An empty accept takes every
// tag.
double SegmentIndex::clearance(QPointF p, double radius, const std::function<bool(int)> &accept) const {
    double best = radius;
    visit(QRectF(p.x() - radius, p.y() - radius, 2 * radius, 2 * radius), [&](const Seg &s) {
        if (accept && !accept(s.tag)) return;
        best = std::min(best, segment_distance(p, s.a, s.b) - s.half_width);
    });
    return best;
}

// Counts distinct segments whose centre lines cross a-b, whatever their tag or width; the pointers
// are sorted and made unique because visit can report one segment from several cells.
int SegmentIndex::crossings(QPointF a, QPointF b) const {
    std::vector<const Seg *> hits;
    visit(QRectF(a, b).normalized(), [&](const Seg &s) {
        if (segments_cross(a, b, s.a, s.b)) hits.push_back(&s);
    });
    std::sort(hits.begin(), hits.end());
    return static_cast<int>(std::unique(hits.begin(), hits.end()) - hits.begin());
}

// Reports whether any accepted segment, widened by its half width, reaches r. The sampling step
// tests points about 3 units apart with n at least 2: a segment of length 30 gives 11 samples, one
// of length 4 gives 3. Once hit is set, later visits return at once.
bool SegmentIndex::touches(const QRectF &r, const std::function<bool(int)> &accept) const {
    bool hit = false;
    visit(r, [&](const Seg &s) {
        if (hit || (accept && !accept(s.tag))) return;
        const QPointF c = r.center();
        const double reach = std::hypot(r.width(), r.height()) / 2;
        // Cheap test: the segment's distance to the centre against the half
        // diagonal, then a finer one against the rectangle's inner circle.
        const double d = segment_distance(c, s.a, s.b) - s.half_width;
        if (d > reach) return;
        if (d <= std::min(r.width(), r.height()) / 2) {
            hit = true;
            return;
        }
        // Sample the segment against the rectangle.
        const QRectF grown = r.adjusted(-s.half_width, -s.half_width, s.half_width, s.half_width);
        const int n = std::max(2, static_cast<int>(dist(s.a, s.b) / 3));
        for (int k = 0; k <= n && !hit; ++k)
            if (grown.contains(s.a + (s.b - s.a) * (static_cast<double>(k) / n))) hit = true;
    });
    return hit;
}

}  // namespace refgen
