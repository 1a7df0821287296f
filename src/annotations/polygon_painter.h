#pragma once
// Filled map areas (polygons) with their notes.
class Canvas;

namespace map_layers {
// Every polygon of colPolygons with more than two points, in its raster
// mode, colours and border width, and its notes printed at its middle in
// the surface's current font. Leaves the last polygon's settings.
void draw_polygons(Canvas &c);
}  // namespace map_layers
