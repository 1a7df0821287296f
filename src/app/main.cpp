#include <QApplication>

#include "core/qt_ui.h"
#include "core/splash_window.h"

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QtUi dialogs;
    ui::set_current(&dialogs);
    frmStart splash;
    splash.Form_Load(QCoreApplication::applicationDirPath());
    splash.show();
    return app.exec();
}
