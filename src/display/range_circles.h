#pragma once
// Range circles (1 to 10 km around each centre) and the lines of the map
// drawn small on the overview.
#include <cstdint>

class Canvas;

namespace map_layers {
void draw_range_circles(Canvas &c, int16_t x, int16_t y);
// Every line of colLines scaled by scale (overview width / map width).
void draw_overview_lines(Canvas &c, double scale, double offset = 0);
}  // namespace map_layers
