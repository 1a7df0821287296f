#pragma once
// The frame of a fixed dialog: the size its contents give it, which the user
// cannot change, a title and a close box, no minimise or maximise box.
class QDialog;

namespace dialog_frame {

// Call in the dialog's constructor; the size is fixed when the dialog is
// first shown (its layout is complete by then).
void fixed(QDialog *d);

}  // namespace dialog_frame
