/*
 * Generates a seeded landscape. It starts with a relief grid, carves river valleys into it, then
 * adds a reservoir and oxbow lakes, towns, roads, a railway, tracks, streets, houses, bridges,
 * forest, shelter belts, marsh, spot heights and notes on each town. Builder::run calls the stages
 * in a fixed order, and each stage reads what earlier stages left in the World: roads score
 * themselves against rivers and lakes, houses line the roads, and forest uses the carved heights,
 * towns and lakes. One Rng makes every random choice, so a seed gives the same world only while
 * the order and count of draws stay the same. Grid stores values on a coarse lattice and samples
 * them bilinearly; isolines traces a level through a Grid and yields the reservoir shore.
 */
#include "world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <unordered_map>

#include <QStringList>

#include "noise.h"

namespace refgen {

// Lattice points are `cell` pixels apart. The two extra columns and rows put a point at or beyond
// the right and bottom edges, so sample() always has a far neighbour. For example, width 1000 and
// cell 10 give 102 columns, covering x = 0..1010. Every value starts at `fill`.
void Grid::init(int width, int height, int cell, float fill) {
    step = cell;
    cols = width / cell + 2;
    rows = height / cell + 2;
    v.assign(static_cast<size_t>(cols) * rows, fill);
}

double Grid::sample(double x, double y) const {
    const double gx = std::clamp(x / step, 0.0, cols - 1.001);
    const double gy = std::clamp(y / step, 0.0, rows - 1.001);
    const int c = static_cast<int>(gx), r = static_cast<int>(gy);
    const double tx = gx - c, ty = gy - r;
    const double a = at(c, r), b = at(c + 1, r), d = at(c, r + 1), e = at(c + 1, r + 1);
    return (a + (b - a) * tx) * (1 - ty) + (d + (e - d) * tx) * ty;
}

// Fine noise is added only where the coarse value lies within 0.16 of forest_threshold, the band
// where it can move the forest edge. Elsewhere the coarse value decides alone and the fbm call is
// skipped.
double World::forest_value(double x, double y) const {
    const double coarse = forest.sample(x, y);
    if (std::abs(coarse - forest_threshold) > 0.16) return coarse;
    return coarse + 0.08 * fbm(x / 90.0, y / 90.0, seed + 31u, 3);
}

// Below -0.2 the coarse marsh value is returned as is. Above it, a 0.12-weighted noise at a
// 50-pixel scale roughens the edge. This noise uses a different seed offset (37) from the forest
// noise (31).
double World::marsh_value(double x, double y) const {
    const double coarse = marsh.sample(x, y);
    if (coarse < -0.2) return coarse;
    return coarse + 0.12 * fbm(x / 50.0, y / 50.0, seed + 37u, 2);
}

// Marching squares with the segments chained into lines.
std::vector<Polyline> isolines(const Grid &grid, double level) {
    // Each lattice corner is classed by the sign of its value minus `level`. Every cell whose
    // corners differ in sign gives one or two segments with both ends on cell edges, and segments
    // that share an edge are later chained into polylines.
    const int cols = grid.cols, rows = grid.rows;
    // Treating an exact zero as positive means an edge is crossed only where the signs truly
    // differ, so a - b in edge_point can never be zero.
    auto val = [&](int c, int r) {
        const double v = grid.at(c, r) - level;
        return v == 0 ? 1e-6 : v;  // keep corners off the level itself
    };
    // Each lattice point owns two edges: the horizontal one to its right (even id) and the
    // vertical one below it (odd id). Two neighbouring cells therefore give their shared edge the
    // same id, and that shared id is how segments are linked. The int64 keeps (r * cols + c) * 2
    // from overflowing.
    auto edge_id = [&](int c, int r, bool vertical) {
        return (static_cast<int64_t>(r) * cols + c) * 2 + (vertical ? 1 : 0);
    };
    // Linear interpolation of the crossing along the edge. For example, a = 0.3 and b = -0.1 give
    // t = 0.3 / 0.4 = 0.75, three quarters of the way from (c, r) towards the other end.
    auto edge_point = [&](int c, int r, bool vertical) {
        const double a = val(c, r);
        const double b = vertical ? val(c, r + 1) : val(c + 1, r);
        const double t = a / (a - b);
        return vertical ? QPointF(c * grid.step, (r + t) * grid.step) : QPointF((c + t) * grid.step, r * grid.step);
    };
    struct Seg {
        int64_t e0, e1;
    };
    std::vector<Seg> segs;
    // One crossing point per edge id. Both cells that touch an edge compute the same point, so
    // keeping the first emplace loses nothing.
    std::unordered_map<int64_t, QPointF> points;
    // The segments that use each edge. An interior crossed edge belongs to two mixed cells and
    // gets two users. An edge on the grid border gets one, and its second slot stays -1, which
    // marks a loose end of an open line.
    std::unordered_map<int64_t, std::array<int, 2>> users;
    auto add = [&](int64_t e0, QPointF p0, int64_t e1, QPointF p1) {
        const int id = static_cast<int>(segs.size());
        segs.push_back({e0, e1});
        points.emplace(e0, p0);
        points.emplace(e1, p1);
        for (int64_t e : {e0, e1}) {
            auto [it, fresh] = users.emplace(e, std::array<int, 2>{id, -1});
            if (!fresh) it->second[1] = id;
        }
    };
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < cols; ++c) {
            const double v0 = val(c, r), v1 = val(c + 1, r), v2 = val(c + 1, r + 1), v3 = val(c, r + 1);
            // One bit per corner: 1 is (c,r), 2 is (c+1,r), 4 is (c+1,r+1) and 8 is (c,r+1). Cases
            // 0 and 15 have every corner on one side, so the cell has no crossing.
            const int k = (v0 > 0 ? 1 : 0) | (v1 > 0 ? 2 : 0) | (v2 > 0 ? 4 : 0) | (v3 > 0 ? 8 : 0);
            if (k == 0 || k == 15) continue;
            // Edges: top (c,r)-(c+1,r), right (c+1,r)-(c+1,r+1), bottom, left.
            const int64_t top = edge_id(c, r, false), bottom = edge_id(c, r + 1, false);
            const int64_t left = edge_id(c, r, true), right = edge_id(c + 1, r, true);
            auto P = [&](int64_t e) {
                if (e == top) return edge_point(c, r, false);
                if (e == bottom) return edge_point(c, r + 1, false);
                if (e == left) return edge_point(c, r, true);
                return edge_point(c + 1, r, true);
            };
            auto seg = [&](int64_t a, int64_t b) { add(a, P(a), b, P(b)); };
            // The mean of the four corners stands for the cell centre. It resolves the saddle
            // cases 5 and 10, where two diagonal corners are high and the other two low.
            const bool centre_high = (v0 + v1 + v2 + v3) > 0;
            switch (k) {
                // A case and its complement (k and 15 - k) have the same crossings, since only
                // high and low swap. For example, 1 (only the top-left corner high) and 14 (only
                // the top-left corner low) both cut off the top-left corner with a left-top
                // segment.
                case 1: case 14: seg(left, top); break;
                case 2: case 13: seg(top, right); break;
                case 3: case 12: seg(left, right); break;
                case 4: case 11: seg(right, bottom); break;
                case 6: case 9: seg(top, bottom); break;
                case 7: case 8: seg(left, bottom); break;
                // In case 5 the high corners are top-left and bottom-right. A high centre joins
                // them, so the two segments cut off the low corners (bottom-left by left-bottom,
                // top-right by top-right). A low centre instead cuts off the high corners.
                case 5:
                    if (centre_high) { seg(left, bottom); seg(top, right); }
                    else { seg(left, top); seg(right, bottom); }
                    break;
                case 10:
                    if (centre_high) { seg(left, top); seg(right, bottom); }
                    else { seg(left, bottom); seg(top, right); }
                    break;
                default: break;
            }
        }
    }
    // `used` marks segments already placed in a line, so each segment is emitted exactly once.
    std::vector<char> used(segs.size(), 0);
    std::vector<Polyline> lines;
    // Starting at segment `start` and edge `from_edge`, the walk steps to the segment's other edge
    // and then on to the other segment using that edge. It stops at a loose end, where u[1] is -1
    // and cur becomes -1, or on reaching a used segment. A closed loop comes back to its start, so
    // its last point repeats its first.
    auto walk = [&](int start, int64_t from_edge) {
        Polyline line{points[from_edge]};
        int cur = start;
        int64_t edge = from_edge;
        while (cur >= 0 && !used[cur]) {
            used[cur] = 1;
            const int64_t other = segs[cur].e0 == edge ? segs[cur].e1 : segs[cur].e0;
            line.push_back(points[other]);
            const auto &u = users[other];
            // Takes the user of the edge that is not the current segment.
            cur = u[0] == cur ? u[1] : u[0];
            edge = other;
        }
        if (line.size() >= 2) lines.push_back(std::move(line));
    };
    // Open lines first, from their loose ends, then the closed ones. Walk in
    // segment order so the result does not depend on hash table order.
    for (size_t i = 0; i < segs.size(); ++i) {
        if (used[i]) continue;
        // Starting from a loose end makes an open line come out whole; starting mid-chain would
        // split it in two. The !used[i] test stops a second walk from the segment's other end when
        // the first walk already consumed it.
        for (int64_t e : {segs[i].e0, segs[i].e1})
            if (!used[i] && users[e][1] < 0) walk(static_cast<int>(i), e);
    }
    // Only closed loops are left now. Each starts at e0 of its lowest-numbered segment.
    for (size_t i = 0; i < segs.size(); ++i)
        if (!used[i]) walk(static_cast<int>(i), segs[i].e0);
    return lines;
}

namespace {

constexpr double kPi = 3.14159265358979323846;

// Each place has one name per side and a population. Population sets a village's radius and
// decides whether a town can get a railway station (over 400).
struct TownName {
    const char *axis;
    const char *allied;
    int population;
};

// The main town first, then the other three towns, then the villages.
const TownName kTownNames[] = {
    {"Wachsburg", "Voskovo", 11800},        {"Weidenbruck", "Verbilovo", 4300},
    {"Kaltenbrunn", "Studyonka", 2600},     {"Rabenfeld", "Voronyevo", 2100},
    {"Erlenhof", "Olkhovatka", 940},        {"Steinmoor", "Kamenny Brod", 620},
    {"Grauwiesen", "Seroluzhye", 480},      {"Falkenried", "Sokolishche", 710},
    {"Tannenweiler", "Pikhtovka", 530},     {"Moosgrund", "Mokhovoye", 350},
    {"Lindenhain", "Lipovets", 880},        {"Hasenbruch", "Zaychiki", 290},
    {"Dornau", "Ternovka", 760},            {"Kreuzfurt", "Krestovy Brod", 410},
    {"Sandberg", "Peskovatka", 560},        {"Birkenkamp", "Berezhki", 450},
    {"Eulenstedt", "Sovino", 330},          {"Hohenwart", "Vysokoye", 670},
    {"Schwarzacker", "Chernozemka", 590},   {"Brunnrode", "Kolodezhnoye", 380},
    {"Wolfsgrund", "Volchanka", 440},
};
// Entries before this index are towns (is_town). They get 1500-pixel spacing, radii of 250 - 20·i
// and a street grid; every later entry is a village.
constexpr int kTownCount = 4;

// Per sample profile of a valley cut by a river.
struct Valley {
    // Parallel arrays with one entry per point of pts. carve reads entry i of each for sample i,
    // so all six must have the same length. bed is the floor height, strength blends the carved
    // height with the old height (0..1), floor_w is the distance over which the floor stays nearly
    // flat, and slope_a and slope_b are the widths of the valley sides on the two banks.
    Polyline pts;
    std::vector<double> bed, strength, floor_w, slope_a, slope_b;
};

class Builder {
public:
    // The seed drives rng_ and is also kept in seed_. The noise layers use seed_ plus a fixed
    // offset, so they draw nothing from rng_.
    explicit Builder(uint32_t seed) : rng_(seed), seed_(seed) { w_.seed = seed; }

    // The order is required. The reservoir uses rivers[1], and oxbows, forest and marsh read
    // main_distance_ from make_rivers. Towns test their sites against water. make_main_roads sets
    // up the union-find that minor roads use. Streets avoid the railway. Bridges need every road
    // and the railway, belts need the forest, and the notes need the bridges and stations. The
    // lazy indexes water_ and lakes_ are built on first use, which comes after all rivers and
    // lakes exist.
    World run() {
        // The height lattice has 10-pixel cells and starts at 0 until make_base_relief fills it.
        w_.height.init(kMapWidth, kMapHeight, 10, 0);
        make_base_relief();
        make_rivers();
        make_reservoir();
        make_oxbows();
        place_towns();
        make_main_roads();
        make_minor_roads();
        make_railway();
        make_tracks();
        make_streets_and_houses();
        make_bridges();
        make_forest();
        make_belts();
        make_marsh();
        make_spot_heights();
        describe_towns();
        // w_ is moved out, so a Builder yields one world.
        return std::move(w_);
    }

private:
    // ---- helpers --------------------------------------------------------

    bool inside_map(QPointF p, double margin) const {
        // A negative margin accepts points slightly off the sheet; the track ends use -20.
        return p.x() >= margin && p.y() >= margin && p.x() <= kMapWidth - margin && p.y() <= kMapHeight - margin;
    }

    // Walks from start towards end in fixed steps. The heading is the direction to `end` plus two
    // sine wanders in radians: a long one (wavelength l1, amplitude a1) and a short one (l2, with
    // its amplitude varied by noise). A little extra noise is added on top. fade damps the wander
    // within 0.4·l2 of the end, so the line homes in; for the main river, with l2 = 1150, that is
    // the last 460 pixels. Within two steps `end` is appended exactly. If the 20000-step guard
    // runs out, `end` is never reached. The result is smoothed by two Chaikin passes.
    Polyline meander(QPointF start, QPointF end, double step, double a1, double l1, double a2, double l2) {
        const uint32_t ns = rng_.next();
        double ph1 = rng_.uniform(0, 2 * kPi), ph2 = rng_.uniform(0, 2 * kPi);
        Polyline p{start};
        QPointF cur = start;
        double s = 0;
        for (int guard = 0; guard < 20000; ++guard) {
            const QPointF to = end - cur;
            const double d = std::hypot(to.x(), to.y());
            if (d < step * 2) {
                p.push_back(end);
                break;
            }
            const double desired = std::atan2(to.y(), to.x());
            const double fade = smoothstep(0, l2 * 0.4, d);
            ph1 += 2 * kPi * step / l1;
            // The short wave's wavelength is scaled by 0.75 + 0.25·(1 + noise), so the meander
            // length drifts along the river.
            ph2 += 2 * kPi * step / (l2 * (0.75 + 0.25 * (1 + value_noise(s / l2 * 0.6, 1.7, ns))));
            const double amp2 = a2 * (0.55 + 0.45 * value_noise(s / (l2 * 2.2), 4.2, ns + 1));
            const double heading = desired + fade * (a1 * std::sin(ph1) + amp2 * std::sin(ph2)) +
                                   0.12 * value_noise(s / (l2 * 0.3), 9.1, ns + 2);
            cur += QPointF(std::cos(heading), std::sin(heading)) * step;
            s += step;
            p.push_back(cur);
        }
        return chaikin(p, 2);
    }

    // A road between two points: midpoint displacement, then a spline.
    Polyline wiggle_path(QPointF a, QPointF b, double wiggle, int depth) {
        // Each pass puts a new point at the middle of every segment, pushed sideways by a Gaussian
        // draw times wiggle times half the segment length, and wiggle shrinks by 0.6 each pass.
        // Depth 3 turns 2 points into 3, then 5, then 9 before the spline.
        Polyline pts{a, b};
        for (int d = 0; d < depth; ++d) {
            Polyline next{pts.front()};
            for (size_t i = 1; i < pts.size(); ++i) {
                const QPointF p = pts[i - 1], q = pts[i];
                const QPointF n = normal(unit(q - p));
                next.push_back((p + q) / 2 + n * (rng_.gauss() * wiggle * dist(p, q) * 0.5));
                next.push_back(q);
            }
            pts.swap(next);
            wiggle *= 0.6;
        }
        return spline(pts, 10);
    }

    // True inside any lake or within `margin` of a lake's outline. This scans every outline point
    // by point, without an index.
    bool near_water(QPointF p, double margin) const {
        for (const Lake &l : w_.lakes)
            if (point_in_polygon(p, l.outline) || polyline_distance(p, l.outline) < margin) return true;
        return false;
    }

    // The shore index is built on the first call from the lakes present at that time. A lake added
    // later would be ignored here.
    bool hits_lake(const Polyline &path, double margin) {
        if (!lakes_) {
            lakes_ = std::make_unique<SegmentIndex>(kMapWidth, kMapHeight, 200);
            for (const Lake &l : w_.lakes) lakes_->add_polyline(l.outline, 0);
        }
        // Querying with a cap of margin + 1 means a value under margin can only come from a shore
        // within margin.
        for (QPointF p : path)
            if (lakes_->clearance(p, margin + 1) < margin) return true;
        // Only the middle point of the path is tested for lying inside a lake.
        for (const Lake &l : w_.lakes)  // wholly inside, far from the shore
            if (point_in_polygon(path[path.size() / 2], l.outline)) return true;
        return false;
    }

    int river_crossings(const Polyline &path) {
        // Called only for its side effect of building water_ on first use; the point passed in is
        // ignored.
        river_clearance(QPointF());  // makes the index
        int n = 0;
        for (size_t i = 1; i < path.size(); ++i) n += water_->crossings(path[i - 1], path[i]);
        return n;
    }

    // Best of a few tries: no lakes, few river crossings, short.
    Polyline road_between(QPointF a, QPointF b, double wiggle, int depth, bool *ok = nullptr) {
        Polyline best;
        double best_score = std::numeric_limits<double>::max();
        for (int attempt = 0; attempt < 8; ++attempt) {
            Polyline p = wiggle_path(a, b, wiggle * (attempt < 4 ? 1.0 : 1.6), depth);
            double score = length(p) + 400.0 * river_crossings(p);
            for (QPointF q : p)  // no running along the bank
                if (river_clearance(q) < 32) score += 8;
            if (hits_lake(p, 14)) score += 1e7;
            if (score < best_score) {
                best_score = score;
                best = std::move(p);
            }
        }
        if (ok) *ok = best_score < 1e7;
        return best;
    }

    // Distance to the nearest drawn river's centre line (up to 1000).
    double river_clearance(QPointF p) {
        if (!water_) {
            water_ = std::make_unique<SegmentIndex>(kMapWidth, kMapHeight, 200);
            for (const River &r : w_.rivers)
                if (r.drawn) water_->add_polyline(r.pts, 0);
        }
        return water_->clearance(p, 1000);
    }

    // ---- relief and water -----------------------------------------------

    void make_base_relief() {
        Grid &h = w_.height;
        for (int r = 0; r < h.rows; ++r)
            for (int c = 0; c < h.cols; ++c) {
                const double x = c * h.step, y = r * h.step;
                h.at(c, r) = static_cast<float>(194 + 28 * fbm(x / 3200, y / 3200, seed_ + 1, 4) +
                                                13 * fbm(x / 800, y / 800, seed_ + 7, 3) +
                                                3 * value_noise(x / 330, y / 330, seed_ + 8) +
                                                14 * (0.5 - x / kMapWidth) + 6 * (y / kMapHeight - 0.5));
            }
    }

    // Lowers (and for rivers also raises) the relief towards the valley bed.
    // The valley's parameters are blended over the samples nearly as close
    // as the nearest one, so the relief stays smooth where two stretches of
    // the same river are about equally near (inside bends, beyond the ends).
    void carve(const Valley &v, bool may_raise, Grid *distance_out = nullptr) {
        // Two passes over the cells near the valley. The first finds each cell's distance to its
        // nearest sample. The second averages the valley parameters over every sample within
        // kBlend of that nearest distance. The final loop then applies the profile with these
        // averages.
        Grid &h = w_.height;
        const size_t n = h.v.size();
        std::vector<float> best(n, std::numeric_limits<float>::max());
        // The widest floor plus the wider side over all samples. Cells more than rc cells from a
        // sample in x or y are never visited; for example, a reach of 1500 at step 10 gives rc =
        // 150, a 301 × 301 block around each sample.
        double reach = 0;
        for (size_t i = 0; i < v.pts.size(); ++i)
            reach = std::max(reach, v.floor_w[i] + std::max(v.slope_a[i], v.slope_b[i]));
        const int rc = static_cast<int>(std::ceil(reach / h.step));
        auto for_cells = [&](size_t i, auto &&f) {
            const QPointF p = v.pts[i];
            const int c0 = static_cast<int>(std::round(p.x() / h.step)), r0 = static_cast<int>(std::round(p.y() / h.step));
            for (int r = std::max(0, r0 - rc); r <= std::min(h.rows - 1, r0 + rc); ++r)
                for (int c = std::max(0, c0 - rc); c <= std::min(h.cols - 1, c0 + rc); ++c) {
                    const double dx = c * h.step - p.x(), dy = r * h.step - p.y();
                    f(static_cast<size_t>(r) * h.cols + c, dx, dy);
                }
        };
        for (size_t i = 0; i < v.pts.size(); ++i)
            for_cells(i, [&](size_t k, double dx, double dy) {
                best[k] = std::min(best[k], static_cast<float>(dx * dx + dy * dy));
            });
        // Cells no sample reached keep the float-max marker. Their weight stays zero, so the final
        // loop skips them.
        for (float &b : best)
            if (b != std::numeric_limits<float>::max()) b = std::sqrt(b);
        struct Acc {
            // Weighted sums of the valley parameters. The final loop divides each by w.
            float w = 0, bed = 0, floor = 0, slope = 0, strength = 0;
        };
        std::vector<Acc> acc(n);
        constexpr double kBlend = 160;  // blending width, pixels
        std::vector<float> cutoff(n);  // squared distance beyond which a sample adds nothing
        // The cutoff is (nearest distance + kBlend)², compared against squared distances so no
        // root is needed. The min with 1e6 keeps the square finite for the unmarked cells.
        for (size_t k = 0; k < n; ++k) cutoff[k] = static_cast<float>(std::pow(std::min<double>(best[k], 1e6) + kBlend, 2));
        for (size_t i = 0; i < v.pts.size(); ++i) {
            // The tangent comes from the neighbouring samples, one-sided at the two ends.
            const QPointF t = unit(v.pts[std::min(i + 1, v.pts.size() - 1)] - v.pts[i > 0 ? i - 1 : 0]);
            // slope = mid + half·bank gives slope_a when bank is 1, slope_b when bank is -1, and
            // their mean on the line itself.
            const double mid = (v.slope_a[i] + v.slope_b[i]) / 2, half = (v.slope_a[i] - v.slope_b[i]) / 2;
            for_cells(i, [&](size_t k, double dx, double dy) {
                const double d2 = dx * dx + dy * dy;
                if (d2 > cutoff[k]) return;
                const double d = std::sqrt(d2);
                const double extra = d - best[k];
                // The weight is 1 for the nearest sample, 0.25 for a sample 80 pixels farther and
                // 0 at 160 pixels farther. Far stretches of the same river thus fade in smoothly
                // instead of switching over.
                const double w = (1 - extra / kBlend) * (1 - extra / kBlend);
                // Which bank: -1 .. 1, smooth across the line beyond the ends.
                const double bank = d > 0 ? std::clamp(2 * cross(t, QPointF(dx, dy)) / d, -1.0, 1.0) : 0;
                Acc &a = acc[k];
                a.w += static_cast<float>(w);
                a.bed += static_cast<float>(w * v.bed[i]);
                a.floor += static_cast<float>(w * v.floor_w[i]);
                a.slope += static_cast<float>(w * (mid + half * bank));
                a.strength += static_cast<float>(w * v.strength[i]);
            });
        }
        for (size_t k = 0; k < n; ++k) {
            const Acc &a = acc[k];
            if (a.w <= 0) continue;
            const double d = best[k];
            // Every cell with any weight gets its distance, even beyond the valley edge. Cells
            // never reached keep the Grid's fill value.
            if (distance_out) distance_out->v[k] = static_cast<float>(d);
            const double fw = a.floor / a.w, slope = a.slope / a.w, bed = a.bed / a.w, strength = a.strength / a.w;
            // Beyond the averaged floor plus side width the ground is not touched.
            if (d > fw + slope) continue;
            // The profile runs from 0 on the centre line to 1 at the valley edge: 0.035 across the
            // floor, then a smoothstep up the side. For example, with fw = 240 and slope = 1150, d
            // = 120 gives 0.0175 (nearly bed height) and d = 1390 gives 1 (the old ground).
            const double profile = 0.035 * std::min(d / std::max(fw, 1.0), 1.0) + 0.965 * smoothstep(fw, fw + slope, d);
            const double cur = h.v[k];
            // Without may_raise only ground above the bed is lowered, so a gully never fills a
            // hollow.
            if (!may_raise && cur <= bed) continue;
            const double carved = bed + (cur - bed) * profile;
            // strength 1 applies the full carve and 0 leaves the height unchanged; gully heads use
            // this to fade out.
            h.v[k] = static_cast<float>(cur + (carved - cur) * strength);
        }
    }

    // Resamples the line every 12 pixels. The bed falls linearly by distance fraction from
    // bed_source to bed_mouth. The floor width varies by up to 45 % of the noise value and each
    // side by 25 %, with three separate noise seeds so they vary independently. Strength is 1
    // throughout.
    Valley valley_for(const Polyline &pts, double bed_source, double bed_mouth, double floor_w, double slope_a,
                      double slope_b, uint32_t ns) {
        Valley v;
        v.pts = resample(pts, 12);
        const double total = length(v.pts);
        double s = 0;
        for (size_t i = 0; i < v.pts.size(); ++i) {
            if (i > 0) s += dist(v.pts[i - 1], v.pts[i]);
            const double f = total > 0 ? s / total : 0;
            v.bed.push_back(bed_source + (bed_mouth - bed_source) * f);
            v.strength.push_back(1.0);
            const double wobble = 1 + 0.45 * value_noise(s / 2200, 0.3, ns);
            v.floor_w.push_back(floor_w * wobble);
            v.slope_a.push_back(slope_a * (1 + 0.25 * value_noise(s / 1800, 2.3, ns + 1)));
            v.slope_b.push_back(slope_b * (1 + 0.25 * value_noise(s / 1800, 5.3, ns + 2)));
        }
        return v;
    }

    // The main river's bed falls linearly from 134 at the source to 116 at the mouth; frac 0.5
    // gives 125. Tributary mouths take this value at their join fraction so they meet the main
    // bed.
    double main_bed_at(double frac) const { return 134 + (116 - 134) * frac; }

    // Width grows with the square root of the distance fraction, so rivers widen fastest near the
    // source. For 13 → 19, halfway gives 13 + 6·0.707 ≈ 17.2. There is one width per point, and
    // bridges and street obstacles read width[i] by point, so this must run after pts is final.
    void add_river_widths(River &r, double w_source, double w_mouth) {
        const double total = length(r.pts);
        double s = 0;
        r.width.clear();
        for (size_t i = 0; i < r.pts.size(); ++i) {
            if (i > 0) s += dist(r.pts[i - 1], r.pts[i]);
            const double f = total > 0 ? s / total : 0;
            r.width.push_back(w_source + (w_mouth - w_source) * std::sqrt(f));
        }
    }

    // Point and direction at fraction f of a river's length.
    static void river_at(const River &r, double f, QPointF &pos, QPointF &dir) { point_at(r.pts, f * length(r.pts), pos, dir); }

    // Drops the last skip_tail points, so a river ending on its parent's line does not count as
    // crossing it. Only rivers already stored with drawn set are tested.
    bool crosses_drawn_rivers(const Polyline &p, size_t skip_tail) const {
        Polyline body(p.begin(), p.end() - static_cast<long>(std::min(skip_tail, p.size())));
        for (const River &r : w_.rivers)
            if (r.drawn && polylines_cross(body, r.pts)) return true;
        return false;
    }

    void make_rivers() {
        // The main river runs from the north edge to the south edge.
        River main;
        // The main river must be rivers[0]. River joins, oxbows, the first town and
        // crosses_main_river all read that index.
        main.name = "Vosk";
        main.main = true;
        // Source and mouth lie 60 pixels off the sheet, so the river crosses the whole map.
        const QPointF src(kMapWidth * 0.36 + rng_.uniform(-250, 250), -60);
        const QPointF mouth(kMapWidth * 0.60 + rng_.uniform(-250, 250), kMapHeight + 60);
        main.pts = meander(src, mouth, 18, 0.55, 6500, 1.05, 1150);
        add_river_widths(main, 13, 19);
        w_.rivers.push_back(main);
        // Cells beyond the main valley's reach keep 1e6, which the later stages read as far from
        // the river.
        main_distance_.init(kMapWidth, kMapHeight, 10, 1e6f);
        carve(valley_for(main.pts, main_bed_at(0), main_bed_at(1), 240, 1150, 620, seed_ + 11), true, &main_distance_);

        // Tributaries: where they rise and how far down the main river they join.
        struct TribPlan {
            const char *name;
            QPointF source;
            double join;
            double w_mouth;
        };
        const TribPlan plans[] = {
            {"Olkha", {-60, kMapHeight * 0.16}, 0.30, 7.5},
            {"Tellya", {kMapWidth + 60, kMapHeight * 0.38}, 0.47, 8.0},
            {"Brodnya", {kMapWidth * 0.05, kMapHeight * 0.70}, 0.76, 6.5},
            {"Sterlya", {kMapWidth * 0.93, kMapHeight * 0.84}, 0.88, 6.0},
        };
        for (const TribPlan &plan : plans) {
            // Each planned tributary gets up to 40 tries. If all fail, it is left out, so fewer
            // than four may exist.
            for (int attempt = 0; attempt < 40; ++attempt) {
                QPointF join, dir;
                // The join point is jittered by ±3 % of the main river's length.
                river_at(w_.rivers[0], plan.join + rng_.uniform(-0.03, 0.03), join, dir);
                QPointF source = plan.source + QPointF(rng_.uniform(-200, 200), rng_.uniform(-350, 350));
                // A source that lands inside the sheet horizontally is kept 200 pixels from the
                // top and bottom edges. One off the side edges keeps its y.
                if (source.x() > 0 && source.x() < kMapWidth) source.setY(std::clamp(source.y(), 200.0, kMapHeight - 200.0));
                Polyline pts = meander(source, join, 16, 0.35, 3600, 0.85, 620);
                if (crosses_drawn_rivers(pts, 6)) continue;
                River t;
                t.name = plan.name;
                t.pts = pts;
                add_river_widths(t, 2.6, plan.w_mouth);
                const double mouth_bed = main_bed_at(plan.join);
                const double l = length(pts);
                const double src_ground = w_.height.sample(std::clamp(source.x(), 0.0, double(kMapWidth)),
                                                           std::clamp(source.y(), 0.0, double(kMapHeight)));
                // The gradient runs from 8 below the ground at the source down to the mouth bed,
                // clamped to 0.004..0.021. For example, ground 200, mouth bed 129 and length 5000
                // give (200 - 8 - 129)/5000 = 0.0126, so the source bed is 129 + 63 = 192.
                const double grad = std::min(0.021, std::max(0.004, (src_ground - 8 - mouth_bed) / l));
                carve(valley_for(pts, mouth_bed + grad * l, mouth_bed, 55, 520, 380, rng_.next()), true);
                w_.rivers.push_back(t);
                // Pushed in the same order as the tributaries, so trib_beds_[ti - 1] belongs to
                // rivers[ti].
                trib_beds_.push_back({mouth_bed + grad * l, mouth_bed});
                break;
            }
        }
        // Counts the main river too, so a value of 1 means no tributary was made.
        const size_t tributaries = w_.rivers.size();

        // Streams into the tributaries.
        const char *stream_names[] = {"Lozna", "Vetla", "Kriva"};
        for (int s = 0; s < 3 && tributaries > 1; ++s) {
            for (int attempt = 0; attempt < 40; ++attempt) {
                // The +1 skips the main river at index 0, so only tributaries receive streams.
                const size_t ti = 1 + static_cast<size_t>(rng_.range(0, static_cast<int>(tributaries) - 2));
                QPointF join, dir;
                const double f = rng_.uniform(0.3, 0.7);
                river_at(w_.rivers[ti], f, join, dir);
                const double side = rng_.chance(0.5) ? 1 : -1;
                // Turning 1.9–2.5 radians from the flow puts the source upstream and to one side,
                // so the stream joins at an angle with the current.
                const double angle = std::atan2(dir.y(), dir.x()) + side * rng_.uniform(1.9, 2.5);
                const QPointF source = join + QPointF(std::cos(angle), std::sin(angle)) * rng_.uniform(1300, 2300);
                if (!inside_map(source, 150)) continue;
                Polyline pts = meander(source, join, 14, 0.3, 2600, 0.7, 480);
                if (crosses_drawn_rivers(pts, 5)) continue;
                River st;
                st.name = stream_names[s];
                st.pts = pts;
                add_river_widths(st, 2.0, 3.4);
                const auto [bs, bm] = trib_beds_[ti - 1];
                // The tributary bed is linear in distance fraction, so this matches the bed
                // valley_for gave it at fraction f.
                const double mouth_bed = bs + (bm - bs) * f;
                const double l = length(pts);
                const double ground = w_.height.sample(source.x(), source.y());
                const double grad = std::min(0.03, std::max(0.004, (ground - 5 - mouth_bed) / l));
                carve(valley_for(pts, mouth_bed + grad * l, mouth_bed, 18, 330, 260, rng_.next()), true);
                w_.rivers.push_back(st);
                break;
            }
        }

        // Dry gullies cut into the valley sides.
        const size_t drawn = w_.rivers.size();
        for (int g = 0; g < 26; ++g) {
            for (int attempt = 0; attempt < 30; ++attempt) {
                const size_t ri = static_cast<size_t>(rng_.range(0, static_cast<int>(drawn) - 1));
                QPointF at, dir;
                river_at(w_.rivers[ri], rng_.uniform(0.08, 0.95), at, dir);
                const double side = rng_.chance(0.5) ? 1 : -1;
                const double angle = std::atan2(dir.y(), dir.x()) + side * rng_.uniform(1.9, 2.4);
                const double len = rng_.uniform(500, 1400);
                const QPointF head = at + QPointF(std::cos(angle), std::sin(angle)) * len;
                if (!inside_map(head, 60)) continue;
                Polyline pts = meander(head, at, 12, 0.2, 1500, 0.45, 380);
                if (crosses_drawn_rivers(pts, 4)) continue;
                River gully;
                // A gully stays out of the river index, street obstacles and bridges, which all
                // skip rivers not drawn. It still shapes the relief.
                gully.drawn = false;
                gully.pts = pts;
                Valley v;
                v.pts = resample(pts, 8);
                const double total = length(v.pts);
                // The bed starts 0.3 above the ground at the junction and climbs 0.035 per pixel
                // towards the head, so a 1000-pixel gully's head sits 35 above it. Strength fades
                // from 1 to 0 over the head-side 45 %, so the head blends into the slope.
                const double mouth_bed = w_.height.sample(at.x(), at.y()) + 0.3;
                double s = 0;
                for (size_t i = 0; i < v.pts.size(); ++i) {
                    if (i > 0) s += dist(v.pts[i - 1], v.pts[i]);
                    const double from_mouth = total - s;
                    v.bed.push_back(mouth_bed + from_mouth * 0.035);
                    v.strength.push_back(1 - smoothstep(total * 0.55, total, from_mouth));
                    v.floor_w.push_back(4);
                    v.slope_a.push_back(170);
                    v.slope_b.push_back(150);
                }
                carve(v, false);
                w_.rivers.push_back(gully);
                break;
            }
        }
    }

    // A reservoir: a tributary valley flooded behind a dam, the dam put
    // where the valley is narrowest.
    void make_reservoir() {
        // The reservoir is built on rivers[1], the first river stored after the main one.
        if (w_.rivers.size() < 2) return;
        Grid &h = w_.height;
        const River &t = w_.rivers[1];
        SegmentIndex channel(kMapWidth, kMapHeight, 100);
        channel.add_polyline(t.pts, 0);
        // The water stands this far above the ground at the dam.
        const double rise = 9.0;
        QPointF dam, dir;
        double best_width = 1e9;
        // Scans 35 %–66 % of the river's length in 1.5 % steps. Width adds 10 pixels per step
        // outwards on each side until the ground rises above bed + rise, up to 690 per side. The
        // narrowest section becomes the dam.
        for (double f = 0.35; f <= 0.66; f += 0.015) {
            QPointF at, d;
            river_at(t, f, at, d);
            const double bed = h.sample(at.x(), at.y());
            double width = 0;
            for (int side : {-1, 1})
                for (double s = 10; s < 700; s += 10) {
                    if (h.sample(at.x() + normal(d).x() * side * s, at.y() + normal(d).y() * side * s) > bed + rise) break;
                    width += 10;
                }
            if (width < best_width) {
                best_width = width;
                dam = at;
                dir = d;
            }
        }
        const double level = h.sample(dam.x(), dam.y()) + rise;
        // Positive where water stands: below the level, upstream of the dam
        // and near the flooded river. Each term is smooth, so the shore is.
        Grid field;
        field.init(kMapWidth, kMapHeight, h.step, -1);
        const double reach = 2400;
        const int c0 = std::max(0, int((dam.x() - reach) / h.step)), c1 = std::min(h.cols - 1, int((dam.x() + reach) / h.step));
        const int r0 = std::max(0, int((dam.y() - reach) / h.step)), r1 = std::min(h.rows - 1, int((dam.y() + reach) / h.step));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const QPointF p(c * h.step, r * h.step);
                // Positive upstream, since tributary points run from source to join and dir points
                // downstream.
                const double up = -dot(p - dam, dir);
                const double near = channel.clearance(p, 400);
                // The allowed distance from the channel grows by 0.3 per pixel upstream from 120,
                // is capped at 280, and varies ±25 % of the noise value.
                const double corridor = std::min(120 + 0.3 * std::max(up, 0.0), 280.0) * (1 + 0.25 * value_noise(p.x() / 300, p.y() / 300, seed_ + 50));
                // The minimum of four scaled terms is positive only where all four hold: below the
                // water level, inside the corridor, upstream of the dam and within reach - 200 of
                // it. Each term is continuous, so the zero level is a smooth shore.
                field.at(c, r) = static_cast<float>(std::min({level - h.at(c, r), (corridor - near) * 0.04, up * 0.08,
                                                              (reach - 200 - dist(p, dam)) * 0.05}));
            }
        // Keep only the water connected to the river just above the dam.
        std::vector<char> lake(h.v.size(), 0);
        // The fill starts 30 pixels upstream of the dam and spreads to the four neighbours through
        // positive cells only. field and h share the same lattice, so index k means the same cell
        // in both.
        const QPointF seed_pt = dam - dir * 30;
        std::vector<int> stack{int(std::round(seed_pt.y() / h.step)) * h.cols + int(std::round(seed_pt.x() / h.step))};
        while (!stack.empty()) {
            const int k = stack.back();
            stack.pop_back();
            if (lake[k] || field.v[k] <= 0) continue;
            lake[k] = 1;
            const int c = k % h.cols, r = k / h.cols;
            if (c > 0) stack.push_back(k - 1);
            if (c + 1 < h.cols) stack.push_back(k + 1);
            if (r > 0) stack.push_back(k - h.cols);
            if (r + 1 < h.rows) stack.push_back(k + h.cols);
        }
        for (size_t k = 0; k < field.v.size(); ++k)
            if (!lake[k]) field.v[k] = std::min(field.v[k], -0.5f);
        Polyline outline;
        for (Polyline &line : isolines(field, 0))
            if (line.size() > outline.size()) outline = std::move(line);
        // With fewer than 20 shore points no reservoir is made and the heights stay as carved.
        if (outline.size() < 20) return;
        for (size_t k = 0; k < h.v.size(); ++k)
            if (lake[k]) h.v[k] = static_cast<float>(level);
        Lake l;
        l.name = t.name + " reservoir";
        l.outline = chaikin(outline, 1);
        l.level = level;
        // Shore points within 12 pixels of the line across the valley at the dam give its extent,
        // and the dam runs 12 pixels past each end. lo and hi start at 0, so the dam always covers
        // the dam point.
        const QPointF n = normal(dir);
        double lo = 0, hi = 0;
        for (QPointF p : l.outline) {
            if (std::abs(dot(p - dam, dir)) > 12) continue;
            const double s = dot(p - dam, n);
            lo = std::min(lo, s);
            hi = std::max(hi, s);
        }
        l.dam_a = dam + n * (lo - 12);
        l.dam_b = dam + n * (hi + 12);
        w_.lakes.push_back(l);
    }

    // Abandoned meander loops on the main river's flood plain.
    void make_oxbows() {
        // Up to 3 oxbows from 400 tries. Each is an arc of 2.6–3.6 radians around a centre 150–260
        // pixels to one side of the main river, with a radius of 80–140 and a wobble of up to 23
        // %.
        const River &main = w_.rivers[0];
        int made = 0;
        for (int attempt = 0; attempt < 400 && made < 3; ++attempt) {
            QPointF at, dir;
            river_at(main, rng_.uniform(0.08, 0.92), at, dir);
            const double side = rng_.chance(0.5) ? 1 : -1;
            const QPointF c = at + normal(dir) * side * rng_.uniform(150, 260);
            const double radius = rng_.uniform(80, 140);
            const double start = rng_.uniform(0, 2 * kPi), sweep = rng_.uniform(2.6, 3.6);
            Polyline centre;
            for (int i = 0; i <= 40; ++i) {
                const double a = start + sweep * i / 40.0;
                const double rr = radius * (1 + 0.16 * std::sin(a * 2.3 + start) + 0.07 * std::sin(a * 5.3 + 2 * start));
                centre.push_back(c + QPointF(std::cos(a), std::sin(a)) * rr);
            }
            bool ok = true;
            for (QPointF p : centre) {
                const double d = main_distance_.sample(p.x(), p.y());
                // Every arc point must lie 45–330 from the main river by main_distance_, 80 inside
                // the sheet and 40 from any drawn river.
                if (d < 45 || d > 330 || !inside_map(p, 80) || river_clearance(p) < 40) ok = false;
            }
            for (const Lake &l : w_.lakes)
                for (QPointF p : centre)
                    if (polyline_distance(p, l.outline) < 200) ok = false;
            if (!ok) continue;
            Polyline left, right;
            for (size_t i = 0; i < centre.size(); ++i) {
                const double f = static_cast<double>(i) / (centre.size() - 1);
                // The half-width runs from 1.2 at the tips to 7.7 at the middle, giving a
                // crescent.
                const double half = 1.2 + 6.5 * std::sin(kPi * f);
                const QPointF d = unit(centre[std::min(i + 1, centre.size() - 1)] - centre[i > 0 ? i - 1 : 0]);
                left.push_back(centre[i] + normal(d) * half);
                right.push_back(centre[i] - normal(d) * half);
            }
            Lake l;
            l.oxbow = true;
            l.outline = left;
            // The right side is appended reversed, so the outline runs round the crescent as one
            // ring.
            l.outline.insert(l.outline.end(), right.rbegin(), right.rend());
            // The water level is the ground height at the arc's centre.
            l.level = w_.height.sample(c.x(), c.y());
            w_.lakes.push_back(l);
            ++made;
        }
    }

    // ---- towns and roads -----------------------------------------------

    bool town_site_ok(QPointF p, double spacing) {
        // A site must be 380 inside the sheet, `spacing` from every placed town, 100 from any
        // drawn river line and 180 from any lake.
        if (!inside_map(p, 380)) return false;
        for (const Town &t : w_.towns)
            if (dist(p, QPointF(t.centre)) < spacing) return false;
        if (river_clearance(p) < 100) return false;
        if (near_water(p, 180)) return false;
        return true;
    }

    void place_towns() {
        const int n = static_cast<int>(std::size(kTownNames));
        // Towns are placed in list order. The main town gets 200 candidates beside the middle of
        // the main river; the others get 40, half beside a random drawn river and half anywhere.
        for (int i = 0; i < n; ++i) {
            Town t;
            t.axis_name = kTownNames[i].axis;
            t.allied_name = kTownNames[i].allied;
            t.population = kTownNames[i].population;
            t.is_town = i < kTownCount;
            QPointF best;
            bool found = false;
            double best_score = 0;
            for (int cand = 0; cand < (i == 0 ? 200 : 40); ++cand) {
                QPointF p;
                if (i == 0) {
                    QPointF at, dir;
                    river_at(w_.rivers[0], rng_.uniform(0.45, 0.55), at, dir);
                    p = at + normal(dir) * (rng_.chance(0.5) ? 1 : -1) * rng_.uniform(150, 200);
                } else if (rng_.chance(0.5)) {
                    // Drawn rivers precede the gullies in w_.rivers, so indexes below
                    // drawn_rivers() pick only drawn ones.
                    const River &r = w_.rivers[static_cast<size_t>(rng_.range(0, drawn_rivers() - 1))];
                    QPointF at, dir;
                    river_at(r, rng_.uniform(0.1, 0.95), at, dir);
                    p = at + normal(dir) * (rng_.chance(0.5) ? 1 : -1) * rng_.uniform(130, 260);
                } else {
                    p = QPointF(rng_.uniform(380, kMapWidth - 380), rng_.uniform(380, kMapHeight - 380));
                }
                p = QPointF(std::round(p.x()), std::round(p.y()));
                if (!town_site_ok(p, t.is_town ? 1500 : 950)) continue;
                double nearest = 1e9;
                for (const Town &o : w_.towns) nearest = std::min(nearest, dist(p, QPointF(o.centre)));
                // The main town keeps the candidate nearest the sheet centre. Every other town
                // keeps the candidate farthest from its nearest placed town.
                if (i == 0) nearest = -dist(p, QPointF(kMapWidth / 2.0, kMapHeight / 2.0));
                if (!found || nearest > best_score) {
                    found = true;
                    best_score = nearest;
                    best = p;
                }
            }
            // A skipped name is simply absent, so town indexes no longer match kTownNames
            // positions.
            if (!found) continue;  // no room; the list just gets shorter
            t.centre = best.toPoint();
            // The main town's radius is 330, the other towns' 230, 210 and 190, and a village's 70
            // + population/11; 940 people give about 155.
            t.radius = i == 0 ? 330 : (t.is_town ? 250 - 20 * i : 70 + t.population / 11.0);
            w_.towns.push_back(t);
        }
    }

    int drawn_rivers() const {
        int n = 0;
        for (const River &r : w_.rivers) n += r.drawn ? 1 : 0;
        return n;
    }

    void add_road(RoadClass cls, Polyline pts) {
        w_.roads.push_back({cls, std::move(pts)});
    }

    // A route through the towns near the line entry - main town - exit.
    void main_route(QPointF entry, QPointF exit, bool vertical) {
        // Stops are the main town plus every town within 620 of the entry–hub or hub–exit segment,
        // ordered by y for a vertical route or x for a horizontal one.
        const QPointF hub = QPointF(w_.towns[0].centre);
        std::vector<std::pair<double, int>> stops;
        for (size_t i = 0; i < w_.towns.size(); ++i) {
            const QPointF p = QPointF(w_.towns[i].centre);
            const double d = std::min(segment_distance(p, entry, hub), segment_distance(p, hub, exit));
            if (i == 0 || d < 620) stops.push_back({vertical ? p.y() : p.x(), static_cast<int>(i)});
        }
        std::sort(stops.begin(), stops.end());
        Polyline waypoints{entry};
        std::vector<int> ids;
        for (auto &s : stops) {
            waypoints.push_back(QPointF(w_.towns[static_cast<size_t>(s.second)].centre));
            ids.push_back(s.second);
        }
        waypoints.push_back(exit);
        Polyline route;
        for (size_t i = 1; i < waypoints.size(); ++i) {
            Polyline leg = road_between(waypoints[i - 1], waypoints[i], 0.10, 3);
            // The previous leg already ends at the town where this leg starts, so its last point
            // is dropped.
            if (!route.empty()) route.pop_back();
            route.insert(route.end(), leg.begin(), leg.end());
        }
        add_road(RoadClass::Main, route);
        // Consecutive towns on the route are joined in the union-find. A town on both routes
        // appears twice in on_main_route_.
        for (size_t i = 1; i < ids.size(); ++i) join(ids[i - 1], ids[i]);
        for (int id : ids) on_main_route_.push_back(id);
    }

    // Union-find root with path compression.
    int find(int i) { return parent_[static_cast<size_t>(i)] == i ? i : parent_[static_cast<size_t>(i)] = find(parent_[static_cast<size_t>(i)]); }
    // Merges the two components and records the pair so linked() can find it.
    void join(int a, int b) {
        parent_[static_cast<size_t>(find(a))] = find(b);
        links_.push_back({a, b});
    }

    // A point on the sheet's edge near `around`, well away from rivers.
    QPointF edge_point(bool vertical_edge, double edge_coord, double around, double spread) {
        QPointF best;
        double best_clear = -1;
        for (int k = 0; k < 12; ++k) {
            // Twelve candidates within `spread` of `around`, kept 400 from the corners. The one
            // farthest from drawn rivers wins; clearance is capped at 500, so among clear
            // candidates the first one wins.
            const double v = std::clamp(around + rng_.uniform(-spread, spread), 400.0, (vertical_edge ? kMapHeight : kMapWidth) - 400.0);
            const QPointF p = vertical_edge ? QPointF(edge_coord, v) : QPointF(v, edge_coord);
            const double clear = std::min(river_clearance(p), 500.0);
            if (clear > best_clear) {
                best_clear = clear;
                best = p;
            }
        }
        return best;
    }

    void make_main_roads() {
        // parent_ must be set to one component per town before any join.
        parent_.resize(w_.towns.size());
        std::iota(parent_.begin(), parent_.end(), 0);
        const QPointF hub = QPointF(w_.towns[0].centre);
        const QPointF north = edge_point(false, -30, hub.x(), 900), south = edge_point(false, kMapHeight + 30, hub.x(), 900);
        main_route(north, south, true);
        const QPointF west = edge_point(true, -30, hub.y(), 1200), east = edge_point(true, kMapWidth + 30, hub.y(), 1200);
        main_route(west, east, false);
    }

    bool linked(int a, int b) const {
        // A linear scan of every recorded join, matching the pair in either order.
        for (auto &l : links_)
            if ((l.first == a && l.second == b) || (l.first == b && l.second == a)) return true;
        return false;
    }

    // Smallest angle between the direction a->b and the roads already
    // leaving a.
    double free_angle(int a, QPointF towards) const {
        // Looks at road points within 3 pixels of the town centre and the point 6 samples further
        // along each way. The result is the smallest angle in radians to the new direction, or π
        // if no road leaves. For example, a road leaving east and a target to the north-east give
        // 0.785.
        const QPointF c = QPointF(w_.towns[static_cast<size_t>(a)].centre);
        const QPointF d = unit(towards - c);
        double best = kPi;
        for (const Road &r : w_.roads) {
            for (size_t i = 0; i < r.pts.size(); ++i) {
                if (dist(r.pts[i], c) > 3) continue;
                for (int step : {-6, 6}) {
                    const long j = static_cast<long>(i) + step;
                    if (j < 0 || j >= static_cast<long>(r.pts.size())) continue;
                    const QPointF e = unit(r.pts[static_cast<size_t>(j)] - c);
                    best = std::min(best, std::acos(std::clamp(dot(d, e), -1.0, 1.0)));
                }
            }
        }
        return best;
    }

    bool crosses_main_river(QPointF a, QPointF b) const {
        // Tests only the straight segment against the main river.
        const Polyline &m = w_.rivers[0].pts;
        for (size_t j = 1; j < m.size(); ++j)
            if (segments_cross(a, b, m[j - 1], m[j])) return true;
        return false;
    }

    void make_minor_roads() {
        const int n = static_cast<int>(w_.towns.size());
        struct Edge {
            double w;
            int a, b;
        };
        std::vector<Edge> edges;
        // Weights every town pair by distance, 2.2 times over if the straight line crosses the
        // main river.
        for (int a = 0; a < n; ++a)
            for (int b = a + 1; b < n; ++b) {
                const QPointF pa = QPointF(w_.towns[static_cast<size_t>(a)].centre), pb = QPointF(w_.towns[static_cast<size_t>(b)].centre);
                double w = dist(pa, pb);
                if (crosses_main_river(pa, pb)) w *= 2.2;
                edges.push_back({w, a, b});
            }
        std::sort(edges.begin(), edges.end(), [](const Edge &x, const Edge &y) { return x.w < y.w; });
        // A road is added and its towns joined only when some try avoided every lake.
        auto build = [&](int a, int b) {
            bool ok = false;
            Polyline p = road_between(QPointF(w_.towns[static_cast<size_t>(a)].centre), QPointF(w_.towns[static_cast<size_t>(b)].centre), 0.16, 3, &ok);
            if (!ok) return false;
            add_road(RoadClass::Minor, p);
            join(a, b);
            return true;
        };
        // First pass, in order of weight: join separate components where both ends have at least
        // 0.5 radians free, which keeps new roads from doubling existing ones.
        for (const Edge &e : edges)
            if (find(e.a) != find(e.b) && free_angle(e.a, QPointF(w_.towns[static_cast<size_t>(e.b)].centre)) > 0.5 &&
                free_angle(e.b, QPointF(w_.towns[static_cast<size_t>(e.a)].centre)) > 0.5)
                build(e.a, e.b);
        for (const Edge &e : edges)  // whatever is still unconnected
            if (find(e.a) != find(e.b)) build(e.a, e.b);
        // Up to 7 loop roads between pairs not yet joined directly. Each pair must be under 1900
        // apart, must not cross the main river and must leave 0.75 radians free at both ends.
        int extra = 0;
        for (const Edge &e : edges) {
            if (extra >= 7) break;
            const QPointF pa = QPointF(w_.towns[static_cast<size_t>(e.a)].centre), pb = QPointF(w_.towns[static_cast<size_t>(e.b)].centre);
            if (linked(e.a, e.b) || dist(pa, pb) > 1900 || crosses_main_river(pa, pb)) continue;
            if (free_angle(e.a, pb) < 0.75 || free_angle(e.b, pa) < 0.75) continue;
            if (build(e.a, e.b)) ++extra;
        }
        // Roads leaving the sheet from towns near its edge.
        for (int a = 0; a < n; ++a) {
            const QPointF p = QPointF(w_.towns[static_cast<size_t>(a)].centre);
            const double dl = p.x(), dr = kMapWidth - p.x(), dt = p.y(), db = kMapHeight - p.y();
            const double m = std::min({dl, dr, dt, db});
            if (m > 1300) continue;
            QPointF edge = m == dl ? QPointF(-30, p.y()) : m == dr ? QPointF(kMapWidth + 30, p.y()) : m == dt ? QPointF(p.x(), -30) : QPointF(p.x(), kMapHeight + 30);
            edge += (m == dl || m == dr) ? QPointF(0, rng_.uniform(-500, 500)) : QPointF(rng_.uniform(-500, 500), 0);
            if (free_angle(a, edge) < 0.7) continue;
            bool ok = false;
            Polyline road = road_between(p, edge, 0.16, 3, &ok);
            if (ok) add_road(RoadClass::Minor, road);
        }
    }

    void make_railway() {
        const QPointF hub = QPointF(w_.towns[0].centre);
        for (int attempt = 0; attempt < 30; ++attempt) {
            // The line leaves the main town at 0.35–1.1 radians from the x axis. Odd tries mirror
            // it to the other diagonal.
            const double angle = rng_.uniform(0.35, 1.1) * (attempt % 2 ? -1 : 1);
            const QPointF d(std::cos(angle), std::sin(angle));
            // Where the line through the main town leaves the sheet.
            auto exit_along = [&](QPointF dir) {
                // The smallest positive parameter that reaches any border 40 pixels off the sheet
                // along dir.
                double t = 1e9;
                if (dir.x() > 1e-9) t = std::min(t, (kMapWidth + 40 - hub.x()) / dir.x());
                if (dir.x() < -1e-9) t = std::min(t, (-40 - hub.x()) / dir.x());
                if (dir.y() > 1e-9) t = std::min(t, (kMapHeight + 40 - hub.y()) / dir.y());
                if (dir.y() < -1e-9) t = std::min(t, (-40 - hub.y()) / dir.y());
                return hub + dir * t;
            };
            const QPointF a = exit_along(-d), b = exit_along(d);
            std::vector<std::pair<double, QPointF>> stops;
            std::vector<int> station_towns;
            for (size_t i = 0; i < w_.towns.size(); ++i) {
                const QPointF p = QPointF(w_.towns[i].centre);
                double t = 0;
                const double off = segment_distance(p, a, b, &t);
                // The main town is always a stop. It enters station_towns first, so at most two
                // more towns qualify, each within 700 of the line and with more than 400 people.
                if (i == 0 || (off < 700 && w_.towns[i].population > 400 && station_towns.size() < 3)) {
                    const QPointF n = normal(d);
                    // The station is set 0.35·radius + 22 from the town centre along the line's
                    // normal. The side depends on which side of the line the town lies.
                    const double side = cross(d, p - (a + (b - a) * t)) > 0 ? -1 : 1;
                    stops.push_back({dot(p - a, d), p + n * side * (w_.towns[i].radius * 0.35 + 22)});
                    station_towns.push_back(static_cast<int>(i));
                }
            }
            std::sort(stops.begin(), stops.end(), [](auto &x, auto &y) { return x.first < y.first; });
            Polyline waypoints{a};
            for (auto &s : stops) waypoints.push_back(s.second);
            waypoints.push_back(b);
            Polyline coarse{waypoints.front()};
            for (size_t i = 1; i < waypoints.size(); ++i) {
                const QPointF p = waypoints[i - 1], q = waypoints[i];
                // Legs of about 900 pixels. Each inner leg point moves up to 60 sideways before
                // the spline; for example, a 2000-pixel gap gives 2 legs.
                const int legs = std::max(1, static_cast<int>(dist(p, q) / 900));
                for (int k = 1; k <= legs; ++k) {
                    QPointF m = p + (q - p) * (static_cast<double>(k) / legs);
                    if (k < legs) m += normal(unit(q - p)) * rng_.uniform(-60, 60);
                    coarse.push_back(m);
                }
            }
            Polyline line = spline(coarse, 8);
            // A line within 20 of a lake is rejected. After 30 failures w_.railway stays empty and
            // no station is made.
            if (hits_lake(line, 20)) continue;
            w_.railway = line;
            for (auto &s : stops) w_.stations.push_back(s.second);
            for (int i : station_towns) w_.towns[static_cast<size_t>(i)].station = true;
            return;
        }
    }

    // The part of a track outside the built-up area of towns (villages keep
    // their tracks from the centre).
    Polyline outside_towns(const Polyline &p) const {
        // Points at the start that lie inside a town are dropped, and the first town met after
        // that ends the result. A track from a town centre thus begins where the town core ends.
        Polyline out;
        for (QPointF q : p) {
            bool inside = false;
            for (const Town &t : w_.towns)
                if (t.is_town && dist(q, QPointF(t.centre)) < t.radius * 0.9) inside = true;
            if (!inside) out.push_back(q);
            else if (!out.empty()) break;
        }
        return out;
    }

    // False if any point lies within radius + margin of any town except `except`.
    bool clear_of_towns(const Polyline &p, double margin, int except = -1) const {
        for (size_t i = 0; i < w_.towns.size(); ++i) {
            if (static_cast<int>(i) == except) continue;
            const QPointF c = QPointF(w_.towns[i].centre);
            for (QPointF q : p)
                if (dist(q, c) < w_.towns[i].radius + margin) return false;
        }
        return true;
    }

    void make_tracks() {
        // From the villages out into the fields.
        for (size_t i = 1; i < w_.towns.size(); ++i) {
            const QPointF c = QPointF(w_.towns[i].centre);
            const int count = w_.towns[i].is_town ? 1 : rng_.range(1, 2);
            for (int k = 0; k < count; ++k) {
                for (int attempt = 0; attempt < 12; ++attempt) {
                    const double angle = rng_.uniform(0, 2 * kPi);
                    const QPointF end = c + QPointF(std::cos(angle), std::sin(angle)) * rng_.uniform(600, 1400);
                    if (!inside_map(end, -20) || free_angle(static_cast<int>(i), end) < 0.8) continue;
                    bool ok = false;
                    Polyline p = road_between(c, end, 0.22, 3, &ok);
                    if (!ok || river_crossings(p) > 1 || !clear_of_towns(p, 40, static_cast<int>(i))) continue;
                    p = w_.towns[i].is_town ? outside_towns(p) : p;
                    // Under 10 points after trimming is treated as too short.
                    if (p.size() < 10) continue;
                    add_road(RoadClass::Track, p);
                    break;
                }
            }
        }
        // Field tracks leaving the roads.
        std::vector<size_t> roads;  // indices: adding tracks moves the roads
        for (size_t i = 0; i < w_.roads.size(); ++i)
            if (w_.roads[i].cls == RoadClass::Main || w_.roads[i].cls == RoadClass::Minor) roads.push_back(i);
        std::vector<Polyline> made;
        // Up to 34 field tracks from 400 tries. Each starts at a random point on a main or minor
        // road, leaves at 1.0–2.1 radians to one side and runs 900–2400 pixels.
        for (int attempt = 0; attempt < 400 && made.size() < 34; ++attempt) {
            // The reference is taken fresh each try. add_road at the end of the try may reallocate
            // w_.roads, but `line` is not used after it.
            const Polyline &line = w_.roads[roads[static_cast<size_t>(rng_.range(0, static_cast<int>(roads.size()) - 1))]].pts;
            QPointF a, dir;
            point_at(line, rng_.uniform(0, length(line)), a, dir);
            if (!inside_map(a, 100)) continue;
            const double angle = std::atan2(dir.y(), dir.x()) + (rng_.chance(0.5) ? 1 : -1) * rng_.uniform(1.0, 2.1);
            const QPointF b = a + QPointF(std::cos(angle), std::sin(angle)) * rng_.uniform(900, 2400);
            if (!inside_map(b, -20)) continue;
            bool ok = false;
            Polyline p = road_between(a, b, 0.2, 3, &ok);
            if (!ok || river_crossings(p) > 1 || !clear_of_towns(p, 60)) continue;
            bool crowded = false;
            for (const Polyline &m : made)
                if (polyline_distance(a, m) < 500 || polyline_distance(b, m) < 300) crowded = true;
            if (crowded) continue;
            made.push_back(p);
            add_road(RoadClass::Track, p);
        }
    }

    // Streets (in towns) and the houses along streets and roads.
    void make_streets_and_houses() {
        // Rivers are padded by half their width plus 6; lakes and the railway are padded by 6.
        SegmentIndex obstacles(kMapWidth, kMapHeight, 100);
        for (const River &r : w_.rivers)
            if (r.drawn)
                for (size_t i = 1; i < r.pts.size(); ++i) obstacles.add(r.pts[i - 1], r.pts[i], 1, r.width[i] / 2 + 6);
        for (const Lake &l : w_.lakes) obstacles.add_polyline(l.outline, 1, 6);
        obstacles.add_polyline(w_.railway, 2, 6);

        for (Town &t : w_.towns) {
            const QPointF c = QPointF(t.centre);
            QPointF along(1, 0);
            const Road *through = nullptr;
            double through_s = 0;
            // The through road is the first stored main or minor road with a point within 15
            // pixels of the centre. Its local direction orients the streets, and the x axis is
            // used when there is none.
            for (const Road &r : w_.roads) {
                if (r.cls == RoadClass::Track || through) continue;
                double acc = 0;
                for (size_t i = 1; i < r.pts.size(); ++i) {
                    acc += dist(r.pts[i - 1], r.pts[i]);
                    if (dist(r.pts[i], c) < 15) {
                        along = unit(r.pts[i] - r.pts[i - 1]);
                        through = &r;
                        through_s = acc;
                        break;
                    }
                }
            }
            const QPointF across = normal(along);
            std::vector<Polyline> streets;
            if (t.is_town) {
                const double spacing = 52;
                // Streets run both along and across the through road, 52 apart; offset 0 is the
                // road itself, and 18 % are dropped. Each half-length is the circle's chord times
                // 0.75–1. For radius 230, n = 4; at offset 208 the chord half is √(230² − 208²) ≈
                // 98.
                const int n = static_cast<int>(t.radius / spacing);
                for (int dir = 0; dir < 2; ++dir) {
                    const QPointF u = dir ? across : along, v = dir ? along : across;
                    for (int k = -n; k <= n; ++k) {
                        if (k == 0 || rng_.chance(0.18)) continue;
                        const double off = k * spacing + rng_.uniform(-6, 6);
                        const double half = std::sqrt(std::max(0.0, t.radius * t.radius - off * off)) * rng_.uniform(0.75, 1.0);
                        if (half < 40) continue;
                        streets.push_back({c + v * off - u * half, c + v * off + u * half});
                    }
                }
            } else if (through) {
                // Lanes off the village road, apart from each other.
                const int lanes = rng_.range(1, 2);
                std::vector<double> used;
                for (int k = 0; k < lanes; ++k) {
                    for (int attempt = 0; attempt < 10; ++attempt) {
                        // Lanes sit within ±0.75·radius of the centre along the road, more than 30
                        // from it and 50 from each other. They start 3 pixels off the road and run
                        // 60–110 out, tilted up to 0.25 radians.
                        const double off = rng_.uniform(-t.radius * 0.75, t.radius * 0.75);
                        bool apart = std::abs(off) > 30;
                        for (double u : used) apart = apart && std::abs(u - off) > 50;
                        if (!apart) continue;
                        used.push_back(off);
                        QPointF base, d;
                        point_at(through->pts, through_s + off, base, d);
                        const double side = rng_.chance(0.5) ? 1 : -1;
                        const double angle = rng_.uniform(-0.25, 0.25);
                        const QPointF out = normal(d) * side * std::cos(angle) + d * std::sin(angle);
                        streets.push_back({base + out * 3, base + out * rng_.uniform(60, 110)});
                        break;
                    }
                }
            }
            // Streets stop short of water and the railway.
            for (const Polyline &s : streets) {
                Polyline run;
                for (QPointF p : resample(s, 5)) {
                    // Points within 4 of an obstacle break the street, and only pieces longer than
                    // 35 are kept.
                    if (obstacles.clearance(p, 20) > 4) {
                        run.push_back(p);
                        continue;
                    }
                    if (length(run) > 35) add_road(RoadClass::Street, run);
                    run.clear();
                }
                if (length(run) > 35) add_road(RoadClass::Street, run);
            }
        }

        SegmentIndex ways(kMapWidth, kMapHeight, 100);
        for (size_t i = 0; i < w_.roads.size(); ++i) {
            // Every road, streets included, is indexed with half-width 5 (main), 1.5 (track) or
            // 3.5 (others).
            const double hw = w_.roads[i].cls == RoadClass::Main ? 5 : w_.roads[i].cls == RoadClass::Track ? 1.5 : 3.5;
            ways.add_polyline(w_.roads[i].pts, static_cast<int>(i), hw);
        }
        // The house centres placed so far, used to keep houses apart.
        SegmentIndex placed(kMapWidth, kMapHeight, 50);
        for (const Town &t : w_.towns) {
            const QPointF c = QPointF(t.centre);
            const uint32_t ns = rng_.next();
            auto in_town = [&](QPointF p) {
                const double a = std::atan2(p.y() - c.y(), p.x() - c.x());
                // The town edge scales the radius by 1 + 0.22·noise of the direction, so the
                // boundary is ragged.
                const double reach = t.radius * (1 + 0.22 * value_noise(std::cos(a) * 2 + 5, std::sin(a) * 2 + 5, ns));
                return dist(p, c) < reach;
            };
            // Houses follow every non-track road, including streets and roads passing through from
            // elsewhere.
            for (size_t ri = 0; ri < w_.roads.size(); ++ri) {
                const Road &road = w_.roads[ri];
                if (road.cls == RoadClass::Track) continue;
                const double hw = road.cls == RoadClass::Main ? 5 : 3.5;
                const Polyline pts = resample(road.pts, 1);
                double s = 0, next_house = rng_.uniform(0, 6);
                for (size_t i = 1; i < pts.size(); ++i) {
                    s += dist(pts[i - 1], pts[i]);
                    if (s < next_house) continue;
                    const QPointF p = pts[i];
                    const QPointF d = unit(pts[i] - pts[i - 1]);
                    const double spacing = t.is_town ? rng_.uniform(9.5, 12) : rng_.uniform(13, 18);
                    // next_house advances even outside the town, so spacing stays even along the
                    // whole road.
                    next_house = s + spacing;
                    if (!in_town(p)) continue;
                    // Within 45 of the centre both sides are always tried. Elsewhere each side is
                    // skipped 8 % of the time in towns and 20 % in villages.
                    const bool core = dist(p, c) < 45;
                    for (int side : {-1, 1}) {
                        if (!core && rng_.chance(t.is_town ? 0.08 : 0.2)) continue;
                        const double depth = t.is_town ? rng_.uniform(4.5, 6) : rng_.uniform(5.5, 6.5);
                        const double len = t.is_town ? rng_.uniform(5.5, 8) : rng_.uniform(7, 9);
                        // The house centre is set back hw + 2.5 + depth/2 from the centre line,
                        // leaving 2.5 between the road's edge and the house front.
                        const QPointF hc = p + normal(d) * side * (hw + 2.5 + depth / 2);
                        const double reach = std::max(len, depth) / 2 + 1.2;
                        if (ways.clearance(hc, 20) < reach - 0.3) continue;  // crossing streets
                        if (obstacles.clearance(hc, 20) < reach) continue;
                        // House centres stay at least 7.8 apart in towns and 9.5 in villages.
                        if (placed.clearance(hc, 12) < (t.is_town ? 7.8 : 9.5)) continue;
                        placed.add(hc, hc, 0);
                        w_.buildings.push_back({hc, d, len, depth});
                        const double lot_depth = t.is_town ? 16 : rng_.uniform(24, 34);
                        // A plot behind the house, spacing + 3 wide and 16 (towns) or 24–34
                        // (villages) deep. Its last field is set for villages only.
                        Lot lot{p + normal(d) * side * (hw + 1 + lot_depth / 2), d, spacing + 3, lot_depth, !t.is_town};
                        w_.lots.push_back(lot);
                    }
                }
            }
        }
    }

    void make_bridges() {
        // Each crossing of a way segment with a drawn river segment gives one bridge at the
        // crossing point. Its length is the river width over |sin angle| + 9, with the sine
        // floored at 0.35. For example, width 16 crossed at 30° gives 16/0.5 + 9 = 41.
        auto cross_all = [&](const Polyline &way, double road_width) {
            for (const River &r : w_.rivers) {
                if (!r.drawn) continue;
                for (size_t i = 1; i < way.size(); ++i)
                    for (size_t j = 1; j < r.pts.size(); ++j) {
                        double t = 0;
                        if (!segments_cross(way[i - 1], way[i], r.pts[j - 1], r.pts[j], &t)) continue;
                        const QPointF d = unit(way[i] - way[i - 1]);
                        const QPointF rd = unit(r.pts[j] - r.pts[j - 1]);
                        const double sine = std::max(0.35, std::abs(cross(d, rd)));
                        w_.bridges.push_back({way[i - 1] + (way[i] - way[i - 1]) * t, d, r.width[j] / sine + 9, road_width});
                    }
            }
        };
        for (const Road &r : w_.roads) {
            // Only main roads (9.5 wide), minor roads (6.5) and the railway (5) get bridges.
            if (r.cls == RoadClass::Track || r.cls == RoadClass::Street) continue;
            cross_all(r.pts, r.cls == RoadClass::Main ? 9.5 : 6.5);
        }
        cross_all(w_.railway, 5);
    }

    // ---- land cover -----------------------------------------------------

    void make_forest() {
        const Grid &h = w_.height;
        Grid &f = w_.forest;
        f.init(kMapWidth, kMapHeight, 10, 0);
        std::vector<float> values;
        for (int r = 0; r < f.rows; ++r)
            for (int c = 0; c < f.cols; ++c) {
                const double x = c * f.step, y = r * f.step;
                // The slope comes from central differences. The clamped indexes make edge cells
                // use their inner neighbours, and forest and height share the 10-pixel lattice.
                const int c1 = std::clamp(c, 1, h.cols - 2), r1 = std::clamp(r, 1, h.rows - 2);
                const double gx = (h.at(c1 + 1, r1) - h.at(c1 - 1, r1)) / (2.0 * h.step);
                const double gy = (h.at(c1, r1 + 1) - h.at(c1, r1 - 1)) / (2.0 * h.step);
                const double slope = std::hypot(gx, gy);
                const double dm = main_distance_.sample(x, y);
                // The value is large-scale noise, plus up to 0.55 on slopes of 0.018–0.06, plus a
                // noisy band centred 260 from the main river (Gaussian width 230), minus up to 0.4
                // on open ground 900–2400 from the river.
                double v = 0.9 * fbm(x / 1500, y / 1500, seed_ + 20, 5);
                v += 0.55 * smoothstep(0.018, 0.06, slope);                       // steep valley sides, gullies
                v += 0.30 * std::exp(-std::pow((dm - 260) / 230, 2)) * (0.5 + 0.5 * value_noise(x / 900, y / 900, seed_ + 21));
                v -= 0.4 * smoothstep(900, 2400, dm) * smoothstep(0.0, 0.4, fbm(x / 2600, y / 2600, seed_ + 22, 2));
                f.at(c, r) = static_cast<float>(v);
                values.push_back(static_cast<float>(v));
            }
        // The threshold is the 83rd percentile of the raw values, so about 17 % of cells start
        // above it before the cuts below lower some of them.
        std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() * 0.83), values.end());
        w_.forest_threshold = values[values.size() * 83 / 100];
        // No woods in towns, gardens, on water or right on the main river.
        for (int r = 0; r < f.rows; ++r)
            for (int c = 0; c < f.cols; ++c) {
                const QPointF p(c * f.step, r * f.step);
                float &v = f.at(c, r);
                for (const Town &t : w_.towns) {
                    const double d = dist(p, QPointF(t.centre));
                    // The town cut is 1.2 up to radius + 60, fading to 0 at radius + 260.
                    if (d < t.radius + 260) v -= static_cast<float>(1.2 * (1 - smoothstep(t.radius + 60, t.radius + 260, d)));
                }
                // The cut is 1 within 25 of the main river line, fading to 0 at 70.
                v -= static_cast<float>(1 - smoothstep(25, 70, main_distance_.sample(p.x(), p.y())));
            }
        for (const Lake &l : w_.lakes) {
            QRectF box;
            // The lake's bounding box grows by 70, covering every cell the fade below can reach.
            for (QPointF p : l.outline) box |= QRectF(p, QSizeF(1, 1));
            box.adjust(-70, -70, 70, 70);
            for (int r = std::max(0, int(box.top() / f.step)); r <= std::min(f.rows - 1, int(box.bottom() / f.step)); ++r)
                for (int c = std::max(0, int(box.left() / f.step)); c <= std::min(f.cols - 1, int(box.right() / f.step)); ++c) {
                    const QPointF p(c * f.step, r * f.step);
                    const double d = point_in_polygon(p, l.outline) ? 0 : polyline_distance(p, l.outline);
                    // The cut is 1 inside the lake and within 10 of the shore, fading to 0 at 60.
                    f.at(c, r) -= static_cast<float>(1 - smoothstep(10, 60, d));
                }
        }
    }

    // Shelter belts: straight rows of trees between the fields, laid out on
    // the local field grid, and some along the roads.
    void make_belts() {
        SegmentIndex ways(kMapWidth, kMapHeight, 100), lakes(kMapWidth, kMapHeight, 100), belts(kMapWidth, kMapHeight, 100);
        for (const Road &r : w_.roads) ways.add_polyline(r.pts, 0, r.cls == RoadClass::Main ? 5 : 3);
        ways.add_polyline(w_.railway, 0, 2);
        for (const Lake &l : w_.lakes) lakes.add_polyline(l.outline, 0);
        // A belt point must be on the sheet (15), outside forest, 30 from drawn rivers and lake
        // shores, outside non-oxbow lakes, 11 from roads and railway, 120 from earlier belts and
        // beyond radius + 60 of every town.
        auto clear = [&](QPointF q) {
            if (!inside_map(q, 15) || w_.is_forest(q.x(), q.y())) return false;
            if (river_clearance(q) < 30 || lakes.clearance(q, 40) < 30) return false;
            for (const Lake &l : w_.lakes)
                if (!l.oxbow && point_in_polygon(q, l.outline)) return false;
            if (ways.clearance(q, 30) < 11 || belts.clearance(q, 130) < 120) return false;
            for (const Town &t : w_.towns)
                if (dist(q, QPointF(t.centre)) < t.radius + 60) return false;
            return true;
        };
        // The longest stretch of clear points, if long enough.
        auto keep = [&](const Polyline &pts) {
            size_t best_start = 0, best_len = 0, start = 0, len = 0;
            for (size_t i = 0; i < pts.size(); ++i) {
                if (clear(pts[i])) {
                    if (len++ == 0) start = i;
                    if (len > best_len) {
                        best_len = len;
                        best_start = start;
                    }
                } else {
                    len = 0;
                }
            }
            // Points are 8 apart, so at least 53 clear points (about 420 pixels) are needed. Each
            // stored belt joins the belts index, which keeps later belts 120 away.
            if (best_len * 8 < 420) return false;
            Polyline belt(pts.begin() + static_cast<long>(best_start), pts.begin() + static_cast<long>(best_start + best_len));
            belts.add_polyline(belt, 0);
            w_.belts.push_back(std::move(belt));
            return true;
        };
        // A shared field-grid direction. Noise bends it by up to 0.35 radians over 5000-pixel
        // scales, and half the belts are turned 90°.
        const double grid = rng_.uniform(0, kPi);
        int field_belts = 0, road_belts = 0;
        // Up to 70 field belts from 900 tries, each centred at random with a half-length of
        // 200–620.
        for (int attempt = 0; attempt < 900 && field_belts < 70; ++attempt) {
            const QPointF p(rng_.uniform(100, kMapWidth - 100), rng_.uniform(100, kMapHeight - 100));
            const double angle = grid + 0.35 * value_noise(p.x() / 5000, p.y() / 5000, seed_ + 60) + (rng_.chance(0.5) ? kPi / 2 : 0);
            const QPointF d(std::cos(angle), std::sin(angle));
            const double half = rng_.uniform(200, 620);
            Polyline pts;
            for (double s = -half; s <= half; s += 8) pts.push_back(p + d * s);
            field_belts += keep(pts) ? 1 : 0;
        }
        std::vector<const Road *> roads;
        for (const Road &r : w_.roads)
            if (r.cls == RoadClass::Main || r.cls == RoadClass::Minor) roads.push_back(&r);
        // Up to 16 road belts from 300 tries. Each runs 500–1400 along a main or minor road, 19 or
        // 16 pixels to one side.
        for (int attempt = 0; attempt < 300 && road_belts < 16 && !roads.empty(); ++attempt) {
            const Road &r = *roads[static_cast<size_t>(rng_.range(0, static_cast<int>(roads.size()) - 1))];
            const double total = length(r.pts), len = rng_.uniform(500, 1400), s0 = rng_.uniform(0, std::max(1.0, total - len));
            const double side = rng_.chance(0.5) ? 1 : -1, off = r.cls == RoadClass::Main ? 19 : 16;
            Polyline pts;
            for (double s = s0; s < s0 + len && s < total; s += 8) {
                QPointF at, d;
                point_at(r.pts, s, at, d);
                pts.push_back(at + normal(d) * side * off);
            }
            road_belts += keep(pts) ? 1 : 0;
        }
    }

    void make_marsh() {
        Grid &m = w_.marsh;
        m.init(kMapWidth, kMapHeight, 10, -1);
        for (int r = 0; r < m.rows; ++r)
            for (int c = 0; c < m.cols; ++c) {
                const double x = c * m.step, y = r * m.step;
                const double dm = main_distance_.sample(x, y);
                // Only cells within 320 of the main river get a value; the rest keep -1.
                if (dm > 320) continue;
                double v = fbm(x / 700, y / 700, seed_ + 40, 3) - 0.36;
                // The value is pushed down by up to 0.5 from 180 to 320 out and by 0.5 within 16
                // of the line (fading out by 40). Marsh thus sits on the flood plain, not in the
                // channel.
                v -= smoothstep(180, 320, dm) * 0.5;
                v -= (1 - smoothstep(16, 40, dm)) * 0.5;
                for (const Town &t : w_.towns)
                    if (dist(QPointF(x, y), QPointF(t.centre)) < t.radius + 150) v = -1;
                m.at(c, r) = static_cast<float>(v);
            }
    }

    void make_spot_heights() {
        const Grid &h = w_.height;
        SegmentIndex ways(kMapWidth, kMapHeight, 200);
        for (const Road &r : w_.roads) ways.add_polyline(r.pts, 0);
        ways.add_polyline(w_.railway, 0);
        // A spot must be 90 inside the sheet, beyond radius + 130 of every town, 520 from other
        // spots, 30 from roads and railway, 60 from drawn rivers and 60 from lakes.
        auto acceptable = [&](QPointF p) {
            if (!inside_map(p, 90)) return false;
            for (const Town &t : w_.towns)
                if (dist(p, QPointF(t.centre)) < t.radius + 130) return false;
            for (const SpotHeight &s : w_.spots)
                if (dist(p, s.pos) < 520) return false;
            if (ways.clearance(p, 40) < 30 || river_clearance(p) < 60 || near_water(p, 60)) return false;
            return true;
        };
        // Hill tops first, then fill the gaps.
        std::vector<std::pair<float, QPointF>> tops;
        const int k = 22;
        // Even cells at least 22 from the border count as tops when they are higher than every
        // even-offset cell within ±22 cells (220 pixels).
        for (int r = k; r < h.rows - k; r += 2)
            for (int c = k; c < h.cols - k; c += 2) {
                const float v = h.at(c, r);
                bool top = true;
                for (int dr = -k; dr <= k && top; dr += 2)
                    for (int dc = -k; dc <= k && top; dc += 2)
                        if ((dr || dc) && h.at(c + dc, r + dr) >= v) top = false;
                if (top) tops.push_back({v, QPointF(c * h.step, r * h.step)});
            }
        // Highest first, so of two tops within 520 the higher one keeps its spot.
        std::sort(tops.begin(), tops.end(), [](auto &a, auto &b) { return a.first > b.first; });
        for (auto &[v, p] : tops)
            if (acceptable(p)) w_.spots.push_back({p, v});
        // Random spots fill gaps only while there are fewer than 55. Hill tops alone are not
        // limited to that count.
        for (int i = 0; i < 3000 && w_.spots.size() < 55; ++i) {
            const QPointF p(rng_.uniform(100, kMapWidth - 100), rng_.uniform(100, kMapHeight - 100));
            if (acceptable(p)) w_.spots.push_back({p, h.sample(p.x(), p.y())});
        }
    }

    void describe_towns() {
        // A separate generator for the ids, so they do not depend on how many draws rng_ made.
        Rng ids(seed_ ^ 0x5EEDu);
        const std::vector<int> &main_towns = on_main_route_;
        for (size_t i = 0; i < w_.towns.size(); ++i) {
            Town &t = w_.towns[i];
            const QPointF c = QPointF(t.centre);
            QStringList facts;
            facts << (i == 0 ? "District town" : t.is_town ? "Town" : "Village");
            if (std::find(main_towns.begin(), main_towns.end(), static_cast<int>(i)) != main_towns.end())
                facts << "on the main road";
            if (t.station) facts << "rail station";
            QString river;
            // The nearest drawn river within 450 of the centre, if any, is named.
            double nearest = 450;
            for (const River &r : w_.rivers) {
                if (!r.drawn) continue;
                const double d = polyline_distance(c, r.pts);
                if (d < nearest) {
                    nearest = d;
                    river = r.name;
                }
            }
            // A bridge within radius + 200 turns "on the X" into "bridge over the X", for example
            // "Town, on the main road, rail station, bridge over the Vosk".
            for (const Bridge &b : w_.bridges)
                if (dist(b.at, c) < t.radius + 200 && !river.isEmpty()) {
                    facts << "bridge over the " + river;
                    river.clear();
                    break;
                }
            if (!river.isEmpty()) facts << "on the " + river;
            t.notes = facts.join(", ");
            t.notes[0] = t.notes[0].toUpper();
            const uint32_t a = ids.next(), b = ids.next(), c4 = ids.next(), d = ids.next();
            // 32 random bits per group in the 8-4-4-4-12 hex layout, with the version digit forced
            // to 4 and the variant bits to 10 as in random UUIDs.
            t.guid = QString::asprintf("{%08X-%04X-%04X-%04X-%04X%08X}", a, b >> 16, (b & 0x0FFF) | 0x4000,
                                       (c4 >> 16 & 0x3FFF) | 0x8000, c4 & 0xFFFF, d);
        }
    }

    // The one source of random choices. Changing the number or order of its draws changes the
    // whole world for a seed.
    Rng rng_;
    uint32_t seed_;
    World w_;
    // The distance to the main river line from its carve, or 1e6 beyond the valley's reach.
    // Oxbows, forest and marsh read it.
    Grid main_distance_;
    std::vector<std::pair<double, double>> trib_beds_;  // source and mouth bed of each tributary
    // Union-find parents over town indexes. It is filled in make_main_roads and used to connect
    // every town by minor roads.
    std::vector<int> parent_;
    // Every joined town pair, so extra roads skip pairs already linked directly.
    std::vector<std::pair<int, int>> links_;
    // Towns on either main route, possibly listed twice; used only for the notes.
    std::vector<int> on_main_route_;
    std::unique_ptr<SegmentIndex> water_;  // drawn rivers, made once they are final
    std::unique_ptr<SegmentIndex> lakes_;  // lake shores, made once the lakes are
};

}  // namespace

// The same seed always gives the same world, since every random choice and noise seed comes from
// it.
World make_world(uint32_t seed) { return Builder(seed).run(); }

}  // namespace refgen
