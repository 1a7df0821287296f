/*
 * Builds the dialog that adds or edits a town: six text boxes in a grid, with Ok as the default
 * button and Cancel. Ok gathers the six texts into towns_editor::Fields and lets
 * towns_editor::check refuse them, in which case the dialog stays open. Otherwise it applies them
 * according to new_edit under the wait cursor and accepts. Cancel, Esc and the close box set
 * new_edit to "cancel" and reject.
 */
#include "core/widgets/edit_town.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/towns_editor.h"
#include "core/ui.h"
#include "core/widgets/dialog_frame.h"

frmEditTown::frmEditTown(QWidget *parent) : QDialog(parent) {
    setObjectName("frmEditTown");
    setWindowTitle(ui::kTitle);
    dialog_frame::fixed(this);  // title and close box, fixed size, kept place
    auto *grid = new QGridLayout(this);
    // Each box is a child of the dialog. The East, North and Population boxes are the centred
    // ones.
    auto box = [this](const char *name, bool centred) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        if (centred) e->setAlignment(Qt::AlignCenter);
        return e;
    };
    txtGermanName = box("txtGermanName", false);
    txtSovietName = box("txtSovietName", false);
    txtEast = box("txtEast", true);
    txtNorth = box("txtNorth", true);
    txtNotes = box("txtNotes", false);
    txtPopulation = box("txtPopulation", true);
    grid->addWidget(new QLabel("German name", this), 0, 0);
    grid->addWidget(txtGermanName, 0, 1, 1, 3);
    grid->addWidget(new QLabel("Soviet name", this), 1, 0);
    grid->addWidget(txtSovietName, 1, 1, 1, 3);
    grid->addWidget(new QLabel("Located:", this), 2, 0);
    grid->addWidget(new QLabel("East:", this), 2, 1);
    grid->addWidget(txtEast, 2, 2);
    grid->addWidget(new QLabel("North:", this), 3, 1);
    grid->addWidget(txtNorth, 3, 2);
    grid->addWidget(new QLabel("Notes:", this), 4, 0);
    grid->addWidget(txtNotes, 4, 1, 1, 3);
    grid->addWidget(new QLabel("Population:", this), 5, 0);
    grid->addWidget(txtPopulation, 5, 1);
    auto *ok = new QPushButton("Ok", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("cmdCancel");
    grid->addWidget(ok, 6, 2);
    grid->addWidget(cancel, 6, 3);
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmEditTown::cmdOK_Click() {
    ui::trap(" when adding a new town!", [this] {
        const towns_editor::Fields f{txtGermanName->text(), txtSovietName->text(), txtEast->text(),
                                     txtNorth->text(),      txtNotes->text(),      txtPopulation->text()};
        // A refused field returns before apply, so the town is left unchanged and the dialog stays
        // open for correction.
        if (!towns_editor::check(f)) return;
        ui::WaitCursor hourglass;
        towns_editor::apply(new_edit, f);
        // Reached only when apply returns; a throw from apply skips accept and the dialog stays
        // open.
        accept();
    }, ui::Exclamation, ui::kProgramTitle);
}

void frmEditTown::cmdCancel_Click() {
    new_edit = "cancel";
    // The base class's reject is called directly because this class's reject calls back here.
    QDialog::reject();
}

void frmEditTown::reject() { cmdCancel_Click(); }
