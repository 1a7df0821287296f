// The unit dialog's fields, colours, links and commands; the dialog's
// windows and controls are made in unit_dialog.cpp, its force elements in
// unit_dialog_elements.cpp.
#include "units/widgets/unit_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QWindow>
#include <QVBoxLayout>
#include <algorithm>

#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/echelons.h"
#include "core/entry_text.h"
#include "core/object_ids.h"
#include "core/shell.h"
#include "core/ui.h"
#include "core/widgets/click.h"
#include "core/widgets/combo_text.h"
#include "core/widgets/dialog_frame.h"
#include "units/edit_fe.h"
#include "units/unit_colors.h"
#include "units/widgets/edit_fe_dialog.h"
#include "units/widgets/unit_color_list.h"

using namespace unit_dialog;

namespace {

QStringList selected_lines(const QListWidget *l) {
    QList<int> rows;
    for (auto *it : l->selectedItems()) rows << l->row(it);
    std::sort(rows.begin(), rows.end());
    QStringList out;
    for (int r : rows) out << l->item(r)->text();
    return out;
}

QString selected_line(const QListWidget *l) {
    const auto sel = l->selectedItems();
    return sel.isEmpty() ? QString() : sel.first()->text();
}

}  // namespace

void UnitDialog::paint_swatch(QLabel *l, int32_t c) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, unit_colors::to_qcolor(c));
    l->setPalette(p);
}

// --- Fields ---------------------------------------------------------------

void UnitDialog::list_unittypes() {
    QSignalBlocker block(lstUnitTypes);
    lstUnitTypes->clear();
    if (is_create()) {
        for (int i = 0; i < 12; ++i)
            if (optFilter[i]->isChecked()) {
                current_Echelon = echelons::filter_captions()[i];
                break;
            }
        combo_text::show(cboEchelon, current_Echelon == kShowAll ? QString() : current_Echelon);
    }
    lstUnitTypes->addItems(unit_types(side(), current_Echelon, txtTypeLimit->text()));
    lstUnitTypes->setCurrentRow(-1);
    lstUnitTypes->clearSelection();
}

void UnitDialog::lstUnitTypes_Click() {
    const QString row = selected_line(lstUnitTypes);
    if (row.isEmpty()) return;
    current_unittype = row;
    if (is_create() && optFilter[0]->isChecked()) current_Echelon = echelon_from_type_name(current_unittype);
    if (is_create()) combo_text::show(cboEchelon, current_Echelon);
    current_symbol = unit_type(side(), current_unittype)->fullname;
    show_preview(unit_colors::preview(current_symbol, color_));
    if (is_create()) cmdCreate->setEnabled(true);
}

void UnitDialog::optFilter_Click(int index) {
    list_unittypes();
    clear_preview();
    cmdCreate->setEnabled(false);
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
    set_color(index == 0 ? unit_colors::kAlliedDefault : unit_colors::kAxisDefault);
    combo_text::show(cboNationality, index == 0 ? "Soviet" : "German");
    refill_players();
    combo_text::show(cboPlayerName, kCreatePlayerPrompt);
    list_all_units();
}

void UnitDialog::refill_players() {
    QSignalBlocker block(cboPlayerName);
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
    if (!is_create())
        update_color();
    else if (!preview_.isNull() && !current_symbol.isEmpty())
        update_color();
}

void UnitDialog::cmdColor_Click() {
    const auto c = ui::current().choose_color(color_);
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
    s.copy_color_create = is_create();
    s.copy_color_edit = !is_create();
    unit_color_list::show_list(this);
}

void UnitDialog::take_listed_color(int32_t c) {
    set_color(c);
    picUnitTemp->setAutoFillBackground(true);
    paint_swatch(picUnitTemp, c);
    redraw_after_color_change();
}

void UnitDialog::picPremadeColor_Click(int index) {
    if (index < 0 || index >= 56) return;
    set_color(unit_colors::palette()[index].color);
    redraw_after_color_change();
}

// --- HQ and subordinates ----------------------------------------------------

void UnitDialog::list_all_units() {
    if (state().colUnits.isEmpty()) return;
    lstParentChild->clear();
    QString filter = kShowAll;
    for (int i = 0; i < 12; ++i)
        if (optFilterParentChild[i]->isChecked()) filter = echelons::filter_captions()[i];
    lstParentChild->addItems(candidate_lines(side(), filter));
}

void UnitDialog::optFilterParentChild_Click(int) { list_all_units(); }

void UnitDialog::rebuild_subordinates() {
    lstSubordinates->clear();
    lstSubordinates->addItems(subordinate_lines(st));
}

void UnitDialog::cmdSetChildren_Click() {
    const QStringList rows = selected_lines(lstParentChild);
    if (rows.isEmpty()) return;
    set_children(st, rows, dialog_echelon());
    rebuild_subordinates();
}

void UnitDialog::cmdSetParent_Click() {
    const auto label = set_parent(st, selected_lines(lstParentChild), dialog_echelon(), edited_);
    if (label) lblParent->setText(*label);
}

void UnitDialog::cmdClearParent_Click() {
    lblParent->setText(kNoHq);
    clear_parent(st, edited_);
}

void UnitDialog::cmdRemSub_Click() {
    ui::trap(" when removing a subordinate unit.", [this] {
        const QString line = selected_line(lstSubordinates);
        if (line.isEmpty()) return;
        st.colTempChildren.remove(line.right(38));
        delete lstSubordinates->takeItem(lstSubordinates->currentRow());
    });
}

void UnitDialog::cmdClearChildren_Click() {
    st.colTempChildren.clear();
    lstSubordinates->clear();
}

void UnitDialog::reset_link_group() {
    st.reset();
    lstSubordinates->clear();
    lblParent->setText(kNoHq);
}

// --- Create, Update, Exit -----------------------------------------------------

Fields UnitDialog::fields() const {
    Fields f;
    f.side = side();
    f.unit_class = cboUnitClass->currentText();
    f.echelon = is_create() ? cboEchelon->currentText() : current_Echelon;
    f.name = txtUnitName->text();
    f.nationality = cboNationality->currentText();
    f.player_name = cboPlayerName->currentText();
    f.player_email = txtPlayerEmail->text();
    f.gm_name = cboGmName->currentText();
    f.gm_email = txtGmEmail->text();
    f.supply_req = txtSupplyReq->text();
    f.current_supply = txtCurrentSupply->text();
    f.state_text = cboUnitState->currentIndex() < 0 ? unit_colors::kNoStateText : cboUnitState->currentText();
    f.op_status = cboOpStatus->currentText();
    f.fitness = cboFitness->currentText();
    f.color = color_;
    f.unittype = current_unittype;
    f.symbol = current_symbol;
    return f;
}

void UnitDialog::cmdCreate_Click() {
    ui::trap(" when creating units.", [this] {
        const Fields f = fields();
        if (!validate(f, Mode::Create, st)) return;
        create_unit(f, st);
        reset_fe_group(true);
        reset_link_group();
        accept();
    });
}

void UnitDialog::cmdUpdate_Click() {
    ui::trap(" when updating units.", [this] {
        if (!edited_) raise_error(err::ObjectNotSet);
        if (!update_unit(*edited_, fields(), st)) return;
        reset_fe_group(false);
        reset_link_group();
        accept();
    });
}

void UnitDialog::cmdExit_Click() {
    st.reset();
    if (is_create()) {
        // A unit still waiting to be placed is given up.
        if (create_pending()) {
            drop_pending_create();
            state().frmMain.place_unit = false;
            state().current_unit.reset();
        }
        shell::current().enable_all(QStringLiteral("create units"));
    }
    edited_.reset();
    unload_requested = true;
    QDialog::reject();
}

void UnitDialog::reject() { cmdExit_Click(); }

// --- Edit mode opening --------------------------------------------------------

void UnitDialog::open_for(const std::shared_ptr<oUnits> &u) {
    auto &s = state();
    if (!u) raise_error(err::ObjectNotSet);
    // Every unit the links name must be there before anything is shown.
    std::shared_ptr<oUnits> hq;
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
        QSignalBlocker block(cboPlayerName);
        cboPlayerName->clear();
    }
    refill_players();

    txtUnitName->setText(u->name);
    txtCurrentSupply->setText(QString::number(u->current_supply));
    txtSupplyReq->setText(QString::number(u->supply_req));
    combo_text::show(cboFitness, u->fitness);
    combo_text::show(cboOpStatus, u->op_status);
    combo_text::show(cboGmName, u->gm_name.isEmpty() ? kEditGmPrompt : u->gm_name);
    txtGmEmail->setText(u->gm_email);
    combo_text::show(cboPlayerName, u->player_name.isEmpty() ? kEditPlayerPrompt : u->player_name);
    txtPlayerEmail->setText(u->player_email);
    combo_text::show(cboNationality, u->nationality);

    st.parent_ID = u->parent_ID;
    lblParent->setText(hq ? hq_label(*hq) : kNoHq);

    copy_links_for_edit(*u, st);
    lstSubordinates->clear();
    for (const auto &sub : subs)
        lstSubordinates->addItem(subordinate_line(hq_label(*sub), sub->ID, kOpeningSubordinateBlanks));
    lstFE->clear();
    for (const auto &fe : st.colTempFE)
        lstFE->addItem(edit_fe::line(*fe, edit_fe::description(*fe), edit_fe::LineKind::Opening, edit_fe::Mode::Edit));

    optFEAff[affiliation == "Allied" ? 0 : 1]->setChecked(true);
    list_all_force_elements();

    const int16_t code = u->state >= 0 && u->state <= 3 ? u->state : 4;
    cboUnitState->setCurrentIndex(code);
    cboUnitState_Click();

    combo_text::show(cboUnitClass, u->order_id);
    static const QStringList locked{"Battalion", "Regiment", "Brigade", "Division", "Corps", "Army"};
    cboUnitClass->setEnabled(!locked.contains(u->echelon));

    {
        QSignalBlocker block(txtTypeLimit);
        txtTypeLimit->clear();  // the unit's own type is always listed
    }
    list_unittypes();
    lstUnitTypes_Click();
    optFilterParentChild_Click(0);
    const auto found = lstUnitTypes->findItems(current_unittype, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) found.first()->setSelected(true);
}
