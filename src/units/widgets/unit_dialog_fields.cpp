// The unit dialog's fields: the unit types and their filters, the side, the
// names of the player and the game master, the unit's state, its colour
// with the preview, and the fields as Create and Update read them. The
// dialog's windows and controls are made in unit_dialog.cpp; Create, Update,
// Exit and the edit window's opening are unit_dialog_create_update_exit.cpp,
// the HQ and subordinates unit_dialog_hq_links.cpp, the force elements
// unit_dialog_elements.cpp.
#include "units/widgets/unit_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "core/campaign_state.h"
#include "core/echelons.h"
#include "core/ui.h"
#include "core/widgets/combo_text.h"
#include "units/unit_colors.h"
#include "units/widgets/unit_color_list.h"

using namespace unit_dialog;

// Qt paints a label's Window colour only when autoFillBackground is on, which take_listed_color
// sets for the preview box.
void UnitDialog::paint_swatch(QLabel *l, int32_t c) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, unit_colors::to_qcolor(c));
    l->setPalette(p);
}

// --- Type, side, names and state ----------------------------------------------

void UnitDialog::list_unittypes() {
    // Signals are blocked while the list is refilled so selection handlers do not run on the
    // intermediate rows.
    QSignalBlocker block(lstUnitTypes);
    lstUnitTypes->clear();
    // In create mode the echelon comes from the first checked filter. With no filter checked,
    // current_Echelon keeps its value, and kShowAll leaves the echelon box empty.
    if (is_create()) {
        for (int i = 0; i < 12; ++i)
            if (optFilter[i]->isChecked()) {
                current_Echelon = echelons::filter_captions()[i];
                break;
            }
        combo_text::show(cboEchelon, current_Echelon == kShowAll ? QString() : current_Echelon);
    }
    lstUnitTypes->addItems(unit_types(side(), current_Echelon, txtTypeLimit->text()));
    // No row is current or selected afterwards, so a type has to be picked again.
    lstUnitTypes->setCurrentRow(-1);
    lstUnitTypes->clearSelection();
}

void UnitDialog::lstUnitTypes_Click() {
    const auto selected = lstUnitTypes->selectedItems();  // one at most
    const QString row = selected.isEmpty() ? QString() : selected.first()->text();
    // With no row selected the current type, symbol and preview are kept.
    if (row.isEmpty()) return;
    current_unittype = row;
    // With the first filter checked, the echelon is derived from the type's name.
    if (is_create() && optFilter[0]->isChecked()) current_Echelon = echelon_from_type_name(current_unittype);
    if (is_create()) combo_text::show(cboEchelon, current_Echelon);
    // The symbol is the side's full name for the type, and the preview is drawn in the current
    // colour.
    current_symbol = unit_type(side(), current_unittype)->fullname;
    show_preview(unit_colors::preview(current_symbol, color_));
    if (is_create()) cmdCreate->setEnabled(true);
}

void UnitDialog::optFilter_Click(int index) {
    list_unittypes();
    clear_preview();
    cmdCreate->setEnabled(false);
    // Filters 1 to 6 force the class to "Rear echelon" and lock it. Any other filter resets the
    // class to the prompt and unlocks it. In both cases Create waits for a new type.
    if (index >= 1 && index <= 6) {
        combo_text::show(cboUnitClass, "Rear echelon");
        cboUnitClass->setEnabled(false);
    } else {
        combo_text::show(cboUnitClass, kSelectOne);
        cboUnitClass->setEnabled(true);
    }
}

void UnitDialog::optNat_Click(int index) {
    list_unittypes();
    optFEAff[index]->setChecked(true);
    list_all_force_elements();
    clear_preview();
    cmdCreate->setEnabled(false);
    // A side change resets the colour, nationality and player prompt to that side's defaults, and
    // it relists the force elements and units.
    set_color(index == 0 ? unit_colors::kAlliedDefault : unit_colors::kAxisDefault);
    combo_text::show(cboNationality, index == 0 ? "Soviet" : "German");
    refill_players();
    combo_text::show(cboPlayerName, kCreatePlayerPrompt);
    list_all_units();
}

void UnitDialog::refill_players() {
    QSignalBlocker block(cboPlayerName);
    // The shown text is kept across the refill, and blocked signals keep cboPlayerName_Change from
    // running.
    const QString text = cboPlayerName->currentText();
    cboPlayerName->clear();
    if (side() == "Allied")
        for (const auto &p : state().colRussianPlayers) cboPlayerName->addItem(p->name);
    else
        for (const auto &p : state().colGermanPlayers) cboPlayerName->addItem(p->name);
    combo_text::show(cboPlayerName, text);
}

void UnitDialog::cboPlayerName_Change() {
    const QString t = cboPlayerName->currentText();
    if (side() == "Allied") {
        // An unmatched name leaves the email as it is; with duplicate names, the last match's
        // email is used.
        for (const auto &p : state().colRussianPlayers)
            if (p->name == t) txtPlayerEmail->setText(p->email);
    } else {
        for (const auto &p : state().colGermanPlayers)
            if (p->name == t) txtPlayerEmail->setText(p->email);
    }
}

void UnitDialog::cboGmName_Change() {
    const QString t = cboGmName->currentText();
    for (const auto &g : state().colGameMasters)
        if (g->name == t) txtGmEmail->setText(g->email);
}

void UnitDialog::cboUnitState_Click() {
    const int i = cboUnitState->currentIndex();
    // With no state chosen (index -1), the swatch takes the button-face colour.
    set_state_swatch(i < 0 ? unit_colors::kButtonFace : unit_colors::state_color(static_cast<int16_t>(i)));
}

void UnitDialog::set_state_swatch(int32_t c) {
    state_color_ = c;
    paint_swatch(picUnitState, c);
}

// --- Colours ----------------------------------------------------------------

void UnitDialog::set_color(int32_t c) {
    color_ = c;
    paint_swatch(picColor, c);
}

void UnitDialog::show_preview(const QImage &img) {
    preview_ = img;
    picUnitTemp->setPixmap(img.isNull() ? QPixmap() : QPixmap::fromImage(img));
}

void UnitDialog::clear_preview() { show_preview({}); }

void UnitDialog::update_color() { show_preview(unit_colors::preview(current_symbol, color_)); }

// A new colour redraws the preview that is shown; the echelon box is left
// as it is.
void UnitDialog::redraw_after_color_change() {
    // Edit mode always redraws. Create mode redraws only when a preview is shown and a symbol is
    // set, so a colour picked before any type leaves the preview empty.
    if (!is_create())
        update_color();
    else if (!preview_.isNull() && !current_symbol.isEmpty())
        update_color();
}

void UnitDialog::cmdColor_Click() {
    const auto c = ui::current().choose_color(color_);
    // A cancelled choice keeps the current colour.
    if (!c) return;
    set_color(*c);
    redraw_after_color_change();
}

void UnitDialog::cmdDefaultAlliedColor_Click() {
    set_color(unit_colors::kAlliedDefault);
    redraw_after_color_change();
}

void UnitDialog::cmdDefaultAxisColor_Click() {
    set_color(unit_colors::kAxisDefault);
    redraw_after_color_change();
}

// The unit colour list answers through take_listed_color; its closing
// clears the waiting flag in every case.
void UnitDialog::cmdCopyColor_Click() {
    auto &s = state();
    // Both flags are set on each call, so exactly one of them names the window that waits for the
    // colour.
    s.copy_color_create = is_create();
    s.copy_color_edit = !is_create();
    unit_color_list::show_list(this);
}

void UnitDialog::take_listed_color(int32_t c) {
    set_color(c);
    // Turning on auto-fill makes the picked colour show behind the preview.
    picUnitTemp->setAutoFillBackground(true);
    paint_swatch(picUnitTemp, c);
    redraw_after_color_change();
}

void UnitDialog::picPremadeColor_Click(int index) {
    // Indexes outside the 56 swatches are ignored.
    if (index < 0 || index >= 56) return;
    set_color(unit_colors::palette()[index].color);
    redraw_after_color_change();
}

// --- The fields as read ------------------------------------------------------

Fields UnitDialog::fields() const {
    Fields f;
    f.side = side();
    f.unit_class = cboUnitClass->currentText();
    // Edit mode takes current_Echelon, which open_for set from the unit, rather than the echelon
    // box.
    f.echelon = is_create() ? cboEchelon->currentText() : current_Echelon;
    f.name = txtUnitName->text();
    f.nationality = cboNationality->currentText();
    f.player_name = cboPlayerName->currentText();
    f.player_email = txtPlayerEmail->text();
    f.gm_name = cboGmName->currentText();
    f.gm_email = txtGmEmail->text();
    f.supply_req = txtSupplyReq->text();
    f.current_supply = txtCurrentSupply->text();
    // With no state selected, the text is kNoStateText instead of an empty string.
    f.state_text = cboUnitState->currentIndex() < 0 ? unit_colors::kNoStateText : cboUnitState->currentText();
    f.op_status = cboOpStatus->currentText();
    f.fitness = cboFitness->currentText();
    f.color = color_;
    f.unittype = current_unittype;
    f.symbol = current_symbol;
    return f;
}
