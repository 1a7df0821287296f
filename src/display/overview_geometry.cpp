/*
 * Converts between scroll values, overview picture positions and map coordinates, using the outer
 * 228 x 254 size for scroll-to-box ratios and the inner 224 x 250 picture for pointer-to-map
 * ratios. map_point and center_view clamp the caller's coordinates in place.
 */
#include "display/overview_geometry.h"

#include <cmath>

#include "base/rounding.h"

namespace overview_geometry {

double box_left(int hvalue, int map_width, int box_width) {
    const double map_left = -hvalue;
    // For example, hvalue 1000 on a map 2280 wide gives 1000 / 10 = 100; a box 150 wide would then
    // end at 250, so left is pulled back to 74.
    double left = rounding::round_even(std::abs(map_left / (double(map_width) / kOuterWidth)));
    if (left + box_width > kInnerWidth) left = kInnerWidth - box_width;
    return left;
}

double box_top(int vvalue, int map_height, int box_height) {
    const double map_top = -vvalue;
    double top = static_cast<float>(-(map_top / (double(map_height) / kOuterHeight)) - 3);
    if (top + box_height > kInnerHeight) top = kInnerHeight - box_height;
    if (top < 0) top = 0;
    return top;
}

MapPoint map_point(double &x, double &y, int map_width, int map_height) {
    if (x < 0) x = 0;
    if (x > kInnerWidth) x = kInnerWidth;
    if (y < 0) y = 0;
    if (y > kInnerHeight) y = kInnerHeight;
    return {rounding::to_int16(double(map_width) / kInnerWidth * x),
            rounding::to_int16(double(map_height) / kInnerHeight * y)};
}

ScrollTarget center_view(double &x, double &y, int map_width, int box_width, int box_height, int h_min, int h_max,
                         int v_min, int v_max) {
    // A single ratio, taken from the width, scales both axes; a map 2280 wide gives 10.
    const int ratio = rounding::to_int16(double(map_width) / kOuterWidth);
    const int hw = rounding::to_int16(box_width / 2.0), hh = rounding::to_int16(box_height / 2.0);
    if (x < hw)
        x = hw;
    else if (x > kInnerWidth - hw)
        x = kInnerWidth - hw;
    if (y < hh)
        y = hh;
    else if (y > kInnerHeight - hh)
        y = kInnerHeight - hh;
    const int h = rounding::to_int16((x - box_width / 2.0) * ratio);
    const int v = rounding::to_int16((y - box_height / 2.0) * ratio);
    ScrollTarget t;
    t.h = h < h_min ? h_min : (h > h_max ? h_max : h);
    t.v = v < v_min ? v_min : (v > v_max ? v_max : v);
    return t;
}

}  // namespace overview_geometry
