/*
 * Holds the installed Ui in a file-level pointer and routes every shorthand through it. current()
 * aborts the process when nothing is installed.
 */
#include "core/ui.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "base/error.h"

namespace ui {
namespace {
Ui *g_ui = nullptr;
}

Ui &current() {
    if (!g_ui) {
        std::fputs("Tarvo II: no user interface installed\n", stderr);
        std::abort();
    }
    return *g_ui;
}

void set_current(Ui *u) { g_ui = u; }

Answer msgbox(const QString &text, int buttons, int icon, const QString &title) {
    return current().message(text, buttons, icon, title);
}

void error_box(int number, const QString &tail, int icon, const QString &title) {
    current().message(QStringLiteral("Error %1%2").arg(number).arg(tail), OkOnly, icon, title);
}

bool trap(const QString &tail, const std::function<void()> &work, int icon, const QString &title) {
    try {
        work();
        return true;
    } catch (const std::exception &e) {
        error_box(error_number_of(e), tail, icon, title);
    } catch (...) {
        // An exception not derived from std::exception carries no number to read, so it is shown
        // with the fixed KeyNotFound number.
        error_box(err::KeyNotFound, tail, icon, title);
    }
    return false;
}

WaitCursor::WaitCursor() { current().set_wait_cursor(true); }
WaitCursor::~WaitCursor() {
    // Checks g_ui directly instead of calling current(), so a cursor that outlives
    // set_current(nullptr) does not abort.
    if (g_ui) g_ui->set_wait_cursor(false);
}

}  // namespace ui
