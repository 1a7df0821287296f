#pragma once
// The unit tray (frmMain.picUnitTray): a parking place for unit icons laid
// over the unit panel. An icon lies in it while its `in_tray` is set; its
// Left and Top, and its unit's xcoord and ycoord, then count in tray pixels
// and unit_icons::move_unit_image holds its centre inside the tray. While a
// unit lies in the tray neither the campaign nor a unit list is written
// (campaign_save::unit_left_in_tray).
//
// These are the tray's rules on state(): the drop of a dragged unit icon
// into it and its own selection band. The tray widget
// (interaction/widgets/unit_tray_box.h) draws the parked icons and the band
// and calls them with points in tray pixels.

namespace unit_tray {

// Opening the tray ends the tools of the shapes and lines panels: placing
// shapes, drawing lines, deleting lines and line points, moving line
// points; the next line press starts a new line. The tool bar lock is not
// touched.
void end_panel_tools();

// frmMain.picUnitTray_DragDrop: a dragged control dropped at tray point
// (X, Y). Only a unit icon (`unit_icon`, its index `source`) is taken: it
// goes into the tray under the pointer, keeping its grab point; when it is
// one of several selected units every selected icon comes along, keeping
// its place around the dragged one (each held inside the tray). Otherwise
// the dragged icon comes alone, as on the map. Reports its own
// errors ("Error <n> when puting unit in the tray."); what moved stays.
void picUnitTray_DragDrop(bool unit_icon, int source, double X, double Y);

// The tray's own band, (X, Y) in tray pixels; buttons 1 left, 2 right,
// 4 middle (a move gives the held ones as a mask).
// Press: with several selected a right press drops the selection (its
// release then does nothing) and any other press nothing; otherwise a left
// press drops a single selection and starts the band at the point.
void picUnitTray_MouseDown(int button, double X, double Y);
// Move: the left button alone resizes a shown band as the map's band does.
// Answers whether the band changed.
bool picUnitTray_MouseMove(int buttons, double X, double Y);
// Release: after a right press that dropped a selection nothing more; a
// shown band selects and marks the tray icons wholly inside it (exactly one
// is shown in the unit panel) and is hidden; several selected set the
// multi-selection menu state.
void picUnitTray_MouseUp(int button, double X, double Y);

}  // namespace unit_tray
