/*
 * A non-modal dialog whose controls mirror fire_missions::form() and the fire-mission flags of
 * state(). Edits flow one way, through lambdas that write straight into form fields and do nothing
 * while syncing_ is set. Option and button clicks run a fire_missions handler under ui::trap and
 * then call sync(). sync() writes the form and flags back into every control, with syncing_ set so
 * those writes do not echo into the form. A single instance lives in g_dialog:
 * cmdFireMissions_Click builds it on first use, fits it to the unit information panel and shows
 * it.
 */
#include "operations/widgets/fire_missions_dialog.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/campaign_state.h"
#include "core/tool_endings.h"
#include "core/main_layout.h"
#include "core/shell.h"
#include "core/widgets/toggle_button.h"
#include "core/ui.h"
#include "core/widgets/click.h"
#include "core/widgets/combo_text.h"
#include "core/widgets/dialog_frame.h"
#include "interaction/selection.h"
#include "operations/fire_missions.h"

namespace {

// The tail shared by the error reports of every option click and button handler in this dialog.
const QString kWhenEditing = QStringLiteral(" when editing fire missions.");

// Sets a combo box's list (when it differs) and its text, the entry that
// reads so being the current one.
void show_combo(QComboBox *c, const QStringList &items, const QString &text) {
    // The lists are compared first because clear and addItems replace the entries and the edit
    // text. An unchanged list is left alone.
    QStringList now;
    for (int i = 0; i < c->count(); ++i) now << c->itemText(i);
    if (now != items) {
        c->clear();
        c->addItems(items);
    }
    combo_text::show(c, text);
}

// Checks the option of a group, or none for -1.
void show_group(QButtonGroup *g, const std::vector<QRadioButton *> &opts, int index) {
    // Checking only an unchecked option avoids a needless toggle; -1 and any other out-of-range
    // index clear the group.
    if (index >= 0 && index < int(opts.size())) {
        if (!opts[index]->isChecked()) opts[index]->setChecked(true);
        return;
    }
    // An exclusive group will not leave every option unchecked, so exclusivity is off while they
    // are cleared.
    g->setExclusive(false);
    for (auto *o : opts) o->setChecked(false);
    g->setExclusive(true);
}

}  // namespace

frmFireMissions::frmFireMissions(QWidget *parent)
    : QDialog(parent), shell::Panel(QLatin1String(fire_missions::kWindowName)) {
    setObjectName(QStringLiteral("frmFireMissions"));
    // The frame shows the program's caption, as the other dialogs do, not
    // the executable's name.
    setWindowTitle(ui::kTitle);
    // Non-modal, so the main window stays usable while the dialog is open.
    setModal(false);
    // The 8-point font is set once on the dialog, and its child widgets inherit it.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    top->setSpacing(2);
    auto *heading = new QLabel(QStringLiteral("Fire Missions"), this);
    heading->setObjectName(QStringLiteral("lblFireMissions"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    top->addWidget(heading);

    // Class and side.
    auto *for_frame = new QGroupBox(QStringLiteral("Fire misison by"), this);
    for_frame->setObjectName(QStringLiteral("fraFiremissionFor"));
    auto *for_row = new QHBoxLayout(for_frame);
    for_row->setContentsMargins(4, 2, 4, 2);
    // add_group creates the option buttons; only then do they get their captions and places in the
    // layout.
    add_group(QStringLiteral("optFiremissionFor"), class_group_, class_opts_, 2, &fire_missions::select_class);
    for (int i = 0; i < 2; ++i) {
        class_opts_[i]->setText(fire_missions::class_caption(i));
        for_row->addWidget(class_opts_[i]);
    }
    auto *side_row = new QHBoxLayout;
    add_group(QStringLiteral("optNat"), nat_group_, nat_opts_, 2, &fire_missions::select_side);
    for (int i = 0; i < 2; ++i) {
        nat_opts_[i]->setText(fire_missions::side_caption(i));
        side_row->addWidget(nat_opts_[i]);
    }
    auto *upper = new QHBoxLayout;
    upper->addWidget(for_frame);
    upper->addLayout(side_row);
    top->addLayout(upper);

    auto *assign_row = new QHBoxLayout;
    assign_row->addWidget(new QLabel(QStringLiteral("Mission assigned to:"), this));
    // Starts with no entries; sync fills it from form().unit_list.
    cboAssign_ = combo(QStringLiteral("cboFireMissionAssignement"), {}, &fire_missions::form().assigned);
    assign_row->addWidget(cboAssign_, 1);
    top->addLayout(assign_row);

    // Type.
    auto *type_frame = new QGroupBox(QStringLiteral("Select mission type"), this);
    type_frame->setObjectName(QStringLiteral("fraFiremissiontype"));
    auto *type_col = new QVBoxLayout(type_frame);
    type_col->setContentsMargins(4, 2, 4, 2);
    type_col->setSpacing(0);
    add_group(QStringLiteral("optFiremissiontype"), type_group_, type_opts_, 5, &fire_missions::select_type);
    for (int i = 0; i < 5; ++i) {
        // The captions start as those for class 0; sync rewrites them for the class held in the
        // form.
        type_opts_[i]->setText(fire_missions::type_caption(0, i));
        // The air types hide the last three; their place stays empty, so
        // that no control moves under the pointer when the class changes.
        QSizePolicy keep = type_opts_[i]->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        type_opts_[i]->setSizePolicy(keep);
        type_col->addWidget(type_opts_[i]);
    }
    top->addWidget(type_frame);

    // Pattern and the line's data.
    auto *pattern_frame = new QGroupBox(QStringLiteral("Select fire pattern"), this);
    pattern_frame->setObjectName(QStringLiteral("fraPattern"));
    auto *pattern_grid = new QGridLayout(pattern_frame);
    pattern_grid->setContentsMargins(4, 2, 4, 2);
    add_group(QStringLiteral("optPattern"), pattern_group_, pattern_opts_, 5, &fire_missions::select_pattern);
    for (int i = 0; i < 5; ++i) {
        pattern_opts_[i]->setText(fire_missions::pattern_caption(i));
        // Three options per row: options 0 to 2 go on row 0, and 3 and 4 on row 1.
        pattern_grid->addWidget(pattern_opts_[i], i / 3, i % 3);
    }
    auto *line_frame = new QGroupBox(QStringLiteral("Line pattern data"), this);
    line_frame->setObjectName(QStringLiteral("fraLinePattern"));
    auto *line_grid = new QGridLayout(line_frame);
    line_grid->setContentsMargins(4, 2, 4, 2);
    line_grid->addWidget(new QLabel(QStringLiteral("Length:"), this), 0, 0);
    txtLength_ = number_box(QStringLiteral("txtLength"), &fire_missions::form().length);
    line_grid->addWidget(txtLength_, 0, 1);
    line_grid->addWidget(new QLabel(QStringLiteral("meters"), this), 0, 2);
    line_grid->addWidget(new QLabel(QStringLiteral("Line runing:"), this), 1, 0);
    add_group(QStringLiteral("optAngle"), angle_group_, angle_opts_, 2, &fire_missions::select_angle);
    for (int i = 0; i < 2; ++i) {
        angle_opts_[i]->setText(fire_missions::angle_caption(i));
        line_grid->addWidget(angle_opts_[i], 1, 1 + i);
    }
    top->addWidget(pattern_frame);
    top->addWidget(line_frame);

    // Rate, shells, times, target, notes.
    auto *numbers_row = new QHBoxLayout;
    numbers_row->addWidget(new QLabel(QStringLiteral("Rate:"), this));
    txtRate_ = number_box(QStringLiteral("txtRate"), &fire_missions::form().rate);
    numbers_row->addWidget(txtRate_);
    numbers_row->addWidget(new QLabel(QStringLiteral("No. of shells:"), this));
    txtShells_ = number_box(QStringLiteral("txtShells"), &fire_missions::form().shells);
    numbers_row->addWidget(txtShells_);
    top->addLayout(numbers_row);

    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    auto &f = fire_missions::form();
    // Adds a caption row spanning five columns and, under it, month, day, a fixed "1942" label,
    // hour and minute. The combos are stored into the member pointers passed by reference, and
    // each writes into the form field it is given.
    auto date_rows = [&](int row, const QString &caption, const QString &suffix, QString *month, QString *day,
                         QString *hour, QString *minute, QComboBox *&m, QComboBox *&d, QComboBox *&h,
                         QComboBox *&mi) {
        grid->addWidget(new QLabel(caption, this), row, 0, 1, 5);
        m = combo("cboMonth" + suffix, fire_missions::month_list(), month);
        d = combo("cboDay" + suffix, fire_missions::day_list(), day);
        auto *year = new QLabel(QStringLiteral("1942"), this);
        year->setObjectName("lblYear" + suffix);
        h = combo("cboHour" + suffix, fire_missions::hour_list(), hour);
        mi = combo("cboMinute" + suffix, fire_missions::minute_list(), minute);
        grid->addWidget(m, row + 1, 0);
        grid->addWidget(d, row + 1, 1);
        grid->addWidget(year, row + 1, 2);
        grid->addWidget(h, row + 1, 3);
        grid->addWidget(mi, row + 1, 4);
    };
    // Rows 0 and 1 hold the start, rows 2 and 3 the end.
    date_rows(0, QStringLiteral("Mission start:"), QStringLiteral("From"), &f.month_from, &f.day_from, &f.hour_from,
              &f.minute_from, cboMonthFrom_, cboDayFrom_, cboHourFrom_, cboMinuteFrom_);
    date_rows(2, QStringLiteral("Mission end:"), QStringLiteral("To"), &f.month_to, &f.day_to, &f.hour_to,
              &f.minute_to, cboMonthTo_, cboDayTo_, cboHourTo_, cboMinuteTo_);
    top->addLayout(grid);

    auto *target_row = new QHBoxLayout;
    target_row->addWidget(new QLabel(QStringLiteral("Numbered target ID:"), this));
    txtTarget_ = new QLineEdit(this);
    txtTarget_->setObjectName(QStringLiteral("txtNumberedTargetID"));
    // The syncing_ guard stops sync's own setText from writing back into the form.
    connect(txtTarget_, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!syncing_) fire_missions::form().target_id = t;
    });
    target_row->addWidget(txtTarget_, 1);
    top->addLayout(target_row);

    top->addWidget(new QLabel(QStringLiteral("Notes:"), this));
    txtNotes_ = new QPlainTextEdit(this);
    txtNotes_->setObjectName(QStringLiteral("txtFireMissionNotes"));
    txtNotes_->setMaximumHeight(48);
    connect(txtNotes_, &QPlainTextEdit::textChanged, this, [this] {
        if (!syncing_) fire_missions::form().notes = txtNotes_->toPlainText();
    });
    top->addWidget(txtNotes_);

    auto *coord_row = new QHBoxLayout;
    coord_row->addWidget(new QLabel(QStringLiteral("East:"), this));
    lblEast_ = new QLabel(this);
    lblEast_->setObjectName(QStringLiteral("lblEastcoord"));
    coord_row->addWidget(lblEast_);
    coord_row->addWidget(new QLabel(QStringLiteral("North:"), this));
    lblNorth_ = new QLabel(this);
    lblNorth_->setObjectName(QStringLiteral("lblNorthcoord"));
    coord_row->addWidget(lblNorth_);
    coord_row->addStretch(1);
    top->addLayout(coord_row);

    // Buttons.
    auto *buttons = new QGridLayout;
    buttons->setSpacing(2);
    cmdPlace_ = click::button(this, "cmdPlaceFireMission", QStringLiteral("Place new"));
    cmdSelect_ = click::button(this, "cmdSelectFireMission", QStringLiteral("Select"));
    cmdMove_ = click::button(this, "cmdMoveFireMission", QStringLiteral("Move"));
    cmdUpdate_ = click::button(this, "cmdUpdateFireMission", QStringLiteral("Update"));
    cmdDelete_ = click::button(this, "cmdDeleteFireMission", QStringLiteral("Delete"));
    cmdClear_ = click::button(this, "cmdClear", QStringLiteral("Clear"));
    cmdExit_ = click::button(this, "cmdFireMissionExit", QStringLiteral("Exit"));
    // The handlers are plain function pointers. The Place entry is a capture-less lambda, so it
    // converts too; it clears the multi-selection only when the click actually turned placing on.
    const std::pair<QPushButton *, void (*)()> handlers[] = {
        {cmdPlace_,
         [] {
             fire_missions::cmdPlaceFireMission_Click();
             if (state().placing_fire_mission) selection::clear_multi_selection_for_placing();
         }},
        {cmdSelect_, &fire_missions::cmdSelectFireMission_Click},
        {cmdMove_, &fire_missions::cmdMoveFireMission_Click},
        {cmdUpdate_, &fire_missions::cmdUpdateFireMission_Click},
        {cmdDelete_, &fire_missions::cmdDeleteFireMission_Click},
        {cmdClear_, &fire_missions::cmdClear_Click},
    };
    int n = 0;
    for (const auto &[b, h] : handlers) {
        // The handler pointer is copied into the lambda; every click goes through run, so errors
        // are trapped and the controls resynced.
        connect(b, &QPushButton::clicked, this, [this, h = h] { run(h); });
        // Four buttons per row: the six handlers fill row 0 and columns 0 and 1 of row 1. Exit, at
        // n = 6, takes column 2 of row 1.
        buttons->addWidget(b, n / 4, n % 4);
        ++n;
    }
    connect(cmdExit_, &QPushButton::clicked, this, [this] {
        run(&fire_missions::cmdFireMissionExit_Click);
        // hide() sends no close event, so closeEvent does not run the exit handler a second time.
        hide();
    });
    buttons->addWidget(cmdExit_, n / 4, n % 4);
    top->addLayout(buttons);

    listen();
    // The controls show the form from the start.
    sync();
}

frmFireMissions::~frmFireMissions() = default;

void frmFireMissions::add_group(const QString &name, QButtonGroup *&group, std::vector<QRadioButton *> &buttons,
                                int count, void (*select)(int)) {
    group = new QButtonGroup(this);
    for (int i = 0; i < count; ++i) {
        auto *r = new QRadioButton(this);
        // The object name "<name>_<i>" is the one option() looks up.
        r->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
        group->addButton(r, i);
        buttons.push_back(r);
        connect(r, &QRadioButton::clicked, this, [this, select, i] {
            // sync runs even when select raised, so the options show what the form holds, not what
            // was clicked.
            ui::trap(kWhenEditing, [&] { select(i); });
            sync();
        });
    }
}

QComboBox *frmFireMissions::combo(const QString &name, const QStringList &items, QString *field) {
    auto *c = new QComboBox(this);
    c->setObjectName(name);
    combo_text::make_editable(c);
    c->addItems(items);
    // Narrow: the whole window fits the unit information panel's width.
    if (!items.isEmpty()) c->setMinimumWidth(items.first().size() <= 2 ? 44 : 80);
    connect(c, &QComboBox::editTextChanged, this, [this, field](const QString &t) {
        if (!syncing_) *field = t;
    });
    return c;
}

QLineEdit *frmFireMissions::number_box(const QString &name, QString *field) {
    auto *box = new QLineEdit(this);
    box->setObjectName(name);
    connect(box, &QLineEdit::textChanged, this, [this, field](const QString &t) {
        if (syncing_) return;
        *field = t;
        // The text is already in the form, so a rejected text stays there until it is cleared just
        // below.
        if (fire_missions::number_text_ok(t)) return;
        ui::msgbox(fire_missions::kOnlyNumbers, ui::OkOnly, ui::NoIcon, ui::kProgramTitle);
        // Clearing the field and syncing empties the box. That setText happens under syncing_, so
        // it does not come back into this lambda.
        field->clear();
        sync();
    });
    return box;
}

void frmFireMissions::run(void (*handler)()) {
    // sync follows even a failed handler, since the handler may have changed the form or the flags
    // before raising.
    ui::trap(kWhenEditing, handler);
    sync();
}

QRadioButton *frmFireMissions::option(const QString &name, int index) const {
    return findChild<QRadioButton *>(QStringLiteral("%1_%2").arg(name).arg(index));
}

void frmFireMissions::sync() {
    // A sync started from within a sync, through a signal of a control being updated, returns at
    // once.
    if (syncing_) return;
    syncing_ = true;
    const auto &f = fire_missions::form();
    const auto &s = state();
    show_group(class_group_, class_opts_, f.mission_class);
    show_group(nat_group_, nat_opts_, f.nat);
    show_group(type_group_, type_opts_, f.type);
    show_group(pattern_group_, pattern_opts_, f.pattern);
    show_group(angle_group_, angle_opts_, f.angle);

    const auto e = fire_missions::enabling(f);
    for (int i = 0; i < 5; ++i) {
        type_opts_[i]->setText(fire_missions::type_caption(f.mission_class, i));
        // Types 2 to 4 are hidden without extra_types; the size policy set in the constructor
        // keeps their space.
        if (i >= 2) type_opts_[i]->setVisible(e.extra_types);
        pattern_opts_[i]->setEnabled(e.patterns);
    }
    for (auto *o : angle_opts_) o->setEnabled(e.angle);
    txtLength_->setEnabled(e.length);
    txtRate_->setEnabled(e.rate_shells);
    txtShells_->setEnabled(e.rate_shells);
    txtTarget_->setEnabled(e.target_id);

    show_combo(cboAssign_, f.unit_list, f.assigned);
    show_combo(cboMonthFrom_, fire_missions::month_list(), f.month_from);
    show_combo(cboDayFrom_, fire_missions::day_list(), f.day_from);
    show_combo(cboHourFrom_, fire_missions::hour_list(), f.hour_from);
    show_combo(cboMinuteFrom_, fire_missions::minute_list(), f.minute_from);
    show_combo(cboMonthTo_, fire_missions::month_list(), f.month_to);
    show_combo(cboDayTo_, fire_missions::day_list(), f.day_to);
    show_combo(cboHourTo_, fire_missions::hour_list(), f.hour_to);
    show_combo(cboMinuteTo_, fire_missions::minute_list(), f.minute_to);
    auto set_text = [](QLineEdit *b, const QString &t) {
        // Only texts that differ are set, so the cursor of a box being typed in is not reset.
        if (b->text() != t) b->setText(t);
    };
    set_text(txtLength_, f.length);
    set_text(txtRate_, f.rate);
    set_text(txtShells_, f.shells);
    set_text(txtTarget_, f.target_id);
    if (txtNotes_->toPlainText() != f.notes) txtNotes_->setPlainText(f.notes);
    lblEast_->setText(f.east);
    lblNorth_->setText(f.north);

    // Place, Select and Move look pressed while their state flag is on; Move, Update and Delete
    // need a selected mission.
    toggle_button::set_pressed(cmdPlace_, s.placing_fire_mission);
    toggle_button::set_pressed(cmdSelect_, s.selecting_fire_mission);
    toggle_button::set_pressed(cmdMove_, s.moving_fire_mission);
    cmdMove_->setEnabled(f.selection);
    cmdUpdate_->setEnabled(f.selection);
    cmdDelete_->setEnabled(f.selection);
    syncing_ = false;
}

// Esc and other rejects go through the Exit button, so they run the same exit handler and hide the
// dialog.
void frmFireMissions::reject() { cmdExit_->click(); }

// Ends the tool only while the dialog is shown; a close after Exit has already hidden it does not
// end the tool a second time.
void frmFireMissions::closeEvent(QCloseEvent *e) {
    // Closing by the frame ends the tool as Exit does, so the tool bar is
    // never left locked.
    if (isVisible()) run(&fire_missions::cmdFireMissionExit_Click);
    QDialog::closeEvent(e);
}

namespace fire_missions {
namespace {
// QPointer becomes null when the dialog is deleted, by destroy_dialog or with its parent, so the
// next opening builds a new one.
QPointer<frmFireMissions> g_dialog;
}

frmFireMissions *dialog() { return g_dialog.data(); }

// Deleting a null pointer does nothing, so this is a no-op when no dialog exists.
void destroy_dialog() { delete g_dialog.data(); }

void cmdFireMissions_Click() {
    ui::trap(QStringLiteral(" when opening the fire missions."), [] {
        QWidget *win = shell::current().window();
        if (!g_dialog) {
            g_dialog = new frmFireMissions(win);
            dialog_frame::keep_place(g_dialog);  // Exit hides it; each opening places it anew
        }
        // Defaults for when there is no window or no picUnitInfo panel; the origin then stays at
        // (0, 0).
        int w = main_layout::kUnitInfoWidth, h = 400;
        QPoint origin;
        if (win) {
            if (auto *panel = win->findChild<QWidget *>(QStringLiteral("picUnitInfo"))) {
                w = panel->width();
                h = panel->height();
            }
            origin = win->pos();
        }
        // The frame, title bar included, is 3 pixels taller than the panel,
        // so the window ends where the panel ends. Its frame is the one the
        // window manager gave it, or before its first showing the owner's.
        const QMargins frame = dialog_frame::frame_margins(g_dialog);
        // For a 400-pixel panel with frame margins of 23 above and 4 below, the contents get 376
        // pixels and the whole frame is 403.
        g_dialog->resize(w, h + 3 - frame.top() - frame.bottom());
        // A window taller than its contents allow there (a small screen)
        // goes up until it ends above the main window's status bar, instead
        // of running under it.
        QPoint at = origin + QPoint(5, 304);
        if (const auto bar_top = dialog_frame::status_bar_top(win)) {
            const int height =
                std::max(g_dialog->height(), g_dialog->minimumSizeHint().height()) + frame.top() + frame.bottom();
            // With the bar top at 700 and a framed height of 450, y becomes at most 250.
            at.setY(std::min(at.y(), *bar_top - height));
        }
        dialog_frame::place(g_dialog, at);
        open();
        // sync runs before show, so the first paint already shows the current form.
        g_dialog->sync();
        g_dialog->show();
        g_dialog->raise();
    });
}

void install(shell::Shell &sh) {
    sh.on(QStringLiteral("cmdFireMissions"), [] { cmdFireMissions_Click(); });
    // Delete everything closes the dialog through its Exit: the tool ends
    // and gives up its hold of the tool bar.
    tool_endings::set(QStringLiteral("fire missions"), [] {
        // A hidden dialog, or one never built, is left alone.
        if (g_dialog && g_dialog->isVisible()) g_dialog->reject();
    });
}

}  // namespace fire_missions
