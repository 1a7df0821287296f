/*
 * Builds the modal editor for one force element and runs it. The constructor lays the controls out
 * on a grid and, when current_unit_fe is set, loads its experience, quantity, ammunition and
 * casualties into the boxes. edit_element sets current_unit_fe before it constructs the dialog and
 * clears it after the modal run, so the constructor and Update see the same element. Update writes
 * the box texts into the element through edit_fe::apply_editor only when edit_fe::editor_problem
 * answers an empty text.
 */
#include "units/widgets/edit_fe_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/campaign_state.h"
#include "core/shell.h"
#include "core/ui.h"
#include "core/widgets/bounded_label.h"
#include "core/widgets/combo_text.h"
#include "core/widgets/dialog_frame.h"
#include "units/edit_fe.h"
#include "units/unit_dialog_model.h"

frmEditFE::frmEditFE(QWidget *parent) : QDialog(parent) {
    setObjectName("frmEditFE");
    setWindowTitle(ui::kTitle);
    dialog_frame::fixed(this);  // title and close box, fixed size, kept place
    setModal(true);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel("Force element", this), 0, 0, 1, 6);
    // The element's line on two lines of its own width: a long type name
    // wraps, and what does not fit is in its tool tip.
    lblFE = new BoundedLabel(this, 64, 2);
    lblFE->setObjectName("lblFE");
    grid->addWidget(lblFE, 1, 0, 1, 6);

    // Creates one line edit carrying the given object name.
    auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        return e;
    };
    cboFEExperience = new QComboBox(this);
    cboFEExperience->setObjectName("cboFEExperience");
    combo_text::make_editable(cboFEExperience);
    cboFEExperience->addItems(unit_dialog::experiences());
    txtFEQty = edit("txtFEQty");
    txtFEAmmo = edit("txtFEAmmo");
    txtMIA = edit("txtMIA");
    txtKIA = edit("txtKIA");
    grid->addWidget(new QLabel("Experience", this), 2, 0);
    grid->addWidget(new QLabel("Quantity", this), 2, 1);
    grid->addWidget(new QLabel("Ammo", this), 2, 2);
    grid->addWidget(new QLabel("Casulties:", this), 2, 3);
    grid->addWidget(cboFEExperience, 3, 0);
    grid->addWidget(txtFEQty, 3, 1);
    grid->addWidget(txtFEAmmo, 3, 2);
    grid->addWidget(txtMIA, 3, 3);
    grid->addWidget(new QLabel("MIA", this), 3, 4);
    grid->addWidget(txtKIA, 4, 3);
    grid->addWidget(new QLabel("KIA", this), 4, 4);
    cmdUpdate = new QPushButton("Update", this);
    cmdUpdate->setObjectName("cmdUpdate");
    cmdUpdate->setAutoDefault(false);
    cmdUpdate->setDefault(true);  // Enter is Update
    cmdCancel = new QPushButton("Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    // Cancel's auto-default is off, so focus on Cancel does not make it the Enter button.
    cmdCancel->setAutoDefault(false);
    grid->addWidget(cmdUpdate, 5, 0);
    grid->addWidget(cmdCancel, 5, 4, 1, 2);
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    // Without a current element the boxes stay empty.
    if (const auto &fe = state().current_unit_fe) {
        combo_text::show(cboFEExperience, fe->experience);
        txtFEQty->setText(QString::number(fe->quantity));
        txtFEAmmo->setText(QString::number(fe->ammo));
        txtMIA->setText(QString::number(fe->MIA));
        txtKIA->setText(QString::number(fe->KIA));
    }
}

void frmEditFE::cmdUpdate_Click() {
    ui::trap(" when editing force elements.", [this] {
        const edit_fe::Entries e{cboFEExperience->currentText(), txtFEQty->text(), txtFEAmmo->text(), txtMIA->text(),
                                 txtKIA->text()};
        // A problem keeps the dialog open with the entries as typed. accept runs only after the
        // write, or at once when no element is current. An error caught by the trap also leaves
        // the dialog open.
        const QString problem = edit_fe::editor_problem(e);
        if (!problem.isEmpty()) {
            ui::msgbox(problem, ui::OkOnly, ui::Exclamation, ui::kTitle);
            return;
        }
        if (const auto &fe = state().current_unit_fe) edit_fe::apply_editor(*fe, e);
        accept();
    });
}

void frmEditFE::cmdCancel_Click() { QDialog::reject(); }

// The close box and Esc take the Cancel path. cmdCancel_Click calls QDialog::reject directly, so
// the two never call each other in a loop.
void frmEditFE::reject() { cmdCancel_Click(); }

namespace edit_fe {

bool edit_element(const std::shared_ptr<oUnitForceElements> &fe, const QString &list_line) {
    state().current_unit_fe = fe;
    // The dialog lives on the stack, built for this one edit. The caption is set after
    // construction from the list line.
    frmEditFE dlg(shell::current().window());
    dlg.lblFE->setText(caption_of_line(list_line));
    const int r = ui::current().run_modal(&dlg);
    // current_unit_fe is cleared whatever the dialog answered.
    state().current_unit_fe.reset();
    return r == QDialog::Accepted;
}

}  // namespace edit_fe
