#pragma once
// The list area of the order-of-battle window and of the unit colour list
// (picUnitList): draws the row elements of a RowSet that lie in view, each
// unit row's picture with its single-line border when marked and, when
// asked, its text beside it; reports presses and double clicks on a row's
// picture by row number. A text longer than the room left of the area's
// right edge ends in "..." and shows whole in the tool tip over its row.
#include <QWidget>
#include <functional>

#include "units/total_oob.h"

class UnitRowList : public QWidget {
public:
    UnitRowList(total_oob::RowSet &rows, bool with_texts, QWidget *parent);

    // A press on row r with `button`, `buttons` held after it.
    std::function<void(int r, Qt::MouseButton button, Qt::MouseButtons buttons)> on_press;
    std::function<void(int r)> on_double_click;

    // The rows painted in the last paint (a measure of the work done).
    int rows_painted() const { return rows_painted_; }

    // Row r's text as the area shows it (empty for a row without one), and
    // the whole text.
    QString shown_text(int r) const;
    QString whole_text(int r) const;
    // The row whose picture or text band lies under `at` (0 for none).
    int row_under(QPoint at) const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    bool event(QEvent *e) override;

private:
    total_oob::RowSet &rows_;
    bool with_texts_;
    int rows_painted_ = 0;
};
