#pragma once
// The pointer over the map and over the controls lying on it: moves and the
// map's releases (a press goes to the click orders). The window's router
// calls one function per event under its trap.
//
// Every move lets the shown rubber lines follow the pointer, shows the grid
// reference under it in status panel 1, feeds the range readout and drives
// edge scrolling. A move over a unit icon, a map label or a shape's note
// also records where in that control the pointer is (the grab point of a
// drag of it). Offsets inside a control are in pixels from its top-left.
#include <cstdint>

namespace map_mouse {

// Status panel 1: "Eastern: <east> - Northern: <north>" of the map point.
void grid_readout(int16_t x, int16_t y);

// Buttons as a mask: 1 left, 2 right, 4 middle.
// frmMain.picMap_MouseMove, in order: current_x / current_y (rounded),
// edge scrolling, the range readout, the fire fan's aiming (its rubber line
// from the unit shown first), the rubber lines' ends (unrounded), the grid
// readout, the band (not while lines are drawn).
void picMap_MouseMove(int buttons, int shift, double x, double y);

// frmMain.imgUnit_MouseMove: the grab point (rounded), the range readout,
// the rubber lines' ends at the unrounded point, the grid readout of the
// point rounded down, edge scrolling. current_x / current_y stay.
void imgUnit_MouseMove(int index, double ox, double oy);

// frmMain.lblShapeLabel_MouseMove: the grab point (rounded), current_x /
// current_y (rounded), the range readout, the rubber lines' ends at
// current_x / current_y, the grid readout of them, edge scrolling.
void lblShapeLabel_MouseMove(int index, double ox, double oy);

// frmMain.lblUser_MouseMove: as a note's, but the offset inside the label is
// rounded down (grab point and pointer point) and the range readout comes
// before current_x / current_y are written.
void lblUser_MouseMove(int index, double ox, double oy);

// frmMain.picMap_MouseUp, in order: a release after a right press that
// dropped a multi-selection does nothing; the first right release after an
// area-of-operation drawing ended does nothing; a right release whose press
// recorded the pan origin pans; a shown band is evaluated; several units
// selected set the multi-selection menu state.
void picMap_MouseUp(int button, int shift, double x, double y);

}  // namespace map_mouse
