#pragma once
// The frames of the dialogs: a title and a close box, no minimise or
// maximise box; the fixed dialogs at the size their contents give them at
// their first showing, which neither the user nor what they show later
// changes; the place of a dialog shown again; and the frame the window
// manager puts around a window, read here for every window (the main
// window's fit to the work area too).
#include <QMargins>
#include <QPoint>
#include <optional>

class QDialog;
class QWidget;

namespace dialog_frame {

// A title and a close box only. `fixed_size`: the window sets a size the
// user cannot change (a thin frame where the platform has one).
void close_box_only(QWidget *w, bool fixed_size = false);

// close_box_only at the size of the laid-out contents, fixed when the dialog
// is first shown (its layout is complete by then) and kept from then on:
// a control that shows data (a name, a note) takes a size that does not
// follow its text, so the first size holds whatever the dialog shows
// (BoundedLabel, a combo box sized by a count of characters). Keeps its
// place (below). Call in the dialog's constructor.
void fixed(QDialog *d);

// A window hidden and shown again opens where it was: its frame where it
// was hidden, also after the user moved it. Without this the window system
// places a dialog anew at every showing (centred on its owner), and a
// position set while the window is hidden counts from a frame it no longer
// has. Call in the window's constructor.
void keep_place(QWidget *w);

// Puts the frame's top-left corner at `frame_top_left`: at once when the
// window is shown, else at its next showing.
void place(QWidget *w, QPoint frame_top_left);

// The frame the window manager gives the window of `w` (its platform
// window's, not Qt's own copy, which lags behind); while it has none yet,
// the one it gives its owner's window; none for a window without an owner.
QMargins frame_margins(const QWidget *w);

// The top of the status bar of `owner`'s window, in screen coordinates,
// where that window shows one: a window the program lays over it ends
// above it.
std::optional<int> status_bar_top(const QWidget *owner);

}  // namespace dialog_frame
