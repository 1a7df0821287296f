#include "core/widgets/combo_text.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <optional>

namespace combo_text {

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
