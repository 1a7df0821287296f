#pragma once
// Lines, polylines, arrows and unit boundaries on the map.
class Canvas;

namespace map_layers {

// Every line of colLines with two points or more, in its colour, style and
// width; unit boundaries through draw_boundary_line; arrowheads solid, but
// not on the line still being drawn. Sets no raster mode.
void draw_lines(Canvas &c);

// Draws frmMain.boundary_line as a unit boundary: each segment leaves a
// 24-pixel gap at its middle with the echelon mark of boundry_size across
// it, in the caller's pen. Reports its own errors.
void draw_boundary_line(Canvas &c);

}  // namespace map_layers
