/*
 * Shows the complete order of battle as a list of unit rows in a framed holder with its own scroll
 * bar, with side check boxes and commands to locate, save or edit the marked units. total_oob
 * functions build, scroll, mark and locate using the rows and marks members. The window wires the
 * controls to them and repaints picUnitList after each change. oob_filter chooses the side or
 * sides listed; it starts at "None" and is set again from the check boxes on each click. install
 * hooks the View menu entry that runs the window modally.
 */
#include "units/widgets/total_oob_window.h"

#include <algorithm>
#include <initializer_list>

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QScrollBar>

#include "core/campaign_state.h"
#include "core/shell.h"
#include "core/ui.h"
#include "core/widgets/click.h"
#include "core/widgets/dialog_frame.h"
#include "files/unit_list.h"
#include "units/widgets/unit_commands.h"
#include "units/widgets/unit_row_list.h"

namespace {

const QString kScrollError = QStringLiteral(" when scrolling through the units in the OOB list.");

QPushButton *button(QWidget *parent, const char *name, const char *caption, QRect geometry) {
    auto *b = click::button(parent, name, QString::fromLatin1(caption));
    b->setGeometry(geometry);
    return b;
}

QCheckBox *check(QWidget *parent, const char *name, const char *caption, QRect geometry) {
    auto *c = new QCheckBox(QString::fromLatin1(caption), parent);
    c->setObjectName(name);
    c->setGeometry(geometry);
    return c;
}

// The bottom row keeps its design places where the captions fit; a wider
// font widens a control to its caption and pushes the ones right of it along,
// so no caption is cut off. Exit keeps its place at the right.
void fit_bottom_row(QCheckBox *allied, QCheckBox *axis, QFrame *separator,
                    std::initializer_list<QPushButton *> buttons) {
    // A control takes the larger of its design width and its caption's size hint, so it only ever
    // grows.
    const auto wide = [](QWidget *w) { return std::max(w->width(), w->sizeHint().width()); };
    const int checks = std::max(wide(allied), wide(axis));
    allied->resize(checks, allied->height());
    axis->resize(checks, axis->height());
    // shift is how far the check boxes' right edge plus a 6-pixel gap passes the separator, and 0
    // when they fit. If Allied at x 4 grows to width 120, then 4 + 120 + 6 - 113 = 17, so the
    // separator and every listed button move 17 right.
    int shift = std::max(0, allied->x() + checks + 6 - separator->x());
    separator->move(separator->x() + shift, separator->y());
    for (QPushButton *b : buttons) {
        // Each button's growth is added to shift, so the buttons after it move along. Exit is not
        // in the list and keeps its place.
        const int grow = wide(b) - b->width();
        b->setGeometry(b->x() + shift, b->y(), b->width() + grow, b->height());
        shift += grow;
    }
}

}  // namespace

frmTotalOOB::frmTotalOOB(QWidget *parent) : QDialog(parent) {
    setObjectName("frmTotalOOB");
    setWindowTitle(ui::kTitle);
    dialog_frame::fixed(this);  // title and close box, fixed size, kept place
    setFixedSize(613, 530);

    picHolder = new QFrame(this);
    picHolder->setObjectName("picHolder");
    picHolder->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picHolder->setLineWidth(2);
    picHolder->setGeometry(4, 3, 587, total_oob::kHolderHeight);
    picUnitList = new UnitRowList(rows, true, picHolder);
    picUnitList->setGeometry(2, 2, 583, total_oob::kListHeight);
    // right_alone is true only when the right button is the only button held.
    picUnitList->on_press = [this](int r, Qt::MouseButton, Qt::MouseButtons held) {
        imgUnit_MouseDown(r, held == Qt::RightButton);
    };
    picUnitList->on_double_click = [this](int r) { imgUnit_DblClick(r); };

    VScroll = new QScrollBar(Qt::Vertical, this);
    VScroll->setObjectName("VScroll");
    VScroll->setGeometry(592, 3, 17, 483);
    VScroll->setRange(0, 0);
    VScroll->setTracking(true);  // the rows follow the thumb while it is dragged
    connect(VScroll, &QScrollBar::valueChanged, this, [this](int p) { VScroll_Change(p); });

    chkAllied = check(this, "chkAllied", "Show Allied OOB", {4, 489, 103, 19});
    chkAxis = check(this, "chkAxis", "Show Axis OOB", {4, 508, 103, 19});
    connect(chkAllied, &QCheckBox::clicked, this, [this] { chkSide_Click(); });
    connect(chkAxis, &QCheckBox::clicked, this, [this] { chkSide_Click(); });

    auto *separator = new QFrame(this);
    separator->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    separator->setGeometry(113, 488, 3, 38);

    cmdLocate = button(this, "cmdLocate", "Locate unit", {132, 492, 77, 33});
    cmdLocateExit = button(this, "cmdLocateExit", "Locate and close", {213, 492, 97, 33});
    cmdSaveSelected = button(this, "cmdSaveSelected", "Save selected", {321, 492, 77, 33});
    cmdExit = button(this, "cmdExit", "Exit", {531, 492, 77, 33});
    cmdExit->setDefault(true);
    fit_bottom_row(chkAllied, chkAxis, separator, {cmdLocate, cmdLocateExit, cmdSaveSelected});
    connect(cmdLocate, &QPushButton::clicked, this, [this] { cmdLocate_Click(); });
    connect(cmdLocateExit, &QPushButton::clicked, this, [this] { cmdLocateExit_Click(); });
    connect(cmdSaveSelected, &QPushButton::clicked, this, [this] { cmdSaveSelected_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });

    // Runs last, because show_marks and draw_oob use controls created above.
    Form_Load();
}

void frmTotalOOB::Form_Load() {
    rows.clear();
    oob_filter = QStringLiteral("None");
    // Locate and Save stay disabled until marking enables them.
    marks.locate_enabled = marks.save_enabled = false;
    show_marks();
    draw_oob();
}

void frmTotalOOB::chkSide_Click() {
    oob_filter = total_oob::side_filter(chkAllied->isChecked(), chkAxis->isChecked());
    // The wait cursor lasts until the rebuild returns.
    ui::WaitCursor wait;
    draw_oob();
}

// The rebuild: on an error the rows made so far stay, the rest stay hidden,
// and the scroll bar keeps its range.
void frmTotalOOB::draw_oob() {
    ui::trap(
        kScrollError,
        [this] {
            // Rebuilds from the scroll bar's current value, so the view keeps its place. The
            // arrows then step one row pitch and a page steps one list height.
            total_oob::rebuild(rows, oob_filter, VScroll->value());
            total_oob::mark_selected(rows, marks);
            VScroll->setSingleStep(total_oob::kPitch);
            VScroll->setPageStep(total_oob::kListHeight);
            // A range below the position pulls the position and the rows to it.
            VScroll->setRange(0, rows.scroll_max);
        },
        ui::NoIcon, ui::kProgramTitle);
    // The repaint runs even after an error, so the rows built so far are shown.
    picUnitList->update();
}

void frmTotalOOB::VScroll_Change(int p) {
    ui::trap(
        kScrollError,
        [this, p] {
            total_oob::scroll_to(rows, p);
            picUnitList->update();
        },
        ui::NoIcon, ui::kProgramTitle);
}

void frmTotalOOB::imgUnit_MouseDown(int r, bool right_alone) {
    ui::trap(
        " when marking units in the OOB list.", [this, r, right_alone] { total_oob::press(rows, marks, r, right_alone); },
        ui::NoIcon, ui::kProgramTitle);
    // The buttons and the repaint are updated outside the trap, so they match the marks even when
    // marking failed.
    show_marks();
    picUnitList->update();
}

void frmTotalOOB::show_marks() {
    cmdLocate->setEnabled(marks.locate_enabled);
    cmdLocateExit->setEnabled(marks.locate_enabled);
    cmdSaveSelected->setEnabled(marks.save_enabled);
}

void frmTotalOOB::imgUnit_DblClick(int r) {
    auto &s = state();
    ui::trap(
        " when editing a unit.",
        [this, r, &s] {
            // An empty tag means the row holds no unit. The unit is put in current_unit before
            // cmdEditUnit_Click, which takes no argument.
            const QString id = rows.row(r).tag;
            if (id.isEmpty()) return;
            s.current_unit = s.colUnits.item(id);
            units::cmdEditUnit_Click();
        },
        ui::NoIcon, ui::kProgramTitle);
    // The panel shows the edited unit when it is open; otherwise no unit is
    // current any more.
    if (!s.frmMain.unit_info_shown) s.current_unit.reset();
    picUnitList->update();
}

void frmTotalOOB::cmdLocate_Click() {
    // The answer of locate is not used here; cmdLocateExit_Click closes the window only when it
    // answers true.
    ui::trap(" when locating a unit.", [this] { total_oob::locate(marks.selected_unit_ID); }, ui::NoIcon,
             ui::kProgramTitle);
}

void frmTotalOOB::cmdLocateExit_Click() {
    bool located = false;
    ui::trap(" when locating a unit.", [this, &located] { located = total_oob::locate(marks.selected_unit_ID); },
             ui::NoIcon, ui::kProgramTitle);
    if (located) cmdExit_Click();
}

// The marked units go to the unit-list writer as a list of their own: the
// selection and the marks on the map stay as they are.
void frmTotalOOB::cmdSaveSelected_Click() {
    ui::trap(
        " when saving units.",
        [this] {
            // Only marked rows are collected, and with none marked nothing is written.
            Collection<oUnits> chosen;
            for (const auto &u : total_oob::marked_units(rows)) chosen.add(u, u->ID);
            if (!chosen.isEmpty()) unit_lists::save_units_of(chosen);
        },
        ui::NoIcon, ui::kProgramTitle);
}

void frmTotalOOB::cmdExit_Click() {
    // Rows and filter are cleared before closing. reject routes the close box and Esc here as
    // well.
    rows.clear();
    oob_filter = QStringLiteral("None");
    QDialog::reject();
}

void frmTotalOOB::reject() { cmdExit_Click(); }

namespace total_oob {

void mnuViewCompleteOOB_Click() {
    // A new window is built for each opening, so Form_Load starts from empty rows every time.
    frmTotalOOB w(shell::current().window());
    ui::current().run_modal(&w);
}

void install(shell::Shell &sh) {
    // Errors from opening the window are reported by the trap instead of reaching the menu.
    sh.on(QStringLiteral("mnuViewCompleteOOB"),
          [] { ui::trap(" when showing the order of battle.", mnuViewCompleteOOB_Click); });
}

}  // namespace total_oob
