#pragma once
// Drawing the controls that lie on the map picture: shapes and their notes,
// unit icons, their state markers and map labels, back to front by their
// stacking order (the controls' z). The map window draws them over the
// repaint's layers.
#include <QColor>
#include <QPainter>
#include <QRect>
#include <cstdint>
#include <optional>

#include "core/map_controls.h"

namespace map_controls_painter {

// Draws every shown control that meets the part r of the map. Map labels
// are drawn only while the display option show_labels is on, shapes and
// their notes only while show_shapes is on; unit icons and state markers
// each follow their own visible flags.
void paint(QPainter &p, const QRect &r);
// Whether a control's box may show in the part r: the box one pixel larger
// meets it (a control with no size still counts where it stands).
bool meets(const QRectF &box, const QRect &r);

// Draws one map label control (whether shown or not) at its place.
void draw_label(QPainter &p, const LabelControl &c);

// Draws one shape control (whether shown or not) in its draw mode.
void draw_shape(QPainter &p, const ShapeControl &c);

// The colour of a stored colour value: 24-bit RGB with red in the low byte,
// or a system colour (&H80000000 + n), shown in the usual colours of the
// system's scheme (&H80000005 window background white, &H80000008 window
// text black, ...).
QColor display_color(int32_t value);

// The composition of a draw mode of a shape control (1 to 16: blackness,
// not merge pen, mask not pen, not copy pen, mask pen not, invert, xor pen,
// not mask pen, mask pen, not xor pen, nop, merge not pen, copy pen, merge
// pen not, merge pen, whiteness). nullopt for nop: nothing is drawn. A value
// outside 1 to 16 draws as copy pen.
std::optional<QPainter::CompositionMode> composition_of(int16_t draw_mode);

}  // namespace map_controls_painter
