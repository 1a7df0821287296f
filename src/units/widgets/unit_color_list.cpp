/*
 * Builds and runs the unit colour list. The constructor lays out a sunken frame that holds a
 * UnitRowList over `rows`, a vertical scroll bar and an Exit button, and then fills `rows` with
 * every unit of both sides. A press on a row passes that row's tag to unit_color_list::pick and
 * closes the list. Every way of closing goes through close_list, and the destructor clears both
 * copy flags again.
 */
#include "units/widgets/unit_color_list.h"

#include <QFrame>
#include <QPushButton>
#include <QScrollBar>

#include "core/campaign_state.h"
#include "core/ui.h"
#include "core/widgets/dialog_frame.h"
#include "units/widgets/unit_dialog.h"
#include "units/widgets/unit_row_list.h"

frmListAllUnits::frmListAllUnits(QWidget *parent) : QDialog(parent) {
    setObjectName("frmListAllUnits");
    setWindowTitle(ui::kTitle);
    dialog_frame::fixed(this);  // title and close box, fixed size, kept place
    setFixedSize(605, 528);

    picHolder = new QFrame(this);
    picHolder->setObjectName("picHolder");
    picHolder->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picHolder->setLineWidth(2);
    picHolder->setGeometry(0, 0, 585, total_oob::kHolderHeight);
    picUnitList = new UnitRowList(rows, false, picHolder);
    picUnitList->setGeometry(2, 2, 581, total_oob::kListHeight);
    // Only the row index is used and the button is ignored, so a press with any mouse button picks
    // the colour.
    picUnitList->on_press = [this](int r, Qt::MouseButton, Qt::MouseButtons) { imgUnit_MouseDown(r); };

    VScroll = new QScrollBar(Qt::Vertical, this);
    VScroll->setObjectName("VScroll");
    VScroll->setGeometry(587, 0, 17, 483);
    VScroll->setRange(0, 0);
    VScroll->setTracking(false);  // the rows move when the thumb is let go
    connect(VScroll, &QScrollBar::valueChanged, this, [this](int p) { VScroll_Change(p); });

    cmdExit = new QPushButton("Exit", this);
    cmdExit->setObjectName("cmdExit");
    cmdExit->setGeometry(521, 490, 77, 33);
    cmdExit->setDefault(true);
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });

    // This runs last because list_unit_icons reads VScroll's value, which is still 0 here, and
    // then sets its range.
    list_unit_icons();
}

frmListAllUnits::~frmListAllUnits() {
    // However the list ends, no dialog waits for it any more.
    state().copy_color_create = state().copy_color_edit = false;
}

void frmListAllUnits::list_unit_icons() {
    ui::WaitCursor wait;
    ui::trap(
        " when finding units for the copy color list.",
        [this] {
            // The rebuild starts at the scroll bar's current position. The range set after it ends
            // at rows.scroll_max, so the thumb cannot scroll past the last page.
            total_oob::rebuild(rows, QStringLiteral("All"), VScroll->value());
            VScroll->setSingleStep(total_oob::kPitch);
            VScroll->setPageStep(total_oob::kListHeight);
            VScroll->setRange(0, rows.scroll_max);
        },
        ui::NoIcon, ui::kProgramTitle);
    // This is outside the trap, so the list repaints even when the rebuild raised an error.
    picUnitList->update();
}

void frmListAllUnits::VScroll_Change(int p) {
    ui::trap(
        " when scrolling through the units in the copy color list.",
        [this, p] {
            total_oob::scroll_to(rows, p);
            picUnitList->update();
        },
        ui::NoIcon, ui::kProgramTitle);
}

void frmListAllUnits::imgUnit_MouseDown(int r) {
    ui::trap(" when copying a unit color.", [this, r] { unit_color_list::pick(rows.row(r).tag); }, ui::NoIcon,
             ui::kProgramTitle);
    // The list closes after every press, even when pick raised an error inside the trap.
    close_list();
}

void frmListAllUnits::cmdExit_Click() { close_list(); }

void frmListAllUnits::reject() { close_list(); }

void frmListAllUnits::close_list() {
    rows.clear();
    state().copy_color_create = state().copy_color_edit = false;
    QDialog::reject();
}

namespace unit_color_list {

void pick(const QString &unit_id) {
    auto &s = state();
    const auto &u = s.colUnits.item(unit_id);
    // Create is checked first, so when both flags are set only the create dialog gets the colour
    // and only its flag is cleared here.
    if (s.copy_color_create) {
        if (UnitDialog::create_loaded()) UnitDialog::create_window().take_listed_color(u->color);
        // The flag is cleared even when the create window is no longer loaded.
        s.copy_color_create = false;
    } else if (s.copy_color_edit) {
        if (UnitDialog::edit_loaded()) UnitDialog::edit_window().take_listed_color(u->color);
        s.copy_color_edit = false;
    }
}

void show_list(QWidget *parent) {
    // The dialog lives on the stack, so its destructor clears the flags as soon as run_modal
    // returns.
    frmListAllUnits list(parent);
    ui::current().run_modal(&list);
}

}  // namespace unit_color_list
