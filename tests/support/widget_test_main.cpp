// Entry point of the widget tests: a headless QApplication; the scripted
// dialogs record each modal dialog by its object name.
#include <QApplication>
#include <QWidget>

#include "support/scripted_ui.h"
#include "support/test_main.h"

int main(int argc, char **argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedUi::name_of = [](QWidget *w) { return w->objectName(); };
    return run_all_tests(argc, argv);
}
