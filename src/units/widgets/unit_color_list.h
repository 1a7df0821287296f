#pragma once
// The unit colour list (frmListAllUnits): the symbol of every unit of both
// sides in its colour, laid out as the order-of-battle tree without texts.
// The unit dialog's "Copy unit color" opens it with its waiting flag set
// (copy_color_create or copy_color_edit); a press on a unit hands that
// unit's colour to the waiting dialog and closes the list; Exit closes it
// without a colour. Both flags end cleared however the list closes.
#include <QDialog>

#include "units/total_oob.h"

class QFrame;
class QPushButton;
class QScrollBar;
class UnitRowList;

class frmListAllUnits : public QDialog {
public:
    explicit frmListAllUnits(QWidget *parent = nullptr);
    ~frmListAllUnits() override;

    void list_unit_icons();
    void VScroll_Change(int p);
    void imgUnit_MouseDown(int r);
    void cmdExit_Click();
    void reject() override;  // the close box and Esc are Exit

    total_oob::RowSet rows;
    QFrame *picHolder;
    UnitRowList *picUnitList;
    QScrollBar *VScroll;
    QPushButton *cmdExit;

private:
    void close_list();
};

namespace unit_color_list {

// Gives the waiting unit dialog the colour of the unit and clears the
// waiting flag (nothing when no dialog waits).
void pick(const QString &unit_id);

// Opens the list modally above the unit dialog.
void show_list(QWidget *parent);

}  // namespace unit_color_list
