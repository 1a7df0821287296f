/*
 * Builds the order-of-battle rows as plain records and applies the window's marking and locating
 * rules to them. rebuild turns the order-of-battle list into rows placed by row_top at a fixed
 * pitch, and scroll_to and clear move them with the scroll position. row_at relies on that pitch
 * to find a row by arithmetic. press and mark_selected keep row marks and the Marks button state
 * in step, and marked_units and locate read them back.
 */
#include "units/total_oob.h"

#include <QSet>
#include <algorithm>
#include <cstdint>

#include "core/campaign_state.h"
#include "core/oob_lists.h"
#include "core/ui.h"
#include "interaction/find_location.h"
#include "units/symbol_picture.h"

namespace total_oob {

int RowSet::row_at(int x, int y) const {
    // Rows are placed by a fixed pitch, so the candidate is found by
    // arithmetic; its neighbours are looked at too in case rows overlap.
    if (elements.empty()) return 0;
    const int top1 = elements.front().top;
    // For example, with top1 = 3 and y = 80, (80 − 3) / 34 = 2, so the guess is row 3. Rows 2 to 4
    // are tested, and row 3 spans tops 71 to 101.
    const int guess = (y - top1) / kPitch + 1;
    for (int r = std::max(1, guess - 1); r <= std::min(row_count, guess + 1); ++r) {
        const RowElement &e = row(r);
        if (e.visible && x >= e.left && x < e.left + e.width && y >= e.top && y < e.top + e.height) return r;
    }
    return 0;
}

void RowSet::clear() {
    // Keeps the first element's top so the emptied set stays at the current scroll position.
    // kMargin applies only when no element exists.
    const int top = elements.empty() ? kMargin : elements.front().top;
    elements.assign(1, RowElement{});
    elements.front().top = top;
    row_count = 0;
    skipped = 0;
}

QString side_filter(bool allied, bool axis) {
    if (allied && axis) return QStringLiteral("All");
    if (allied) return QStringLiteral("Allied");
    if (axis) return QStringLiteral("Axis");
    return QStringLiteral("None");
}

int scroll_range(int entries, int skipped, int holder_height) {
    if (entries <= 1) return 0;
    // Computed in 64 bits and clamped, so a huge list cannot overflow. For example, 20 entries, 2
    // skipped and holder 482 give 17 × 34 − 482 + 6 = 102.
    const long long v = static_cast<long long>(entries - skipped - 1) * kPitch - holder_height + 6;
    if (v < 0) return 0;
    return v > INT32_MAX ? INT32_MAX : static_cast<int>(v);
}

void rebuild(RowSet &rows, const QString &filter, int p) {
    // Element 1 always exists and is hidden; the rest are made anew.
    const int top1 = row_top(1, p);
    rows.elements.assign(1, RowElement{});
    rows.elements.front().top = top1;

    Collection<oChildren> list;
    oob_lists::build_oob_list(list, filter);
    const int e_count = list.count();
    // At least one element is kept even for an empty list. Every element gets its top now, so
    // left-over elements past the last used row are placed but stay hidden.
    rows.elements.resize(static_cast<size_t>(std::max(1, e_count)));
    for (int r = 1; r <= e_count; ++r) rows.row(r).top = row_top(r, p);
    rows.row_count = e_count;
    rows.skipped = 0;

    const auto &units = state().colUnits;
    int r = 1;
    bool gap = false;
    for (const auto &entry : list) {
        if (!entry->ID.isEmpty()) {
            const auto &u = units.item(entry->ID);
            RowElement &el = rows.row(r);
            // The entry's name read as a number sets the indentation: 2 gives left 3 + 2 × 30 =
            // 63.
            el.left = kMargin + kIndent * entry->name.toInt();
            // This can raise. The rows set so far then stay, and scroll_max below keeps its old
            // value.
            el.picture = symbol_picture::make(u->symbol, u->color);
            el.width = el.picture.width();
            el.height = el.picture.height();
            el.tag = u->ID;
            el.visible = true;
            gap = false;
            ++r;
        } else if (!gap) {
            gap = true;  // a gap row: hidden, one pitch of empty space
            ++r;
        } else {
            ++rows.skipped;  // a divider after a gap row gets no row
        }
    }
    rows.scroll_max = scroll_range(e_count, rows.skipped);
}

void scroll_to(RowSet &rows, int p) {
    // Every element moves, hidden ones included, so all tops stay in line with row_top.
    for (size_t i = 0; i < rows.elements.size(); ++i) rows.elements[i].top = row_top(static_cast<int>(i) + 1, p);
}

QString row_text(const oUnits &u) { return u.nationality + QLatin1Char(' ') + u.name + QLatin1Char(' ') + u.unittype; }

void press(RowSet &rows, Marks &marks, int r, bool right_alone) {
    const bool was_marked = rows.row(r).marked;
    // Every mark and the button state are cleared first, so a press on a marked row leaves nothing
    // marked and nothing to act on.
    for (auto &e : rows.elements) e.marked = false;
    marks.locate_enabled = marks.save_enabled = false;
    marks.selected_unit_ID.clear();
    if (was_marked) return;

    RowElement &pressed = rows.row(r);
    pressed.marked = true;
    marks.selected_unit_ID = pressed.tag;
    marks.locate_enabled = marks.save_enabled = true;
    if (!right_alone) return;

    Collection<oChildren> subs;
    oob_lists::collect_subordinates(pressed.tag, subs);
    QSet<QString> ids;
    for (const auto &s : subs) ids.insert(s->ID);
    for (int i = 1; i <= rows.row_count; ++i) {
        RowElement &e = rows.row(i);
        // Only tagged rows can match, so gap rows are never marked.
        if (!e.tag.isEmpty() && ids.contains(e.tag)) e.marked = true;
    }
    // Saving stays enabled for the marked subtree; only Locate is turned off.
    if (subs.count() >= 2) {
        // A whole subtree: there is no one unit to locate.
        marks.locate_enabled = false;
        marks.selected_unit_ID.clear();
    }
}

void mark_selected(RowSet &rows, const Marks &marks) {
    // An empty selected ID marks nothing, which also keeps the untagged gap rows from matching it.
    for (auto &e : rows.elements) e.marked = !marks.selected_unit_ID.isEmpty() && e.tag == marks.selected_unit_ID;
}

std::vector<std::shared_ptr<oUnits>> marked_units(const RowSet &rows) {
    std::vector<std::shared_ptr<oUnits>> out;
    for (int r = 1; r <= rows.row_count; ++r) {
        const RowElement &e = rows.row(r);
        // Rows 1 to row_count are walked in order. Left-over elements beyond row_count are not
        // looked at.
        if (e.marked && !e.tag.isEmpty()) out.push_back(state().colUnits.item(e.tag));
    }
    return out;
}

bool locate(const QString &selected_unit_ID) {
    if (selected_unit_ID.isEmpty()) return false;
    const auto &u = state().colUnits.item(selected_unit_ID);
    // A unit in the tray is not searched for on the map. The false result tells the caller so.
    if (unit_in_tray(*u)) {
        ui::msgbox(QStringLiteral("Unit is located the unit tray."), ui::OkOnly, ui::NoIcon, ui::kTitle);
        return false;
    }
    find_location::locate_unit(selected_unit_ID);
    return true;
}

}  // namespace total_oob
