#include <QApplication>

#include "app/features.h"
#include "core/widgets/main_window.h"
#include "core/widgets/qt_ui.h"
#include "core/widgets/splash_window.h"

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QtUi dialogs;
    ui::set_current(&dialogs);
    frmMain::set_feature_installer(features::install_all);
    frmStart splash;
    splash.Form_Load(QCoreApplication::applicationDirPath());
    splash.show();
    return app.exec();
}
