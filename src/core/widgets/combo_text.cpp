#include "core/widgets/combo_text.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <optional>

namespace combo_text {

void make_editable(QComboBox *box) {
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // The completer an editable box gets by default writes the rest of the
    // first entry that begins alike into the box, and makes the box match
    // typed text to its entries without regard to letter case.
    box->setCompleter(nullptr);
}

void show(QComboBox *box, const QString &text) {
    const int i = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) {
        if (box->currentIndex() != i) box->setCurrentIndex(i);
    } else if (box->currentIndex() >= 0) {
        // Leaving the entry empties the box on the way to the text: only
        // the text it ends with is announced.
        std::optional<QSignalBlocker> quiet;
        if (!text.isEmpty()) quiet.emplace(box);
        box->setCurrentIndex(-1);
    }
    if (box->currentText() != text) box->setEditText(text);
}

}  // namespace combo_text
