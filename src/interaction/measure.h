#pragma once
// Range check and path range: two tool bar toggles that measure distances
// on the map. The range check measures from an anchor to the pointer, the
// path range the legs of the pressed points plus the leg from the last one
// to the pointer. Both write the range readout into status panel 3 and mark
// their points with the anchor marks (frmMain.shpAnchor).
#include <QPointF>
#include <QString>
#include <cstdint>

class Canvas;

namespace shell {
class Shell;
}

namespace measure {

// One leg in units of 10 m: each axis in pixels times 100 / 150, rounded
// (halves to even) before squaring.
double leg(double x1, double y1, double x2, double y2);

// "Range: <d / 100 with two decimals> km." in the locale's separator and
// without grouping (d in units of 10 m).
QString readout_text(long long d);

// The tool bar toggles.
void cmdRangecheck_Click();
void cmdPathRange_Click();

// Map presses (steps of the click orders), (x, y) in map pixels.
void anchor_press(double x, double y);      // left, range check on
void path_point_press(double x, double y);  // left, path range on
void path_clear_press();                    // right, path range on
void end_range_check_press();               // right on the map, range check on

// The same presses on a unit icon: the anchor, and the first point of a
// path, lie at the icon's centre.
QPointF icon_centre(int index);
void icon_anchor_press(int index);
void icon_path_point_press(int index, double x, double y);

// The readout for the tool that is on, the pointer at (x, y) in whole map
// pixels (range check and waypoint entry: also pulls the rubber line's end).
void show_range_readout(int x, int y);

// What the map's pointer-move handlers call with the pointer in map pixels
// (not rounded): while the rubber line is shown, the readout for the
// pointer rounded down.
void pointer_moved(double x, double y);

// Draws the anchor marks lying on the map (over the layers).
void draw_anchor_marks(Canvas &c);

// Attaches cmdRangecheck and cmdPathRange.
void install(shell::Shell &sh);

}  // namespace measure
