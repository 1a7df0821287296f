#include "core/widgets/toggle_button.h"

#include <QAbstractButton>
#include <QPalette>

namespace toggle_button {

void set_pressed(QAbstractButton *b, bool pressed) {
    QPalette p = b->palette();
    const QPalette base = b->parentWidget() ? b->parentWidget()->palette() : QPalette();
    p.setColor(QPalette::Button, pressed ? base.color(QPalette::Dark) : base.color(QPalette::Button));
    b->setPalette(p);
    b->setAutoFillBackground(true);
    b->setProperty("pressed_colour", pressed);
}

bool is_pressed(const QAbstractButton *b) { return b->property("pressed_colour").toBool(); }

}  // namespace toggle_button
