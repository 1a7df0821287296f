#pragma once
// The line tools: drawing single lines, polylines, arrows and unit
// boundaries point by point, moving and inserting points in two presses,
// deleting lines and points, and the five tool switches of the lines panel.
// Everything works on state(): the tool flags and picking state of
// state().frmMain, current_line, colLines, the rubber lines, and the panel's
// settings (lines::panel_settings()). The window is reached through
// shell::current() (map refreshes) and the dialog seam (boxes).
//
// Press positions are map pixels, possibly fractional. The Draw tool stores
// them rounded (halves to even); the move and insert tools rounded down.
#include <QString>
#include <cstdint>

struct oLines;
struct oCoordinates;

namespace lines {

// The lines panel's settings as the line tools read them for a new line:
// the kind of line, arrow, unit boundary and its size text, the swatch
// colour, and the style code (1-5) and width of the sample line. The
// panel keeps them in step with its controls.
struct LinePanelSettings {
    bool polyline = true;  // false: "Single line"
    bool arrow = false;
    bool boundary = false;
    QString boundary_size = QStringLiteral("Battalion");
    int32_t color = 0;
    int16_t style = 1;
    int16_t width = 1;
};
// The settings of this run (the campaign state's).
LinePanelSettings &panel_settings();

// Buttons of a press, by their numbers.
constexpr int kLeft = 1, kRight = 2, kMiddle = 4;

// The point hit test of the editing tools: x - 2 < x_cor < x + 2 and the
// same for y (the 3 x 3 pixels around a press on whole pixels).
bool point_under(const oCoordinates &p, double x, double y);

// The arrowhead of current_line from its last two points, into its four
// arrow fields. Traps its own errors: "Error <n> when calculating position
// of an arrowhead." (9 for a line of fewer than two points, 91 with no
// current line); the fields then keep their values.
void find_arrowhead();
// The same for a given line.
void find_arrowhead_of(oLines &line);

// --- The presses (dispatch steps 24 to 33) ---------------------------------

// A left press of the Draw tool: starts a line from the panel's settings
// when line_new is set (the point becomes its first point), else appends
// the point; a single line ends at its second point (arrowhead computed,
// rubber line hidden, current_line kept). Refreshes the map. No trap.
void add_line_point(double x, double y);
// Step 33, any press with the Draw tool on: right ends an open polyline;
// left adds a point and then shows the rubber line from the press unless a
// single line has just ended; other buttons do nothing.
void draw_press(int button, double x, double y);

// Steps 24 and 26: the first press of Insert point / Move a point. The last
// point under the press (lines of fewer than two points are passed over)
// becomes the pick: current_line and sel_point_index, with the rubber lines
// of the segments the new or moved point will get. Nothing under the press
// changes nothing. No trap.
void pick_line_point_to_insert(double x, double y);
void pick_line_point_to_move(double x, double y);
// Step 25: inserts (x, y) rounded down after the picked point; step 27:
// moves the picked point there. Then the arrowhead of an arrow line, the
// pick dropped, the rubber lines hidden, the map refreshed. A pick whose
// line or point has gone meanwhile is dropped without a change.
void insert_picked_point(double x, double y);
void move_picked_point(double x, double y);
// Step 28: the right press of Move a point: the pick dropped, then the tool
// switched off.
void leave_move_tool();

// Step 29: removes the last line (colLines order) with a point under the
// press and refreshes the map. Traps: "Error <n> when deleting lines.".
void delete_line(double x, double y);
// Step 31: removes the first point under the press, unless its line would
// keep fewer than two ("A line cannot have less than 2 points!"); an arrow
// line gets its arrowhead anew. Traps: "Error <n> when deleting a point.".
void delete_line_point(double x, double y);

// Steps 26 to 28 alone (Move a point), as the presses on unit icons, note
// labels and map labels run them: true when the press was the tool's.
bool move_point_press(int button, double x, double y);

// Steps 24 to 33 in their order: true when one of them took the press
// (errors of the untrapped steps are left to the caller).
bool dispatch_press(int button, double x, double y);

// The pointer moved to (x, y): the free end of each shown rubber line
// follows it.
void rubber_lines_follow(double x, double y);

// --- The tool switches of the lines panel ---------------------------------

// "Draw": on (after the boundary-size check) with line_new set; off ends an
// open line (its arrowhead computed; a line of one point is discarded).
void cmdStartDrawLines_Click();
// "Move a point", "Insert point": off drops a pick and hides the rubber lines.
void cmdMovePoint_Click();
void cmdInsertPointLine_Click();
void cmdDeleteLine_Click();
void cmdDeletePoint_Click();

// True while one of the five line tools is on.
bool any_tool_on();
// Ends an open line (as Draw off does) and drops a pick; every line tool
// off, line_new set, both rubber lines hidden. For closing the panel.
void close_tools();
// A setting of the panel has changed: drawing is switched off when it is on.
void settings_changed();
// "Delete all lines": asks "Delete all the lines?"; Yes empties colLines and
// refreshes the map. True when the lines were deleted.
bool delete_all_lines();

// The panel (picDrawLines) shows the tool flags on its buttons; it is
// refreshed through the shell whenever a switch changes.
constexpr char kPanelName[] = "picDrawLines";

}  // namespace lines
