#pragma once
// The order-of-battle rows shared by the order-of-battle window
// (frmTotalOOB) and the unit colour list (frmListAllUnits): one row element
// per entry of the order-of-battle list, unit rows with the unit's symbol in
// its colour indented by depth, a hidden gap row after each group, and
// left-over elements for runs of dividers. Rows are records, not widgets:
// the list area draws the ones in view, so thousands of rows cost little.
//
// Geometry is 32-bit: every row moves with the scroll bar and the scroll
// range covers every row, however many there are.
//
// Also the order-of-battle window's rules that need no widget: the side
// filter, marking, locating and saving the marked units.
#include <QImage>
#include <QString>
#include <memory>
#include <vector>

#include "core/collection.h"
#include "core/records.h"

namespace total_oob {

constexpr int kPitch = 34;        // row pitch in pixels
constexpr int kIndent = 30;       // pixels per level below the top unit
constexpr int kMargin = 3;        // left and top margin of the first row
constexpr int kHolderHeight = 482;  // picHolder (the frame of the list)
constexpr int kListHeight = 478;    // picUnitList (one page)
constexpr int kTextDx = 32, kTextDy = 10;  // a row's text beside its picture

// One element of the row control array (imgUnit(r)).
struct RowElement {
    int left = kMargin, top = kMargin;
    int width = 29, height = 31;
    bool visible = false;
    bool marked = false;   // single-line border
    QString tag;           // the unit's ID; empty for gap and left-over rows
    QImage picture;
};

// The row elements of the last rebuild: element r (1-based) is row r.
struct RowSet {
    std::vector<RowElement> elements;  // elements[0] is row 1
    int row_count = 0;                 // E: one element per list entry (0: none)
    int skipped = 0;                   // dividers that got no row
    int scroll_max = 0;                // the scroll bar's range

    RowElement &row(int r) { return elements.at(static_cast<size_t>(r - 1)); }
    const RowElement &row(int r) const { return elements.at(static_cast<size_t>(r - 1)); }
    // Rows that take a place in the list (unit rows and gap rows).
    int shown_rows() const { return row_count - skipped; }
    // The row whose picture lies under (x, y) of the list area; 0 for none.
    int row_at(int x, int y) const;
    // Element 1 alone, hidden, unmarked, at the current scroll position
    // (Exit; every opening starts so).
    void clear();
};

// "All", "Allied", "Axis" or "None" from the two side boxes.
QString side_filter(bool allied, bool axis);

// The scroll range of a list of `entries` entries of which `skipped` got no
// row: the last unit row ends 2 pixels above the bottom of the list area;
// 0 for at most one entry and never negative.
int scroll_range(int entries, int skipped, int holder_height = kHolderHeight);

// The top edge of row r at scroll position p.
inline int row_top(int r, int p) { return kMargin + kPitch * (r - 1) - p; }

// Rebuilds the rows of the side filter at scroll position p: every element
// unmarked, unit rows with their picture, tag and indentation. Raises on a
// unit row whose unit or symbol picture fails: the rows made so far stay,
// the rest stay hidden, and the scroll range keeps its previous value.
void rebuild(RowSet &rows, const QString &filter, int p);

// Moves every row to scroll position p.
void scroll_to(RowSet &rows, int p);

// "nationality name unittype" of a unit row.
QString row_text(const oUnits &u);

// The order-of-battle window's state that its buttons act on.
struct Marks {
    QString selected_unit_ID;  // what Locate acts on
    bool locate_enabled = false;   // cmdLocate and cmdLocateExit
    bool save_enabled = false;     // cmdSaveSelected
};

// A press on row r (any button; right_alone: the right button alone): a
// press on a marked row leaves nothing marked; on an unmarked row marks it
// alone, or with the right button also the rows of its subordinates.
void press(RowSet &rows, Marks &marks, int r, bool right_alone);

// After a rebuild: the row of selected_unit_ID is marked, no other.
void mark_selected(RowSet &rows, const Marks &marks);

// The units of the marked rows, in row order.
std::vector<std::shared_ptr<oUnits>> marked_units(const RowSet &rows);

// Locate: nothing for an empty ID; a unit in the unit tray gets the message
// "Unit is located the unit tray." and stays where it is; otherwise the map
// is centred on it and it becomes the only selected unit, shown in the
// panel. Answers whether the unit was located.
bool locate(const QString &selected_unit_ID);

}  // namespace total_oob
