// The unit dialog's HQ and subordinates: the list of units to link, the HQ
// chosen and the subordinates, as the dialog keeps them until Create or
// Update.
#include "units/widgets/unit_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <algorithm>

#include "core/campaign_state.h"
#include "core/echelons.h"
#include "core/ui.h"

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
