/*
 * Checks two map layers drawn onto a recording canvas, which logs each call by kind together with
 * the drawing state in force at that call. The range circles around a point give a solid red dot,
 * ten transparent rings and four distance labels per ring, and must leave the canvas in a known
 * state. The overview lines are scaled, rounded to whole pixels and drawn one pixel wide.
 */
#include <gtest/gtest.h>

#include "canvas/recording_canvas.h"
#include "core/campaign_state.h"
#include "display/range_circles.h"

TEST(RangeCircles, TenCirclesWithFourLabelsEach) {
    RecordingCanvas c;
    map_layers::draw_range_circles(c, 1000, 2000);
    const auto circles = c.of_kind("circle");
    // One dot plus ten rings; args[2] is each circle's radius.
    ASSERT_EQ(circles.size(), 11u);
    EXPECT_EQ(circles[0].args[2], 3);  // the red dot
    EXPECT_EQ(circles[0].state.fill_style, fill::Solid);
    EXPECT_EQ(circles[0].state.fill_color, 0xFF);
    for (int k = 1; k <= 10; ++k) {
        // Ring k has radius k × 100 / 0.666667, so ring 10 is 1499.99925: within 0.002 of 1500 and
        // just below it.
        EXPECT_NEAR(circles[k].args[2], k * 150.0, 0.002);
        EXPECT_LT(circles[k].args[2], k * 150.0);
        EXPECT_EQ(circles[k].state.fill_style, fill::Transparent);
        EXPECT_EQ(circles[k].state.pen_width, 2);
    }
    const auto prints = c.of_kind("print");
    ASSERT_EQ(prints.size(), 40u);
    const double r1 = 100 / 0.666667, r10 = 1000 / 0.666667;
    // "1 km": top, right, bottom, left.
    EXPECT_EQ(prints[0].text, "1 km");
    // The top label of ring 1 starts 15 px left of the centre's x, 1000 − 15.
    EXPECT_EQ(prints[0].args[0], 985);
    EXPECT_DOUBLE_EQ(prints[0].args[1], 2000 - r1 + 1);
    EXPECT_DOUBLE_EQ(prints[1].args[0], 1000 + r1 - 35);
    EXPECT_EQ(prints[1].args[1], 1990);
    EXPECT_DOUBLE_EQ(prints[2].args[1], 2000 + r1 - 17);
    EXPECT_DOUBLE_EQ(prints[3].args[0], 1000 - r1 + 4);
    // "10 km" sits further left at the top, bottom and right.
    EXPECT_EQ(prints[36].text, "10 km");
    EXPECT_EQ(prints[36].args[0], 982);
    EXPECT_DOUBLE_EQ(prints[37].args[0], 1000 + r10 - 45);
    EXPECT_EQ(prints[38].args[0], 982);
    EXPECT_TRUE(prints[0].state.font_bold);
    EXPECT_EQ(prints[0].state.font_size, 10);
    EXPECT_FALSE(c.ds.font_bold);
    EXPECT_EQ(c.ds.fill_style, fill::Transparent);
    EXPECT_EQ(c.ds.raster_mode, raster::CopyPen);
}

TEST(OverviewLines, ScaledThinAndInTheirStyle) {
    // A line with a single point draws no segment, so only the three-point line below shows, as
    // two segments.
    auto one = std::make_shared<oLines>();
    one->colCoords.add(std::make_shared<oCoordinates>(oCoordinates{10, 10}));
    state().colLines.add(one);
    auto dashed = std::make_shared<oLines>();
    dashed->linestyle = 2;
    dashed->linewidth = 5;
    dashed->linecolor = 0xFF;
    for (auto [x, y] : {std::pair{0, 0}, {6300, 7000}, {3150, 0}})
        dashed->colCoords.add(std::make_shared<oCoordinates>(oCoordinates{x, y}));
    state().colLines.add(dashed);
    RecordingCanvas c;
    // At scale 224/6300, (6300, 7000) becomes (224, 248.9), rounded to 249, and 3150 becomes 112.
    map_layers::draw_overview_lines(c, 224.0 / 6300);
    const auto lines = c.of_kind("line");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].args, (std::vector<double>{0, 0, 224, 249}));  // 248.9 rounded
    EXPECT_EQ(lines[1].args, (std::vector<double>{224, 249, 112, 0}));
    // The overview draws linestyle 2 with pen style 1 and width 5 as 1.
    EXPECT_EQ(lines[0].state.pen_style, 1);
    EXPECT_EQ(lines[0].state.pen_width, 1);
}
