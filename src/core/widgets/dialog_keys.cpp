#include "core/widgets/dialog_keys.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace dialog_keys {

namespace {

class EnterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
            (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto *box = qobject_cast<QComboBox *>(parent());
        if (!box || box->view()->isVisible()) return false;  // an open list takes its pick first
        for (QPushButton *b : box->window()->findChildren<QPushButton *>())
            if (b->isDefault() && b->isVisible() && b->isEnabled()) {
                b->click();
                return true;
            }
        return false;
    }
};

}  // namespace

void enter_presses_default(QComboBox *box) {
    auto *f = new EnterFilter(box);
    box->installEventFilter(f);
    if (box->lineEdit()) box->lineEdit()->installEventFilter(f);
}

}  // namespace dialog_keys
