#pragma once
// The order-of-battle window (frmTotalOOB), opened by View > "Order Of
// Battle...": the order of battle of one side or both as an indented tree
// of unit symbols with their texts. A press marks a row (the right button
// also marks the unit's subordinates), "Locate unit" centres the map on the
// marked unit, "Save selected" writes the marked units as a unit list, and a
// double click edits a unit.
#include <QDialog>

#include "units/total_oob.h"

class QCheckBox;
class QFrame;
class QPushButton;
class QScrollBar;
class UnitRowList;

namespace shell {
class Shell;
}

class frmTotalOOB : public QDialog {
public:
    explicit frmTotalOOB(QWidget *parent = nullptr);

    // Handlers.
    void Form_Load();
    void chkSide_Click();
    void VScroll_Change(int p);
    void imgUnit_MouseDown(int r, bool right_alone);
    void imgUnit_DblClick(int r);
    void cmdLocate_Click();
    void cmdLocateExit_Click();
    void cmdSaveSelected_Click();
    void cmdExit_Click();
    void reject() override;  // the close box and Esc are Exit

    // The window's state.
    QString oob_filter = QStringLiteral("None");
    total_oob::RowSet rows;
    total_oob::Marks marks;

    QFrame *picHolder;
    UnitRowList *picUnitList;
    QScrollBar *VScroll;
    QCheckBox *chkAllied, *chkAxis;
    QPushButton *cmdLocate, *cmdLocateExit, *cmdSaveSelected, *cmdExit;

private:
    void draw_oob();
    void show_marks();
};

namespace total_oob {

// View > "Order Of Battle...": opens the window modally.
void mnuViewCompleteOOB_Click();

// Attaches "Order Of Battle..." (mnuViewCompleteOOB).
void install(shell::Shell &sh);

}  // namespace total_oob
