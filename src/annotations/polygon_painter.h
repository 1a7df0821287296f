#pragma once
// Filled map areas (polygons) with their notes, and the outline of the
// polygon being drawn.
class Canvas;

namespace map_layers {

// Every polygon of colPolygons with three points or more, in collection
// order: filled solid in its fill colour and bordered in its border colour
// and width, both through its raster mode (13 copy, 9 mask), then its note,
// when it has one, printed in its font colour at the middle of its bounding
// box (5 pixels a character) in the surface's current font. Leaves the last
// polygon's settings. A vertex outside the 16-bit range raises 6.
void draw_polygons(Canvas &c);

// The polygon being drawn (current_polygon, while the Draw tool is on):
// its edges in order, not closed, in the border colour and width of the
// polygon panel; then pen width 1 and colour 0 whatever was drawn.
void draw_polygon_in_progress(Canvas &c);

}  // namespace map_layers
