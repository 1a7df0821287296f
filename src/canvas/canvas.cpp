/*
 * Turns the persistent drawing state's font fields into a QFont and measures text with it, for
 * subclasses that do not override text_size.
 */
#include "canvas/canvas.h"

#include <QFontMetricsF>

QFont Canvas::current_font() const {
    QFont f;
    if (!ds.font_name.isEmpty()) f.setFamily(ds.font_name);
    // A font size of zero or less falls back to 8 points.
    f.setPointSizeF(ds.font_size > 0 ? ds.font_size : 8);
    f.setBold(ds.font_bold);
    f.setItalic(ds.font_italic);
    f.setUnderline(ds.font_underline);
    f.setStrikeOut(ds.font_strikethru);
    return f;
}

QSizeF Canvas::text_size(const QString &text) const {
    QFontMetricsF m(current_font());
    return {m.horizontalAdvance(text), m.height()};
}

void Canvas::image(const QRectF &, const QImage &, const QRectF &, bool) {}
