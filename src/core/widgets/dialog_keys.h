#pragma once
// Keys of the dialogs that Qt's own handling gets wrong for us.
class QComboBox;

namespace dialog_keys {

// Enter in an editable combo box goes on to the dialog's default button, also
// while the box's text is selected and its list's completion is ready (as
// when the focus reaches the box by a window's activation or Tab): the
// completion would otherwise take the first Enter, and could put its own
// entry in the box. The box keeps the text it shows and handles Enter as
// usual (a typed entry of its list is picked).
void enter_reaches_default(QComboBox *box);

}  // namespace dialog_keys
