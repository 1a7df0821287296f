#pragma once
// The polygon tools: drawing polygons vertex by vertex and finishing them
// with the panel's style, moving a whole polygon, moving and inserting a
// vertex in two presses, deleting a polygon or a vertex, Delete all, and the
// six tool switches of the polygon panel. Everything works on state(): the
// tool flags and picking state of state().frmMain, current_polygon,
// colPolygons, the rubber lines and the panel's settings
// (polygons::panel_settings()). The window is reached through
// shell::current() (map refreshes) and the dialog seam (boxes).
//
// Press positions are map pixels, possibly fractional. Draw and Move whole
// round them to the nearest pixel (halves to even); Move point and Insert
// point round them down.
#include <QString>
#include <cstdint>

struct oCoordinates;

namespace polygons {

// The polygon panel's settings as the polygon tools read them when a
// polygon is drawn or finished: the fill, border and note colours of its
// swatches (24-bit RGB, red in the low byte), the border thickness, the
// transparency choice and the note. The panel keeps them in step with
// its controls; they last for the whole run.
struct PolygonPanelSettings {
    int32_t fill_color = 0xFF0000;  // picPolygonFillcolor, blue
    int32_t border_color = 0;       // picPolygonBordercolor
    int16_t border_width = 1;       // scrlPolygonBorderthickness, 1 to 15
    bool semi_transparent = true;   // optPolyTransp(1) "Semi transparent"
    int32_t font_color = 0;         // picPolygonFontcolor
    QString notes;                  // txtPolygonNotes
};
// The settings of this run (the campaign state's).
PolygonPanelSettings &panel_settings();

// Buttons of a press, by their numbers.
constexpr int kLeft = 1, kRight = 2, kMiddle = 4;

// The vertex hit test of the editing tools: x - 3 < x_cor < x + 3 and the
// same for y (the 5 x 5 pixels around a press on whole pixels).
bool vertex_under(const oCoordinates &v, double x, double y);

// --- The polygon in progress ----------------------------------------------

// current_polygon := a new polygon without vertices.
void start_polygon();
// Finishes current_polygon when it is set: with three vertices or more it
// takes the panel's colours, border width, draw mode (9 semi-transparent,
// 13 opaque), a new ID and the note, and is added at the end of
// colPolygons; with fewer it is dropped. Then current_polygon is cleared
// and the rubber line reset (hidden, width 1, colour 0).
void finish_polygon();

// --- The presses (dispatch steps 4 to 8) ----------------------------------

// Step 4, a left press of Move whole: with the rubber line hidden, picks a
// vertex; shown, moves the picked polygon so that the picked vertex lands
// on the press rounded (16-bit shift; overflow raises 6), then the pick is
// dropped and the map refreshed.
void move_polygon_press(double x, double y);
// Step 5, a left press of Move point or Insert point: with the rubber line
// hidden, picks a vertex; shown, moves the picked vertex to the press
// rounded down, or inserts a vertex there right after it; then the pick is
// dropped and the map refreshed.
void move_or_insert_press(double x, double y);
// Step 8, any press with Draw on: left adds a vertex (the press rounded)
// and shows the rubber line from it in the panel's border colour and
// width; another button finishes the polygon and starts the next one.
void draw_press(int button, double x, double y);

// Steps 4 to 8 in their order, as the map's click order runs them: true when
// one of them took the press (errors of the untrapped steps are left to the
// caller).
bool dispatch_press(int button, double x, double y);

// The first press of Move whole, Move point and Insert point: the first
// vertex under the press (colPolygons order, then vertex order) becomes the
// pick (current_polygon, sel_point_index) with the rubber lines of the tool
// from its neighbours. Nothing under the press changes nothing. Traps:
// "Error <n> when moving a polygon point." (a one-vertex polygon has no
// neighbour for Move point and Insert point); the pick is then not made.
void pick_polygon_point(double x, double y);
// Step 6: the last vertex under the press (colPolygons order, then vertex
// order): Delete point removes it unless its polygon has fewer than four
// ("A polygon must have at least 3 points!"), Delete removes its polygon.
// Refreshes the map after a hit. Traps: "Error <n> when deleting polygons.".
void delete_polygon_or_point(double x, double y);

// --- The tool switches of the polygon panel -------------------------------

// "Draw": on starts a polygon; off finishes it and resets the rubber line.
void cmdDrawPolygons_Click();
// "Move point", "Insert point", "Move whole": off drops a pending pick (the
// picked polygon unchanged, rubber lines reset, current_polygon cleared).
void cmdEditPolygon_Click();
void cmdInsertPointPolygon_Click();
void cmdMovePolygon_Click();
// "Delete point", "Delete" (the latter also by a right press, step 7).
void cmdDeletePointPolygon_Click();
void cmdDeletePolygon_Click();

// True while one of the six polygon tools is on.
bool any_tool_on();
// The panel's Exit: every tool off, the polygon in progress finished, a
// pick dropped (the picked polygon unchanged), both rubber lines hidden.
void close_tools();
// "Delete all": asks "Delete all polygons?"; Yes empties colPolygons,
// switches Delete and Delete point off and refreshes the map. True when the
// polygons were deleted.
bool delete_all_polygons();

// The panel (picPolygons) shows the tool flags on its buttons; it is
// refreshed through the shell whenever a switch changes.
constexpr char kPanelName[] = "picPolygons";

}  // namespace polygons
