#pragma once
// A main window opened on a plain white map, for tests of its commands.
#include <QImage>
#include <gtest/gtest.h>
#include <memory>

#include "app/features.h"
#include "core/campaign_state.h"
#include "core/widgets/main_window.h"
#include "support/scripted_ui.h"

class MainWindowTest : public ::testing::Test {
protected:
    // Opens the window (screen work area 1200 x 900 unless set) on a map of
    // the given size, with the program folder app_path; clears the boxes of
    // the start-up.
    void open_window(QSize map, const QString &app_path, QSize screen = {1200, 900}) {
        frmMain::set_program_end([] {});
        frmMain::set_feature_installer(features::install_all);
        state().app_path = app_path;
        state().screen_width_px = static_cast<int16_t>(screen.width());
        state().screen_height_px = static_cast<int16_t>(screen.height());
        window = std::make_unique<frmMain>();
        QImage img(map, QImage::Format_RGB32);
        img.fill(Qt::white);
        window->set_map_picture(img);
        window->Form_Load();
        scripted_ui().clear();
    }
    std::unique_ptr<frmMain> window;
};
