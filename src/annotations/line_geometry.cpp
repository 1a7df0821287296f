/*
 * Computes the straight pieces that map lines are drawn with: a segment's direction, the two barbs
 * of an arrowhead, and a unit boundary segment split around its middle with an echelon mark.
 * direction gives the angle b that the other two turn into pixel offsets with sine and cosine,
 * converting degrees through kPi. Points are rounded to whole pixels through rounding.
 */
#include "annotations/line_geometry.h"

#include <QStringList>
#include <cmath>

#include "base/error.h"
#include "base/rounding.h"

namespace lines {
namespace {

double rad(double degrees) { return degrees * kPi / 180; }

QPoint rounded(double x, double y) { return {rounding::to_int32(x), rounding::to_int32(y)}; }

// A stroke of a mark: from a point of the sine form S(a1, r1) to a point of
// the cosine form C(a2, r2), both offsets from the gap's start Pa.
struct Stroke {
    // The angles are in degrees and are added to the segment's direction b; r1 and r2 are lengths
    // in pixels.
    double a1, r1, a2, r2;
};

const std::vector<Stroke> &mark_of(const QString &size) {
    static const std::vector<Stroke> corps = {{75, 24, 20, 18}, {70, 18, 16, 25}, {70, 18, 32, 12},
                                              {55, 12, 20, 18}, {55, 12, 63, 7},  {30, 8, 35, 12}};
    static const std::vector<Stroke> division = {{70, 20, 30, 14}, {61, 14, 20, 20}, {60, 13, 47, 9}, {45, 9, 30, 14}};
    static const std::vector<Stroke> brigade = {{65, 16, 40, 10}, {50, 10, 25, 16}};
    static const std::vector<Stroke> regiment = {{70, 18, 20, 18}, {62, 14, 28, 14}, {52, 11, 38, 11}};
    static const std::vector<Stroke> battalion = {{65, 16, 25, 16}, {55, 12, 35, 12}};
    static const std::vector<Stroke> company = {{60, 14, 30, 14}};
    static const std::vector<Stroke> none;
    if (size == QLatin1String("Corps")) return corps;
    if (size == QLatin1String("Division")) return division;
    if (size == QLatin1String("Brigade")) return brigade;
    if (size == QLatin1String("Regiment")) return regiment;
    if (size == QLatin1String("Battalion")) return battalion;
    if (size == QLatin1String("Company")) return company;
    // Any other text, including another letter case, gives no strokes: the gap is still left, but
    // no mark is drawn.
    return none;
}

}  // namespace

Direction direction(QPoint pc, QPoint pn) {
    Direction d;
    const double dx = std::abs(double(pc.x()) - pn.x()), dy = std::abs(double(pc.y()) - pn.y());
    d.len = std::sqrt(dx * dx + dy * dy);
    d.s = d.len == 0 ? 1.0 : dx / d.len;
    // The angle to the vertical is asin(s), computed as atan(s / sqrt(1 - s*s)). With s of 1 that
    // would divide by zero, so a is set to 0; those cases give b of 0, 180 or 270. Example: (0,0)
    // to (3,-4) gives len 5, s 0.6, a 36.89, which rounds to 37, and b = 90 - 37 = 53.
    d.a = d.s == 1.0 ? 0.0 : rounding::round_even(std::atan(d.s / std::sqrt(1 - d.s * d.s)) * 180 / kPi);
    const int cx = pc.x(), cy = pc.y(), nx = pn.x(), ny = pn.y();
    // Screen y grows downwards, so cy > ny means pn lies up the screen from pc.
    if (cx < nx && cy == ny) d.b = 0;
    else if (cx <= nx && cy > ny) d.b = 90 - d.a;
    else if (cx > nx && cy > ny) d.b = 90 + d.a;
    else if (cx > nx && cy == ny) d.b = 180;
    else if (cx > nx && cy < ny) d.b = 270 - d.a;
    else if (cx == nx && cy < ny) d.b = 270;
    else d.b = 270 + d.a;
    return d;
}

Barbs arrowhead(QPoint q, QPoint p, int width) {
    const double b = direction(q, p).b;
    // The barbs grow with the pen: a width of 2 gives 12-pixel barbs.
    const double len = width + 10;
    Barbs out;
    out.one = rounded(p.x() - len * std::sin(rad(b + 60)), p.y() - len * std::cos(rad(b + 60)));
    out.two = rounded(p.x() - len * std::cos(-rad(b + 30)), p.y() - len * std::sin(-rad(b + 30)));
    return out;
}

const QStringList &boundary_sizes() {
    static const QStringList sizes = {"Corps", "Division", "Brigade", "Regiment", "Battalion", "Company"};
    return sizes;
}

bool is_boundary_size(const QString &size) { return boundary_sizes().contains(size, Qt::CaseSensitive); }

std::vector<std::pair<QPoint, QPoint>> boundary_segment(QPoint pc, QPoint pn, const QString &size) {
    std::vector<std::pair<QPoint, QPoint>> out;
    const Direction d = direction(pc, pn);
    if (d.len == 0) return out;
    // Half the length, rounded down: a 101-pixel segment gives 50, so the gap runs from 38 to 62
    // pixels along it.
    const double half = rounding::check_int16(static_cast<long long>(std::floor(d.len / 2)));
    const double b = d.b;
    // sin(b + 90) and cos(b + 90) equal cos b and -sin b, the unit step from pc towards pn with y
    // growing down.
    const QPoint pa = rounded((half - 12) * std::sin(rad(b + 90)) + pc.x(), (half - 12) * std::cos(rad(b + 90)) + pc.y());
    const QPoint pb = rounded((half + 12) * std::sin(rad(b + 90)) + pc.x(), (half + 12) * std::cos(rad(b + 90)) + pc.y());
    const bool whole = d.len < 24;  // no room for the gap: the segment runs through the mark
    out.push_back(whole ? std::pair{pc, pn} : std::pair{pc, pa});

    // Company alone rounds the sum; the other marks round the offset down.
    const bool exact = size == QLatin1String("Company");
    auto at = [&](double ox, double oy) {
        if (exact) return rounded(pa.x() + ox, pa.y() + oy);
        // An offset of -3.5 is floored to -4 and then added to pa; Company instead rounds the full
        // sum.
        return QPoint(rounding::check_int32(static_cast<long long>(pa.x()) + static_cast<long long>(std::floor(ox))),
                      rounding::check_int32(static_cast<long long>(pa.y()) + static_cast<long long>(std::floor(oy))));
    };
    for (const Stroke &s : mark_of(size)) {
        const QPoint from = at(s.r1 * std::sin(rad(b + s.a1)), s.r1 * std::cos(rad(b + s.a1)));
        const QPoint to = at(s.r2 * std::cos(-rad(b + s.a2)), s.r2 * std::sin(-rad(b + s.a2)));
        out.emplace_back(from, to);
    }
    // Only a split segment needs this second piece, because a whole one already ends at pn.
    if (!whole) out.emplace_back(pb, pn);
    return out;
}

}  // namespace lines
