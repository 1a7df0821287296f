#pragma once
// Showing a value in an editable list box.
#include <QString>

class QComboBox;

namespace combo_text {

// Shows `text` in the editable list box: when an entry of the list reads so
// (exactly, letter case included) that entry becomes the current one, so
// that Down, Up and the wheel step on from it; any other text stands as it
// is, with no entry current (Down then gives the first one).
void show(QComboBox *box, const QString &text);

}  // namespace combo_text
