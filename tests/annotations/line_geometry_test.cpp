#include <gtest/gtest.h>

#include <QLineF>
#include <QRect>
#include <ostream>

#include "annotations/line_geometry.h"
#include "support/qt_printers.h"

QT_BEGIN_NAMESPACE
inline std::ostream &operator<<(std::ostream &os, const QPoint &p) { return os << '(' << p.x() << ", " << p.y() << ')'; }
QT_END_NAMESPACE

using lines::boundary_segment;
using Strokes = std::vector<std::pair<QPoint, QPoint>>;

TEST(LineGeometry, DirectionOfTravelByQuadrant) {
    struct Case {
        QPoint pc, pn;
        double a, b;
    };
    const Case cases[] = {
        {{50, 100}, {100, 100}, 0, 0},     // right
        {{100, 100}, {50, 100}, 0, 180},   // left
        {{100, 150}, {100, 100}, 0, 90},   // up the screen
        {{100, 100}, {100, 150}, 0, 270},  // down the screen
        {{100, 100}, {100, 100}, 0, 270},  // coincident points point down
        {{50, 150}, {100, 100}, 45, 45},   // up and right: 90 - a
        {{100, 100}, {70, 60}, 37, 127},   // up and left: 90 + a
        {{100, 100}, {70, 140}, 37, 233},  // down and left: 270 - a
        {{0, 0}, {30, 40}, 37, 307},       // down and right: 270 + a
    };
    for (const auto &c : cases) {
        const auto d = lines::direction(c.pc, c.pn);
        EXPECT_EQ(d.a, c.a) << c.pc << " -> " << c.pn;
        EXPECT_EQ(d.b, c.b) << c.pc << " -> " << c.pn;
    }
}

TEST(LineGeometry, ArrowheadBarbs) {
    struct Case {
        QPoint q, p;
        int width;
        QPoint one, two;
    };
    const Case cases[] = {
        {{50, 100}, {100, 100}, 1, {90, 94}, {90, 105}},
        {{100, 100}, {50, 100}, 1, {60, 106}, {60, 95}},
        {{100, 150}, {100, 100}, 1, {94, 110}, {105, 110}},
        {{50, 150}, {100, 100}, 1, {89, 103}, {97, 111}},
        {{0, 0}, {30, 40}, 3, {28, 27}, {18, 35}},
        {{100, 100}, {100, 100}, 1, {106, 90}, {95, 90}},
    };
    for (const auto &c : cases) {
        const auto b = lines::arrowhead(c.q, c.p, c.width);
        EXPECT_EQ(b.one, c.one) << c.q << " -> " << c.p;
        EXPECT_EQ(b.two, c.two) << c.q << " -> " << c.p;
    }
    // The barbs are width + 10 long: 15 pixels for a 5-pixel line.
    const auto wide = lines::arrowhead({0, 100}, {100, 100}, 5);
    EXPECT_NEAR(QLineF(QPointF(100, 100), QPointF(wide.one)).length(), 15, 0.8);
    EXPECT_NEAR(QLineF(QPointF(100, 100), QPointF(wide.two)).length(), 15, 0.8);
}

TEST(LineGeometry, BoundaryMarksOfEachSizeOnARightwardSegment) {
    // Offsets from Pa, the start of the gap, at b = 0.
    struct Case {
        const char *size;
        Strokes marks;
    };
    const Case cases[] = {
        {"Company", {{{12, 7}, {12, -7}}}},
        {"Battalion", {{{14, 6}, {14, -7}}, {{9, 6}, {9, -7}}}},
        {"Regiment", {{{16, 6}, {16, -7}}, {{12, 6}, {12, -7}}, {{8, 6}, {8, -7}}}},
        {"Brigade", {{{14, 6}, {7, -7}}, {{7, 6}, {14, -7}}}},
        {"Division", {{{18, 6}, {12, -7}}, {{12, 6}, {18, -7}}, {{11, 6}, {6, -7}}, {{6, 6}, {12, -7}}}},
        {"Corps",
         {{{23, 6}, {16, -7}}, {{16, 6}, {24, -7}}, {{16, 6}, {10, -7}}, {{9, 6}, {16, -7}}, {{9, 6}, {3, -7}},
          {{3, 6}, {9, -7}}}},
    };
    const QPoint pa(188, 500);
    for (const auto &c : cases) {
        const Strokes got = boundary_segment({100, 500}, {300, 500}, c.size);
        ASSERT_EQ(got.size(), c.marks.size() + 2) << c.size;
        EXPECT_EQ(got.front(), std::pair(QPoint(100, 500), QPoint(188, 500))) << c.size;
        EXPECT_EQ(got.back(), std::pair(QPoint(212, 500), QPoint(300, 500))) << c.size;
        for (size_t i = 0; i < c.marks.size(); ++i) {
            EXPECT_EQ(got[i + 1].first, pa + c.marks[i].first) << c.size << " stroke " << i + 1;
            EXPECT_EQ(got[i + 1].second, pa + c.marks[i].second) << c.size << " stroke " << i + 1;
        }
    }
}

TEST(LineGeometry, BoundaryMarksTurnWithTheSegment) {
    // Drawn right to left, each mark is the same picture turned half round
    // the midpoint, to within the pixel that rounding down may cost.
    for (const QString &size : lines::boundary_sizes()) {
        const Strokes fwd = boundary_segment({100, 500}, {300, 500}, size);
        const Strokes back = boundary_segment({300, 500}, {100, 500}, size);
        ASSERT_EQ(fwd.size(), back.size());
        const QRect around_mid(188, 492, 25, 17);  // the gap, 7 up and 8 down
        for (size_t i = 1; i + 1 < back.size(); ++i) {
            for (QPoint p : {back[i].first, back[i].second}) {
                const QPoint turned(400 - p.x(), 1000 - p.y());
                bool near = false;
                for (size_t k = 1; k + 1 < fwd.size(); ++k)
                    for (QPoint f : {fwd[k].first, fwd[k].second})
                        near = near || ((f - turned).manhattanLength() <= 2 && std::abs(f.x() - turned.x()) <= 1 &&
                                        std::abs(f.y() - turned.y()) <= 1);
                EXPECT_TRUE(near) << size.toStdString() << " " << p;
                EXPECT_TRUE(around_mid.adjusted(-1, -1, 1, 1).contains(p)) << size.toStdString() << " " << p;
            }
        }
        // A vertical segment upwards: the gap runs along y, the mark across x.
        const Strokes up = boundary_segment({100, 700}, {100, 500}, size);
        EXPECT_EQ(up.front(), std::pair(QPoint(100, 700), QPoint(100, 612)));
        EXPECT_EQ(up.back(), std::pair(QPoint(100, 588), QPoint(100, 500)));
        for (size_t i = 1; i + 1 < up.size(); ++i) {
            EXPECT_NE(up[i].first.x(), up[i].second.x()) << size.toStdString();  // across the line
            EXPECT_GE(up[i].first.y(), 587);
            EXPECT_LE(up[i].first.y(), 613);
        }
    }
}

TEST(LineGeometry, BoundaryGapOnLongShortAndDegenerateSegments) {
    // pi taken as 3.14 lifts the gap a pixel off a 1,300-pixel line, not off
    // a 1,200-pixel one.
    auto long_one = boundary_segment({0, 500}, {1300, 500}, "");
    ASSERT_EQ(long_one.size(), 2u);
    EXPECT_EQ(long_one[0].second, QPoint(638, 501));
    EXPECT_EQ(long_one[1].first, QPoint(662, 501));
    auto shorter = boundary_segment({0, 500}, {1200, 500}, "");
    EXPECT_EQ(shorter[0].second, QPoint(588, 500));
    EXPECT_EQ(shorter[1].first, QPoint(612, 500));

    // An odd length: half is rounded down, the gap sits a pixel early.
    auto odd = boundary_segment({0, 0}, {101, 0}, "");
    EXPECT_EQ(odd[0].second, QPoint(38, 0));
    EXPECT_EQ(odd[1].first, QPoint(62, 0));

    // Shorter than the gap: drawn whole, the mark centred on its middle.
    auto short_one = boundary_segment({0, 0}, {10, 0}, "Company");
    ASSERT_EQ(short_one.size(), 2u);
    EXPECT_EQ(short_one[0], std::pair(QPoint(0, 0), QPoint(10, 0)));
    EXPECT_EQ(short_one[1], std::pair(QPoint(5, 7), QPoint(5, -7)));

    // Coincident points: nothing.
    EXPECT_TRUE(boundary_segment({40, 40}, {40, 40}, "Corps").empty());

    // A text that is no size, in any letter case, leaves the gap empty.
    for (const char *size : {"corps", "", "Platoon"}) EXPECT_EQ(boundary_segment({0, 0}, {200, 0}, size).size(), 2u);
    EXPECT_TRUE(lines::is_boundary_size("Regiment"));
    EXPECT_FALSE(lines::is_boundary_size("regiment"));
}
