/*
 * Renders the generated world into the campaign map image, and paints the legend, splash and about
 * card from the same drawing helpers so they match the map. paint_map first fills every pixel with
 * hill-shaded ground, forest and marsh through paint_land and keeps a copy of that land layer. It
 * then draws relief, water, built-up areas, roads and railway with a QPainter in a fixed
 * back-to-front order, so later features cover earlier ones. Lettering comes last. A LabelBoard
 * files roads, rivers, lakes, railway and buildings in two SegmentIndex objects and remembers
 * every rectangle already taken. Town names, water names, spot heights and contour numbers, placed
 * in that order, choose their positions by comparing costs against the board, so earlier labels
 * get the better spots.
 */
#include "map_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "noise.h"

namespace refgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

// ---- colours ---------------------------------------------------------------
const QColor kPaper(0xF4, 0xF2, 0xEA);
// The two ends of the height tint that ground_colour blends between.
const QRgb kGroundLow = qRgb(0xEE, 0xF1, 0xE8);
const QRgb kGroundHigh = qRgb(0xF7, 0xF0, 0xDF);
const QRgb kForestFill = qRgb(0xCF, 0xE4, 0xBA);
const QRgb kForestEdge = qRgb(0x86, 0xB0, 0x6C);
const QRgb kTreeDot = qRgb(0x5E, 0x92, 0x4B);
const QRgb kMarshTint = qRgb(0xE6, 0xF0, 0xF1);
const QRgb kMarshDash = qRgb(0x4A, 0x88, 0xC9);
// The fill colour is used for lakes and for the inside of wide rivers; the line colour is used for
// banks, lake shores and thin streams.
const QColor kWaterFill(0xA6, 0xCC, 0xEA);
const QColor kWaterLine(0x3B, 0x7B, 0xC0);
const QColor kWaterText(0x2A, 0x62, 0xA8);
const QColor kContour(0xBE, 0x93, 0x66);
const QColor kContourIndex(0xA6, 0x74, 0x45);
const QColor kContourText(0x94, 0x64, 0x36);
const QColor kCasing(0x30, 0x2C, 0x28);
const QColor kMainRoad(0xEA, 0x6E, 0x2A);
const QColor kMinorRoad(0xF7, 0xCC, 0x52);
const QColor kStreet(0xFF, 0xFF, 0xFF);
const QColor kTrack(0x5B, 0x4B, 0x3C);
const QColor kTownLot(0xDB, 0xCD, 0xB8);
const QColor kGarden(0xE2, 0xEA, 0xCB);
const QColor kBuilding(0x3A, 0x36, 0x33);
const QColor kInk(0x1C, 0x1A, 0x18);
// The alpha of 235 leaves halos slightly see-through, so what lies under a label still shows
// faintly.
const QColor kHalo(0xF6, 0xF4, 0xEC, 235);

// Blends channel by channel with rounding: t = 0 gives a and t = 1 gives b. For example, red 0xEE
// (238) and 0xF7 (247) at t = 0.5 give 238 + 4.5 + 0.5, truncated to 243. The result is always
// opaque, and every caller passes t in 0..1.
QRgb mix(QRgb a, QRgb b, double t) {
    return qRgb(static_cast<int>(qRed(a) + (qRed(b) - qRed(a)) * t + 0.5),
                static_cast<int>(qGreen(a) + (qGreen(b) - qGreen(a)) * t + 0.5),
                static_cast<int>(qBlue(a) + (qBlue(b) - qBlue(a)) * t + 0.5));
}

// Multiplies each channel by f, rounds and clamps to 0..255, so f above 1 lightens and f below 1
// darkens. For example, a channel of 200 with f = 1.1 becomes 220.
QRgb scale(QRgb c, double f) {
    return qRgb(std::clamp(static_cast<int>(qRed(c) * f + 0.5), 0, 255),
                std::clamp(static_cast<int>(qGreen(c) * f + 0.5), 0, 255),
                std::clamp(static_cast<int>(qBlue(c) * f + 0.5), 0, 255));
}

// Calls f(r) exactly once for each row 0..rows-1, spread over 1 to 8 threads, and returns only
// after all of them have joined. f must tolerate concurrent calls for different rows.
template <class F>
void parallel_rows(int rows, F &&f) {
    // hardware_concurrency may report 0; the clamp turns that into a single worker.
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < n; ++i)
        threads.emplace_back([&] {
            for (;;) {
                // Each worker grabs the next block of 16 rows. The counter can run past rows, and
                // any worker that sees such a start stops. With rows = 40 the blocks start at 0,
                // 16 and 32, and the last block ends at row 39.
                const int r0 = next.fetch_add(16);
                if (r0 >= rows) return;
                for (int r = r0; r < std::min(rows, r0 + 16); ++r) f(r);
            }
        });
    for (auto &t : threads) t.join();
}

// The family list is a fallback chain, so whichever of the three fonts is installed is used. The
// pixel size is rounded to a whole pixel.
QFont make_font(bool serif, double pixels, bool bold = false, bool italic = false) {
    QFont f;
    f.setFamilies(serif ? QStringList{"Liberation Serif", "Times New Roman", "DejaVu Serif"}
                        : QStringList{"Liberation Sans", "Arial", "DejaVu Sans"});
    f.setPixelSize(static_cast<int>(std::round(pixels)));
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Text with a halo, its baseline starting at `origin`, turned by `angle`
// degrees about that point.
void draw_text(QPainter &p, const QString &text, const QFont &font, QPointF origin, const QColor &ink,
               const QColor &halo, double halo_width, double angle = 0) {
    // The text is turned into a path so the halo can be stroked around the glyph outlines. Adding
    // it at (0, 0) puts the baseline start on `origin` after the translate.
    QPainterPath path;
    path.addText(0, 0, font, text);
    p.save();
    p.translate(origin);
    p.rotate(angle);
    // The halo is stroked first and the glyphs are filled over it, so only the half of the pen
    // width outside the outline remains visible. A halo_width of 0 skips the halo entirely.
    if (halo_width > 0) {
        p.setPen(QPen(halo, halo_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(path);
    p.restore();
}

// A rectangle centred on c, `length` long along dir and `depth` deep across it. dir must be a unit
// vector, or the sides scale with it.
QPolygonF rotated_rect(QPointF c, QPointF dir, double length, double depth) {
    const QPointF u = dir * (length / 2), v = normal(dir) * (depth / 2);
    return QPolygonF({c - u - v, c + u - v, c + u + v, c - u + v});
}

// ---- label placement ---------------------------------------------------------

class LabelBoard {
public:
    // Files every obstacle once. Ways use 100 px buckets and building points use 50 px buckets.
    // Roads get tags 0 main, 1 minor, 2 track and 3 for any other class; rivers get 4, lake shores
    // 5 and the railway 6. The weights table in cost is indexed by these tags.
    explicit LabelBoard(const World &w)
        : ways_(kMapWidth, kMapHeight, 100), houses_(kMapWidth, kMapHeight, 50), world_(w) {
        for (const Road &r : w.roads) {
            const int tag = r.cls == RoadClass::Main ? 0 : r.cls == RoadClass::Minor ? 1 : r.cls == RoadClass::Track ? 2 : 3;
            ways_.add_polyline(r.pts, tag, r.cls == RoadClass::Main ? 5 : 3);
        }
        for (const River &r : w.rivers)
            if (r.drawn)
                for (size_t i = 1; i < r.pts.size(); ++i) ways_.add(r.pts[i - 1], r.pts[i], 4, r.width[i] / 2 + 1);
        for (const Lake &l : w.lakes) ways_.add_polyline(l.outline, 5, 1);
        ways_.add_polyline(w.railway, 6, 2);
        // Each building is filed as a zero-length segment at its centre, with a 3.5 px half width.
        for (const Building &b : w.buildings) houses_.add(b.centre, b.centre, 0, 3.5);
    }

    // Penalty for putting a label over the rectangle.
    double cost(const QRectF &r) const {
        // A rectangle within 8 px of the map edge costs 1e9, so it is chosen only when every other
        // candidate is worse.
        if (r.left() < 8 || r.top() < 8 || r.right() > kMapWidth - 8 || r.bottom() > kMapHeight - 8) return 1e9;
        double c = 0;
        // Each overlap with an already placed label adds 1e6, which outweighs any amount of
        // feature penalties in a label-sized rectangle.
        for (const QRectF &t : taken_)
            if (t.intersects(r)) c += 1e6;
        // Penalty per cell touched, by tag: main road, minor road, track, street, river, lake
        // shore, railway.
        const double weights[] = {30, 22, 8, 10, 26, 26, 24};
        // The rectangle is cut into cells of about 12 px, and each cell pays once per kind of
        // feature it touches, plus 40 for buildings. A 60 x 24 box gives 5 x 2 cells. A main road
        // crossing three of those cells adds 90, so long overlaps cost more than brief ones.
        const int nx = std::max(1, static_cast<int>(r.width() / 12)), ny = std::max(1, static_cast<int>(r.height() / 12));
        for (int iy = 0; iy < ny; ++iy)
            for (int ix = 0; ix < nx; ++ix) {
                const QRectF cell(r.left() + r.width() * ix / nx, r.top() + r.height() * iy / ny, r.width() / nx, r.height() / ny);
                for (int tag = 0; tag < 7; ++tag)
                    if (ways_.touches(cell, [tag](int t) { return t == tag; })) c += weights[tag];
                if (houses_.touches(cell)) c += 40;
            }
        return c;
    }
    void take(const QRectF &r) { taken_.push_back(r); }
    // True when p lies inside any lake outline; rivers do not count as water here.
    bool water_at(QPointF p) const {
        for (const Lake &l : world_.lakes)
            if (point_in_polygon(p, l.outline)) return true;
        return false;
    }

private:
    SegmentIndex ways_;
    SegmentIndex houses_;
    const World &world_;
    std::vector<QRectF> taken_;
};

// Towns are labelled in order of falling population, and the stable sort keeps the input order
// among equal populations. Each label has two centred lines: axis_name in bold serif, with
// allied_name in italics below it.
void place_town_labels(QPainter &p, const World &w, LabelBoard &board) {
    std::vector<size_t> order(w.towns.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return w.towns[a].population > w.towns[b].population; });
    for (size_t i : order) {
        const Town &t = w.towns[i];
        const QPointF c = QPointF(t.centre);
        // The extent of the drawn town.
        QRectF box(c - QPointF(12, 12), QSizeF(24, 24));
        for (const Building &b : w.buildings)
            if (dist(b.centre, c) < t.radius * 1.3) box |= QRectF(b.centre - QPointF(4, 4), QSizeF(8, 8));
        const bool big = t.is_town;
        // The town at index 0 of w.towns gets the largest name, whatever its rank in the
        // population order.
        const QFont name_font = make_font(true, i == 0 ? 36 : big ? 30 : 23, true);
        const QFont alt_font = make_font(true, big ? 18 : 16, false, true);
        const QFontMetricsF nm(name_font), am(alt_font);
        const double w1 = nm.horizontalAdvance(t.axis_name), w2 = am.horizontalAdvance(t.allied_name);
        // The height of both lines, minus the 2 px the second baseline is pulled up by when drawn.
        const double bw = std::max(w1, w2), bh = nm.ascent() + nm.descent() + am.ascent() + am.descent() - 2;
        const double gap = 9;
        // Eight candidate top-left corners: right, left, above and below the box, then its four
        // diagonal corners. The k * 6 term in the cost makes earlier ones win ties.
        std::vector<QPointF> corners = {
            {box.right() + gap, box.center().y() - bh / 2},  {box.left() - gap - bw, box.center().y() - bh / 2},
            {box.center().x() - bw / 2, box.top() - gap - bh}, {box.center().x() - bw / 2, box.bottom() + gap},
            {box.right() + gap * 0.3, box.top() - bh - gap * 0.3}, {box.left() - bw - gap * 0.3, box.top() - bh - gap * 0.3},
            {box.right() + gap * 0.3, box.bottom() + gap * 0.3}, {box.left() - bw - gap * 0.3, box.bottom() + gap * 0.3},
        };
        QRectF best;
        double best_cost = 1e18;
        for (size_t k = 0; k < corners.size(); ++k) {
            for (double shift : {0.0, -0.3, 0.3}) {
                QPointF tl = corners[k];
                // Each candidate is also tried shifted. Side positions slide vertically by 0.45
                // label heights, the others horizontally by 0.18 label widths. A shift adds 6 to
                // the cost.
                if (k < 2) tl.ry() += shift * bh * 1.5;
                else tl.rx() += shift * bw * 0.6;
                const QRectF r(tl, QSizeF(bw, bh));
                // The cost is measured on the box grown by 3 px, and the taken box is grown by 4
                // px, so later labels keep a margin from this one.
                const double cost = board.cost(r.adjusted(-3, -3, 3, 3)) + k * 6 + std::abs(shift) * 20;
                if (cost < best_cost) {
                    best_cost = cost;
                    best = r;
                }
            }
        }
        board.take(best.adjusted(-4, -4, 4, 4));
        const double y1 = best.top() + nm.ascent();
        draw_text(p, t.axis_name, name_font, QPointF(best.center().x() - w1 / 2, y1), kInk, kHalo, 5);
        draw_text(p, t.allied_name, alt_font, QPointF(best.center().x() - w2 / 2, y1 + nm.descent() + am.ascent() - 2),
                  QColor(0x3A, 0x36, 0x32), kHalo, 4);
    }
}

// Names along rivers, where the river runs fairly straight.
void place_river_labels(QPainter &p, const World &w, LabelBoard &board) {
    // A main river tries to get a name near each of four fractions of its length; other rivers try
    // once, near the middle. Around each wanted point, 25 spots 70 px apart along the river are
    // tried, each on both sides.
    for (const River &r : w.rivers) {
        if (!r.drawn) continue;
        // Font size steps down from the main river to rivers whose last point is wider than 5 px,
        // then to the rest.
        const QFont font = make_font(true, r.main ? 27 : r.width.back() > 5 ? 21 : 18, false, true);
        const QFontMetricsF fm(font);
        const double tw = fm.horizontalAdvance(r.name);
        const double total = length(r.pts);
        const std::vector<double> wanted = r.main ? std::vector<double>{0.12, 0.40, 0.68, 0.92} : std::vector<double>{0.45};
        for (double f : wanted) {
            double best_cost = 1e18;
            QPointF best_origin;
            double best_angle = 0;
            QRectF best_box;
            for (int k = -12; k <= 12; ++k) {
                const double s = f * total + k * 70;
                // Spots closer than the text width to either end are skipped.
                if (s < tw || s > total - tw) continue;
                QPointF a, b, da, db, m, dm;
                point_at(r.pts, s - tw * 0.6, a, da);
                point_at(r.pts, s + tw * 0.6, b, db);
                point_at(r.pts, s, m, dm);
                // The chord between points 1.2 text widths apart along the river must be at least
                // 1.1 text widths. With tw = 100, the samples are 120 apart along the river and
                // must lie at least 110 apart in a straight line.
                const double chord = dist(a, b);
                if (chord < tw * 1.1) continue;  // too winding for a straight name
                QPointF d = unit(b - a);
                // The reading direction is flipped to point right, so names never stand upside
                // down.
                if (d.x() < 0) d = -d;
                const double angle = std::atan2(d.y(), d.x()) * 180 / kPi;
                for (int side : {1, -1}) {
                    double wid = 3;
                    // The river width near the spot comes from the last vertex within 12 px of it,
                    // and is 3 when there is none.
                    for (size_t i = 0; i < r.pts.size(); ++i)
                        if (dist(r.pts[i], m) < 12) wid = r.width[i];
                    const QPointF n = normal(d) * side;  // normal(d) points down-right of the text
                    // The text band is pushed out by half the river width plus 8 px, plus the
                    // ascent when the text lies below the line and the descent when it lies above.
                    // The glyph edge nearer the water thus sits beyond the gap.
                    const double off = wid / 2 + 8 + (side > 0 ? fm.ascent() : fm.descent());
                    const QPointF centre = m + n * off;
                    // Goes back half the text width along d, then moves the baseline by half of
                    // (ascent - descent) along the normal, which centres the ascent-to-descent
                    // band on `centre`.
                    const QPointF origin = centre - d * (tw / 2) + normal(d) * ((fm.ascent() - fm.descent()) / 2);
                    // An upright bounding box of the turned text from baseline to ascent; it is
                    // shrunk by 2 px before costing.
                    const QRectF box = QPolygonF({origin, origin + d * tw, origin + d * tw - normal(d) * fm.ascent(),
                                                  origin - normal(d) * fm.ascent()})
                                           .boundingRect();
                    // Each step away from the wanted spot adds 3. A chord that only barely passes,
                    // under 1.18 text widths, adds 40.
                    const double cost = board.cost(box.adjusted(2, 2, -2, -2)) + std::abs(k) * 3 + (chord < tw * 1.18 ? 40 : 0);
                    if (cost < best_cost) {
                        best_cost = cost;
                        best_origin = origin;
                        best_angle = angle;
                        best_box = box;
                    }
                }
            }
            // A name is dropped when even its best spot costs over 400. This includes the case
            // where every spot was skipped and the cost is still 1e18.
            if (best_cost > 400) continue;
            board.take(best_box);
            draw_text(p, r.name, font, best_origin, kWaterText, kHalo, 4, best_angle);
        }
    }
    // Lake names start from the average of the outline vertices. They try a 9 x 17 grid of spots,
    // 40 px apart across and 30 px apart down. Each step from the start costs 4, and a spot whose
    // centre is over lake water gets 10 off. Unlike river names, lake names are always placed.
    for (const Lake &l : w.lakes) {
        if (l.name.isEmpty()) continue;
        const QFont font = make_font(true, 21, false, true);
        const QFontMetricsF fm(font);
        QPointF c(0, 0);
        for (QPointF q : l.outline) c += q;
        c /= static_cast<double>(l.outline.size());
        const double tw = fm.horizontalAdvance(l.name);
        double best_cost = 1e18;
        QRectF best;
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -4; dx <= 4; ++dx) {
                // The rectangle is one line high and starts half an ascent above the sampled y.
                const QRectF r(c.x() - tw / 2 + dx * 40, c.y() + dy * 30 - fm.ascent() / 2, tw, fm.ascent() + fm.descent());
                double cost = board.cost(r) + (std::abs(dx) + std::abs(dy)) * 4;
                if (board.water_at(r.center())) cost -= 10;
                if (cost < best_cost) {
                    best_cost = cost;
                    best = r;
                }
            }
        board.take(best);
        draw_text(p, l.name, font, QPointF(best.left(), best.top() + fm.ascent()), kWaterText, kHalo, 4);
    }
}

// Only contours whose rounded level is a multiple of 50, and which are at least 900 px long, get
// numbers. Candidates come every 2600 px along the line, from 500 px in to 300 px before its end.
void place_contour_labels(QPainter &p, const QImage &land, const std::vector<std::pair<double, Polyline>> &lines,
                          const World &w, LabelBoard &board) {
    const QFont font = make_font(false, 14, true);
    const QFontMetricsF fm(font);
    for (const auto &[level, line] : lines) {
        const int lv = static_cast<int>(std::lround(level));
        if (lv % 50 != 0) continue;
        const double total = length(line);
        if (total < 900) continue;
        const QString text = QString::number(lv);
        const double tw = fm.horizontalAdvance(text);
        for (double s = 500; s < total - 300; s += 2600) {
            QPointF a, b, m, d0;
            // Points 30 px each side of the spot must lie at least 54 px apart, 90% of the 60 px
            // between them, so numbers sit only where the line is fairly straight. Only the
            // positions are used here; d0 is overwritten each time.
            point_at(line, s - 30, a, d0);
            point_at(line, s + 30, b, d0);
            point_at(line, s, m, d0);
            if (dist(a, b) < 54) continue;
            QPointF d = unit(b - a);
            // Numbers stand with their tops uphill.
            const double gx = w.height.sample(m.x() + 8, m.y()) - w.height.sample(m.x() - 8, m.y());
            const double gy = w.height.sample(m.x(), m.y() + 8) - w.height.sample(m.x(), m.y() - 8);
            const QPointF up = -normal(d);
            if (up.x() * gx + up.y() * gy < 0) d = -d;
            // The baseline sits 0.36 of an ascent below the line, which puts the digits roughly
            // across the contour.
            const QPointF origin = m - d * (tw / 2) + normal(d) * (fm.ascent() * 0.36);
            // A square of side tw + 6 covers the text at any angle. A number is drawn only where
            // that square costs exactly 0: no other label, no filed feature and no edge margin.
            // Contour lines themselves are not on the board.
            const QRectF box(m - QPointF(tw / 2 + 3, tw / 2 + 3), QSizeF(tw + 6, tw + 6));
            if (board.cost(box) > 0) continue;
            board.take(box);
            const QPointF side = m + normal(d) * 9;
            // The halo takes the ground colour from the land copy 9 px beside the line, clamped
            // into the image, so it blends with the ground around it instead of using the fixed
            // halo colour.
            const QColor under(land.pixel(std::clamp(int(side.x()), 0, land.width() - 1), std::clamp(int(side.y()), 0, land.height() - 1)));
            draw_text(p, text, font, origin, kContourText, under, 5, std::atan2(d.y(), d.x()) * 180 / kPi);
        }
    }
}

}  // namespace

// ---- symbols -----------------------------------------------------------------

QRgb lot_colour(bool garden) { return (garden ? kGarden : kTownLot).rgb(); }

// Heights of 115 and below give the low colour and 225 and above give the high one, linearly in
// between. For example, 170 gives t = 0.5.
QRgb ground_colour(double height) { return mix(kGroundLow, kGroundHigh, std::clamp((height - 115) / 110, 0.0, 1.0)); }

// Works in three steps. First, forest is evaluated once per pixel into a buffer. Second, each row
// is coloured in parallel, so the ground, forest and marsh callbacks must tolerate concurrent
// calls. Third, tree dots are blended on in a single thread over the finished pixels. Forest takes
// precedence over marsh, and the image must be 32 bits per pixel because rows are written as QRgb.
void paint_land(QImage &image, const PixelColour &ground, const PixelTest &forest, const PixelTest &marsh) {
    const int W = image.width(), H = image.height();
    std::vector<uint8_t> wood(static_cast<size_t>(W) * H);
    parallel_rows(H, [&](int y) {
        for (int x = 0; x < W; ++x) wood[static_cast<size_t>(y) * W + x] = forest(x, y) ? 1 : 0;
    });
    auto wooded = [&](int x, int y) {
        // Pixels outside the image count as wooded, so woods cut by the edge get no edge line
        // along it.
        if (x < 0 || y < 0 || x >= W || y >= H) return true;  // woods run on past the edge
        return wood[static_cast<size_t>(y) * W + x] != 0;
    };
    parallel_rows(H, [&](int y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < W; ++x) {
            QRgb c = ground(x, y);
            if (wood[static_cast<size_t>(y) * W + x]) {
                // A wooded pixel is an edge when any of eight probes is open ground: 2 px away in
                // the four straight directions, or 1 px away on the diagonals. This gives an
                // outline about 2 px wide.
                const bool edge = !wooded(x - 2, y) || !wooded(x + 2, y) || !wooded(x, y - 2) || !wooded(x, y + 2) ||
                                  !wooded(x - 1, y - 1) || !wooded(x + 1, y + 1) || !wooded(x + 1, y - 1) || !wooded(x - 1, y + 1);
                // Inside a wood, the fill colour is mixed 25% with the ground darkened to 86%, so
                // hill shading still shows through the trees.
                c = edge ? kForestEdge : mix(kForestFill, scale(c, 0.86), 0.25);
            } else if (marsh(x, y)) {
                c = mix(c, kMarshTint, 0.7);
                // Marsh is tinted, and on every seventh row (y % 7 == 3) it gets dashes 8 px long
                // with 5 px gaps. Each row's dashes are offset by a hash of the row number.
                const int row = y / 7;
                const int shift = static_cast<int>(hash3(row, 0, 77) % 13);
                if (y % 7 == 3 && (x + shift) % 13 < 8) c = kMarshDash;
            }
            line[x] = c;
        }
    });
    // Tree dots on a staggered lattice, only well inside the woods.
    const int cell = 12;
    // Dots sit in 12 px cells with every odd row moved half a cell, plus up to ±2.25 px of hashed
    // jitter on each axis. Columns start at -1 and both loops run a cell past the far edges, so
    // shifted and jittered dots still reach every border.
    for (int row = 0; row * cell < H + cell; ++row) {
        for (int col = -1; col * cell < W + cell; ++col) {
            const uint32_t h = hash3(col, row, 4242);
            const double cx = col * cell + (row % 2 ? cell / 2.0 : 0) + cell / 2.0 + ((h & 0xFF) / 255.0 - 0.5) * 4.5;
            const double cy = row * cell + cell / 2.0 + (((h >> 8) & 0xFF) / 255.0 - 0.5) * 4.5;
            const int ix = static_cast<int>(cx), iy = static_cast<int>(cy);
            if (ix < 0 || iy < 0 || ix >= W || iy >= H) continue;
            // A dot is placed only when its centre and the four points 5 px away are all wooded,
            // which keeps dots off the edge line.
            if (!wooded(ix, iy) || !wooded(ix - 5, iy) || !wooded(ix + 5, iy) || !wooded(ix, iy - 5) || !wooded(ix, iy + 5)) continue;
            // The radius varies from 1.75 to 2.25 px by hash. Coverage is r + 0.5 minus the
            // distance to the pixel centre, clamped, so the rim fades over one pixel. With r = 2,
            // a pixel centre 2.2 px away gets 0.3.
            const double r = 1.75 + ((h >> 16) & 0xFF) / 255.0 * 0.5;
            for (int y = iy - 3; y <= iy + 3; ++y)
                for (int x = ix - 3; x <= ix + 3; ++x) {
                    if (x < 0 || y < 0 || x >= W || y >= H) continue;
                    const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                    const double cover = std::clamp(r + 0.5 - d, 0.0, 1.0);
                    if (cover <= 0) continue;
                    QRgb *px = reinterpret_cast<QRgb *>(image.scanLine(y)) + x;
                    *px = mix(*px, kTreeDot, cover);
                }
        }
    }
}

// Index contours are drawn darker and 1.7 px wide instead of 1 px.
void draw_contour(QPainter &p, const Polyline &line, bool index_line) {
    p.setPen(QPen(index_line ? kContourIndex : kContour, index_line ? 1.7 : 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(line.data(), static_cast<int>(line.size()));
}

// A wide edge-coloured stroke, then a fill stroke 2.5 px narrower on top, which leaves a 1.25 px
// edge each side. Tree dots are added every 7.5 px along the line.
void draw_belt(QPainter &p, const Polyline &line) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(kForestEdge), 8.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(line.data(), static_cast<int>(line.size()));
    p.setPen(QPen(QColor(kForestFill), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(line.data(), static_cast<int>(line.size()));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(kTreeDot));
    const double total = length(line);
    for (double s = 3; s < total - 2; s += 7.5) {
        QPointF at, dir;
        point_at(line, s, at, dir);
        p.drawEllipse(at, 1.8, 1.8);
    }
}

void draw_river(QPainter &p, const Polyline &pts, const std::vector<double> &width, bool banks_pass) {
    // Runs of points with about the same width are drawn as one line.
    size_t start = 0;
    while (start + 1 < pts.size()) {
        const double w0 = width[start];
        size_t end = start + 1;
        while (end + 1 < pts.size() && std::abs(width[end] - w0) < 0.35) ++end;
        const double w = (w0 + width[end]) / 2;
        QPen pen;
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        if (w >= 4.6) {
            pen.setColor(banks_pass ? kWaterLine : kWaterFill);
            pen.setWidthF(banks_pass ? w + 3.0 : w);
        } else if (banks_pass) {
            pen.setColor(kWaterLine);
            // A narrow stream's line is 62% of its width, but never thinner than 1.5 px.
            pen.setWidthF(std::max(1.5, w * 0.62));
        } else {
            start = end;
            continue;
        }
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(pts.data() + start, static_cast<int>(end - start + 1));
        start = end;
    }
}

void draw_lake(QPainter &p, const Polyline &outline) {
    p.setPen(QPen(kWaterLine, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kWaterFill);
    p.drawPolygon(outline.data(), static_cast<int>(outline.size()));
}

// The wall is 5 px thick. The 1.6 px teeth run from 2 to 7 px off the line, every 7 px, from 4 px
// in to 2 px before the end.
void draw_dam(QPainter &p, QPointF a, QPointF b) {
    p.setPen(QPen(kInk, 5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
    // Teeth on the downstream side.
    const QPointF d = unit(b - a), n = normal(d);
    p.setPen(QPen(kInk, 1.6, Qt::SolidLine, Qt::FlatCap));
    const double l = dist(a, b);
    for (double s = 4; s < l - 2; s += 7) p.drawLine(a + d * s + n * 2, a + d * s + n * 7);
}

// Each class is drawn in two passes: a wide dark casing, then a narrower coloured line on top.
// This leaves edges of 1.5 px for main roads, 1.2 px for minor roads and 1.1 px for streets.
// Tracks have only the casing pass, as a dashed line; the fill pass returns without drawing them.
void draw_road(QPainter &p, const Polyline &pts, RoadClass cls, bool casing_pass) {
    QPen pen;
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    switch (cls) {
        case RoadClass::Main:
            pen.setColor(casing_pass ? kCasing : kMainRoad);
            pen.setWidthF(casing_pass ? 10.5 : 7.5);
            break;
        case RoadClass::Minor:
            pen.setColor(casing_pass ? kCasing : kMinorRoad);
            pen.setWidthF(casing_pass ? 7.0 : 4.6);
            break;
        case RoadClass::Street:
            pen.setColor(casing_pass ? QColor(0x6A, 0x62, 0x5A) : kStreet);
            pen.setWidthF(casing_pass ? 5.6 : 3.4);
            break;
        case RoadClass::Track:
            if (!casing_pass) return;
            pen.setColor(kTrack);
            pen.setWidthF(1.7);
            pen.setCapStyle(Qt::FlatCap);
            pen.setDashPattern({5.0, 2.6});
            break;
    }
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(pts.data(), static_cast<int>(pts.size()));
}

// A 2.8 px line with cross ties 9.6 px long every 15 px, starting 7 px in.
void draw_railway(QPainter &p, const Polyline &pts) {
    p.setPen(QPen(kInk, 2.8, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(pts.data(), static_cast<int>(pts.size()));
    p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::FlatCap));
    const double total = length(pts);
    for (double s = 7; s < total; s += 15) {
        QPointF at, dir;
        point_at(pts, s, at, dir);
        const QPointF n = normal(dir) * 4.8;
        p.drawLine(at - n, at + n);
    }
}

// A white 22 x 8 box, centred 9 px to the normal side of the track, set along the track's
// direction.
void draw_station(QPainter &p, QPointF at, QPointF dir) {
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(QColor(Qt::white));
    p.drawPolygon(rotated_rect(at + normal(dir) * 9, dir, 22, 8));
}

// One parapet line on each side of the road, road_width / 2 + 2.4 from its centre and `span` long.
// Each has 4.5 px ends that bend outward.
void draw_bridge(QPainter &p, const Bridge &b) {
    const QPointF n = normal(b.dir);
    const double off = b.road_width / 2 + 2.4;
    p.setPen(QPen(kInk, 1.7, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    for (int side : {-1, 1}) {
        const QPointF s = n * side * off;
        const QPointF a = b.at - b.dir * (b.span / 2) + s, e = b.at + b.dir * (b.span / 2) + s;
        const QPointF flare = n * side * 4.5;
        const QPointF pts[] = {a - b.dir * 4.5 + flare, a, e, e + b.dir * 4.5 + flare};
        p.drawPolyline(pts, 4);
    }
}

void draw_lot(QPainter &p, const Lot &lot) {
    p.setPen(Qt::NoPen);
    p.setBrush(lot.garden ? kGarden : kTownLot);
    p.drawPolygon(rotated_rect(lot.centre, lot.dir, lot.length, lot.depth));
}

void draw_building(QPainter &p, const Building &b) {
    p.setPen(Qt::NoPen);
    p.setBrush(kBuilding);
    p.drawPolygon(rotated_rect(b.centre, b.dir, b.length, b.depth));
}

// The number has one decimal and its baseline is 5 px below the dot. With label_left set, the text
// ends 6 px left of the dot; otherwise it starts 6 px to its right.
void draw_spot_height(QPainter &p, QPointF at, double height, bool label_left) {
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(at, 2.6, 2.6);
    const QFont font = make_font(false, 14);
    const QString text = QString::number(height, 'f', 1);
    const double tw = QFontMetricsF(font).horizontalAdvance(text);
    draw_text(p, text, font, at + QPointF(label_left ? -tw - 6 : 6, 5), kInk, kHalo, 3.5);
}

// ---- the map -------------------------------------------------------------------

QImage paint_map(const World &w) {
    // RGB32 matches the QRgb rows that paint_land writes directly.
    QImage img(kMapWidth, kMapHeight, QImage::Format_RGB32);
    const Grid &h = w.height;
    paint_land(
        img,
        [&](int x, int y) {
            // The gradient is taken by central differences over 12 px.
            const double z = h.sample(x, y);
            const double gx = (h.sample(x + 6, y) - h.sample(x - 6, y)) / 12;
            const double gy = (h.sample(x, y + 6) - h.sample(x, y - 6)) / 12;
            // Light from the north-west, relief exaggerated about eight times.
            const double k = 8.0 / 6.67;
            const double nx = -gx * k, ny = -gy * k;
            // The cosine between the surface normal (nx, ny, 1) and the light vector (-1, -1,
            // 1.2), whose length is the square root of 3.44. flat is the same cosine for level
            // ground, so level ground keeps its tint, and slopes lighten or darken by 11% per unit
            // of difference.
            const double lit = (-nx - ny + 1.2) / std::sqrt((nx * nx + ny * ny + 1) * 3.44);
            const double flat = 1.2 / std::sqrt(3.44);
            return scale(ground_colour(z), 1 + 0.11 * (lit - flat));
        },
        [&](int x, int y) { return w.is_forest(x, y); }, [&](int x, int y) { return w.marsh_value(x, y) > 0; });
    const QImage land = img.copy();  // ground colours, for the contour numbers' halos

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);

    // Relief.
    float lo = 1e9f, hi = -1e9f;
    // The contour range spans the grid's lowest to highest value. Levels run every 10 m from the
    // first multiple of 10 at or above the low end, so a lowest height of 113.4 gives a first
    // level of 120.
    for (float v : h.v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    std::vector<std::pair<double, Polyline>> contours;
    for (double level = std::ceil(lo / 10) * 10; level <= hi; level += 10)
        for (Polyline &line : isolines(h, level))
            if (line.size() > 4) contours.push_back({level, chaikin(line, 2)});
    for (const auto &[level, line] : contours) draw_contour(p, line, std::lround(level) % 50 == 0);
    for (const Polyline &belt : w.belts) draw_belt(p, belt);

    // Water.
    for (const River &r : w.rivers)
        if (r.drawn) draw_river(p, r.pts, r.width, true);
    for (const Lake &l : w.lakes) draw_lake(p, l.outline);
    for (const River &r : w.rivers)
        if (r.drawn) draw_river(p, r.pts, r.width, false);
    // A dam is drawn only when its two end points differ.
    for (const Lake &l : w.lakes)
        if (l.dam_a != l.dam_b) draw_dam(p, l.dam_a, l.dam_b);

    // Built-up areas, roads, railway.
    for (const Lot &lot : w.lots) draw_lot(p, lot);
    // Tracks, which have a single pass, go first so every other road covers them. All casings are
    // drawn before any fill, and each pass runs from streets up to main roads, so fills join at
    // crossings without casing lines across them.
    for (const Road &r : w.roads)
        if (r.cls == RoadClass::Track) draw_road(p, r.pts, r.cls, true);
    for (RoadClass cls : {RoadClass::Street, RoadClass::Minor, RoadClass::Main})
        for (const Road &r : w.roads)
            if (r.cls == cls) draw_road(p, r.pts, r.cls, true);
    for (RoadClass cls : {RoadClass::Street, RoadClass::Minor, RoadClass::Main})
        for (const Road &r : w.roads)
            if (r.cls == cls) draw_road(p, r.pts, r.cls, false);
    if (!w.railway.empty()) draw_railway(p, w.railway);
    for (const Bridge &b : w.bridges) draw_bridge(p, b);
    for (const Building &b : w.buildings) draw_building(p, b);
    // Each station snaps to the nearest railway vertex from index 1 on and faces along the segment
    // ending there. With fewer than two railway points, it stays at its own position facing along
    // x.
    for (QPointF s : w.stations) {
        double best = 1e9;
        QPointF at = s, dir(1, 0);
        for (size_t i = 1; i < w.railway.size(); ++i) {
            const double d = dist(w.railway[i], s);
            if (d < best) {
                best = d;
                at = w.railway[i];
                dir = unit(w.railway[i] - w.railway[i - 1]);
            }
        }
        draw_station(p, at, dir);
    }

    // Lettering: towns first, then water names, heights and contour numbers.
    LabelBoard board(w);
    place_town_labels(p, w, board);
    place_river_labels(p, w, board);
    const QFont spot_font = make_font(false, 14);
    for (const SpotHeight &s : w.spots) {
        const double tw = QFontMetricsF(spot_font).horizontalAdvance(QString::number(s.height, 'f', 1));
        // Two 20 px tall boxes, right and left of the dot. The left one is used only when strictly
        // cheaper, and one of the two is always taken.
        const QRectF right(s.pos + QPointF(3, -12), QSizeF(tw + 8, 20)), left(s.pos + QPointF(-tw - 9, -12), QSizeF(tw + 8, 20));
        const bool use_left = board.cost(right) > board.cost(left);
        board.take(use_left ? left : right);
        draw_spot_height(p, s.pos, s.height, use_left);
    }
    place_contour_labels(p, land, contours, w, board);
    p.end();
    return img;
}

// ---- legend, splash and card ------------------------------------------------------

QImage paint_legend() {
    // Samples sit in two columns: indices 0 to 8 on the left and 9 on in the right column, 44 px
    // apart. Marsh and forest are painted up front as pixel patterns into samples 9 and 10.
    QImage img(700, 500, QImage::Format_RGB32);
    img.fill(kPaper);
    // Area symbols first: they are pixel patterns.
    const int col_x[2] = {24, 372};
    const int top = 64, row_h = 44, sample_w = 96, sample_h = 30;
    auto sample_rect = [&](int i) {
        const int col = i < 9 ? 0 : 1, row = i < 9 ? i : i - 9;  // nine on the left
        return QRect(col_x[col], top + row * row_h, sample_w, sample_h);
    };
    const QRect forest_r = sample_rect(10), marsh_r = sample_rect(9);
    // The ground is plain paper. The wood is an ellipse with a wavy rim, and the marsh fills the
    // sample box less 2 px, so tree dots, edges and dashes come out as on the map.
    paint_land(
        img, [&](int, int) { return kPaper.rgb(); },
        [&](int x, int y) {
            // A wood with a ragged edge, as on the map.
            const double dx = (x - forest_r.center().x()) / 46.0, dy = (y - forest_r.center().y()) / 15.5;
            const double a = std::atan2(dy, dx);
            return dx * dx + dy * dy < std::pow(1 - 0.08 * std::sin(5 * a) - 0.05 * std::cos(9 * a), 2);
        },
        [&](int x, int y) { return marsh_r.adjusted(2, 2, -2, -2).contains(x, y); });

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QFont title = make_font(true, 26, true);
    draw_text(p, "Legend", title, QPointF(24, 40), kInk, Qt::transparent, 0);
    p.setPen(QPen(kInk, 1.2));
    p.drawLine(QPointF(24, 50), QPointF(676, 50));

    const QFont text_font = make_font(false, 16);
    // Turns clipping off so the text can run outside the sample. Each sample therefore clips
    // before drawing and calls label afterwards. The baseline sits 6 px below the sample's middle.
    auto label = [&](int i, const QString &text) {
        const QRect r = sample_rect(i);
        p.setClipping(false);
        draw_text(p, text, text_font, QPointF(r.right() + 16, r.center().y() + 6), kInk, Qt::transparent, 0);
    };
    auto clip = [&](int i) { p.setClipRect(sample_rect(i).adjusted(-6, -6, 6, 6)); };
    // 25 points from 4 px inside the left side to 4 px inside the right, bent by one full sine
    // wave of height `bend`.
    auto across = [&](const QRect &r, double bend) {
        Polyline line;
        for (int k = 0; k <= 24; ++k) {
            const double t = k / 24.0;
            line.push_back(QPointF(r.left() + 4 + t * (r.width() - 8), r.center().y() + bend * std::sin(t * kPi * 2)));
        }
        return line;
    };
    // i must match sample_rect's numbering: the marsh and forest labels land on 9 and 10, where
    // those patterns were already painted.
    int i = 0;
    {
        clip(i);
        const QRect r = sample_rect(i);
        draw_road(p, across(r, 3), RoadClass::Main, true);
        draw_road(p, across(r, 3), RoadClass::Main, false);
        label(i++, "Main road");
    }
    {
        clip(i);
        const QRect r = sample_rect(i);
        draw_road(p, across(r, 3), RoadClass::Minor, true);
        draw_road(p, across(r, 3), RoadClass::Minor, false);
        label(i++, "Minor road");
    }
    {
        clip(i);
        draw_road(p, across(sample_rect(i), 3), RoadClass::Track, true);
        label(i++, "Track");
    }
    {
        clip(i);
        const QRect r = sample_rect(i);
        draw_road(p, across(r, 0), RoadClass::Street, true);
        draw_road(p, across(r, 0), RoadClass::Street, false);
        label(i++, "Street");
    }
    {
        clip(i);
        const QRect r = sample_rect(i);
        const Polyline line = across(r, 0);
        draw_railway(p, line);
        draw_station(p, QPointF(r.center().x(), r.center().y() - 17), QPointF(1, 0));
        label(i++, "Railway and station");
    }
    {
        clip(i);
        const QRect r = sample_rect(i);
        // A short vertical 12 px river under a minor road, with the bridge drawn across where they
        // meet.
        const Polyline river{QPointF(r.center().x() - 4, r.top() - 4), QPointF(r.center().x() + 4, r.bottom() + 4)};
        const std::vector<double> widths{12, 12};
        draw_river(p, river, widths, true);
        draw_river(p, river, widths, false);
        const Polyline road = across(r, 0);
        draw_road(p, road, RoadClass::Minor, true);
        draw_road(p, road, RoadClass::Minor, false);
        draw_bridge(p, {QPointF(r.center().x(), r.center().y()), QPointF(1, 0), 12 + 9, 6.5});
        label(i++, "Bridge");
    }
    {
        clip(i);
        const QRect r = sample_rect(i);
        const Polyline river = across(r, 4);
        const std::vector<double> widths(river.size(), 14);
        draw_river(p, river, widths, true);
        draw_river(p, river, widths, false);
        label(i++, "River");
    }
    {
        clip(i);
        const QRect r = sample_rect(i);
        const Polyline stream = across(r, 5);
        const std::vector<double> widths(stream.size(), 3);
        draw_river(p, stream, widths, true);
        // Only the bank pass is drawn: at width 3 the fill pass would draw nothing.
        label(i++, "Stream");
    }
    {
        clip(i);
        const QRect r = sample_rect(i);
        Polyline blob;
        for (int k = 0; k < 48; ++k) {
            const double a = k * 2 * kPi / 48;
            const double rr = 1 + 0.12 * std::sin(3 * a) + 0.06 * std::cos(5 * a);
            blob.push_back(QPointF(r.center().x() + std::cos(a) * 40 * rr, r.center().y() + std::sin(a) * 13 * rr));
        }
        draw_lake(p, blob);
        // The dam stands on the lake's right end.
        draw_dam(p, QPointF(r.right() - 2, r.center().y() - 12), QPointF(r.right() - 2, r.center().y() + 12));
        label(i++, "Lake; reservoir and dam");
    }
    label(i++, "Marsh");
    label(i++, "Forest");
    {
        clip(i);
        draw_belt(p, across(sample_rect(i), 0));
        label(i++, "Shelter belt");
    }
    {
        clip(i);
        const QRect r = sample_rect(i);
        const Polyline street{QPointF(r.left() + 2, r.center().y()), QPointF(r.right() - 2, r.center().y())};
        std::vector<Building> houses;
        // Lots are drawn first, then the street; houses are collected and drawn last so they lie
        // on top of both.
        for (double x = r.left() + 9; x < r.right() - 6; x += 11)
            for (int side : {-1, 1}) {
                const QPointF c(x, r.center().y() + side * (3.5 + 2.5 + 2.6));
                draw_lot(p, {QPointF(x, r.center().y() + side * (3.5 + 1 + 8)), QPointF(1, 0), 14, 16, false});
                houses.push_back({c, QPointF(1, 0), 7, 5.2});
            }
        draw_road(p, street, RoadClass::Street, true);
        draw_road(p, street, RoadClass::Street, false);
        for (const Building &b : houses) draw_building(p, b);
        label(i++, "Town, built-up area");
    }
    {
        clip(i);
        const QRect r = sample_rect(i);
        const Polyline road{QPointF(r.left() + 2, r.center().y()), QPointF(r.right() - 2, r.center().y())};
        std::vector<Building> houses;
        for (double x = r.left() + 12; x < r.right() - 8; x += 14)
            for (int side : {-1, 1}) {
                draw_lot(p, {QPointF(x, r.center().y() + side * (3.5 + 1 + 14)), QPointF(1, 0), 16, 28, true});
                houses.push_back({QPointF(x, r.center().y() + side * (3.5 + 2.5 + 2.6)), QPointF(1, 0), 6.5, 5});
            }
        draw_road(p, road, RoadClass::Minor, true);
        draw_road(p, road, RoadClass::Minor, false);
        for (const Building &b : houses) draw_building(p, b);
        label(i++, "Village with gardens");
    }
    {
        clip(i);
        const QRect r = sample_rect(i);
        // Three plain contours 10 px apart.
        for (int k = 0; k < 3; ++k) draw_contour(p, across(r.adjusted(0, -10 + k * 10, 0, -10 + k * 10), 3), false);
        label(i++, "Contour line, every 10 m");
    }
    {
        clip(i);
        const QRect r = sample_rect(i);
        const Polyline line = across(r, 0);
        draw_contour(p, line, true);
        const QFont font = make_font(false, 14, true);
        const double tw = QFontMetricsF(font).horizontalAdvance("150");
        // A paper-coloured halo cuts the line under the number, as the ground-coloured halos do on
        // the map.
        draw_text(p, "150", font, QPointF(r.center().x() - tw / 2, r.center().y() + 5), kContourText, kPaper, 5);
        label(i++, "Index contour, every 50 m");
    }
    {
        clip(i);
        const QRect r = sample_rect(i);
        draw_spot_height(p, QPointF(r.left() + 28, r.center().y()), 187.4, false);
        label(i++, "Spot height, metres");
    }
    p.setPen(QPen(kInk, 1.2));
    p.drawLine(QPointF(24, 468), QPointF(676, 468));
    draw_text(p, QString::fromUtf8("Scale 1:50,000 \u2014 150 pixels to 1 km \u2014 contour interval 10 m"),
              make_font(false, 15, false, true), QPointF(24, 490), kInk, Qt::transparent, 0);
    p.end();
    return img;
}

QImage paint_splash(const QImage &map, const World &world) {
    // Centres on the first town in w.towns, or on the middle of the map when there are none.
    const QPoint c = world.towns.empty() ? QPoint(kMapWidth / 2, kMapHeight / 2) : world.towns[0].centre;
    // The main town a little below the middle, clear of the title.
    const int half = 640;
    // The crop is 1280 px square, reaching 800 px above the town and 480 px below it, so the town
    // ends up about 31 px below the middle of the 250 px image. Near a map edge, the intersection
    // shrinks the crop, and scaling to 250 x 250 with aspect ignored stretches it.
    const QRect crop = QRect(c.x() - half, c.y() - half * 5 / 4, 2 * half, 2 * half)
                           .intersected(QRect(0, 0, map.width(), map.height()));
    QImage img = map.copy(crop).scaled(250, 250, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The dark band fades from nearly opaque at the top to clear at 110 px, behind the title and
    // subtitle.
    QLinearGradient band(0, 0, 0, 110);
    band.setColorAt(0, QColor(0x1F, 0x2B, 0x3A, 240));
    band.setColorAt(0.7, QColor(0x1F, 0x2B, 0x3A, 170));
    band.setColorAt(1, QColor(0x1F, 0x2B, 0x3A, 0));
    p.fillRect(QRect(0, 0, 250, 110), band);
    const QFont title = make_font(true, 46, true);
    const double tw = QFontMetricsF(title).horizontalAdvance("Tarvo II");
    // Title, subtitle and footer are each centred on x = 125 by measuring their width.
    draw_text(p, "Tarvo II", title, QPointF(125 - tw / 2, 56), QColor(0xFB, 0xF7, 0xEC), QColor(0x10, 0x18, 0x22, 200), 5);
    const QFont sub = make_font(false, 13, true);
    const QString subtitle = "CAMPAIGN MAP";
    const double sw = QFontMetricsF(sub).horizontalAdvance(subtitle);
    draw_text(p, subtitle, sub, QPointF(125 - sw / 2, 76), QColor(0xE8, 0xDF, 0xC8), QColor(0x10, 0x18, 0x22, 160), 3);
    p.fillRect(QRect(0, 222, 250, 28), QColor(0x1F, 0x2B, 0x3A, 200));
    const QFont foot = make_font(false, 12);
    const QString region = "Upper Vosk  \u00B7  1:50,000";
    const double fw = QFontMetricsF(foot).horizontalAdvance(region);
    draw_text(p, region, foot, QPointF(125 - fw / 2, 240), QColor(0xF0, 0xEA, 0xDA), Qt::transparent, 0);
    p.setPen(QPen(QColor(0x1F, 0x2B, 0x3A), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, 247, 247));
    p.end();
    return img;
}

QImage paint_about_card(const QImage &map) {
    QImage img(453, 204, QImage::Format_RGB32);
    img.fill(QColor(0xF6, 0xF2, 0xE6));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The whole map is squeezed to 158 x 176 with aspect ignored and framed 1 px outside the
    // thumbnail.
    const QImage thumb = map.scaled(158, 176, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p.drawImage(QPoint(14, 14), thumb);
    p.setPen(QPen(QColor(0x4A, 0x40, 0x34), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(13.5, 13.5, 159, 177));
    p.setPen(QPen(QColor(0x6B, 0x5B, 0x45), 2));
    p.drawRect(QRectF(1, 1, 451, 202));
    const QFont head = make_font(true, 22, true);
    const QFont body = make_font(false, 14);
    const QFont small = make_font(false, 12, false, true);
    draw_text(p, "About the map", head, QPointF(190, 38), kInk, Qt::transparent, 0);
    const char *lines[] = {
        "Upper Vosk: a fictional steppe region",
        "with the Vosk river and its tributaries",
        "Scale 1:50,000, 150 pixels per km",
        "Sheet 42 x 46.7 km, grid 1 km",
        "Contour interval 10 m",
    };
    double y = 66;
    for (const char *l : lines) {
        draw_text(p, l, body, QPointF(190, y), QColor(0x2E, 0x2A, 0x26), Qt::transparent, 0);
        y += 21;
    }
    draw_text(p, "Drawn by the Tarvo II reference data generator", small, QPointF(190, 186), QColor(0x5A, 0x50, 0x44),
              Qt::transparent, 0);
    p.end();
    return img;
}

}  // namespace refgen
