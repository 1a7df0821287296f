#pragma once
// Keys of the dialogs that Qt's own handling gets wrong for us.
class QComboBox;

namespace dialog_keys {

// Enter in an editable combo box presses its dialog's default button, also
// while the box's text is selected with the list's completion ready: the
// completion would otherwise take the first Enter (and could put the list's
// first entry in the box). The text stays as shown.
void enter_presses_default(QComboBox *box);

}  // namespace dialog_keys
