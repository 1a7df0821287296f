/*
 * Turns window and map sizes into the positions, sizes and scroll ranges of the main window's
 * parts, and turns arrow and keypad keys into scroll moves. Both functions only compute numbers;
 * the window applies them.
 */
#include "core/main_layout.h"

#include <algorithm>

#include "base/rounding.h"

namespace main_layout {

// The map window fills what is left right of and below its fixed top left corner. Example: with
// window_width 1024, the map window is 1024 - 358 - 30 = 636 wide, and with a border of 2 the
// inner width is 632. The horizontal scroll maximum for a 2000-pixel map is 2000 - 632 = 1368. A
// page step is 316 (half the inner width) and a small step is 53 (632 / 12 rounded).
Result compute(const Input &in) {
    Result r;
    r.map_window_width = in.window_width - kMapWindowLeft - 30;
    r.map_window_height = in.window_height - kMapWindowTop - 66 - in.status_bar_height - 8;
    const int inner_w = r.map_window_width - 2 * in.map_window_border;
    const int inner_h = r.map_window_height - 2 * in.map_window_border;

    r.vscroll_left = kMapWindowLeft + r.map_window_width + 2;
    r.vscroll_top = kMapWindowTop;
    r.vscroll_height = r.map_window_height;
    r.vscroll.maximum = rounding::to_int16(std::max(0, in.map_height - inner_h));
    r.vscroll.large_change = rounding::to_int16(inner_h / 2.0);
    r.vscroll.small_change = rounding::to_int16(inner_h / 12.0);

    r.hscroll_left = kMapWindowLeft;
    r.hscroll_top = kMapWindowTop + r.map_window_height + 2;
    r.hscroll_width = r.map_window_width;
    r.hscroll.maximum = rounding::to_int16(std::max(0, in.map_width - inner_w));
    r.hscroll.large_change = rounding::to_int16(inner_w / 2.0);
    r.hscroll.small_change = rounding::to_int16(inner_w / 12.0);

    r.unit_info_height = r.vscroll_height - kUnitInfoTop + 41;
    r.vruler_strip_height = r.map_window_height;
    r.hruler_strip_width = r.map_window_width;

    // Without a map size the overview box keeps its 0 by 0 size, so nothing is divided by zero.
    // Otherwise the box is scaled from map to overview. Example: overview_width 228, map_width
    // 2000 and a map window 636 wide give floor(72.5) + 1 = 73.
    if (in.map_width > 0 && in.map_height > 0) {
        r.overview_box_width =
            static_cast<int>(rounding::floor_val(static_cast<double>(in.overview_width) / in.map_width * r.map_window_width)) + 1;
        r.overview_box_height =
            static_cast<int>(rounding::floor_val(static_cast<double>(in.overview_height) / in.map_height * r.map_window_height)) + 3;
    }
    return r;
}

namespace {
// Each step is 40 pixels and is clamped at 0 or at the maximum. Example: v 980 with v_max 1000
// goes down to 1000, not 1020.
void up(ScrollValues &s) { s.v = s.v > 40 ? s.v - 40 : 0; }
void down(ScrollValues &s) { s.v = s.v < s.v_max - 40 ? s.v + 40 : s.v_max; }
void left(ScrollValues &s) { s.h = s.h > 40 ? s.h - 40 : 0; }
void right(ScrollValues &s) { s.h = s.h < s.h_max - 40 ? s.h + 40 : s.h_max; }
}  // namespace

// The codes 96 to 105 are keypad digits (96 + digit, as the window builds them). The keypad
// corners 7, 9, 3 and 1 move along both axes in one call.
bool apply_arrow_key(int key_code, ScrollValues &s) {
    switch (key_code) {
    case 38: case 104: up(s); return true;
    case 40: case 98: down(s); return true;
    case 37: case 100: left(s); return true;
    case 39: case 102: right(s); return true;
    case 103: up(s); left(s); return true;
    case 105: up(s); right(s); return true;
    case 99: right(s); down(s); return true;
    case 97: down(s); left(s); return true;
    default: return false;
    }
}

}  // namespace main_layout
