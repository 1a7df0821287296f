#include "core/widgets/dialog_frame.h"

#include <QDialog>
#include <QEvent>
#include <QLayout>
#include <QStatusBar>
#include <QWindow>
#include <optional>

namespace dialog_frame {

namespace {

// Gives the dialog the size of its laid-out contents at its first polish,
// before its window is made, so the window manager gets a fixed size from
// the start; at the first showing that size stays the dialog's for good, so
// that what the dialog later shows (another town's note, a longer name)
// never moves its frame or its buttons. A dialog that set a fixed size of
// its own keeps it.
class FixAtFirstShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        auto *w = static_cast<QWidget *>(o);
        if (e->type() == QEvent::Polish) {
            if (w->layout() && w->minimumSize() != w->maximumSize())
                w->layout()->setSizeConstraint(QLayout::SetFixedSize);
        } else if (e->type() == QEvent::Show) {
            if (w->layout() && w->layout()->sizeConstraint() == QLayout::SetFixedSize) {
                // The layout lays the controls out in that size and no
                // longer sets the window's.
                w->layout()->setSizeConstraint(QLayout::SetNoConstraint);
                w->setFixedSize(w->size());
            }
            o->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

// Keeps the window's inner rectangle when it is hidden and gives it back
// when it is shown: the inner rectangle, not the frame's corner, because a
// hidden window has no frame for Qt to count from, and the window manager
// puts the same frame around the same inner rectangle again.
class KeepPlace : public QObject {
    static constexpr const char *kName = "dialog_frame_keep_place";

public:
    explicit KeepPlace(QWidget *w) : QObject(w) { setObjectName(kName); }
    static KeepPlace *of(QWidget *w) {
        return static_cast<KeepPlace *>(w->findChild<QObject *>(kName, Qt::FindDirectChildrenOnly));
    }

    void place(QWidget *w, QPoint frame_top_left) {
        if (w->isVisible()) {
            w->move(frame_top_left);  // a frame that is there
            return;
        }
        if (!inner_) {
            // Never shown: no frame of its own yet. The window manager frames
            // it as it frames the owner's window, so the owner's frame tells
            // where the inner rectangle goes.
            const QWidget *owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
            if (!owner || !owner->isVisible()) {
                w->move(frame_top_left);
                return;
            }
            frame_ = frame_margins(owner);
            inner_ = QRect(QPoint(), w->size());
        }
        inner_->moveTopLeft(frame_top_left + QPoint(frame_.left(), frame_.top()));
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        auto *w = static_cast<QWidget *>(o);
        if (e->type() == QEvent::Hide && !w->isVisible()) {  // not a minimise
            inner_ = w->geometry();
            frame_ = frame_margins(w);
        } else if (e->type() == QEvent::Show && inner_) {
            w->setGeometry(QRect(inner_->topLeft(), w->size()));
        }
        return false;
    }

private:
    std::optional<QRect> inner_;  // where the window was hidden
    QMargins frame_;              // the frame around it then
};

}  // namespace

void close_box_only(QWidget *w, bool fixed_size) {
    Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint;
    if (fixed_size) f |= Qt::MSWindowsFixedSizeDialogHint;
    w->setWindowFlags(f);
}

void fixed(QDialog *d) {
    close_box_only(d, true);
    d->installEventFilter(new FixAtFirstShow(d));
    keep_place(d);
}

void keep_place(QWidget *w) {
    if (KeepPlace::of(w)) return;
    w->installEventFilter(new KeepPlace(w));
}

void place(QWidget *w, QPoint frame_top_left) {
    if (KeepPlace *k = KeepPlace::of(w))
        k->place(w, frame_top_left);
    else
        w->move(frame_top_left);
}

QMargins frame_margins(const QWidget *w) {
    if (const QWindow *h = w->windowHandle(); h && !h->frameMargins().isNull()) return h->frameMargins();
    const QWidget *owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (owner && owner->windowHandle()) return owner->windowHandle()->frameMargins();
    return {};
}

std::optional<int> status_bar_top(const QWidget *owner) {
    const QWidget *win = owner ? owner->window() : nullptr;
    const auto *bar = win ? win->findChild<QStatusBar *>() : nullptr;
    if (!bar || !bar->isVisible()) return std::nullopt;
    return bar->mapToGlobal(QPoint(0, 0)).y();
}

}  // namespace dialog_frame
