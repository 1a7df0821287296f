/*
 * QTextLayout lays out one paragraph at a fixed line width, breaking at word boundaries or
 * anywhere. Each line's substring is collected, so the pieces rejoin into the paragraph.
 */
#include "core/widgets/text_wrap.h"

#include <QTextLayout>
#include <QTextOption>

namespace text_wrap {

QStringList pieces(const QString &paragraph, const QFont &font, int width) {
    QStringList out;
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        out << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    // This guarantees at least one piece, so an empty paragraph still yields one empty line.
    if (out.isEmpty()) out << QString();
    return out;
}

}  // namespace text_wrap
