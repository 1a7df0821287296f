#include <QApplication>
#include <QEvent>

#include "app/features.h"
#include "core/widgets/main_window.h"
#include "core/widgets/qt_ui.h"
#include "core/widgets/splash_window.h"

namespace {
// For the start-up bench: ends the program once the map has painted its
// first frame (TARVO_QUIT_AFTER_FIRST_MAP_FRAME set).
class QuitAfterFirstMapFrame : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Paint && o->objectName() == QLatin1String("picMap") && !seen_) {
            seen_ = true;
            QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool seen_ = false;
};
}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QuitAfterFirstMapFrame first_frame;
    if (qEnvironmentVariableIsSet("TARVO_QUIT_AFTER_FIRST_MAP_FRAME")) app.installEventFilter(&first_frame);
    QtUi dialogs;
    ui::set_current(&dialogs);
    frmMain::set_feature_installer(features::install_all);
    frmStart splash;
    splash.Form_Load(QCoreApplication::applicationDirPath());
    splash.show();
    return app.exec();
}
