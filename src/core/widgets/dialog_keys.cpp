/*
 * Clears the selected text of an editable combo box when Return or Enter is pressed, then lets the
 * key go on unhandled. One filter object, owned by the box, does this for both the box and its
 * line edit.
 */
#include "core/widgets/dialog_keys.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace dialog_keys {

namespace {

class EnterFilter : public QObject {
public:
    explicit EnterFilter(QComboBox *box) : QObject(box), box_(box) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        // Only the selection is dropped. The text stays as it is, and returning false below leaves
        // Enter to the box and the dialog.
        if (QLineEdit *line = box_->lineEdit(); line && line->hasSelectedText()) line->deselect();
        return false;
    }

private:
    QComboBox *box_;
};

}  // namespace

void enter_reaches_default(QComboBox *box) {
    auto *f = new EnterFilter(box);
    box->installEventFilter(f);
    // Either widget may get the key press, so the same filter sits on both; a second pass finds no
    // selection left.
    if (box->lineEdit()) box->lineEdit()->installEventFilter(f);
}

}  // namespace dialog_keys
