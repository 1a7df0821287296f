// The place of a dialog shown again: where it was hidden, also after its
// frame was dragged there. The checks run on the headless platform and, as
// DialogPlacesUnderAWindowManager (ctest runs it in Xvfb with openbox), where
// a real window manager frames the windows; there also what the window
// manager is told about the frames of the windows with a close box only.
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/force_element_catalogue.h"
#include "core/players.h"
#include "core/unit_types.h"
#include "core/widgets/towns_dialog.h"
#include "display/widgets/display_options_dialog.h"
#include "map/widgets/fullscreen_overview_window.h"
#include "map/widgets/save_map_commands.h"
#include "map/widgets/save_map_dialog.h"
#include "operations/widgets/fire_missions_dialog.h"
#include "operations/widgets/waypoint_data_dialog.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "support/window_checks.h"
#include "support/window_frame.h"
#include "units/widgets/unit_dialog.h"

namespace {

std::string text_of(QPoint p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); }

using window_frame::frame_of;
using window_frame::margins_of;

using window_frame::settled;

// Moves the frame as the window system does when the user drags it: the
// window moves, the program does not move the widget.
void drag_frame_to(QWidget *w, QPoint p, int still_ms) {
    w->windowHandle()->setFramePosition(p);
    (void)QTest::qWaitFor(
        [&] { return frame_of(w).topLeft() == p && w->geometry() == w->windowHandle()->geometry(); }, 5000);
    EXPECT_TRUE(settled(w, still_ms));
}

struct Kept {
    const char *name;
    std::function<QDialog *(QWidget *main)> make;  // the instance the program keeps
};

// The dialogs the program hides and shows again.
std::vector<Kept> kept_dialogs() {
    return {
        {"frmTownsData", [](QWidget *main) { return &frmTownsData::loaded(main); }},
        {"frmSaveMapInfo", [](QWidget *main) { return new frmSaveMapInfo(main); }},
        {"frmCreateUnits", [](QWidget *) { return &UnitDialog::create_window(); }},
        {"frmDisplay", [](QWidget *main) { return new frmDisplay(main); }},
        {"frmWaypointdata", [](QWidget *) { return &frmWaypointdata::instance(); }},
    };
}

class DialogPlaceTest : public MainWindowTest {
protected:
    void open() {
        state().app_path = TARVO_PROGRAM_DIR;
        refdata::load_unit_types();
        refdata::load_force_element_types();
        refdata::load_user_data();
        open_window({2000, 2000}, TARVO_PROGRAM_DIR);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        UnitDialog::release_create();
        frmWaypointdata::release();
        frmTownsData::unload();
        fullscreen_overview::reset_window();
    }

    // Shows the dialog, drags its frame near the top-left corner of the
    // work area (as near as the whole frame fits), then hides and shows it
    // twice: each time it comes back there. (Under a window manager Qt may
    // not learn the frame of a window shown again; the frame is compared
    // when it is known, the inner rectangle always.)
    void expect_kept_place(QDialog *d, int still_ms, bool headless) {
        d->show();
        ASSERT_TRUE(settled(d, still_ms));
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QSize frame = frame_of(d).size();
        const QPoint to(area.left() + std::clamp(area.width() - frame.width(), 0, 37),
                        area.top() + std::clamp(area.height() - frame.height(), 0, 41));
        drag_frame_to(d, to, still_ms);
        ASSERT_EQ(frame_of(d).topLeft(), to) << "the frame could not be dragged";
        const QPoint inner = d->geometry().topLeft();
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            d->hide();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !d->windowHandle()->isExposed(); }, 5000));
            d->show();
            // Shown again, it may stay without a frame Qt knows of: the
            // frame is compared below only where it is known.
            (void)settled(d, still_ms);
            EXPECT_EQ(d->geometry().topLeft(), inner) << text_of(d->geometry().topLeft());  // its size follows its contents
            if (!margins_of(d).isNull()) {
                EXPECT_EQ(frame_of(d).topLeft(), to) << text_of(frame_of(d).topLeft());
            } else {
                // Said in the run's record, so that a run that never knew
                // the frame does not pass for one that compared it.
                RecordProperty(d->objectName().toStdString() + "_frame_unknown_in_round_" + std::to_string(round),
                               "the inner rectangle alone was compared");
            }
            // The widget's own copy of its frame, which may lag behind under
            // a window manager.
            if (headless) { EXPECT_EQ(d->pos(), to) << text_of(d->pos()); }
        }
        d->hide();
    }
};

class DialogPlaces : public DialogPlaceTest {
protected:
    void SetUp() override { open(); }
};

class DialogPlacesUnderAWindowManager : public DialogPlaceTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "no window manager runs on this display (platform "
                         << QGuiApplication::platformName().toStdString()
                         << "); ctest runs this under xvfb-run with openbox";
        open();
        if (!QTest::qWaitFor([&] { return !margins_of(window.get()).isNull(); }, 10000))
            GTEST_SKIP() << "no window manager runs on this display";
    }
};

}  // namespace

TEST_F(DialogPlaces, ADialogShownAgainOpensWhereItWas) {
    for (const auto &k : kept_dialogs()) {
        SCOPED_TRACE(k.name);
        QDialog *d = k.make(window.get());
        expect_kept_place(d, 0, true);
        EXPECT_FALSE(margins_of(d).isNull());  // the headless platform always frames it
    }
}

TEST_F(DialogPlaces, TheSaveMapLayerDialogComesBackWhereItWasLeft) {
    // Through the command: the layer dialog kept from one save to the next.
    TempFolder dir;
    QPoint left_at;
    for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE(save);
        scripted_ui().answer_save(dir.file("map.bmp"));
        scripted_ui().answer_modal([&, save](QWidget *w) {
            auto *d = static_cast<QDialog *>(w);
            d->show();
            EXPECT_TRUE(settled(d, 0));
            if (save == 1) {
                drag_frame_to(d, QPoint(53, 29), 0);
                left_at = d->pos();
            } else {
                EXPECT_EQ(d->pos(), left_at);
            }
            d->findChild<QPushButton *>("cmdOK")->click();
            return 1;
        });
        QTest::mouseClick(window->button("cmdSavemap"), Qt::LeftButton);
    }
    EXPECT_EQ(left_at, QPoint(53, 29));
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
    save_map::reset_layer_dialog();
}

// What the window manager is told about the frames of the windows that ask
// for a close box only, read from the mapped windows: the Motif hints name
// neither a minimise nor a maximise function nor box, and name the close
// function; a fixed window's allowed actions lack maximising and resizing.
// Openbox ignores the Motif hints for minimise and maximise by design (it
// keeps both boxes), so the allowed actions it publishes are checked only
// where it honours them: a fixed size takes away maximising and resizing.
TEST_F(DialogPlacesUnderAWindowManager, TheFrameHintsNameACloseBoxOnlyAndFixedWindowsCannotBeMaximised) {
    using window_checks::MotifHints;
    QWidget *main = window.get();
    const struct {
        const char *name;
        std::function<QDialog *()> make;
        bool fixed_size;
    } dialogs[] = {
        {"frmFullscreenOverview", [=] { return new frmFullscreenOverview(main); }, true},
        {"frmDisplay", [=] { return new frmDisplay(main); }, true},
        {"frmSaveMapInfo", [=] { return new frmSaveMapInfo(main); }, false},
        {"frmTownsData", [=] { return &frmTownsData::loaded(main); }, true},
    };
    for (const auto &c : dialogs) {
        SCOPED_TRACE(c.name);
        QDialog *d = c.make();
        d->show();
        ASSERT_TRUE(settled(d, 300));
        const auto hints = window_checks::motif_hints(d);
        ASSERT_TRUE(hints.has_value()) << "no _MOTIF_WM_HINTS on the mapped window";
        EXPECT_TRUE(hints->has_functions);
        EXPECT_TRUE(hints->functions & MotifHints::FuncClose);
        EXPECT_FALSE(hints->functions & MotifHints::FuncMinimize);
        EXPECT_FALSE(hints->functions & MotifHints::FuncMaximize);
        EXPECT_TRUE(hints->has_decorations);
        EXPECT_TRUE(hints->decorations & MotifHints::DecorTitle);
        EXPECT_FALSE(hints->decorations & MotifHints::DecorMinimize);
        EXPECT_FALSE(hints->decorations & MotifHints::DecorMaximize);
        const QString actions = window_checks::allowed_actions(d);
        EXPECT_TRUE(actions.contains(QLatin1String("_NET_WM_ACTION_CLOSE"))) << actions.toStdString();
        if (c.fixed_size) {
            EXPECT_FALSE(actions.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE_HORZ"))) << actions.toStdString();
            EXPECT_FALSE(actions.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE_VERT"))) << actions.toStdString();
            EXPECT_FALSE(actions.contains(QLatin1String("_NET_WM_ACTION_RESIZE"))) << actions.toStdString();
        }
        d->hide();
        if (d != &frmTownsData::loaded(main)) delete d;
    }
}

TEST_F(DialogPlacesUnderAWindowManager, ADialogShownAgainKeepsItsFrame) {
    for (const auto &k : kept_dialogs()) {
        SCOPED_TRACE(k.name);
        expect_kept_place(k.make(window.get()), 300, false);
    }
}

// The fire-mission window opens over the unit panel every time, wherever
// the user left it.
TEST_F(DialogPlacesUnderAWindowManager, TheFireMissionWindowOpensOverThePanelEveryTime) {
    std::vector<QRect> frames;
    for (int opening = 1; opening <= 3; ++opening) {
        QTest::mouseClick(window->button("cmdFireMissions"), Qt::LeftButton);
        QWidget *d = fire_missions::dialog();
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(settled(d, 300));
        frames.push_back(frame_of(d));
        if (opening == 1) drag_frame_to(d, QPoint(400, 80), 300);
        d->findChild<QPushButton *>("cmdFireMissionExit")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !d->isVisible(); }, 2000));
    }
    ASSERT_EQ(frames.size(), 3u);
    // Where the window fits above the status bar (and the work area's end:
    // this main window may be taller than a small screen) from that point; a
    // taller one goes up at the same left until its frame ends just above.
    const int bar_top = window->statusBar()->mapToGlobal(QPoint(0, 0)).y();
    const int end = std::min(bar_top, QGuiApplication::primaryScreen()->availableGeometry().bottom() + 1);
    const QPoint over_panel = window->pos() + QPoint(5, 304);
    if (frames[0].height() <= end - over_panel.y()) {
        EXPECT_EQ(frames[0].topLeft(), over_panel);
    } else {
        RecordProperty("fire_mission_window_moved_up", "taller than the room over the panel");
        EXPECT_EQ(frames[0].topLeft(), QPoint(over_panel.x(), end - frames[0].height()));
    }
    EXPECT_EQ(frames[1], frames[0]);
    EXPECT_EQ(frames[2], frames[0]);
}

TEST_F(DialogPlacesUnderAWindowManager, TheOverviewOpensAtTheTopOfTheScreenEveryTime) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    std::vector<QRect> frames;
    for (int opening = 1; opening <= 3; ++opening) {
        scripted_ui().answer_modal([&](QWidget *w) {
            auto *d = static_cast<frmFullscreenOverview *>(w);
            d->show();
            EXPECT_TRUE(settled(d, 300));
            frames.push_back(frame_of(d));
            if (opening == 1) drag_frame_to(d, QPoint(10, 80), 300);  // Exit where the user left it
            d->findChild<QPushButton *>("cmdExit")->click();
            return 1;
        });
        QTest::mouseClick(window->button("cmdShowFullscreen"), Qt::LeftButton);
    }
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].top(), screen.top() + 1);
    EXPECT_EQ(frames[1], frames[0]);
    EXPECT_EQ(frames[2], frames[0]);
}
