#pragma once
// The map controls of labels and shapes: a map label control (lblUser) for a
// label record, and a shape control (shpShape) with its note label
// (lblShapeLabel) for a shape record, made at a given index of their control
// arrays with the look and position the records give them. Used by whoever
// puts labels and shapes on the map (the campaign loader among them).
#include <QFont>
#include <QString>
#include <optional>

#include "core/map_controls.h"
#include "core/records.h"

namespace annotation_controls {

// The largest font size, in points, that a label or note can be given.
constexpr int kMaxFontSize = 2160;

// True when a label or note can be shown in this font: the family is one of
// the installed font families (letter case does not count) and the size is
// from 1 to kMaxFontSize points. The one test of whether a font can be used.
bool font_available(const QString &family, int size);

// A font as the map draws it: the family, the size in points at 96 dots per
// inch (so that sizes in pixels do not depend on the screen) and the styles.
QFont display_font(const QString &family, int size, bool bold, bool italic, bool underline = false,
                   bool strikethru = false);

// The font a control shows.
QFont font_of(const LabelControl &c);
QFont font_of(const ShapeLabelControl &c);

// Size to fit the caption in the control's font: the widest line and one
// line height per line (CR LF, LF or CR end a line); a border adds 2 pixels
// on every side.
void fit_to_caption(LabelControl &c);
void fit_to_caption(ShapeLabelControl &c);

// A font that stands in for the record's own on the map (display only).
struct FontOverride {
    QString name;
    int size = 0;
};

// Loads lblUser(index) for the label: tag the ID, caption the text, colours,
// back and border style, font and styles, top-left corner at (xcoord,
// ycoord), shown, sized to its caption. `font` replaces the record's font
// name and size on the control only. Not brought to the front. Raises 360
// when the index is taken.
LabelControl &make_label_control(int index, const oLabels &label, const std::optional<FontOverride> &font = {});

// Loads shpShape(index) and lblShapeLabel(index) for the shape: the shape
// from the record's look, with its left and top edges at the centre minus
// half its width and height (fractions kept), brought to the front and
// shown; then its note from the notes and note font, centred on the shape's
// centre by its own size, tagged with the shape's ID, brought to the front
// and shown. `font` replaces the note's font name and size on the control.
// Raises 360 when the index is taken (nothing is loaded then).
void make_shape_controls(int index, const oShapes &shape, const std::optional<FontOverride> &font = {});

// frmMain.move_label: the label keyed `key` in colLabels gets its top-left
// corner at (x, y) map pixels, and so does its control lblUser(index); the
// stacking is not changed. Raises 5 for a key colLabels lacks and 340 for a
// control that is not loaded; nothing changes then.
void move_label(int16_t x, int16_t y, int index, const QString &key);

// Brings every map label control with an index from 1 to label_count - 1 to
// the front, in index order; slots without a control are passed over.
void bring_labels_to_front();

}  // namespace annotation_controls
