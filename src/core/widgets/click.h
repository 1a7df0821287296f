#pragma once
// The one way to make a button and to run its click: a push button carries
// its design name, and its click runs its work through the one trap
// ("Error <n> when ..."), so nothing a click throws reaches Qt's loop.
#include <QString>
#include <functional>

#include "core/ui.h"

class QAbstractButton;
class QPushButton;
class QWidget;

namespace click {

// A push button named `name` with `caption`. It is no automatic default:
// in a dialog Enter presses the default button only.
QPushButton *button(QWidget *parent, const char *name, const QString &caption);

// Every click of `button` runs `work` under ui::trap(tail, work, icon, title).
void on(QAbstractButton *button, const QString &tail, std::function<void()> work,
        int icon = ui::NoIcon, const QString &title = ui::kTitle);

}  // namespace click
