// The unit dialog's force elements: the list of all elements, the unit's
// list, adding, editing and deleting them.
#include "units/widgets/unit_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "base/error.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/entry_text.h"
#include "core/object_ids.h"
#include "core/ui.h"
#include "core/widgets/combo_text.h"
#include "units/edit_fe.h"
#include "units/widgets/edit_fe_dialog.h"

using namespace unit_dialog;

// --- Force elements ---------------------------------------------------------

void UnitDialog::list_all_force_elements() {
    // Side 0 is taken when the first side button is checked, otherwise 1. The type defaults to 7,
    // which means no type filter; if more buttons were checked, the last one would win.
    const int side_code = optFEAff[0]->isChecked() ? 0 : 1;
    int type = 7;
    for (int i = 0; i < 8; ++i)
        if (optFEType[i]->isChecked()) type = i;
    cboForceElements->clear();
    // n counts every element, including those skipped, so each entry starts with its position in
    // colForceElements. For example, the third element appears as "3 - ...", and cmdFEAdd reads
    // that number back as the element's Index.
    int n = 0;
    for (const auto &e : state().colForceElements) {
        ++n;
        if (e->affiliation != side_code) continue;
        if (type != 7 && e->force_type != type) continue;
        cboForceElements->addItem(QString::number(n) + " - " + e->description);
    }
    // Shows the first entry, or empty text when no element matches.
    combo_text::show(cboForceElements, cboForceElements->count() ? cboForceElements->itemText(0) : QString());
}

void UnitDialog::chkManualFE_Click() {
    const bool ticked = chkManualFE->isChecked();
    for (auto *o : optFEType) o->setEnabled(!ticked);
    // In manual mode the type buttons are disabled and the list and its text are emptied, so a
    // free description can be typed.
    if (ticked) {
        cboForceElements->clear();
        combo_text::show(cboForceElements, QString());
    } else {
        list_all_force_elements();
    }
}

void UnitDialog::txtFEQty_Change() {
    const auto v = edit_fe::number_of(txtFEQty->text());
    // Add is enabled only when the quantity parses and its floor is at least 1. For example, "0.5"
    // floors to 0 and keeps Add disabled, while "2.7" floors to 2 and enables it. Empty or
    // non-numeric text also keeps it disabled.
    cmdFEAdd->setEnabled(v && rounding::floor_val(*v) >= 1);
}

void UnitDialog::txtFEAmmo_Change() {
    const QString t = txtFEAmmo->text();
    // Empty text is accepted; any other text that is not a number is reported and then cleared.
    if (t.isEmpty() || edit_fe::number_of(t)) return;
    ui::msgbox("Numbers only, please!", ui::OkOnly, ui::NoIcon, ui::kTitle);
    txtFEAmmo->clear();
}

void UnitDialog::cmdFEAdd_Click() {
    ui::trap(" when adding force elements.", [this] {
        const struct {
            QLineEdit *box;
            const char *message;
        } checks[] = {{txtFEAmmo, "Only numbers in the ammo field please!"},
                      {txtMIA, "Only numbers in the MIA field please!"},
                      {txtKIA, "Only numbers in the KIA field please!"}};
        // Empty fields pass these checks. The first field holding a non-number shows its own
        // message, and nothing is added.
        for (const auto &c : checks) {
            if (!c.box->text().isEmpty() && !edit_fe::number_of(c.box->text())) {
                ui::msgbox(c.message, ui::OkOnly, ui::Exclamation, ui::kTitle);
                return;
            }
        }
        const QString choice = cboForceElements->currentText();
        const bool free = chkManualFE->isChecked();
        // Free text is checked only in manual mode; the experience is checked in both modes.
        if (free && !entry_text::check(choice, "Force element")) return;
        if (!entry_text::check(cboFEExperience->currentText(), "Experience")) return;

        auto fe = std::make_shared<oUnitForceElements>();
        QString desc;
        if (free) {
            // A free-text element carries the kFreeText index, and its typed text serves as its
            // description.
            fe->Index = edit_fe::kFreeText;
            fe->free_text = choice;
            desc = choice;
        } else {
            // Parses the "n - description" entry made by list_all_force_elements. A missing
            // separator or a non-numeric n raises TypeMismatch.
            const int at = choice.indexOf(" - ");
            if (at < 0) raise_error(err::TypeMismatch);
            const auto n = edit_fe::number_of(choice.left(at));
            if (!n) raise_error(err::TypeMismatch);
            fe->Index = rounding::to_int16(*n);
            desc = state().colForceElements.item(fe->Index)->description;
        }
        const auto q = edit_fe::number_of(txtFEQty->text());
        if (!q) raise_error(err::TypeMismatch);
        fe->quantity = rounding::to_int16(*q);
        fe->experience = cboFEExperience->currentText();
        const auto ammo = edit_fe::number_of(txtFEAmmo->text());
        // Empty ammo gives 0. Otherwise it is floored before conversion, so "12.9" becomes 12. The
        // quantity above is converted without flooring.
        fe->ammo = ammo ? rounding::to_int16(rounding::floor_val(*ammo)) : 0;
        // Read as they were checked above; a value past 16 bits is an overflow.
        const auto mia = edit_fe::int16_of(txtMIA->text()), kia = edit_fe::int16_of(txtKIA->text());
        if (!mia || !kia) raise_error(err::Overflow);
        fe->MIA = *mia;
        fe->KIA = *kia;
        // lstFE_DblClick refuses to edit a line whose id does not start with '{'.
        fe->ID = object_ids::new_guid();
        const QString l = edit_fe::line(*fe, desc, edit_fe::LineKind::Added,
                                        is_create() ? edit_fe::Mode::Create : edit_fe::Mode::Edit,
                                        static_cast<int>(txtFEQty->text().size()));
        // The element and its line are appended together, so lstFE and colTempFE stay in the same
        // order.
        st.colTempFE.add(fe, fe->ID);
        lstFE->addItem(l);
    });
}

void UnitDialog::cmdFEDelete_Click() {
    ui::trap(" when removing force elements.", [this] {
        auto *it = lstFE->currentItem();
        // A row must be both current and selected. The element is removed by the id read back from
        // its line, then the row is deleted.
        if (!it || !it->isSelected()) return;
        st.colTempFE.remove(edit_fe::id_of_line(it->text()));
        delete lstFE->takeItem(lstFE->row(it));
    });
}

void UnitDialog::cmdFEDeleteAll_Click() {
    // Answering No changes nothing. Yes does what reset_fe_group does, disabling the edit button
    // only in create mode.
    if (ui::msgbox("Delete all the force elements?", ui::YesNo, ui::Question, ui::kTitle) != ui::Yes) return;
    lstFE->clear();
    st.colTempFE.clear();
    cmdFEAdd->setEnabled(false);
    cmdFEDelete->setEnabled(false);
    cmdFEDeleteAll->setEnabled(false);
    if (is_create()) cmdEditUFE->setEnabled(false);
    txtFEAmmo->clear();
    txtFEQty->clear();
    combo_text::show(cboFEExperience, "Regular");
}

void UnitDialog::lstFE_Click() {
    // On an empty list the buttons stay as they are.
    if (lstFE->count() == 0) return;
    cmdFEDelete->setEnabled(true);
    cmdFEDeleteAll->setEnabled(true);
    cmdEditUFE->setEnabled(true);
}

void UnitDialog::lstFE_DblClick() {
    ui::trap(" when editing force elements.", [this] {
        auto *it = lstFE->currentItem();
        if (!it || !it->isSelected()) return;
        const QString line = it->text();
        const QString id = edit_fe::id_of_line(line);
        if (!id.startsWith('{')) {
            ui::msgbox("There is an error with the selected force element! Cannot edit, so please delete it.",
                       ui::OkOnly, ui::Exclamation, ui::kTitle);
            return;
        }
        // After editing, the whole list is rebuilt from colTempFE so the changed element's line
        // shows its new values.
        edit_fe::edit_element(st.colTempFE.item(id), line);
        rebuild_fe_list();
    });
}

void UnitDialog::rebuild_fe_list() {
    lstFE->clear();
    const auto mode = is_create() ? edit_fe::Mode::Create : edit_fe::Mode::Edit;
    for (const auto &fe : st.colTempFE)
        lstFE->addItem(edit_fe::line(*fe, edit_fe::description(*fe), edit_fe::LineKind::Rebuilt, mode));
}

// Create passes true and Update passes false, so after an update the edit button keeps its state.
void UnitDialog::reset_fe_group(bool edit_button_too) {
    lstFE->clear();
    st.colTempFE.clear();
    cmdFEAdd->setEnabled(false);
    cmdFEDelete->setEnabled(false);
    cmdFEDeleteAll->setEnabled(false);
    if (edit_button_too) cmdEditUFE->setEnabled(false);
    txtFEAmmo->clear();
    txtFEQty->clear();
    combo_text::show(cboFEExperience, "Regular");
}
