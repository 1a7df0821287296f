// Entry point of the model tests: a headless QGuiApplication (pictures,
// fonts, painting), no widgets.
#include <QGuiApplication>

#include "support/test_main.h"

int main(int argc, char **argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return run_all_tests(argc, argv);
}
