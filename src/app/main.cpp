#include <QApplication>

#include "core/qt_ui.h"

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QtUi dialogs;
    ui::set_current(&dialogs);
    return 0;
}
