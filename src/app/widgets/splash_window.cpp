#include "app/widgets/splash_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "app/widgets/main_window.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/map_picture.h"
#include "core/program_paths.h"

namespace {

// Ends the program with `code` whether or not the event loop runs yet. An
// exit asked for before the loop starts is lost, so it is also posted: the
// loop meets it first when it starts.
void end_program(int code) {
    QCoreApplication::exit(code);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
}

}  // namespace

frmStart::frmStart(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("frmStart");
    setWindowTitle(ui::kProgramTitle);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { tmrTimer_Timer(); });
}

frmStart::~frmStart() = default;

void frmStart::Form_Load(const QString &app_path) {
    int step = 0;
    // On an error: ask whether to go on with the next step.
    auto guarded = [&](const std::function<void()> &f) {
        try {
            f();
        } catch (const std::exception &e) {
            const auto a = ui::msgbox(QStringLiteral("Error number %1 when starting Tarvo II.\nDo you want me to try to "
                                                     "force the program to run?")
                                          .arg(error_number_of(e)),
                                      ui::YesNo, ui::Question, ui::kProgramTitle);
            if (a != ui::Yes) {
                close();
                throw;
            }
        }
        ++step;
    };
    try {
        guarded([&] { state().app_path = app_path; });
        // The map takes longer to decode than anything else of the start:
        // it is decoded on a worker from now on, while the splash waits for
        // its timer and the process ends starting up.
        guarded([&] {
            // The first view lies at the map's top left; it is at most the
            // work area's height.
            const QScreen *screen = QGuiApplication::primaryScreen();
            const int first_rows = screen ? screen->availableGeometry().height() : 768;
            decode_ = map_picture::Decode::start(program_paths::under_app("map/vosk2.jpg"), first_rows);
        });
        guarded([&] {
            timer_.setInterval(250);
            timer_.start();
        });
        guarded([&] { hourglass_ = std::make_unique<ui::WaitCursor>(); });
    } catch (const std::exception &) {
        end_program(0);
        return;
    }

    auto *picture = new QLabel(this);
    picture->setPixmap(QPixmap::fromImage(QImage(program_paths::under_app("map/splash.png"))));
    picture->setFixedSize(250, 250);
    auto *title = new QLabel("Operation Vosk", this);
    title->setFont(QFont("Times New Roman", 16, QFont::Bold));
    auto *wait = new QLabel("Initializing, please wait...", this);
    wait->setFont(QFont("Arial", 9));
    auto *version = new QLabel("Version 1.0 - November 2003", this);
    version->setFont(QFont("Arial", 8));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    for (QLabel *l : {title, wait, version}) layout->addWidget(l, 0, Qt::AlignHCenter);
}

void frmStart::tmrTimer_Timer() {
    auto &s = state();
    const QRect area = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, 1024, 768);
    s.screen_width_px = rounding::to_int16(area.width());
    s.screen_height_px = rounding::to_int16(area.height());

    // The decode started with the splash (its top rows, or the whole
    // picture when it is done by now), or (without it) the whole now.
    map_picture::Picture picture;
    if (decode_) {
        picture = decode_->first();
    } else {
        auto loaded = map_picture::load(program_paths::under_app("map/vosk2.jpg"));
        picture = map_picture::Picture(std::move(loaded.image));
        picture.error = loaded.error;
    }
    ++ticks_;
    timer_.stop();
    if (picture.image.isNull()) {
        // Without its map the program cannot run: say why and end cleanly.
        decode_.reset();
        hourglass_.reset();
        ui::msgbox(picture.error + "\nTarvo II will now end.", ui::OkOnly, ui::Critical, ui::kProgramTitle);
        close();
        end_program(1);
        return;
    }
    const bool rest = picture.rest != nullptr;
    if (!rest) decode_.reset();
    main_ = std::make_unique<frmMain>();
    main_->set_map_picture(std::move(picture));
    main_->Form_Load();
    main_->show();
    hourglass_.reset();
    hide();
    if (rest) decode_->when_finished(this, [this] { map_decoded(); });
}

void frmStart::map_decoded() {
    ui::trap(" when loading the map picture.", [&] {
        const auto decode = std::move(decode_);
        if (!decode) return;
        const map_picture::Loaded whole = decode->whole();
        if (!whole.image.isNull()) return;
        // The map window shows the top rows only: say why and end cleanly.
        ui::msgbox(whole.error + "\nTarvo II will now end.", ui::OkOnly, ui::Critical, ui::kProgramTitle);
        end_program(1);
    });
}
