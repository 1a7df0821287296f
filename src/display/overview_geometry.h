#pragma once
// The arithmetic of the overview map: where the viewport box stands for the
// scroll values, which map point the pointer is over, and the scroll values
// that centre the view on an overview point. The overview picture is
// 224 x 250 inside a 2-pixel border (228 x 254 outside); the two axes are
// computed differently, on purpose.
#include <cstdint>

namespace overview_geometry {

constexpr int kOuterWidth = 228, kOuterHeight = 254;
constexpr int kInnerWidth = 224, kInnerHeight = 250;
// The overview's border: its picture and overlays start this far in.
constexpr int kBorder = 2;

// The box's left for a horizontal scroll value: value x 228 / W rounded,
// pulled back so that it ends at 224 at the latest.
double box_left(int hvalue, int map_width, int box_width);
// The box's top for a vertical scroll value: value x 254 / H less 3, not
// rounded, pulled back to end at 250, and never below 0.
double box_top(int vvalue, int map_height, int box_height);

// The map point under an overview pointer position (clamped to the picture
// first; the caller's x and y receive the clamped values).
struct MapPoint {
    int16_t x = 0, y = 0;
};
MapPoint map_point(double &x, double &y, int map_width, int map_height);

// Centring: clamps x and y so the box stays on the picture and gives the
// scroll values (within their ranges) that centre the view there.
struct ScrollTarget {
    int h = 0, v = 0;
};
ScrollTarget center_view(double &x, double &y, int map_width, int box_width, int box_height, int h_min, int h_max,
                         int v_min, int v_max);

}  // namespace overview_geometry
