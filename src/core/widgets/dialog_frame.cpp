#include "core/widgets/dialog_frame.h"

#include <QDialog>
#include <QEvent>
#include <QLayout>

namespace dialog_frame {

namespace {

// Fixes the laid-out size at the dialog's first polish, before its window is
// made, so the window manager gets a fixed size from the start.
class FixAtPolish : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Polish) {
            if (auto *w = qobject_cast<QWidget *>(o); w && w->layout())
                w->layout()->setSizeConstraint(QLayout::SetFixedSize);
            o->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void fixed(QDialog *d) {
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    d->installEventFilter(new FixAtPolish(d));
}

}  // namespace dialog_frame
