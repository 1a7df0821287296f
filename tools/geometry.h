#pragma once
// Polyline helpers and a bucketed segment index for the map generator.
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <cmath>
#include <functional>
#include <vector>

namespace refgen {

using Polyline = std::vector<QPointF>;

inline double dist(QPointF a, QPointF b) {
    const double dx = a.x() - b.x(), dy = a.y() - b.y();
    return std::sqrt(dx * dx + dy * dy);
}
inline double dot(QPointF a, QPointF b) { return a.x() * b.x() + a.y() * b.y(); }
inline double cross(QPointF a, QPointF b) { return a.x() * b.y() - a.y() * b.x(); }
inline QPointF unit(QPointF v) {
    const double n = std::sqrt(v.x() * v.x() + v.y() * v.y());
    return n > 0 ? v / n : QPointF(1, 0);
}
inline QPointF normal(QPointF v) { return QPointF(-v.y(), v.x()); }

double length(const Polyline &p);
// Points every `spacing` along the line (first and last kept).
Polyline resample(const Polyline &p, double spacing);
// Corner cutting; keeps the end points.
Polyline chaikin(const Polyline &p, int iterations);
// A Catmull-Rom curve through the points, sampled about every `spacing`.
Polyline spline(const Polyline &p, double spacing);
// Point and unit direction at arc length s.
void point_at(const Polyline &p, double s, QPointF &pos, QPointF &dir);
double segment_distance(QPointF p, QPointF a, QPointF b, double *t = nullptr);
double polyline_distance(QPointF p, const Polyline &line);
// First intersection parameter on ab with cd, if any.
bool segments_cross(QPointF a, QPointF b, QPointF c, QPointF d, double *t_ab = nullptr, double *t_cd = nullptr);
bool polylines_cross(const Polyline &a, const Polyline &b);
bool point_in_polygon(QPointF p, const Polyline &poly);

// Segments filed in square buckets, for "how far is the nearest road" style
// questions. Each segment carries a tag and a half width.
class SegmentIndex {
public:
    SegmentIndex(double width, double height, double cell);
    void add(QPointF a, QPointF b, int tag, double half_width = 0);
    void add_polyline(const Polyline &line, int tag, double half_width = 0);
    // Distance from p to the nearest segment edge (distance minus half
    // width) among segments within `radius`; `radius` when there is none.
    double clearance(QPointF p, double radius, const std::function<bool(int)> &accept = {}) const;
    // How many filed segments the segment ab crosses.
    int crossings(QPointF a, QPointF b) const;
    // Whether any accepted segment comes within the rectangle.
    bool touches(const QRectF &r, const std::function<bool(int)> &accept = {}) const;

private:
    struct Seg {
        QPointF a, b;
        int tag;
        double half_width;
    };
    template <class F>
    void visit(const QRectF &r, F &&f) const;
    double cell_;
    int cols_, rows_;
    std::vector<Seg> segs_;
    std::vector<std::vector<int>> buckets_;
};

}  // namespace refgen
