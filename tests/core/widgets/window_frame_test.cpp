// The main window's outer frame covers the desktop work area and the layout
// runs from that outer size, so the status bar lies on the screen; the
// display options dialog keeps its design size and its place. The checks run
// twice: on the headless platform, whose windows get a frame the platform
// computes, and under a real window manager (Xvfb with openbox, as ctest runs
// UnderAWindowManager.*), where the frame arrives only after the window is
// shown.
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "app/features.h"
#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "core/main_layout.h"
#include "display/widgets/display_options_dialog.h"
#include "support/scripted_ui.h"
#include "support/window_frame.h"

namespace {

using window_frame::frame_of;
using window_frame::margins_of;

// Opens the main window for a work area of the given size and shows it.
std::unique_ptr<frmMain> open_shown(QSize work_area) {
    frmMain::set_program_end([] {});
    frmMain::set_feature_installer(features::install_all);
    state().app_path = TARVO_PROGRAM_DIR;
    state().screen_width_px = static_cast<int16_t>(work_area.width());
    state().screen_height_px = static_cast<int16_t>(work_area.height());
    auto w = std::make_unique<frmMain>();
    QImage map(3000, 3000, QImage::Format_RGB32);
    map.fill(Qt::white);
    w->set_map_picture(map);
    w->Form_Load();
    scripted_ui().clear();
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
}

// The window's frame fills the work area, the status bar lies inside it and
// the map window has the height the layout rule gives for the outer size.
void expect_fitted(frmMain &w, QSize work_area) {
    const QRect outer(QPoint(0, 0), work_area);
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame_of(&w) == outer; }, 10000))
        << "frame " << testing::PrintToString(frame_of(&w));
    const QRect bar(w.statusBar()->mapToGlobal(QPoint(0, 0)), w.statusBar()->size());
    EXPECT_LE(bar.bottom(), outer.bottom()) << "the status bar runs off the screen";
    EXPECT_GT(bar.height(), 0);
    const int sbar = w.statusBar()->sizeHint().height();
    EXPECT_EQ(w.picMapwindow()->height(), work_area.height() - main_layout::kMapWindowTop - 66 - sbar - 8);
    EXPECT_EQ(w.picMapwindow()->width(), work_area.width() - main_layout::kMapWindowLeft - 30);
}

}  // namespace

TEST(WindowFrame, TheOuterFrameFitsTheWorkAreaWithAComputedFrame) {
    const QSize area(1024, 738);
    auto w = open_shown(area);
    // The headless platform frames a shown window: without a frame this
    // check would prove nothing.
    const QMargins m = margins_of(w.get());
    ASSERT_FALSE(m.isNull()) << "the platform gives the window no frame";
    expect_fitted(*w, area);
    EXPECT_EQ(w->size(), QSize(area.width() - m.left() - m.right(), area.height() - m.top() - m.bottom()));

    // Resizing by the user is kept: the fit runs again only for a new frame.
    w->resize(w->width() - 100, w->height());
    const int map_width = area.width() - 100 - main_layout::kMapWindowLeft - 30;
    (void)QTest::qWaitFor([&] { return w->picMapwindow()->width() == map_width; }, 5000);  // laid out again
    EXPECT_EQ(frame_of(w.get()).width(), area.width() - 100);
    EXPECT_EQ(w->picMapwindow()->width(), map_width);
}

TEST(WindowFrame, DisplayOptionsDialogHasItsDesignSize) {
    frmDisplay d;
    EXPECT_EQ(d.size(), QSize(484, 351));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.size(), QSize(484, 351));
    // Every control fits inside, and no two buttons or boxes overlap.
    const auto buttons = d.findChildren<QAbstractButton *>();
    ASSERT_EQ(buttons.size(), 17 + 8 + 3);  // check boxes, option buttons, buttons
    std::vector<QRect> boxes;
    for (QAbstractButton *b : buttons) {
        const QRect r(b->mapTo(&d, QPoint(0, 0)), b->size());
        EXPECT_TRUE(d.rect().contains(r)) << b->objectName().toStdString();
        EXPECT_GE(r.height(), b->minimumSizeHint().height()) << b->objectName().toStdString();
        for (const QRect &other : boxes) EXPECT_FALSE(r.intersects(other)) << b->objectName().toStdString();
        boxes.push_back(r);
    }
}

TEST(UnderAWindowManager, TheOuterFrameFitsTheWorkArea) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "no window manager runs on this display (platform " << QGuiApplication::platformName().toStdString()
                     << "); ctest runs this under xvfb-run with openbox";
    const QSize area = QGuiApplication::primaryScreen()->availableGeometry().size();
    auto w = open_shown(area);
    if (!window_frame::framed(w.get())) GTEST_SKIP() << "no window manager runs on this display";
    expect_fitted(*w, area);
}

TEST(UnderAWindowManager, DisplayOptionsDialogKeepsItsSizeAndPlace) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "no window manager runs on this display (platform " << QGuiApplication::platformName().toStdString()
                     << "); ctest runs this under xvfb-run with openbox";
    frmDisplay d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    if (!window_frame::framed(&d)) GTEST_SKIP() << "no window manager runs on this display";
    // Placed: the frame extents and the move into the frame may arrive one
    // after the other, some time apart.
    ASSERT_TRUE(window_frame::settled(&d, 1000, 30000));
    const QRect before = d.geometry(), frame_before = frame_of(&d);
    EXPECT_EQ(d.size(), QSize(484, 351));
    QTest::mouseClick(d.findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // The window itself comes back where it was. (Qt may learn the frame of
    // a window shown again late, or not at all: it measures the frame when
    // it is asked and keeps what it found, also a frame not yet there. The
    // frame is compared when it is known.)
    (void)QTest::qWaitFor([&] { return d.geometry() == before && !margins_of(&d).isNull(); }, 5000);
    EXPECT_EQ(d.geometry(), before);
    if (!margins_of(&d).isNull()) {
        EXPECT_EQ(frame_of(&d), frame_before);
    } else {
        RecordProperty("frame_unknown_after_showing_again", "the inner rectangle alone was compared");
    }
    EXPECT_EQ(d.size(), QSize(484, 351));
}
