#include "core/widgets/toggle_button.h"

#include <QAbstractButton>
#include <QPalette>

namespace toggle_button {

namespace {
// A colour a share of the way from one colour to another.
QColor mix(const QColor &from, const QColor &to, double share) {
    auto part = [&](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
    return QColor(part(from.red(), to.red()), part(from.green(), to.green()), part(from.blue(), to.blue()));
}
}  // namespace

void set_pressed(QAbstractButton *b, bool pressed) {
    QPalette p = b->palette();
    const QPalette base = b->parentWidget() ? b->parentWidget()->palette() : QPalette();
    const QColor face = pressed ? base.color(QPalette::Dark) : base.color(QPalette::Button);
    p.setColor(QPalette::Button, face);
    // The usual greyed text of a switched-off button almost vanishes on the
    // pressed face: there it is the ordinary text a little towards the face.
    p.setColor(QPalette::Disabled, QPalette::ButtonText,
               pressed ? mix(base.color(QPalette::Active, QPalette::ButtonText), face, 0.3)
                       : base.color(QPalette::Disabled, QPalette::ButtonText));
    b->setPalette(p);
    b->setAutoFillBackground(true);
    b->setProperty("pressed_colour", pressed);
}

bool is_pressed(const QAbstractButton *b) { return b->property("pressed_colour").toBool(); }

}  // namespace toggle_button
