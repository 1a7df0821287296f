/*
 * Checks the main window layout and arrow-key scrolling. The helper window() fixes a 22-pixel
 * status bar and a 6300 by 7000 map, so each test varies only the window or map size. compute()
 * turns an Input into positions, sizes and scrollbar values. apply_arrow_key changes a
 * ScrollValues in place and reports whether it handled the key.
 */
#include <gtest/gtest.h>

#include "core/main_layout.h"

using main_layout::apply_arrow_key;
using main_layout::compute;
using main_layout::Input;
using main_layout::ScrollValues;

namespace {
Input window(int w, int h) {
    Input in;
    in.window_width = w;
    in.window_height = h;
    in.status_bar_height = 22;
    in.map_width = 6300;
    in.map_height = 7000;
    return in;
}
}  // namespace

TEST(MainLayout, ScrollChangesRoundHalvesToEven) {
    // A map window 209 pixels high inside its border.
    Input in = window(1024, 209 + 21 + 66 + 22 + 8 + 2);
    in.map_window_border = 1;
    const auto r = compute(in);
    // The window height is 328; subtracting 21, 66, 22 and 8 leaves 211. A border of 1 on each
    // side leaves 209 inside, so the large change is 209 / 2 = 104.5, which rounds to the even
    // 104, and the maximum is 7000 - 209.
    EXPECT_EQ(r.map_window_height, 211);
    EXPECT_EQ(r.vscroll.large_change, 104);
    EXPECT_EQ(r.vscroll.small_change, 17);
    EXPECT_EQ(r.vscroll.maximum, 7000 - 209);
}

TEST(MainLayout, PositionsFollowTheRule) {
    const auto r = compute(window(1024, 738));
    // At 1024 wide the map window is 636 pixels, and the vertical scrollbar starts 2 pixels past
    // its right edge.
    EXPECT_EQ(r.map_window_width, 1024 - 358 - 30);
    EXPECT_EQ(r.map_window_height, 738 - 21 - 66 - 22 - 8);
    EXPECT_EQ(r.vscroll_left, 358 + r.map_window_width + 2);
    EXPECT_EQ(r.vscroll_top, 21);
    EXPECT_EQ(r.hscroll_top, 21 + r.map_window_height + 2);
    EXPECT_EQ(r.unit_info_height, r.vscroll_height - 257 + 41);
    EXPECT_EQ(r.hruler_strip_width, r.map_window_width);
    EXPECT_EQ(r.vruler_strip_height, r.map_window_height);
    // The overview box scales the map window by the overview size over the map size and truncates.
    // Width: 228 / 6300 * 636 = 23.02, giving 23 + 1 = 24. Height: 254 / 7000 * 621 = 22.5, giving
    // 22 + 3 = 25.
    EXPECT_EQ(r.overview_box_width, static_cast<int>(228.0 / 6300 * r.map_window_width) + 1);
    EXPECT_EQ(r.overview_box_height, static_cast<int>(254.0 / 7000 * r.map_window_height) + 3);
}

TEST(MainLayout, GrowingTheWindowWidensTheMapWindow) {
    const auto a = compute(window(1200, 800));
    const auto b = compute(window(1300, 800));
    // All 100 extra pixels go to the map window, the ruler strip and the horizontal scrollbar. The
    // horizontal maximum shrinks by the same 100 because more of the map is visible, while the
    // vertical maximum does not change.
    EXPECT_EQ(b.map_window_width - a.map_window_width, 100);
    EXPECT_EQ(b.hruler_strip_width - a.hruler_strip_width, 100);
    EXPECT_EQ(b.hscroll_width - a.hscroll_width, 100);
    EXPECT_EQ(a.hscroll.maximum - b.hscroll.maximum, 100);
    EXPECT_EQ(a.vscroll.maximum, b.vscroll.maximum);
}

TEST(MainLayout, SmallMapGivesAZeroMaximum) {
    Input in = window(1600, 1000);
    in.map_width = 300;
    in.map_height = 200;
    const auto r = compute(in);
    // A map smaller than the map window clamps both maxima at 0 instead of letting them go
    // negative.
    EXPECT_EQ(r.hscroll.maximum, 0);
    EXPECT_EQ(r.vscroll.maximum, 0);
}

TEST(ArrowKeys, MoveFortyPixelsWithinTheRange) {
    struct Case {
        int key;
        ScrollValues before, after;
    };
    // Each ScrollValues reads as horizontal value, horizontal maximum, vertical value, vertical
    // maximum. A move is 40 pixels clamped to 0..maximum: 30 - 40 stops at 0, and 960 + 40 stops
    // at 1000. The diagonal keys move both axes, and a corner stays put.
    const Case cases[] = {
        {38, {0, 100, 30, 1000}, {0, 100, 0, 1000}},       // Up from 30
        {38, {0, 100, 40, 1000}, {0, 100, 0, 1000}},       // Up from 40
        {104, {0, 100, 41, 1000}, {0, 100, 1, 1000}},      // keypad 8 from 41
        {40, {0, 100, 960, 1000}, {0, 100, 1000, 1000}},   // Down near the end
        {98, {0, 100, 959, 1000}, {0, 100, 999, 1000}},    // keypad 2
        {37, {50, 100, 0, 10}, {10, 100, 0, 10}},          // Left
        {102, {50, 100, 0, 10}, {90, 100, 0, 10}},         // keypad 6
        {103, {0, 100, 0, 100}, {0, 100, 0, 100}},         // keypad 7 at the top left
        {99, {100, 100, 100, 100}, {100, 100, 100, 100}},  // keypad 3 at the bottom right
        {105, {0, 500, 500, 500}, {40, 500, 460, 500}},    // keypad 9
        {97, {500, 500, 0, 500}, {460, 500, 40, 500}},     // keypad 1
    };
    for (const auto &c : cases) {
        ScrollValues v = c.before;
        EXPECT_TRUE(apply_arrow_key(c.key, v)) << c.key;
        EXPECT_EQ(v.h, c.after.h) << c.key;
        EXPECT_EQ(v.v, c.after.v) << c.key;
    }
    // Unhandled keys return false and must leave both values exactly as they were.
    ScrollValues v{5, 100, 5, 100};
    for (int other : {17, 36, 96, 101, 65}) EXPECT_FALSE(apply_arrow_key(other, v)) << other;
    EXPECT_EQ(v.h, 5);
    EXPECT_EQ(v.v, 5);
}
