#pragma once
// The shape tools: the shapes panel's handlers on its values
// (shapes::panel_values(): the controls and the live sample), placing a
// shape from the sample, selecting a placed shape back into the panel,
// moving it (Move tool, or dragging its note), Update and Delete.
//
// A shape lives twice: its record in colShapes and its two map controls,
// shpShape(i) and lblShapeLabel(i), i being the record's shape_index.
// Everything here works on state(); the panel widget shows the values and
// is told of every change through the shell (refresh_panel).
//
// Positions are map pixels, possibly fractional; stored centres are rounded
// to whole pixels, halves to even.
#include <QPointF>
#include <QSize>
#include <QString>
#include <cstdint>

namespace shapes {

// The shapes panel (picPlaceShapes): what its controls hold and the
// live sample in its preview (shpSample, lblSample). The shape tools
// read the sample when they place or update a shape and load a selected
// shape back into the controls; the panel widget shows these values.
// They last for the whole run and are never saved.
struct ShapePanel {
    // Controls.
    int16_t type_option = 3;  // optShapeType(i) chosen
    int h_bar = 50, v_bar = 50;  // scrlHShape, scrlVShape (1-999)
    QString txtWidth = QStringLiteral("50"), txtHeight = QStringLiteral("50");
    int border_bar = 1;  // scrlBorderThickness (1-15)
    int32_t picBorderColor = 0, picShapeColor = 0xFF0000, picTextColor = 0xFFFFFF;
    int16_t transp_option = 1;  // optTransp(i) chosen: 0 opaque, 1 semi transparent
    QString txtNotes = QStringLiteral("sample");
    bool shape_buttons_enabled = false;  // cmdMoveShape, cmdUpdateShape, cmdDeleteShape
    // The sample shape, in preview pixels; its border starts in the
    // system's window-text colour.
    int16_t shape = 3;
    double width = 50, height = 50, left = 0, top = 0;
    int16_t draw_mode = 9;
    int32_t fill_color = 0xFF0000;
    int32_t border_color = static_cast<int32_t>(0x80000008u);
    int border_width = 1;
    // The sample note, sized to its caption.
    QString caption = QStringLiteral("sample");
    QString font_name = QStringLiteral("Arial");
    double font_size = 8;
    bool bold = false, italic = false;
    int32_t fore_color = 0xFFFFFF;
    int note_width = 0, note_height = 0;
    double note_left = 0, note_top = 0;
};
// The panel's values of this run (the campaign state's).
ShapePanel &panel_values();

// The preview box the sample is centred in, in pixels.
constexpr int kPreviewWidth = 257, kPreviewHeight = 119;

// Type codes 1 (square), 3 (circle) and 5 (rounded square) keep width and
// height equal.
bool square_type(int code);

// --- The panel's controls -------------------------------------------------

// A type option chosen: the sample takes the type; a square type makes the
// bars equal, the smaller value winning.
void optShapeType_Click(int index);
// Setting a size bar as a user change does: the value (1-999, else 380)
// runs the bar's handler only when it differs from the bar's value.
void set_width_bar(int value);
void set_height_bar(int value);
// The bars' handlers: the sample's width (height) becomes the bar's value
// and is re-centred; a square type sets the other bar to the same value;
// the text box shows the value.
void scrlHShape_Change();
void scrlVShape_Change();
// The border bar (1-15, else 380): the sample's border width.
void set_border_bar(int value);
// A transparency option: draw mode 13 for index 0, 9 otherwise.
void optTransp_Click(int index);
// The note text: the sample note's caption, re-centred across.
void txtNotes_Change(const QString &text);
// The colour buttons: the colour dialog; a chosen colour goes to the box and
// from there to the sample; a cancelled dialog changes nothing.
void cmdShapeBorderColor_Click();
void cmdSHapeColor_Click();
void cmdShapeNotesColor_Click();
// The font button: the font dialog preset with the note's name and size; the
// note takes the chosen name, bold, italic and size and is re-centred. A
// cancelled dialog changes nothing.
void cmdShapeFont_Click();
// "Place" and "Move": each switches its own tool.
void cmdPlaceShape_Click();
void cmdMoveShape_Click();

// The panel opens: the sample's height from the height bar, the sample and
// its note centred in the preview.
void lay_out_sample();
// The panel closes: Place and Move off.
void close_tools();

// --- Shapes on the map ----------------------------------------------------

// Places a new shape from the sample centred on (x, y) at index
// shape_count. The controls are made first and the record is added last;
// on a failure neither stays, shape_count is not advanced, and
// "Error <n> while placing shapes." is shown. Ends the selection.
void place_shape(double x, double y);
// Loads into the panel the last shape of colShapes whose box (centre plus or
// minus half its size, edges included) holds the point and enables Move,
// Update and Delete; nothing hit changes nothing. Traps its errors:
// "Error <n> when searching for shapes." (exclamation).
void select_shape_at(double x, double y);
// Moves the current shape's centre to (x, y) and ends the selection. No
// trap: with no current shape (91) or its controls gone (340) it raises and
// changes nothing.
void move_selected_shape(double x, double y);
// "Update": the panel's look into the current shape and its controls; ends
// the selection. Traps: "Error <n> when updating shapes.". With no current
// shape, or one whose controls are gone, it does nothing.
void cmdUpdateShape_Click();
// "Delete": hides the current shape's controls, tags them "deleted" and
// removes the record; ends the selection. With no current shape, or one
// that is gone, it does nothing.
void cmdDeleteShape_Click();
// current_shape released; Move, Update and Delete disabled; Move off.
void end_selection();

// --- Presses on a shape's note (lblShapeLabel) ----------------------------

// The default of a press on a note that no tool took: its shape becomes
// current (without loading the panel), for the drag that follows; when it
// is not the current shape, the selection ends first (Move, Update and
// Delete off). 5 when the note's tag names no shape.
void pick_caption_shape(int index);
// The pointer moved over a note, (x, y) pixels from its top-left corner:
// the grab point of a drag (lbl_grab_x / _y, rounded halves to even).
void caption_grab(double x, double y);
// Where the current shape goes when note `index` is dropped with the
// pointer at map point (x, y): the note's centre lands where the dragged
// note's centre is.
QPointF caption_drop_centre(int index, double x, double y);
// The drop of note `index` at map point (x, y) (on the map or on an object
// lying on it): moves the current shape there. The caller refreshes the
// overview and the map.
void drop_caption(int index, double x, double y);
// The drop of note `index` on the overview map at (ox, oy) overview pixels:
// scaled to map pixels (rounded) and dropped there.
void drop_caption_on_overview(int index, double ox, double oy, QSize overview, QSize map);

// The panel (picPlaceShapes) is refreshed through the shell whenever the
// values change.
constexpr char kPanelName[] = "picPlaceShapes";

}  // namespace shapes
