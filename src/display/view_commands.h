#pragma once
// The view commands: the grid button, the range circles, the units and the
// state markers shown or hidden, the overview's pop-up entries and the
// Leave-AOO option. Each reads its control's state through the window seam.
namespace display {

void cmdGrid_Click();
void mnuRangeCircles_Click();
void mnuShowHideUnits_Click();
void mnuUnitState_Click();
void mnuOVPU_show_units_Click();
void mnuOVPU_showlines_Click();
void mnuLeaveAOO_Click();

// Brings the overview pop-up's check marks and the overview markers into
// line with the overview display options (after the display options dialog
// wrote them).
void show_overview_options();

}  // namespace display
