/*
 * Paints its text into a fixed area. fitted() turns the text into as many wrapped lines as fit and
 * elides the last one. paintEvent, shown_lines, is_cut and the tool tip all recompute that layout
 * from the current width and font on every call, with nothing cached.
 */
#include "core/widgets/bounded_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>

#include "core/widgets/text_wrap.h"
#include "core/widgets/tool_tips.h"

BoundedLabel::BoundedLabel(QWidget *parent, int chars, int lines) : QFrame(parent), chars_(chars), lines_(lines) {
    // The fixed vertical policy holds the height at sizeHint, so the number of lines never grows
    // with the text.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void BoundedLabel::setText(const QString &text) {
    if (text == text_) return;
    text_ = text;
    update();
}

QSize BoundedLabel::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    const QMargins m = contentsMargins();
    return {chars_ * fm.averageCharWidth() + m.left() + m.right(), lines_ * fm.lineSpacing() + m.top() + m.bottom()};
}

QSize BoundedLabel::minimumSizeHint() const { return sizeHint(); }

BoundedLabel::Fitted BoundedLabel::fitted() const {
    Fitted out;
    QString text = text_;
    for (QChar &c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')) c = QLatin1Char(' ');
    if (text.isEmpty()) return out;
    const int width = qMax(1, contentsRect().width());
    // The row count is the smaller of lines_ and what the height holds, with at least one row; for
    // example, a height of 50 with line spacing 16 and lines_ 4 gives 3.
    const int rows = qMax(1, qMin(lines_, contentsRect().height() / qMax(1, fontMetrics().lineSpacing())));
    const QStringList pieces = text_wrap::pieces(text, font(), width);
    int start = 0;
    for (const QString &piece : pieces) {
        // On the last row, everything from start is elided instead of taking the next piece, so
        // any text beyond that row ends up behind the ellipsis.
        if (out.lines.size() == rows - 1) {
            // The last line there is room for: the rest of the text, cut
            // short with "..." when it runs on.
            const QString rest = text.mid(start);
            const QString shown = fontMetrics().elidedText(rest, Qt::ElideRight, width);
            out.cut = shown != rest;
            out.lines << shown;
            break;
        }
        out.lines << piece;
        start += int(piece.size());
    }
    return out;
}

QStringList BoundedLabel::shown_lines() const { return fitted().lines; }

bool BoundedLabel::is_cut() const { return fitted().cut; }

void BoundedLabel::paintEvent(QPaintEvent *e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    const QRect r = contentsRect();
    const int step = fontMetrics().lineSpacing();
    int y = r.top();
    for (const QString &line : fitted().lines) {
        style()->drawItemText(&p, QRect(r.left(), y, r.width(), step), Qt::AlignLeft | Qt::AlignTop, palette(),
                              isEnabled(), line, foregroundRole());
        y += step;
    }
}

bool BoundedLabel::event(QEvent *e) {
    if (e->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        // This runs only when no tool tip is set. It passes the whole text when the text is cut
        // and an empty string otherwise, and it counts the event as handled either way.
        tool_tips::show(static_cast<QHelpEvent *>(e)->globalPos(), is_cut() ? text_ : QString(), this);
        return true;
    }
    return QFrame::event(e);
}
