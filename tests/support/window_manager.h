#pragma once
// The main window shown where a real window manager frames and places the
// windows (ctest runs *UnderAWindowManager.* in Xvfb with openbox at
// 1600 x 1000, 1280 x 800 and 1024 x 768); elsewhere the tests skip.
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

#include "app/features.h"
#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "core/force_element_catalogue.h"
#include "core/players.h"
#include "core/unit_types.h"
#include "support/scripted_ui.h"
#include "support/window_frame.h"
#include "units/widgets/unit_dialog.h"

namespace window_manager {

inline bool on_a_window_manager() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

using window_frame::frame_of;
using window_frame::framed;
using window_frame::margins_of;

inline QRect work_area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Waits until the window manager has framed and placed a shown window and
// its frame holds still (window_frame::settled).
inline void settle(QWidget *w, int still_ms = window_frame::kStillMs) {
    ASSERT_TRUE(window_frame::settled(w, still_ms))
        << "not framed and still by the deadline: " << testing::PrintToString(frame_of(w));
}

}  // namespace window_manager

// The main window on a white map, with the reference data loaded and the
// screen size the program reads taken from the work area.
class MainWindowUnderAWindowManager : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace window_manager;
        if (!on_a_window_manager())
            GTEST_SKIP() << "no window manager runs on this display (platform "
                         << QGuiApplication::platformName().toStdString()
                         << "); ctest runs this under xvfb-run with openbox";
        frmMain::set_program_end([] {});
        frmMain::set_feature_installer(features::install_all);
        state().app_path = TARVO_PROGRAM_DIR;
        refdata::load_unit_types();
        refdata::load_force_element_types();
        refdata::load_user_data();
        const QSize area = work_area().size();
        state().screen_width_px = static_cast<int16_t>(area.width());
        state().screen_height_px = static_cast<int16_t>(area.height());
        window = std::make_unique<frmMain>();
        QImage map(3000, 3000, QImage::Format_RGB32);
        map.fill(Qt::white);
        window->set_map_picture(map);
        window->Form_Load();
        scripted_ui().clear();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        if (!framed(window.get())) GTEST_SKIP() << "no window manager runs on this display";
        settle(window.get());
    }
    void TearDown() override {
        UnitDialog::release_create();
        UnitDialog::release_edit();
    }
    std::unique_ptr<frmMain> window;
};
