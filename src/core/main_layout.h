#pragma once
// The main window's layout rule and arrow-key scrolling as pure arithmetic,
// so they are tested without a window. Sizes in pixels.
#include <cstdint>

namespace main_layout {

// Design positions that the layout keeps.
constexpr int kOverviewLeft = 108, kOverviewTop = 0, kOverviewWidth = 228, kOverviewHeight = 254;
constexpr int kUnitInfoLeft = 2, kUnitInfoTop = 257, kUnitInfoWidth = 335;
constexpr int kHRulerLeft = 358, kHRulerTop = 0, kHRulerHeight = 20;
constexpr int kVRulerLeft = 337, kVRulerTop = 21, kVRulerWidth = 20;
constexpr int kMapWindowLeft = 358, kMapWindowTop = 21;
constexpr int kScrollBarThickness = 17;

struct Input {
    int window_width = 0, window_height = 0;  // outer size of the window
    int status_bar_height = 0;
    int map_width = 0, map_height = 0;  // the map picture
    int map_window_border = 0;          // inner size = outer - 2 x border
    int overview_width = kOverviewWidth, overview_height = kOverviewHeight;
};

struct ScrollRange {
    int16_t maximum = 0, large_change = 0, small_change = 0;
};

struct Result {
    int map_window_width = 0, map_window_height = 0;
    int vscroll_left = 0, vscroll_top = 0, vscroll_height = 0;
    ScrollRange vscroll;
    int hscroll_left = 0, hscroll_top = 0, hscroll_width = 0;
    ScrollRange hscroll;
    int unit_info_height = 0;
    int vruler_strip_height = 0, hruler_strip_width = 0;
    int overview_box_width = 0, overview_box_height = 0;
};

// The rule, step by step. Scroll values are rounded half to even into 16
// bits (error 6 when they do not fit); a map smaller than the map window
// gives a maximum of 0, never a negative one.
Result compute(const Input &in);

// Arrow and keypad keys (key codes 37-40 and 97-105): moves the scroll
// values by 40 pixels within 0..maximum. Returns false for any other key.
struct ScrollValues {
    int h = 0, h_max = 0, v = 0, v_max = 0;
};
bool apply_arrow_key(int key_code, ScrollValues &values);

}  // namespace main_layout
