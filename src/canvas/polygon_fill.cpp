/*
 * Fills a polygon on 32-bit pixels by scanlines. fill() checks the points, rounds them to 1/64
 * pixel and hands each side to EdgeList, which keeps it as an edge in 16.16 fixed point over the
 * rows whose centres it spans. Any part of an edge beyond the clip's left or right side becomes a
 * vertical edge on that side, so winding counts stay right while spans stay inside the clip. The
 * row loop takes edges in order of their top row, collects the crossings of the active ones, sorts
 * them and paints the runs that the winding count marks as inside through SpanPainter. paint_for
 * builds the Paint that SpanPainter reads, and hatch_bits takes each hatch tile once from Qt's own
 * drawing.
 */
#include "canvas/polygon_fill.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace polygon_fill {

namespace {

// 16.16 fixed point, kept in 64 bits so that slopes of nearly horizontal
// edges do not overflow.
using Fixed = int64_t;
constexpr Fixed kOne = 65536;
constexpr Fixed kHalf = kOne / 2;

// 1/64 pixel units, rounded half away from zero.
struct Point64 {
    int x, y;
};
// Example: 1.5 px gives 96 and -1.5 px gives -96, so the rounding is symmetric about zero.
int to_64ths(double v) {
    const double s = v * 64;
    return static_cast<int>(s + std::copysign(0.5, s));
}
// 1024 = 65536 / 64, which turns 1/64 units into 16.16.
Fixed from_64ths(int v) { return static_cast<Fixed>(v) * 1024; }
Fixed times(Fixed a, Fixed b) { return (a * b) >> 16; }  // arithmetic shift: floor
// Floor, so a negative value goes to the pixel left of it: -0.25 px gives -1.
int whole(Fixed v) { return static_cast<int>(v >> 16); }

// An edge over the rows top .. bottom: x is its crossing of row `top`'s
// centre, `step` what x gains per row. Edges cut at the clip's sides become
// vertical edges on the side.
struct Edge {
    Fixed x, step;
    int top, bottom;
    int winding;
};

class EdgeList {
public:
    // right_ is the right side of the clip's last column, so a clip ending at column 9 gives 10.0.
    EdgeList(int top, int bottom, int left, int right)
        : top_(top), bottom_(bottom), left_(static_cast<Fixed>(left) * kOne), right_(static_cast<Fixed>(right + 1) * kOne) {}

    std::vector<Edge> edges;

    void add(Point64 a, Point64 b) {
        // The winding is +1 for a side running down the rows and -1 for one running up; a
        // horizontal side spans no centre and is dropped by the row check.
        int winding = 1;
        if (a.y > b.y) {
            std::swap(a, b);
            winding = -1;
        }
        // The rows whose centres the edge spans, a centre on its lower end
        // counting, one on its upper end not.
        int first = std::max(top_, (a.y + 32) >> 6);
        int last = std::min(bottom_, (b.y - 32) >> 6);
        if (first > last) return;
        // The added half pixel makes whole() round a crossing to the nearest pixel boundary, with
        // halves going right.
        const Fixed ax = kHalf + from_64ths(a.x);
        if (a.x == b.x) {
            edges.push_back({std::clamp(ax, left_, right_), 0, first, last, winding});
            return;
        }
        const double slope = (b.x - a.x) / static_cast<double>(b.y - a.y);
        const Fixed step = static_cast<Fixed>(slope * 65536.0);
        // This is x at row first's centre. Example: a = (0,0), b = (64,128) in 64ths gives step
        // 0.5 and x = 0.5 + 0.25 = 0.75, so row 0 crosses at pixel 0 and row 1 (1.25) at pixel 1.
        Fixed x = ax + times(step, static_cast<Fixed>(first) * kOne + kHalf - from_64ths(a.y));
        // The left cut comes first; the right cut then works on what remains, with x, first and
        // last already moved.
        if (cut_at(x, first, last, step, left_, winding)) return;
        if (cut_at(x, first, last, step, right_, winding)) return;
        if (first <= last) edges.push_back({x, step, first, last, winding});
    }

private:
    void vertical(Fixed side, int first, int last, int winding) {
        if (first <= last) edges.push_back({side, 0, first, last, winding});
    }

    // Cuts the edge where it crosses one side of the clip: the rows beyond
    // the side become a vertical edge on it. True when nothing of the edge
    // is left to add.
    bool cut_at(Fixed &x, int &first, int &last, Fixed step, Fixed side, int winding) {
        const bool right = side == right_;
        // Starting on the side, the edge stays whole when it heads into the clip; otherwise it
        // lies on or beyond the side throughout.
        if (x == side) {
            if ((step > 0) != right) return false;
            vertical(side, first, last, winding);
            return true;
        }
        const Fixed end = x + step * (last - first);
        if (end == side) {
            if ((step < 0) != right) return false;
            vertical(side, first, last, winding);
            return true;
        }
        const bool starts_before = x < side;
        // The edge crosses the side somewhere between its first and last rows.
        if ((end < side) != starts_before) {
            // Rows (16.16) from the first to the crossing.
            const Fixed rows = static_cast<Fixed>(static_cast<double>(side - x) / (static_cast<double>(step) * (1.0 / 65536.0)));
            if (starts_before != right) {
                // The upper part lies beyond the side.
                const int height = whole(rows + 1);
                const int middle = first + height;
                vertical(side, first, middle, winding);
                if (middle == last) return true;
                x += step * (height + 1);
                first = middle + 1;
            } else {
                // The lower part lies beyond the side.
                const int middle = first + whole(rows);
                if (middle != last) {
                    vertical(side, middle + 1, last, winding);
                    last = middle;
                }
            }
            return false;
        }
        // With no crossing, the edge lies wholly beyond this side and goes onto it, or lies wholly
        // inside and is kept.
        if (starts_before != right) {
            vertical(side, first, last, winding);
            return true;
        }
        return false;
    }

    int top_, bottom_;
    Fixed left_, right_;
};

// Paints the spans of one row.
class SpanPainter {
public:
    SpanPainter(const Target &t, const Paint &p) : t_(t), p_(p) {}

    void span(int y, int x, int length) {
        QRgb *row = reinterpret_cast<QRgb *>(t_.bits + y * t_.bytes_per_line) + x;
        if (!p_.patterned) {
            if (p_.and_mode)
                for (int i = 0; i < length; ++i) row[i] &= p_.colour;
            else
                std::fill_n(row, length, p_.colour);
            return;
        }
        // & 7 wraps the phased row and column into the 8x8 tile, negative values included.
        const int ty = (y + p_.phase_y) & 7, tx = x + p_.phase_x;
        if (p_.and_mode) {
            const QRgb *tile = p_.and_tile[ty];
            for (int i = 0; i < length; ++i) row[i] &= tile[(tx + i) & 7];
        } else {
            const unsigned bits = p_.bits[ty];
            // A tile row with no bits set changes nothing.
            if (!bits) return;
            for (int i = 0; i < length; ++i)
                if (bits & (1u << ((tx + i) & 7))) row[i] = p_.colour;
        }
    }

private:
    const Target &t_;
    const Paint &p_;
};

}  // namespace

namespace {
// The rows of a hatch's 8x8 tile as Qt draws it from its origin: bit x of
// row y set where the hatch draws. Read once per style.
const std::array<uint8_t, 8> &hatch_bits(Qt::BrushStyle style) {
    // Each hatch is drawn once with QPainter into a transparent 8x8 tile, and the pixels that got
    // alpha are read back; entries below Qt::HorPattern stay zero.
    static const auto table = [] {
        std::array<std::array<uint8_t, 8>, Qt::DiagCrossPattern + 1> t{};
        for (int s = Qt::HorPattern; s <= Qt::DiagCrossPattern; ++s) {
            QImage tile(8, 8, QImage::Format_ARGB32_Premultiplied);
            tile.fill(Qt::transparent);
            QPainter p(&tile);
            p.fillRect(tile.rect(), QBrush(Qt::black, static_cast<Qt::BrushStyle>(s)));
            p.end();
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    if (qAlpha(tile.pixel(x, y))) t[s][y] |= uint8_t(1u << x);
        }
        return t;
    }();
    return table[style];
}
}  // namespace

Paint paint_for(Qt::BrushStyle style, QRgb colour, bool and_mode) {
    Paint paint;
    paint.and_mode = and_mode;
    // Alpha is forced opaque, and only the RGB of `colour` is kept.
    paint.colour = 0xFF000000u | (colour & 0xFFFFFFu);
    // Every other style, solid included, gets the unpatterned paint.
    if (style >= Qt::HorPattern && style <= Qt::DiagCrossPattern) {
        paint.patterned = true;
        const auto &bits = hatch_bits(style);
        for (int y = 0; y < 8; ++y) {
            paint.bits[y] = bits[y];
            for (int x = 0; x < 8; ++x) paint.and_tile[y][x] = (bits[y] >> x & 1) ? paint.colour : 0xFFFFFFFFu;
        }
    }
    return paint;
}

bool is_painter_rectangle(const QPointF *pts, int count) {
    if (count != 4 && count != 5) return false;
    if (count == 5 && pts[4] != pts[0]) return false;
    // Width and height must also be positive, with pts[0] strictly above and left of pts[2].
    return pts[0].x() == pts[3].x() && pts[1].x() == pts[2].x() && pts[0].y() == pts[1].y() &&
           pts[2].y() == pts[3].y() && pts[0].x() < pts[2].x() && pts[0].y() < pts[2].y();
}

bool fill(const Target &target, QRect clip, const QPointF *points, int count, Rule rule, const Paint &paint) {
    if (count > 0xffff) return false;
    if (count < 3) return true;  // no area
    double min_x = points[0].x(), max_x = min_x, min_y = points[0].y(), max_y = min_y;
    for (int i = 0; i < count; ++i) {
        const double x = points[i].x(), y = points[i].y();
        if (!std::isfinite(x) || !std::isfinite(y)) return false;
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
    }
    // Within ±32767 px the 1/64 values and their differences stay near ±2.1 million, well inside
    // int.
    if (min_x < -kCoordinateLimit || max_x > kCoordinateLimit || min_y < -kCoordinateLimit ||
        max_y > kCoordinateLimit || max_x - min_x > kCoordinateLimit || max_y - min_y > kCoordinateLimit)
        return false;

    clip &= QRect(0, 0, target.width, target.height);
    if (clip.isEmpty()) return true;

    std::vector<Point64> pts(count);
    int low = 0, high = 0;
    for (int i = 0; i < count; ++i) {
        pts[i] = {to_64ths(points[i].x()), to_64ths(points[i].y())};
        if (i == 0 || pts[i].y < low) low = pts[i].y;
        if (i == 0 || pts[i].y > high) high = pts[i].y;
    }
    // These are the rows whose centres the polygon spans, by the same rule as EdgeList::add.
    const int top = std::max(clip.top(), (low + 32) >> 6);
    const int bottom = std::min(clip.bottom(), (high - 32) >> 6);
    if (top > bottom) return true;

    EdgeList list(top, bottom, clip.left(), clip.right());
    // Each side may give up to three edges (one cut part on either side plus the rest), so this is
    // only a first guess.
    list.edges.reserve(count + 8);
    for (int i = 0; i + 1 < count; ++i) list.add(pts[i], pts[i + 1]);
    list.add(pts[count - 1], pts[0]);
    std::vector<Edge> &edges = list.edges;
    if (edges.empty()) return true;
    // The row loop takes edges in this order as it reaches their rows. `active` points into this
    // vector, which is not resized after this.
    std::stable_sort(edges.begin(), edges.end(), [](const Edge &a, const Edge &b) { return a.top < b.top; });

    // Winding fills any nonzero count, odd-even only odd counts: a count of 2 passes ~0 but not 1.
    const int mask = rule == Rule::Winding ? ~0 : 1;
    const int left = clip.left(), right = clip.right() + 1;
    SpanPainter painter(target, paint);
    std::vector<Edge *> active;
    struct Crossing {
        int x, winding;
    };
    std::vector<Crossing> row;
    size_t next = 0;
    for (int y = edges.front().top; y <= bottom; ++y) {
        while (next < edges.size() && edges[next].top == y) active.push_back(&edges[next++]);
        // With no edge active, the loop jumps to the next edge's top row, or stops when no edge is
        // left.
        if (active.empty()) {
            if (next == edges.size()) break;
            y = edges[next].top - 1;
            continue;
        }
        row.clear();
        size_t kept = 0;
        // An edge whose bottom is this row gives its crossing and is then dropped; the others step
        // on to the next row's centre.
        for (Edge *e : active) {
            row.push_back({whole(e->x), e->winding});
            if (e->bottom != y) {
                e->x += e->step;
                active[kept++] = e;
            }
        }
        active.resize(kept);
        // Insertion sort: the order changes little from row to row.
        for (size_t i = 1; i < row.size(); ++i) {
            const Crossing c = row[i];
            size_t j = i;
            for (; j > 0 && row[j - 1].x > c.x; --j) row[j] = row[j - 1];
            row[j] = c;
        }
        // The count before each crossing decides whether the run from the previous crossing is
        // inside; runs are cut to the clip's columns [left, right).
        int x = 0, winding = 0;
        for (const Crossing &c : row) {
            if (winding & mask) {
                const int from = std::max(x, left), to = std::min(c.x, right);
                if (to > from) painter.span(y, from, to - from);
            }
            x = c.x;
            winding += c.winding;
        }
    }
    return true;
}

}  // namespace polygon_fill
