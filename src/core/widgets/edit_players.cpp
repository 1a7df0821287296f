/*
 * Builds and runs the editor of the game masters and of the Allied and Axis players. Three radio
 * buttons choose which list the list box shows, and a line picked in it fills the name and email
 * boxes. Add, Delete and Update pass the chosen kind and the boxes' texts to players_editor,
 * rebuild the list from players_editor::rows, clear the boxes and set data_saved false. Only a
 * successful save sets it true again. Exit, Esc and the close box all ask to save while data_saved
 * is false. Each action runs inside ui::trap (save inside seqtext::trap_file) with text that names
 * it.
 */
#include "core/widgets/edit_players.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "base/seq_text.h"
#include "core/file_messages.h"
#include "core/players_editor.h"
#include "core/shell.h"
#include "core/ui.h"
#include "core/widgets/click.h"
#include "core/widgets/dialog_frame.h"

frmEditGmPlayers::frmEditGmPlayers(QWidget *parent) : QDialog(parent) {
    setObjectName("frmEditGmPlayers");
    setWindowTitle(ui::kTitle);
    dialog_frame::fixed(this);  // title and close box, fixed size, kept place
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Edit:", this), 0, 0);
    auto *group = new QButtonGroup(this);
    const char *captions[] = {"Game masters", "Allied players", "Axis players"};
    for (int i = 0; i < 3; ++i) {
        kinds_[i] = new QRadioButton(captions[i], this);
        kinds_[i]->setObjectName(QStringLiteral("optEditType_%1").arg(i));
        // The button's id in the group is its index. That is the number chosen_kind returns and
        // players_editor takes as the kind.
        group->addButton(kinds_[i], i);
        grid->addWidget(kinds_[i], 1 + i, 0);
        connect(kinds_[i], &QRadioButton::clicked, this, [this, i] { optEditType_Click(i); });
    }
    list_ = new QListWidget(this);
    list_->setObjectName("lstAll");
    // The list spans rows 0 to 5 and columns 1 to 3, beside the label and the three radio buttons
    // of column 0.
    grid->addWidget(list_, 0, 1, 6, 3);
    // A click, or a line chosen with the keys.
    connect(list_, &QListWidget::itemClicked, this, [this] { lstAll_Click(); });
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] { lstAll_Click(); });

    grid->addWidget(new QLabel("Name:", this), 6, 1);
    name_ = new QLineEdit(this);
    name_->setObjectName("txtName");
    grid->addWidget(name_, 6, 2, 1, 2);
    grid->addWidget(new QLabel("Email:", this), 7, 1);
    email_ = new QLineEdit(this);
    email_->setObjectName("txtEmail");
    grid->addWidget(email_, 7, 2, 1, 2);

    struct Btn {
        const char *name, *caption;
        void (frmEditGmPlayers::*handler)();
    };
    const Btn buttons[] = {{"cmdAddNew", "Add new", &frmEditGmPlayers::cmdAddNew_Click},
                           {"cmdClear", "Clear", &frmEditGmPlayers::cmdClear_Click},
                           {"cmdDelete", "Delete", &frmEditGmPlayers::cmdDelete_Click},
                           {"cmdUpdate", "Update email", &frmEditGmPlayers::cmdUpdate_Click},
                           {"cmdSave", "Save", &frmEditGmPlayers::cmdSave_Click},
                           {"cmdExit", "Exit", &frmEditGmPlayers::cmdExit_Click}};
    // Six buttons fill two rows of three: i / 3 picks row 8 or 9, and i % 3 the column. For
    // example, Delete (i = 2) goes to row 8, column 3, and Update (i = 3) to row 9, column 1.
    int i = 0;
    for (const auto &b : buttons) {
        auto *p = click::button(this, b.name, b.caption);
        grid->addWidget(p, 8 + i / 3, 1 + i % 3);
        // The member pointer is copied into the lambda because b refers into an array that ends
        // with the constructor.
        auto handler = b.handler;
        connect(p, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        ++i;
    }
}

int frmEditGmPlayers::chosen_kind() const {
    for (int i = 0; i < 3; ++i)
        if (kinds_[i]->isChecked()) return i;
    // No radio button is checked until the first click. The list therefore starts empty, and
    // lookup, delete and update do nothing until a kind is chosen.
    return players_editor::NoKind;
}

void frmEditGmPlayers::relist() {
    list_->clear();
    for (const auto &r : players_editor::rows(chosen_kind())) {
        auto *item = new QListWidgetItem(r.line, list_);
        item->setData(Qt::UserRole, r.key);  // the key: a name may hold commas
    }
}

void frmEditGmPlayers::optEditType_Click(int index) {
    // Checks the button when this is called directly rather than by a click, so chosen_kind agrees
    // with index before the list is rebuilt.
    if (!kinds_[index]->isChecked()) kinds_[index]->setChecked(true);
    relist();
}

void frmEditGmPlayers::lstAll_Click() {
    ui::trap(" when getting GM/Player data.", [this] {
        QListWidgetItem *item = list_->currentItem();
        // Both the click and the selection signal come here. A selection emptied by relist, or a
        // current item left unselected, changes nothing in the boxes.
        if (!item || !item->isSelected() || chosen_kind() == players_editor::NoKind) return;
        const auto p = players_editor::lookup(chosen_kind(), item->data(Qt::UserRole).toString());
        name_->setText(p.name);
        email_->setText(p.email);
    }, ui::NoIcon, ui::kProgramTitle);
}

void frmEditGmPlayers::cmdAddNew_Click() {
    ui::trap(" when adding new GM/player.", [this] {
        // A refused entry returns before anything changes, so the boxes keep what the user typed
        // and the list stays as it was.
        if (!players_editor::add(chosen_kind(), name_->text(), email_->text())) return;
        relist();
        cmdClear_Click();
        data_saved = false;
    }, ui::NoIcon, ui::kProgramTitle);
}

void frmEditGmPlayers::cmdClear_Click() {
    name_->clear();
    email_->clear();
}

void frmEditGmPlayers::cmdDelete_Click() {
    ui::trap(" when deleting a GM/Player.", [this] {
        QListWidgetItem *item = list_->currentItem();
        if (!item || !item->isSelected() || chosen_kind() == players_editor::NoKind) return;
        // The row's stored key, not its shown text, picks the entry to remove.
        players_editor::remove(chosen_kind(), item->data(Qt::UserRole).toString());
        relist();
        cmdClear_Click();
        data_saved = false;
    }, ui::NoIcon, ui::kProgramTitle);
}

void frmEditGmPlayers::cmdUpdate_Click() {
    ui::trap(" when getting GM/Player data.", [this] {
        if (chosen_kind() == players_editor::NoKind) return;
        if (!players_editor::update(chosen_kind(), name_->text(), email_->text())) return;
        relist();
        cmdClear_Click();
        data_saved = false;
    }, ui::NoIcon, ui::kProgramTitle);
}

bool frmEditGmPlayers::save() {
    // The three files are written one by one: the second line names the
    // one that failed (those before it are saved). An entry the files
    // cannot hold is refused before any is written.
    bool saved = false;
    // saved is set only at the end of the action. A refusal or a throw therefore leaves it false
    // and leaves data_saved unchanged.
    seqtext::trap_file(" when saving GM/Player data.", [this, &saved] {
        if (!players_editor::save()) return;
        cmdClear_Click();
        data_saved = saved = true;
    }, ui::NoIcon, ui::kProgramTitle);
    return saved;
}

void frmEditGmPlayers::cmdSave_Click() { save(); }

void frmEditGmPlayers::cmdExit_Click() {
    if (!data_saved) {
        const auto a = ui::msgbox("Save changes?", ui::YesNo, ui::Question, ui::kProgramTitle);
        // A failed save keeps the editor open, so nothing is lost unasked.
        if (a == ui::Yes && !save()) return;
    }
    // A No answer closes the editor with the files as they were at the last save.
    done(QDialog::Accepted);
}

void frmEditGmPlayers::reject() { cmdExit_Click(); }

namespace players_editor {

void cmdEditGMPlayers_Click() {
    ui::trap(" when editing user data.", [] {
        // A new dialog is built over the shell's window at each command. Every opening therefore
        // starts with no kind chosen, an empty list and data_saved true.
        frmEditGmPlayers dialog(shell::current().window());
        ui::current().run_modal(&dialog);
    });
}

}  // namespace players_editor
