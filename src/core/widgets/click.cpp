/*
 * Makes named push buttons that are never default automatically, and wires each click to run its
 * work inside ui::trap.
 */
#include "core/widgets/click.h"

#include <QAbstractButton>
#include <QPushButton>
#include <utility>

namespace click {

QPushButton *button(QWidget *parent, const char *name, const QString &caption) {
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

void on(QAbstractButton *button, const QString &tail, std::function<void()> work, int icon,
        const QString &title) {
    // Captures its own copies because the arguments die with this call; using the button as
    // context drops the connection along with it.
    QObject::connect(button, &QAbstractButton::clicked, button, [tail, work = std::move(work), icon, title] {
        ui::trap(tail, work, icon, title);
    });
}

}  // namespace click
