// The scanline polygon fill against QPainter's own aliased fill on the same
// pixels: every fill style under both raster modes, both fill rules, views
// whose origin is not a multiple of the hatch size, clips on every side.
#include <QPainter>
#include <gtest/gtest.h>
#include <cmath>
#include <random>
#include <sstream>

#include "base/color.h"
#include "canvas/painter_canvas.h"
#include "canvas/polygon_fill.h"

namespace {

using Poly = std::vector<QPointF>;

// Band size shared by the background, the views and the table's edge cases; the first view's
// exposed rectangle is exactly this size.
constexpr QSize kBand(96, 72);

// A background that changes from pixel to pixel, not one colour, so a pixel wrongly painted or
// wrongly left shows up, and under the mask pen the AND with the destination gives a different
// result at each pixel.
QImage background(QSize size = kBand) {
    QImage img(size, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb((x * 11 + 40) & 0xFF, (y * 7 + 90) & 0xFF, ((x ^ y) * 5 + 30) & 0xFF));
    return img;
}

// The seven brush styles each fill is checked under; the random test picks one by an index from 0
// to 6.
const Qt::BrushStyle kStyles[] = {Qt::SolidPattern, Qt::HorPattern,   Qt::VerPattern,      Qt::BDiagPattern,
                                  Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
const QColor kColour(0x30, 0xA0, 0x50);

// A view of the map: the band's top-left pixel is the map point `origin`,
// the painter clipped to `exposed` (map points), as the map repaint sets it.
struct View {
    // Map point of the band's top-left pixel.
    QPoint origin;
    // Painted part in map points, not band pixels; the fill gets it shifted by the origin.
    QRect exposed;
};

// What QPainter draws: the brush the canvas hands it (under the mask pen a
// hatch becomes an opaque tile with white gaps).
QImage painted(const Poly &poly, Qt::FillRule rule, Qt::BrushStyle style, bool mask, const View &v) {
    QImage img = background();
    QPainter p(&img);
    // Shifts map points onto band pixels, so a polygon given in map points lands where the fill
    // puts the same polygon moved by minus the origin.
    p.translate(-v.origin);
    p.setClipRect(v.exposed);
    // The mask pen ANDs the source into the destination; otherwise the brush is drawn over it.
    p.setCompositionMode(mask ? QPainter::RasterOp_SourceAndDestination : QPainter::CompositionMode_SourceOver);
    QBrush brush(kColour, style);
    // Under the mask pen a plain hatch brush would leave its gaps unpainted. An 8 by 8 white tile
    // with the hatch drawn on it makes the gaps white instead, and white ANDed with the
    // destination keeps the destination pixel.
    if (mask && style != Qt::SolidPattern) {
        QImage tile(8, 8, QImage::Format_RGB32);
        tile.fill(Qt::white);
        QPainter t(&tile);
        t.fillRect(tile.rect(), brush);
        t.end();
        brush = QBrush(tile);
    }
    // No pen and no antialiasing hint: only the aliased fill is drawn, which is what the scanline
    // fill must reproduce.
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawPolygon(poly.data(), static_cast<int>(poly.size()), rule);
    p.end();
    return img;
}

// What the scanline fill draws on the same pixels.
QImage filled(const Poly &poly, Qt::FillRule rule, Qt::BrushStyle style, bool mask, const View &v, bool *taken = nullptr) {
    QImage img = background();
    Poly moved(poly);
    // The fill works in band pixels, so the polygon is moved back by the view's origin.
    for (QPointF &p : moved) p -= QPointF(v.origin);
    const polygon_fill::Target target{img.bits(), img.bytesPerLine(), img.width(), img.height()};
    polygon_fill::Paint paint = polygon_fill::paint_for(style, kColour.rgb(), mask);
    // The hatch phase is the origin, so the pattern stays anchored to the map as the painter's
    // brush is. The views with origins 1003,2005 and 13,37 are not multiples of 8, so a phase that
    // is wrong shifts the hatch.
    paint.phase_x = v.origin.x();
    paint.phase_y = v.origin.y();
    // The clip is the exposed rectangle in band pixels. For the third view that is 9,5 with size
    // 61 by 50.
    const bool ok = polygon_fill::fill(target, v.exposed.translated(-v.origin), moved.data(), static_cast<int>(moved.size()),
                                       rule == Qt::WindingFill ? polygon_fill::Rule::Winding : polygon_fill::Rule::OddEven, paint);
    // Reports whether the fill accepted the polygon. The last test shows a declined fill leaves
    // the image untouched.
    if (taken) *taken = ok;
    return img;
}

// Counts the pixels that differ; both images must have the same size.
int differing(const QImage &a, const QImage &b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// Lists the vertices for a failure message, so a random polygon that fails can be rebuilt.
std::string describe(const Poly &poly) {
    std::ostringstream s;
    for (const QPointF &p : poly) s << "(" << p.x() << "," << p.y() << ") ";
    return s.str();
}

// Views: the whole band at the map's corner; bands whose origin is not a
// multiple of 8 (the hatch tile), one clipped to a part of the band.
const View kViews[] = {
    {{0, 0}, {0, 0, kBand.width(), kBand.height()}},
    {{1003, 2005}, {1003, 2005, kBand.width(), kBand.height()}},
    {{13, 37}, {13 + 9, 37 + 5, 61, 50}},
};

struct Case {
    const char *name;
    Poly points;
    bool paints;  // something of it shows in the first view (winding rule)
};

// Polygons in map points of the first view; the other views see them moved
// by their origin.
std::vector<Case> table() {
    // Width and height as doubles, for the cases placed just off each edge.
    const double W = kBand.width(), H = kBand.height();
    std::vector<Case> t = {
        {"triangle", {{10, 10}, {80, 20}, {30, 60}}, true},
        {"triangle the other way round", {{30, 60}, {80, 20}, {10, 10}}, true},
        {"thin sliver", {{2, 3}, {90, 5}, {3, 4.5}}, true},
        {"concave arrow", {{10, 10}, {60, 35}, {10, 60}, {30, 35}}, true},
        {"comb", {{5, 5}, {15, 60}, {25, 10}, {35, 60}, {45, 10}, {55, 60}, {65, 10}, {75, 60}, {85, 5}, {85, 66}, {5, 66}}, true},
        {"self-intersecting bow tie", {{10, 10}, {80, 60}, {80, 10}, {10, 60}}, true},
        {"five-pointed star", {{48, 4}, {62, 64}, {10, 26}, {86, 26}, {34, 64}}, true},
        {"star drawn twice round", {{48, 4}, {62, 64}, {10, 26}, {86, 26}, {34, 64}, {48, 4}, {62, 64}, {10, 26}, {86, 26}, {34, 64}}, true},
        {"horizontal edges", {{10, 10}, {70, 10}, {70, 30}, {40, 30}, {40, 50}, {10, 50}}, true},
        {"rectangle listed anticlockwise", {{12, 8}, {12, 40}, {60, 40}, {60, 8}}, true},
        {"vertices on pixel centres", {{10.5, 10.5}, {70.5, 12.5}, {50.5, 60.5}, {20.5, 40.5}}, true},
        {"vertices on pixel corners", {{10, 10}, {71, 13}, {50, 61}, {20, 41}}, true},
        {"half pixels across", {{3.5, 2}, {88, 7.5}, {80.5, 66}, {6, 60.5}}, true},
        {"64ths and odd fractions", {{7.015625, 3.984375}, {81.3, 17.7}, {55.55, 66.6}, {12.1, 50.9}}, true},
        {"vertical edges", {{20, 5}, {20, 65}, {21, 65}, {21.5, 5}}, true},
        {"huge, over the whole map", {{-6300, -7000}, {12600, -500}, {6300, 14000}, {-900, 7000}}, true},
        {"huge, clipped on every side", {{-15000, H / 2}, {W / 2, -16000}, {16000, H / 2}, {W / 2, 15500}}, true},
        {"out on the left", {{-40, 10}, {30, 20}, {-10, 60}}, true},
        {"out on the right", {{W + 40, 10}, {W - 30, 20}, {W + 10, 60}}, true},
        {"out at the top", {{10, -40}, {60, 20}, {80, -10}}, true},
        {"out at the bottom", {{10, H + 40}, {60, H - 20}, {80, H + 10}}, true},
        {"wholly outside", {{W + 5, 5}, {W + 50, 10}, {W + 20, 60}}, false},
        {"one point", {{30, 30}}, false},
        {"two points", {{10, 10}, {60, 50}}, false},
        {"all on one point", {{30, 30}, {30, 30}, {30, 30}}, false},
        {"collinear", {{10, 10}, {40, 30}, {70, 50}}, false},
        {"flat, between two row centres", {{10, 20.55}, {70, 20.9}, {40, 21.45}}, false},
        {"closed by a repeated first point", {{15, 12}, {75, 22}, {35, 62}, {15, 12}}, true},
    };
    return t;
}

}  // namespace

TEST(PolygonFill, MatchesThePainterOnATableOfPolygons) {
    // 28 cases, 3 views, 2 rules, 7 styles and 2 pen modes make 2352 comparisons.
    for (const Case &c : table()) {
        for (const View &v : kViews) {
            Poly poly = c.points;
            for (QPointF &p : poly) p += QPointF(v.origin);
            for (Qt::FillRule rule : {Qt::OddEvenFill, Qt::WindingFill})
                for (Qt::BrushStyle style : kStyles)
                    for (bool mask : {false, true}) {
                        const QImage want = painted(poly, rule, style, mask, v);
                        bool taken = false;
                        const QImage got = filled(poly, rule, style, mask, v, &taken);
                        // Every case in the table, the huge ones included, must be accepted by the
                        // fill.
                        EXPECT_TRUE(taken) << c.name;
                        EXPECT_EQ(differing(got, want), 0)
                            << c.name << " rule " << rule << " style " << style << " mask " << mask << " view at "
                            << v.origin.x() << "," << v.origin.y();
                        // Only one combination checks `paints`. Without it, a polygon that both
                        // methods skip would pass by leaving the background unchanged.
                        if (&v == &kViews[0] && rule == Qt::WindingFill && style == Qt::SolidPattern && !mask) {
                            EXPECT_EQ(differing(got, background()) > 0, c.paints) << c.name;
                        }
                    }
        }
    }
}

TEST(PolygonFill, TheTwoRulesDifferWhereTheOutlineCrossesItself) {
    // The star's centre is inside twice: holed by odd-even, filled by winding.
    const Poly star = {{48, 4}, {62, 64}, {10, 26}, {86, 26}, {34, 64}};
    // First view: origin 0,0 and the whole band exposed.
    const View v = kViews[0];
    const QImage odd = filled(star, Qt::OddEvenFill, Qt::SolidPattern, false, v);
    const QImage wind = filled(star, Qt::WindingFill, Qt::SolidPattern, false, v);
    // Pixel 48,36 lies in the star's centre pentagon. It keeps the background under odd-even and
    // takes the fill colour under winding.
    EXPECT_EQ(odd.pixel(48, 36), background().pixel(48, 36));
    EXPECT_EQ(wind.pixel(48, 36), kColour.rgb());
}

TEST(PolygonFill, MatchesThePainterOnManyRandomPolygons) {
    // Fixed seed: the same 600 polygons each run.
    std::mt19937 rng(20240514);
    // Vertices from 40 pixels before the band to 140 after it. They are drawn in 64ths or quarters
    // to hit exact ties on pixel centres and edges.
    std::uniform_int_distribution<int> vertices(3, 12), coin(0, 3), sixty_fourths(-40 * 64, 140 * 64), quarters(-40 * 4, 140 * 4);
    std::uniform_real_distribution<double> any(-60, 160), far(-9000, 9000);
    std::uniform_int_distribution<int> style_of(0, 6), view_of(0, 2);
    int mismatched = 0, painted_any = 0;
    for (int i = 0; i < 600; ++i) {
        Poly poly(vertices(rng));
        // Kind 3 draws each coordinate from the near range three times in four (`coin` is
        // nonzero). Otherwise the coordinate comes from the far range of plus or minus 9000.
        const int kind = coin(rng);
        for (QPointF &p : poly) {
            switch (kind) {
            case 0: p = {sixty_fourths(rng) / 64.0, sixty_fourths(rng) / 64.0}; break;
            case 1: p = {quarters(rng) / 4.0, quarters(rng) / 4.0}; break;
            case 2: p = {any(rng), any(rng)}; break;
            default: p = {coin(rng) ? any(rng) : far(rng), coin(rng) ? any(rng) : far(rng)}; break;
            }
        }
        const View &v = kViews[view_of(rng)];
        for (QPointF &p : poly) p += QPointF(v.origin);
        // Even iterations use odd-even and odd iterations use winding, so each rule gets 300
        // polygons.
        const Qt::FillRule rule = i % 2 ? Qt::WindingFill : Qt::OddEvenFill;
        const Qt::BrushStyle style = kStyles[style_of(rng)];
        // About one polygon in four is drawn with the mask pen.
        const bool mask = coin(rng) == 0;
        const QImage want = painted(poly, rule, style, mask, v);
        // Whether the fill was taken is not checked here. A declined fill shows as a mismatch
        // wherever the painter painted.
        const QImage got = filled(poly, rule, style, mask, v);
        const int d = differing(got, want);
        // Counts the polygons the painter visibly drew. More than 300 of 600 shows the comparisons
        // were not mostly of two untouched backgrounds.
        painted_any += differing(want, background()) > 0;
        if (d) {
            ++mismatched;
            ADD_FAILURE() << d << " pixels differ: " << describe(poly) << " rule " << rule << " style " << style
                          << " mask " << mask;
            // Reporting stops after the sixth mismatching polygon.
            if (mismatched > 5) break;
        }
    }
    EXPECT_GT(painted_any, 300);
}

TEST(PolygonFill, DeclinesWhatLiesBeyondTheFixedPointRange) {
    QImage img = background();
    const polygon_fill::Target target{img.bits(), img.bytesPerLine(), img.width(), img.height()};
    // A vertex at x = -100000 is beyond the fill's fixed-point range.
    const Poly huge = {{-100000, 10}, {90, 10}, {90, 60}};
    // A NaN coordinate must be declined as well.
    const Poly nan = {{10, 10}, {std::nan(""), 20}, {30, 60}};
    const auto paint = polygon_fill::paint_for(Qt::SolidPattern, kColour.rgb(), false);
    EXPECT_FALSE(polygon_fill::fill(target, img.rect(), huge.data(), 3, polygon_fill::Rule::OddEven, paint));
    EXPECT_FALSE(polygon_fill::fill(target, img.rect(), nan.data(), 3, polygon_fill::Rule::OddEven, paint));
    // Both declined calls must leave every pixel as it was.
    EXPECT_EQ(differing(img, background()), 0);
}
