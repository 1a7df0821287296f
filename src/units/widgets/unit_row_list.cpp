/*
 * Paints a RowSet's rows, maps mouse events to row numbers, and supplies row texts and tool tips.
 * Rows are numbered from 1 and read through rows_.row, and row 0 stands for no row. Each repaint
 * reads the texts fresh from the campaign's units and cuts them to the room before the right edge.
 * The tool tip shows the whole text only when the painted one was cut.
 */
#include "units/widgets/unit_row_list.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "core/campaign_state.h"
#include "core/widgets/tool_tips.h"

UnitRowList::UnitRowList(total_oob::RowSet &rows, bool with_texts, QWidget *parent)
    : QWidget(parent), rows_(rows), with_texts_(with_texts) {
    setObjectName("picUnitList");
    setAutoFillBackground(true);
}

void UnitRowList::paintEvent(QPaintEvent *e) {
    QPainter p(this);
    rows_painted_ = 0;
    if (rows_.elements.empty()) return;
    // Rows stand a pitch apart from the first element's top: only those in
    // the exposed band are looked at.
    const QRect area = e->rect();
    const int top1 = rows_.elements.front().top;
    const int n = static_cast<int>(rows_.elements.size());
    // The band is widened by 31 pixels above and two rows below, so partly exposed rows are drawn
    // too. first never drops below 1, and last never passes the element count.
    const int first = std::max(1, (area.top() - top1 - 31) / total_oob::kPitch);
    const int last = std::min(n, (area.bottom() - top1) / total_oob::kPitch + 2);
    p.setPen(Qt::black);
    for (int r = first; r <= last; ++r) {
        const auto &el = rows_.row(r);
        if (!el.visible) continue;
        ++rows_painted_;
        p.drawImage(el.left, el.top, el.picture);
        if (el.marked) p.drawRect(el.left, el.top, el.width - 1, el.height - 1);
        // Texts follow the units' current fields at every repaint.
        const QString text = shown_text(r);
        if (!text.isEmpty())
            p.drawText(QRect(el.left + total_oob::kTextDx, el.top + total_oob::kTextDy, 4000, 40),
                       Qt::AlignLeft | Qt::AlignTop, text);
    }
}

void UnitRowList::mousePressEvent(QMouseEvent *e) {
    const QPoint at = e->position().toPoint();
    const int r = rows_.row_at(at.x(), at.y());
    // Presses that hit no row (r of 0 or less) are ignored, as are presses with no callback set.
    if (r > 0 && on_press) on_press(r, e->button(), e->buttons());
}

void UnitRowList::mouseDoubleClickEvent(QMouseEvent *e) {
    const QPoint at = e->position().toPoint();
    const int r = rows_.row_at(at.x(), at.y());
    if (r > 0 && on_double_click) on_double_click(r);
}

QString UnitRowList::whole_text(int r) const {
    // Empty when texts are off, r is outside the row count or the element count, the row is
    // hidden, or its tag matches no unit.
    if (!with_texts_ || r < 1 || r > rows_.row_count || r > int(rows_.elements.size())) return {};
    const auto &el = rows_.row(r);
    if (!el.visible) return {};
    const auto u = state().colUnits.find(el.tag);
    return u ? total_oob::row_text(*u) : QString();
}

QString UnitRowList::shown_text(int r) const {
    const QString whole = whole_text(r);
    if (whole.isEmpty()) return whole;
    // The room is the width less 2 pixels and the text's start. A negative room is clamped to 0.
    const int room = width() - 2 - (rows_.row(r).left + total_oob::kTextDx);
    return fontMetrics().elidedText(whole, Qt::ElideRight, std::max(0, room));
}

int UnitRowList::row_under(QPoint at) const {
    const int n = std::min(static_cast<int>(rows_.elements.size()), std::max(0, rows_.row_count));
    // Scans rows in order and returns the first visible one whose band contains the point. A band
    // is one pitch high from the row's top and runs right from its left edge.
    for (int r = 1; r <= n; ++r) {
        const auto &el = rows_.row(r);
        if (el.visible && at.y() >= el.top && at.y() < el.top + total_oob::kPitch && at.x() >= el.left) return r;
    }
    return 0;
}

bool UnitRowList::event(QEvent *e) {
    if (e->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(e);
        const int r = row_under(help->pos());
        const QString whole = whole_text(r);
        // Passes an empty text when the shown text equals the whole text, which includes rows with
        // no text. The event is consumed either way.
        tool_tips::show(help->globalPos(), shown_text(r) == whole ? QString() : whole, this);
        return true;
    }
    return QWidget::event(e);
}
