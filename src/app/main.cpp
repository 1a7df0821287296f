#include <QApplication>
#include <QEvent>
#include <cstdio>

#include "app/features.h"
#include "app/widgets/main_window.h"
#include "app/widgets/splash_window.h"
#include "core/widgets/qt_ui.h"
#include "map/widgets/map_picture_box.h"

namespace {
// For the start-up bench (TARVO_QUIT_AFTER_FIRST_MAP_FRAME set): prints
// "first map frame" once the map has painted its first frame and "whole
// map frame" once it has painted a frame of the whole picture (both at
// once when the whole picture came first), then ends the program.
class QuitAfterFirstMapFrame : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override {
        auto *box = e->type() == QEvent::Paint ? qobject_cast<MapPictureBox *>(o) : nullptr;
        if (box && !ended_) {
            const bool whole = box->has_whole_picture();  // as this paint finds it
            ended_ = whole;
            QMetaObject::invokeMethod(
                qApp,
                [this, whole] {
                    if (!first_seen_) std::fputs("first map frame\n", stdout);
                    first_seen_ = true;
                    if (whole) {
                        std::fputs("whole map frame\n", stdout);
                        QCoreApplication::exit(0);
                    }
                    std::fflush(stdout);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool first_seen_ = false, ended_ = false;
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
