// The unit dialog's Create, Update and Exit, and the edit window's opening
// for the unit it updates: open_for fills every field, link and force
// element from the unit.
#include "units/widgets/unit_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "base/error.h"
#include "core/campaign_state.h"
#include "core/shell.h"
#include "core/ui.h"
#include "core/widgets/combo_text.h"
#include "units/edit_fe.h"

using namespace unit_dialog;

// Reads the fields once and checks them against the create rules with the dialog state. When the
// check fails, the window stays open with everything as entered. On success the unit is made, the
// force-element and link groups are emptied, and accept hides the window.
void UnitDialog::cmdCreate_Click() {
    ui::trap(" when creating units.", [this] {
        const Fields f = fields();
        if (!validate(f, Mode::Create, st)) return;
        create_unit(f, st);
        // true also disables cmdEditUFE. Update passes false and leaves that button as it is.
        reset_fe_group(true);
        reset_link_group();
        accept();
    });
}

void UnitDialog::cmdUpdate_Click() {
    ui::trap(" when updating units.", [this] {
        // Update works only on the unit that open_for stored. Without one it raises before
        // anything is read.
        if (!edited_) raise_error(err::ObjectNotSet);
        // A false result leaves the window open and every field, list and link untouched.
        if (!update_unit(*edited_, fields(), st)) return;
        reset_fe_group(false);
        reset_link_group();
        accept();
    });
}

// Exit empties the dialog state in both modes and drops the unit being edited. In create mode it
// also re-enables the main window's controls.
void UnitDialog::cmdExit_Click() {
    st.reset();
    if (is_create()) {
        // A unit still waiting to be placed is given up.
        if (create_pending()) {
            drop_pending_create();
            // Clearing place_unit and current_unit together stops the given-up unit from being
            // placed afterwards.
            state().frmMain.place_unit = false;
            state().current_unit.reset();
        }
        shell::current().enable_all(QStringLiteral("create units"));
    }
    edited_.reset();
    // show_modal reads this flag to unload the window once its showing ends, so the next opening
    // starts fresh.
    unload_requested = true;
    // Calls the base-class reject directly, because this class's reject calls cmdExit_Click and
    // would recurse without end.
    QDialog::reject();
}

void UnitDialog::reject() { cmdExit_Click(); }

void UnitDialog::open_for(const std::shared_ptr<oUnits> &u) {
    auto &s = state();
    // A null unit raises before any field or state is touched.
    if (!u) raise_error(err::ObjectNotSet);
    // Every unit the links name must be there before anything is shown.
    std::shared_ptr<oUnits> hq;
    // These lookups come before edited_ and st are assigned, so a link that names no unit raises
    // while the window still holds its earlier contents.
    if (!u->parent_ID.isEmpty()) hq = s.colUnits.item(u->parent_ID);
    std::vector<std::shared_ptr<oUnits>> subs;
    for (const auto &c : u->children) subs.push_back(s.colUnits.item(c->ID));

    edited_ = u;
    st.reset();
    if (s.frmMain.imgUnit.exists(u->img_index)) show_preview(s.frmMain.imgUnit[u->img_index].picture);
    current_symbol = u->symbol;
    current_Echelon = u->echelon;
    affiliation = u->affiliation;
    current_unittype = u->unittype;
    set_color(u->color);
    {
        // The box is cleared with signals blocked so no name-change handler runs. refill_players
        // then keeps this empty text, and the unit's player name is shown below.
        QSignalBlocker block(cboPlayerName);
        cboPlayerName->clear();
    }
    refill_players();

    txtUnitName->setText(u->name);
    txtCurrentSupply->setText(QString::number(u->current_supply));
    txtSupplyReq->setText(QString::number(u->supply_req));
    combo_text::show(cboFitness, u->fitness);
    combo_text::show(cboOpStatus, u->op_status);
    // An empty game-master or player name shows the edit prompt instead of a blank.
    combo_text::show(cboGmName, u->gm_name.isEmpty() ? kEditGmPrompt : u->gm_name);
    txtGmEmail->setText(u->gm_email);
    combo_text::show(cboPlayerName, u->player_name.isEmpty() ? kEditPlayerPrompt : u->player_name);
    txtPlayerEmail->setText(u->player_email);
    combo_text::show(cboNationality, u->nationality);

    st.parent_ID = u->parent_ID;
    lblParent->setText(hq ? hq_label(*hq) : kNoHq);

    // This fills st, including colTempFE, which the force-element list below is built from.
    copy_links_for_edit(*u, st);
    lstSubordinates->clear();
    for (const auto &sub : subs)
        lstSubordinates->addItem(subordinate_line(hq_label(*sub), sub->ID, kOpeningSubordinateBlanks));
    lstFE->clear();
    for (const auto &fe : st.colTempFE)
        lstFE->addItem(edit_fe::line(*fe, edit_fe::description(*fe), edit_fe::LineKind::Opening, edit_fe::Mode::Edit));

    // Any affiliation other than "Allied" selects the second side, and list_all_force_elements
    // reads that choice.
    optFEAff[affiliation == "Allied" ? 0 : 1]->setChecked(true);
    list_all_force_elements();

    // A state outside 0..3 shows index 4. For example, a state of 7 or -1 shows 4. The click
    // handler is called so the state swatch is painted to match.
    const int16_t code = u->state >= 0 && u->state <= 3 ? u->state : 4;
    cboUnitState->setCurrentIndex(code);
    cboUnitState_Click();

    combo_text::show(cboUnitClass, u->order_id);
    // Units of these echelons cannot change their class.
    static const QStringList locked{"Battalion", "Regiment", "Brigade", "Division", "Corps", "Army"};
    cboUnitClass->setEnabled(!locked.contains(u->echelon));

    {
        // Cleared with signals blocked so the limit's change handler does not run; list_unittypes
        // then lists without any limit.
        QSignalBlocker block(txtTypeLimit);
        txtTypeLimit->clear();  // the unit's own type is always listed
    }
    list_unittypes();
    lstUnitTypes_Click();
    optFilterParentChild_Click(0);
    // The unit's type row is selected only on an exact, case-sensitive match. If there is none,
    // nothing is selected.
    const auto found = lstUnitTypes->findItems(current_unittype, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) found.first()->setSelected(true);
}
