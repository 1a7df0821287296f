#pragma once
// Keys of the dialogs that Qt's own handling gets wrong for us.
class QComboBox;

namespace dialog_keys {

// Enter in an editable combo box goes on to the dialog's default button, also
// while the box's text is selected (as when the focus reaches the box by a
// window's activation or Tab). The boxes made by combo_text::make_editable
// complete nothing, so no completion can take the key; the selection is
// dropped all the same. The box keeps the text it shows and handles Enter
// as usual (an entry of its list typed exactly is picked).
void enter_reaches_default(QComboBox *box);

}  // namespace dialog_keys
