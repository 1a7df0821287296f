/*
 * Makes the map controls for label and shape records. A label fills lblUser, and a shape fills
 * shpShape and its lblShapeLabel note, at the caller's index in state().frmMain. Each control's
 * font comes from display_font through font_of, and its size from caption_size through
 * fit_to_caption, so a control must be refitted after its font fields or caption change.
 */
#include "annotations/annotation_controls.h"

#include <QFontDatabase>
#include <QHash>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "core/campaign_state.h"

namespace annotation_controls {
namespace {

QStringList lines_of(const QString &caption) {
    // CR LF is tried before a lone CR or LF, so "a\r\nb" gives two lines, not three; an empty
    // caption still gives one empty line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    return caption.split(breaks);
}

// Width and height of a caption in a font, whole pixels.
QSize caption_size(const QString &caption, const QFont &font) {
    const QFontMetricsF fm(font);
    double w = 0;
    const QStringList lines = lines_of(caption);
    for (const QString &line : lines) w = std::max(w, fm.horizontalAdvance(line));
    return {static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(fm.height() * lines.size()))};
}

}  // namespace

bool font_available(const QString &family, int size) {
    if (size < 1 || size > kMaxFontSize || family.trimmed().isEmpty()) return false;
    // The classic Windows faces count as present where their metric twins
    // are installed: the system draws them with those, same widths.
    static const QHash<QString, QString> twins = {{"arial", "Liberation Sans"},
                                                  {"times new roman", "Liberation Serif"},
                                                  {"courier new", "Liberation Mono"}};
    // The twin is found from the trimmed, lower-cased family, and it must match an installed
    // family exactly; so "Arial" passes where only "Liberation Sans" is installed.
    const QString twin = twins.value(family.trimmed().toLower());
    const QStringList installed = QFontDatabase::families();
    for (const QString &f : installed)
        if (f.compare(family, Qt::CaseInsensitive) == 0 || (!twin.isEmpty() && f == twin)) return true;
    return false;
}

QFont display_font(const QString &family, int size, bool bold, bool italic, bool underline, bool strikethru) {
    QFont f(family);
    const int points = std::clamp(size, 1, kMaxFontSize);
    // Points to pixels at 96 per inch, rounded to nearest: 12 points give 16 pixels, 10 give 13.33
    // and so 13, and 2160 gives 2880.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(strikethru);
    return f;
}

QFont font_of(const LabelControl &c) {
    return display_font(c.font_name, c.font_size, c.bold, c.italic, c.underline, c.strikethru);
}

QFont font_of(const ShapeLabelControl &c) { return display_font(c.font_name, c.font_size, c.bold, c.italic); }

void fit_to_caption(LabelControl &c) {
    const QSize sz = caption_size(c.caption, font_of(c));
    // Only border style 1 adds a frame, 2 pixels on each side.
    const int frame = c.border_style == 1 ? 4 : 0;
    c.width = sz.width() + frame;
    c.height = sz.height() + frame;
}

void fit_to_caption(ShapeLabelControl &c) {
    const QSize sz = caption_size(c.caption, font_of(c));
    c.width = sz.width();
    c.height = sz.height();
}

LabelControl &make_label_control(int index, const oLabels &label, const std::optional<FontOverride> &font) {
    auto &c = state().frmMain.lblUser.load(index);
    c.tag = label.ID;
    c.caption = label.text;
    c.fore_color = label.font_color;
    c.back_color = label.backcolor;
    c.back_style = label.backstyle;
    c.border_style = label.borderstyle;
    c.bold = label.font_bold;
    c.italic = label.font_italic;
    c.font_name = font ? font->name : label.font_name;
    c.font_size = font ? font->size : label.font_size;
    c.strikethru = label.font_strikethru;
    c.underline = label.font_underline;
    c.top = label.ycoord;
    c.left = label.xcoord;
    fit_to_caption(c);
    c.visible = true;
    return c;
}

void make_shape_controls(int index, const oShapes &shape, const std::optional<FontOverride> &font) {
    auto &m = state().frmMain;
    // Both slots are checked before either is loaded, so error 360 leaves no half-made pair.
    if (m.shpShape.exists(index) || m.lblShapeLabel.exists(index)) raise_error(360);

    auto &sh = m.shpShape.load(index);
    sh.tag = shape.ID;
    sh.draw_mode = shape.drawmode;
    sh.border_color = shape.bordercolor;
    sh.border_width = shape.borderwidth;
    sh.width = shape.width;
    sh.height = shape.height;
    sh.shape = shape.shape;
    // The record stores the centre, and the edge keeps the fraction: a centre of 100 with a width
    // of 51 gives a left edge of 74.5.
    sh.top = shape.ycoord - shape.height / 2.0;
    sh.left = shape.xcoord - shape.width / 2.0;
    sh.fill_color = shape.fillcolor;
    sh.z = m.bring_to_front();
    sh.visible = true;

    auto &note = m.lblShapeLabel.load(index);
    note.caption = shape.notes;
    note.font_name = font ? font->name : shape.notesfont;
    note.bold = shape.notesfontbold;
    note.italic = shape.notesfontitalic;
    note.font_size = font ? font->size : shape.notesfontsize;
    note.fore_color = shape.notescolor;
    // Fitted before it is placed, because it is centred by its own fitted size.
    fit_to_caption(note);
    note.top = shape.ycoord - note.height / 2.0;
    note.left = shape.xcoord - note.width / 2.0;
    note.tag = shape.ID;
    // Brought to the front after the shape, so the note lies above it.
    note.z = m.bring_to_front();
    note.visible = true;
}

void bring_labels_to_front() {
    auto &s = state();
    for (int i = 1; i < s.label_count; ++i)
        if (s.frmMain.lblUser.exists(i)) s.frmMain.lblUser[i].z = s.frmMain.bring_to_front();
}

void move_label(int16_t x, int16_t y, int index, const QString &key) {
    auto &s = state();
    const auto label = s.colLabels.item(key);
    auto &control = s.frmMain.lblUser[index];
    // The record and the control get the same corner, so the map and the stored label stay in
    // step.
    label->xcoord = x;
    label->ycoord = y;
    control.left = x;
    control.top = y;
}

}  // namespace annotation_controls
