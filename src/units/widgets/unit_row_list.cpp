#include "units/widgets/unit_row_list.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "core/campaign_state.h"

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
    const int first = std::max(1, (area.top() - top1 - 31) / total_oob::kPitch);
    const int last = std::min(n, (area.bottom() - top1) / total_oob::kPitch + 2);
    const auto &units = state().colUnits;
    p.setPen(Qt::black);
    for (int r = first; r <= last; ++r) {
        const auto &el = rows_.row(r);
        if (!el.visible) continue;
        ++rows_painted_;
        p.drawImage(el.left, el.top, el.picture);
        if (el.marked) p.drawRect(el.left, el.top, el.width - 1, el.height - 1);
        if (with_texts_ && r <= rows_.row_count) {
            // Texts follow the units' current fields at every repaint.
            const auto u = units.find(el.tag);
            if (u)
                p.drawText(QRect(el.left + total_oob::kTextDx, el.top + total_oob::kTextDy, 4000, 40),
                           Qt::AlignLeft | Qt::AlignTop, total_oob::row_text(*u));
        }
    }
}

void UnitRowList::mousePressEvent(QMouseEvent *e) {
    const QPoint at = e->position().toPoint();
    const int r = rows_.row_at(at.x(), at.y());
    if (r > 0 && on_press) on_press(r, e->button(), e->buttons());
}

void UnitRowList::mouseDoubleClickEvent(QMouseEvent *e) {
    const QPoint at = e->position().toPoint();
    const int r = rows_.row_at(at.x(), at.y());
    if (r > 0 && on_double_click) on_double_click(r);
}
