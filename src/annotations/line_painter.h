#pragma once
// Lines, polylines, arrows and unit boundaries on the map, and the rubber
// lines of the tools that wait for a second press.
class Canvas;

namespace map_layers {

// The lines layer: every line of colLines with two points or more, in
// colLines order, with copy pen, its colour and width, and its style (a
// line wider than one pixel is solid whatever its style); unit boundaries
// through draw_boundary_line; arrowheads solid, except on the line still
// being drawn (the last line while the Draw tool has a line open). Sets
// every drawing property it depends on; errors go to the caller.
void draw_lines(Canvas &c);

// Draws frmMain.boundary_line as a unit boundary in the caller's pen: each
// segment leaves a 24-pixel gap at its middle with the echelon mark of
// boundry_size across it. Sets no drawing property. Reports its own errors
// ("Error <n> when drawing boundry lines.") after the paint.
void draw_boundary_line(Canvas &c);

}  // namespace map_layers

namespace lines {

// The shown rubber lines (frmMain.linTempLine, then linTempLine2), each in
// its own width and colour, solid, copy pen.
void draw_rubber_lines(Canvas &c);

}  // namespace lines
