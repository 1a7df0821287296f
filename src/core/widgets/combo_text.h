#pragma once
// Editable list boxes: how they are made and how a value is shown in one.
#include <QString>

class QComboBox;

namespace combo_text {

// Makes the list box one whose text can be typed, the one way every such box
// of the program is made. What the user types stands as typed: nothing is
// completed into the box while typing, and when the editing ends the text is
// not swapped for an entry that reads alike in other letter case. An entry's
// text replaces the typed one only when the user picks the entry from the
// list. The list never grows by what is typed.
void make_editable(QComboBox *box);

// Shows `text` in the editable list box: when an entry of the list reads so
// (exactly, letter case included) that entry becomes the current one, so
// that Down, Up and the wheel step on from it; any other text stands as it
// is, with no entry current (Down then gives the first one).
void show(QComboBox *box, const QString &text);

}  // namespace combo_text
