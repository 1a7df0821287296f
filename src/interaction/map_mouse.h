#pragma once
// The map's pointer moves and releases (the press goes to the click
// dispatch). The window calls one function per event under its trap.
namespace map_mouse {

// Buttons as a mask: 1 left, 2 right, 4 middle.
// frmMain.picMap_MouseMove: edge scrolling, then the band.
void picMap_MouseMove(int buttons, int shift, double x, double y);

// frmMain.picMap_MouseUp, in order: a release after a right press that
// dropped a multi-selection does nothing; the first right release after an
// area-of-operation drawing ended does nothing; a right release whose press
// recorded the pan origin pans; a shown band is evaluated; several units
// selected set the multi-selection menu state.
void picMap_MouseUp(int button, int shift, double x, double y);

}  // namespace map_mouse
