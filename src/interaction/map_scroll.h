#pragma once
// Scrolling the map with the mouse: edge scrolling (the pointer near an edge
// of the map window scrolls it, while the "Edge" button is on) and panning
// by right-drag (the release of a right press moves the view by the drag).
// The view is moved through the window seam.
#include <QRect>
#include <QSize>

namespace shell {
class Shell;
}

namespace map_scroll {

constexpr int kEdgeStep = 10;

// The view's left / top (scroll values) after one edge-scrolling check of
// the map point (x, y): view is the visible part of the map (its size the
// map window's outer size), max_h / max_v the scroll bars' maxima. Each
// axis steps by 10, or less where the map ends, so it reaches the ends.
QPoint edge_step(const QRect &view, int max_h, int max_v, int x, int y);

// The view's left / top after panning from the press point (rx, ry) to the
// release point (x, y): the differences rounded (halves to even), clamped.
QPoint pan_step(const QRect &view, int max_h, int max_v, int rx, int ry, double x, double y);

// The scroll bars' maxima of the shell's view (map size less the view).
int max_h(const shell::Shell &sh);
int max_v(const shell::Shell &sh);

// Sets the shell's scroll values to p (the view's left / top) directly, so
// the view lands on that pixel whatever its size.
void scroll_to(shell::Shell &sh, QPoint p);

// frmMain.edge_scroll: one check for the pointer at map point (x, y) while
// edge scrolling is on; repaints the map when it moved. Answers whether the
// view moved.
bool edge_scroll(double x, double y);
// frmMain.pan_map_by_drag: pans from the recorded press point to (x, y).
void pan_map_by_drag(double x, double y);

// The tool bar's "Edge" button: switches edge scrolling and its face.
void cmdEdgescroll_Click();
void install(shell::Shell &sh);

}  // namespace map_scroll
