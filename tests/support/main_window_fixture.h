#pragma once
// A main window opened on a plain white map, for tests of its commands.
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <gtest/gtest.h>
#include <memory>

#include "app/features.h"
#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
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
    // The map window as the screen shows it: the pixels the window's paints
    // left there, not painted anew (QWidget::grab paints the widget again
    // and would show a change that never reached the screen). Map point p
    // is at p less the view's top-left. The window must be shown.
    QImage shown_map() const {
        QWidget *w = window->picMapwindow();
        const QPoint at = w->mapTo(window.get(), QPoint(0, 0));
        return window->screen()
            ->grabWindow(window->winId(), at.x(), at.y(), w->width(), w->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    std::unique_ptr<frmMain> window;
};
