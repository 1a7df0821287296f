/*
 * Keeps the shapes panel's values and the map's shapes in step. The panel handlers change the
 * values in shapes::panel_values() and re-centre the sample, and the two size bars drive each
 * other through set_width_bar and set_height_bar. Every change ends with notify() so the panel
 * widget redraws. place_shape copies the sample's look into a new record and its two map controls.
 * select_shape_at and pick_caption_shape make a placed shape current_shape; move_selected_shape,
 * cmdUpdateShape_Click and cmdDeleteShape_Click then act on it and finish with end_selection. A
 * shape counts as on the map only while both controls exist at its shape_index and the note's tag
 * equals its ID.
 */
#include "annotations/shape_tools.h"

#include <memory>

#include "annotations/annotation_controls.h"
#include "base/error.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/object_ids.h"
#include "core/shell.h"
#include "core/ui.h"

namespace shapes {
namespace {

using Panel = shapes::ShapePanel;

Panel &panel() { return shapes::panel_values(); }

// Every handler ends here, so the panel widget, which only shows these values, is redrawn from
// them.
void notify() { shell::current().refresh_panel(QLatin1String(kPanelName)); }

// Centring in the preview, each axis on its own.
void centre_sample_across(Panel &p) { p.left = kPreviewWidth / 2.0 - p.width / 2.0; }
// Example: a sample 50 high in the 119-pixel preview gets top 59.5 - 25 = 34.5; tops and lefts
// stay fractional.
void centre_sample_down(Panel &p) { p.top = kPreviewHeight / 2.0 - p.height / 2.0; }
void centre_note_across(Panel &p) { p.note_left = kPreviewWidth / 2.0 - p.note_width / 2.0; }
void centre_note_down(Panel &p) { p.note_top = kPreviewHeight / 2.0 - p.note_height / 2.0; }

// The sample note sizes itself to its caption in its font.
ShapeLabelControl sample_note(const Panel &p) {
    // Only the caption and font fields are copied, with the size made whole by round_even;
    // fit_to_caption sizes the note from them.
    ShapeLabelControl c;
    c.caption = p.caption;
    c.font_name = p.font_name;
    c.font_size = static_cast<int>(rounding::round_even(p.font_size));
    c.bold = p.bold;
    c.italic = p.italic;
    c.fore_color = p.fore_color;
    return c;
}

void fit_note(Panel &p) {
    // Works on a throwaway control: only the fitted width and height come back to the panel, and
    // the note's place is left to the centre_note_ helpers that callers run afterwards.
    ShapeLabelControl c = sample_note(p);
    annotation_controls::fit_to_caption(c);
    p.note_width = c.width;
    p.note_height = c.height;
}

// Both ends are allowed; a value outside them is not clamped but raises err::InvalidProperty.
void check_range(int value, int low, int high) {
    if (value < low || value > high) raise_error(err::InvalidProperty);
}

// The sample's look into a record (placing and Update), in the order the
// fields are taken.
void take_look(oShapes &r, const Panel &p) {
    // The 16-bit conversions below can raise part way, leaving a record with only the fields
    // before the failing one taken; cmdUpdateShape_Click therefore works on a copy.
    r.bordercolor = p.border_color;
    r.borderwidth = rounding::check_int16(p.border_width);
    r.fillcolor = p.fill_color;
    r.height = rounding::to_int16(p.height);
    r.drawmode = p.draw_mode;
    r.notes = p.caption;
    r.notescolor = p.fore_color;
    r.notesfont = p.font_name;
    r.notesfontbold = p.bold;
    r.notesfontitalic = p.italic;
    r.notesfontsize = rounding::to_int16(p.font_size);
    r.shape = p.shape;
    r.width = rounding::to_int16(p.width);
}

// The shape's two controls when they still belong to it.
bool has_controls(const oShapes &sh) {
    // The tag check keeps a control tagged "deleted", or one now carrying another shape's ID, from
    // counting as this shape's.
    const auto &m = state().frmMain;
    const int i = sh.shape_index;
    return m.shpShape.exists(i) && m.lblShapeLabel.exists(i) && m.lblShapeLabel[i].tag == sh.ID;
}

// The part of the map a shape's two controls cover (a pixel more on every
// side for the edges that round outwards); empty without its controls.
QRect shape_part(const oShapes &sh) {
    // Example: a shape box at (10.5, 20) sized 50 x 50 joined with a note at (20, 40) sized 30 x
    // 12 spans (10.5, 20) to (60.5, 70). Grown by one pixel and rounded outwards, it becomes the
    // whole-pixel rectangle (9, 19) to (62, 71).
    if (!has_controls(sh)) return {};
    const auto &m = state().frmMain;
    const auto &shape = m.shpShape[sh.shape_index];
    const auto &note = m.lblShapeLabel[sh.shape_index];
    const QRectF box = QRectF(shape.left, shape.top, shape.width, shape.height) |
                       QRectF(note.left, note.top, note.width, note.height);
    return box.adjusted(-1, -1, 1, 1).toAlignedRect();
}

// The current shape when it is still on the map: in colShapes with its
// controls.
std::shared_ptr<oShapes> live_current_shape() {
    auto &s = state();
    auto sh = s.current_shape;
    // find must give back this very pointer, so a record removed from colShapes, or one replaced
    // under the same ID, is not treated as current.
    if (!sh || s.colShapes.find(sh->ID) != sh || !has_controls(*sh)) return nullptr;
    return sh;
}

void place_note(ShapeLabelControl &note, const oShapes &sh) {
    // Centres the note on the shape's stored centre; the note's size must already be fitted.
    note.top = sh.ycoord - note.height / 2.0;
    note.left = sh.xcoord - note.width / 2.0;
}

// Loads one shape into the panel, the controls' handlers running as a
// user's change would run them.
void load_into_panel(const std::shared_ptr<oShapes> &sh) {
    auto &s = state();
    Panel &p = panel();
    s.current_shape = sh;
    // current_shape is set first. Type codes 0 to 5 are the only ones with an option; anything
    // else raises err::ControlMissing.
    if (sh->shape < 0 || sh->shape > 5) raise_error(err::ControlMissing);
    // The type goes in before the bars so their handlers already know whether it is a square type.
    // For a square shape, setting the width bar also sets the height bar to the same value, and
    // set_height_bar then finds it equal and does nothing.
    optShapeType_Click(sh->shape);
    set_width_bar(sh->width);
    set_height_bar(sh->height);
    // The text boxes and the sample size are also set directly, because the bar handlers only run
    // when a bar's value changes.
    p.txtHeight = QString::number(sh->height);
    p.txtWidth = QString::number(sh->width);
    p.width = sh->width;
    p.height = sh->height;
    centre_sample_down(p);
    centre_sample_across(p);
    // Draw mode 9 selects option 1 (semi transparent); any other mode selects option 0, which sets
    // draw mode 13.
    optTransp_Click(sh->drawmode == 9 ? 1 : 0);
    set_border_bar(sh->borderwidth);
    p.font_name = sh->notesfont;
    p.font_size = sh->notesfontsize;
    p.bold = sh->notesfontbold;
    p.italic = sh->notesfontitalic;
    p.fore_color = sh->notescolor;
    fit_note(p);
    // The handler only runs on a different text; either way the note was refitted just above.
    if (p.txtNotes != sh->notes) txtNotes_Change(sh->notes);
    p.picShapeColor = sh->fillcolor;
    p.picBorderColor = sh->bordercolor;
    p.picTextColor = sh->notescolor;
    p.fill_color = sh->fillcolor;
    p.border_color = sh->bordercolor;
    // Centring comes after all font and caption changes, because they change the note's size.
    centre_note_across(p);
    centre_note_down(p);
    p.shape_buttons_enabled = true;
}

}  // namespace

bool square_type(int code) { return code == 1 || code == 3 || code == 5; }

// --- The panel's controls ---------------------------------------------------

void optShapeType_Click(int index) {
    Panel &p = panel();
    p.type_option = static_cast<int16_t>(index);
    p.shape = static_cast<int16_t>(index);
    if (square_type(index)) {
        // Example: width bar 80, height bar 50, square type: 80 is not below 50, so
        // set_width_bar(50) runs. Its handler sets the width to 50 and calls set_height_bar(50),
        // which finds it equal and stops.
        if (p.h_bar < p.v_bar)
            set_height_bar(p.h_bar);
        else
            set_width_bar(p.v_bar);
    }
    notify();
}

void set_width_bar(int value) {
    check_range(value, 1, 999);
    // Returning on an equal value ends the ping-pong between the two bar handlers for square
    // types: scrlHShape_Change sets the height bar, whose handler sets this bar back to the same
    // value and stops here.
    if (panel().h_bar == value) return;
    panel().h_bar = value;
    scrlHShape_Change();
}

void set_height_bar(int value) {
    check_range(value, 1, 999);
    if (panel().v_bar == value) return;
    panel().v_bar = value;
    scrlVShape_Change();
}

void scrlHShape_Change() {
    Panel &p = panel();
    // Example: h_bar 60 gives width 60 and left 128.5 - 30 = 98.5.
    p.width = p.h_bar;
    centre_sample_across(p);
    if (square_type(p.shape)) set_height_bar(p.h_bar);
    p.txtWidth = QString::number(p.h_bar);
    notify();
}

void scrlVShape_Change() {
    Panel &p = panel();
    p.height = p.v_bar;
    centre_sample_down(p);
    if (square_type(p.shape)) set_width_bar(p.v_bar);
    p.txtHeight = QString::number(p.v_bar);
    notify();
}

void set_border_bar(int value) {
    check_range(value, 1, 15);
    Panel &p = panel();
    // The range is checked before the equality test, so an out-of-range value raises even when
    // nothing would change.
    if (p.border_bar == value) return;
    p.border_bar = value;
    p.border_width = value;
    notify();
}

void optTransp_Click(int index) {
    Panel &p = panel();
    p.transp_option = static_cast<int16_t>(index);
    p.draw_mode = index == 0 ? 13 : 9;
    notify();
}

void txtNotes_Change(const QString &text) {
    Panel &p = panel();
    p.txtNotes = text;
    p.caption = text;
    // The new caption size is refitted, but only the across position is re-centred; note_top keeps
    // its value.
    fit_note(p);
    centre_note_across(p);
    notify();
}

void cmdShapeBorderColor_Click() {
    Panel &p = panel();
    // choose_color yields nothing when the dialog is cancelled; the panel is notified either way.
    if (auto c = ui::current().choose_color(p.picBorderColor)) {
        p.picBorderColor = *c;
        p.border_color = p.picBorderColor;
    }
    notify();
}

void cmdSHapeColor_Click() {
    Panel &p = panel();
    if (auto c = ui::current().choose_color(p.picShapeColor)) {
        p.picShapeColor = *c;
        p.fill_color = p.picShapeColor;
    }
    notify();
}

void cmdShapeNotesColor_Click() {
    Panel &p = panel();
    if (auto c = ui::current().choose_color(p.picTextColor)) {
        p.picTextColor = *c;
        p.fore_color = p.picTextColor;
        fit_note(p);
    }
    notify();
}

void cmdShapeFont_Click() {
    Panel &p = panel();
    ui::FontChoice preset;
    preset.name = p.font_name;
    // The dialog's preset takes the size as a whole number, while the panel keeps the chosen size
    // as given.
    preset.size = static_cast<int>(rounding::round_even(p.font_size));
    preset.bold = p.bold;
    preset.italic = p.italic;
    if (auto f = ui::current().choose_font(preset)) {
        p.font_name = f->name;
        p.bold = f->bold;
        p.italic = f->italic;
        p.font_size = f->size;
        // A new font can change both dimensions of the note, so it is centred on both axes.
        fit_note(p);
        centre_note_across(p);
        centre_note_down(p);
    }
    notify();
}

void cmdPlaceShape_Click() {
    auto &m = state().frmMain;
    m.place_shape_mode = !m.place_shape_mode;
    notify();
}

void cmdMoveShape_Click() {
    auto &m = state().frmMain;
    m.move_shape_mode = !m.move_shape_mode;
    notify();
}

void lay_out_sample() {
    Panel &p = panel();
    // Only the height is re-read from its bar here; the width keeps the panel's value.
    p.height = p.v_bar;
    centre_sample_down(p);
    centre_sample_across(p);
    fit_note(p);
    centre_note_across(p);
    centre_note_down(p);
    notify();
}

void close_tools() {
    auto &m = state().frmMain;
    m.place_shape_mode = false;
    m.move_shape_mode = false;
    notify();
}

// --- Shapes on the map ------------------------------------------------------

void end_selection() {
    auto &s = state();
    // Only the pointer is dropped; the record stays in colShapes and the panel keeps showing its
    // values.
    s.current_shape.reset();
    shapes::panel_values().shape_buttons_enabled = false;
    s.frmMain.move_shape_mode = false;
    notify();
}

void place_shape(double x, double y) {
    auto &s = state();
    // placed is false when the body raised; the trap has then reported the error.
    const bool placed = ui::trap(QStringLiteral(" while placing shapes."), [&] {
        // The index must leave room for the next count.
        if (s.shape_count < 1 || s.shape_count >= 32767) raise_error(err::Overflow);
        const Panel &p = panel();
        auto rec = std::make_shared<oShapes>();
        // The record is current while it is built; end_selection releases it on success and the
        // failure path below releases it otherwise.
        s.current_shape = rec;
        // Centres are rounded to 16-bit whole pixels before take_look, which can also raise on a
        // size that does not fit.
        rec->xcoord = rounding::to_int16(x);
        rec->ycoord = rounding::to_int16(y);
        take_look(*rec, p);
        rec->ID = object_ids::new_guid();
        rec->shape_index = s.shape_count;

        const int index = s.shape_count;
        // Controls are made before the record is added, so colShapes never holds a new shape
        // without them. If add throws, both controls at this index are unloaded again and the
        // error goes on to the trap.
        annotation_controls::make_shape_controls(index, *rec);
        try {
            s.colShapes.add(rec, rec->ID);
        } catch (...) {
            s.frmMain.shpShape.unload(index);
            s.frmMain.lblShapeLabel.unload(index);
            throw;
        }
        end_selection();
        // The count moves on only after everything succeeded, so a failed placement leaves the
        // same index for the next try.
        ++s.shape_count;
    });
    if (!placed) s.current_shape.reset();
    notify();
}

void select_shape_at(double x, double y) {
    ui::trap(
        QStringLiteral(" when searching for shapes."),
        [&] {
            // Every hit is loaded in turn, so the last hit in colShapes order ends up current and
            // in the panel. Example: a shape centred at (100, 100) sized 50 x 20 takes x from 75
            // to 125 and y from 90 to 110, edges included.
            for (const auto &sh : state().colShapes.items()) {
                const double hw = sh->width / 2.0, hh = sh->height / 2.0;
                if (sh->xcoord - hw <= x && x <= sh->xcoord + hw && sh->ycoord - hh <= y && y <= sh->ycoord + hh)
                    load_into_panel(sh);
            }
        },
        ui::Exclamation);
    notify();
}

void move_selected_shape(double x, double y) {
    auto &s = state();
    auto sh = s.current_shape;
    // Both checks come before any change, and both coordinates are converted before either is
    // stored, so a failure leaves the shape where it was.
    if (!sh) raise_error(err::ObjectNotSet);
    if (!has_controls(*sh)) raise_error(err::ControlMissing);
    const int16_t nx = rounding::to_int16(x);
    const int16_t ny = rounding::to_int16(y);
    sh->xcoord = nx;
    sh->ycoord = ny;
    auto &m = s.frmMain;
    auto &shape = m.shpShape[sh->shape_index];
    // Example: centre (100, 80) and size 50 x 20 put the shape control's top-left at (75, 70).
    shape.top = sh->ycoord - sh->height / 2.0;
    shape.left = sh->xcoord - sh->width / 2.0;
    place_note(m.lblShapeLabel[sh->shape_index], *sh);
    end_selection();
}

void cmdUpdateShape_Click() {
    auto sh = live_current_shape();
    if (!sh) return;
    auto &s = state();
    // was is measured before any change, so the refresh below covers the old position as well as
    // the new one.
    const QRect was = shape_part(*sh);
    const bool done = ui::trap(QStringLiteral(" when updating shapes."), [&] {
        const Panel &p = panel();
        oShapes look = *sh;
        take_look(look, p);  // every value checked before anything changes
        *sh = look;
        // The shape control takes its mode, border, type and fill straight from the panel and its
        // size from the record. bring_to_front gives the shape and then its note new z values, so
        // both lie above the rest with the note on top.
        auto &m = s.frmMain;
        auto &shape = m.shpShape[sh->shape_index];
        shape.top = sh->ycoord - sh->height / 2.0;
        shape.left = sh->xcoord - sh->width / 2.0;
        shape.draw_mode = p.draw_mode;
        shape.border_color = p.border_color;
        shape.border_width = p.border_width;
        shape.width = sh->width;
        shape.height = sh->height;
        shape.shape = p.shape;
        shape.fill_color = p.fill_color;
        shape.z = m.bring_to_front();

        auto &note = m.lblShapeLabel[sh->shape_index];
        note.caption = sh->notes;
        note.font_name = sh->notesfont;
        note.bold = sh->notesfontbold;
        note.italic = sh->notesfontitalic;
        note.font_size = sh->notesfontsize;
        note.fore_color = sh->notescolor;
        annotation_controls::fit_to_caption(note);
        place_note(note, *sh);
        note.z = m.bring_to_front();
        end_selection();
    });
    // A failure releases the shape as end_selection would, and the refresh still runs. sh keeps
    // the record alive after current_shape is released, so its new part can still be measured.
    if (!done) s.current_shape.reset();
    // The shape is shown anew where it was and where it is now.
    shell::current().refresh_map_part(was | shape_part(*sh));
    notify();
}

void cmdDeleteShape_Click() {
    auto &s = state();
    auto sh = s.current_shape;
    // Only a current shape that colShapes still holds under its ID can be deleted.
    if (!sh || s.colShapes.find(sh->ID) != sh) return;
    auto &m = s.frmMain;
    const QRect was = shape_part(*sh);
    if (has_controls(*sh)) {
        auto &shape = m.shpShape[sh->shape_index];
        auto &note = m.lblShapeLabel[sh->shape_index];
        // The controls are hidden and retagged rather than unloaded; the new tag makes
        // has_controls false for them from now on.
        shape.visible = false;
        note.visible = false;
        shape.tag = QStringLiteral("deleted");
        note.tag = QStringLiteral("deleted");
    }
    s.colShapes.remove(sh->ID);
    shell::current().refresh_map_part(was);  // the map where it was
    end_selection();
}

// --- Presses on a shape's note ---------------------------------------------

void pick_caption_shape(int index) {
    auto &s = state();
    // item raises when the tag names no record in colShapes.
    auto picked = s.colShapes.item(s.frmMain.lblShapeLabel[index].tag);
    // The panel's Move, Update and Delete act on the current shape: they
    // must not stay on for the shape it shows once another one is current.
    if (picked != s.current_shape) end_selection();
    // Assigned after end_selection, which clears current_shape.
    s.current_shape = std::move(picked);
}

void caption_grab(double x, double y) {
    auto &m = state().frmMain;
    m.lbl_grab_x = rounding::to_int16(x);
    m.lbl_grab_y = rounding::to_int16(y);
}

QPointF caption_drop_centre(int index, double x, double y) {
    const auto &m = state().frmMain;
    const auto &note = m.lblShapeLabel[index];
    // The pointer minus the grab offset is the note's new top-left, and adding half its size gives
    // its centre. Example: pointer (300, 200), grab (10, 4) and note 40 x 16 give (310, 204).
    return {x - m.lbl_grab_x + note.width / 2.0, y - m.lbl_grab_y + note.height / 2.0};
}

void drop_caption(int index, double x, double y) {
    const QPointF c = caption_drop_centre(index, x, y);
    // The move goes to current_shape, which pick_caption_shape set at the press, not to a shape
    // looked up by index.
    move_selected_shape(c.x(), c.y());
}

void drop_caption_on_overview(int index, double ox, double oy, QSize overview, QSize map) {
    // A zero or negative overview size raises before it can be divided by.
    if (overview.width() <= 0 || overview.height() <= 0) raise_error(err::Overflow);
    // Example: overview 200 wide, map 2000 wide and ox 12.25 give 122.5, rounded to 122.
    const double x = rounding::round_even(ox * map.width() / overview.width());
    const double y = rounding::round_even(oy * map.height() / overview.height());
    drop_caption(index, x, y);
}

// The values live in the campaign state's features, so every call reaches the same panel for the
// whole run.
ShapePanel &panel_values() { return state().features.get<ShapePanel>(); }

}  // namespace shapes
