#include <gtest/gtest.h>

#include "display/overview_geometry.h"

using namespace overview_geometry;

TEST(OverviewGeometry, WorkedExampleOfA7000By7500Map) {
    EXPECT_EQ(box_left(1000, 7000, 33), 33);  // 32.57 rounded
    EXPECT_NEAR(box_top(1000, 7500, 36), 1000.0 * 254 / 7500 - 3, 1e-4);  // 30.87, not rounded
    double x = 100, y = 120;
    const auto t = center_view(x, y, 7000, 33, 36, 0, 6000, 0, 7000);
    EXPECT_EQ(t.h, 2588);  // 2588.5 to the even neighbour
    EXPECT_EQ(t.v, 3162);
    double px = 100, py = 120;
    const auto p = map_point(px, py, 7000, 7500);
    EXPECT_EQ(p.x, 3125);
    EXPECT_EQ(p.y, 3600);
}

TEST(OverviewGeometry, BoxClampsDifferByAxis) {
    EXPECT_EQ(box_left(0, 7000, 33), 0);
    EXPECT_EQ(box_top(0, 7500, 36), 0);     // -3 clamped
    EXPECT_EQ(box_top(50, 7500, 36), 0);    // still negative
    EXPECT_EQ(box_left(6800, 7000, 33), 224 - 33);  // pulled back to end at 224
    EXPECT_EQ(box_top(7400, 7500, 36), 250 - 36);
}

TEST(OverviewGeometry, CentringNearTheLeftEdge) {
    struct Case {
        int box_width;
        int expected_h;
    };
    // Ratio 31. Even width: h = 0. Odd width whose half rounds up (17.5 -> 18):
    // half the ratio. Odd width whose half rounds down (16.5 -> 16): negative,
    // so the minimum.
    for (const auto &c : {Case{34, 0}, Case{35, 16}, Case{33, 0}}) {
        double x = 3, y = 100;
        const auto t = center_view(x, y, 7000, c.box_width, 36, 0, 6000, 0, 7000);
        EXPECT_EQ(t.h, c.expected_h) << c.box_width;
        EXPECT_EQ(x, c.box_width == 33 ? 16 : (c.box_width == 35 ? 18 : 17));
    }
}

TEST(OverviewGeometry, PointerIsClampedToThePicture) {
    double x = -5, y = 400;
    const auto p = map_point(x, y, 7000, 7500);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 250);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 7500);
    double cx = 500, cy = -20;
    const auto t = center_view(cx, cy, 7000, 33, 36, 0, 6000, 0, 7000);
    EXPECT_EQ(cx, 208);
    EXPECT_EQ(t.h, 5936);  // (208 - 16.5) x 31 = 5936.5, to the even neighbour
    EXPECT_EQ(t.v, 0);
}
