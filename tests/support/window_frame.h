#pragma once
// The frame of a shown top-level window, as every window test reads it: the
// platform window's (QWindow::frameGeometry and frameMargins, which the xcb
// platform reads from the frame extents the window manager publishes, and the
// headless platform computes). QWidget::frameGeometry() is the widget's own
// copy, brought up to date only when Qt next hears of a move or a resize of
// the window: under a window manager it may lag behind, also for good.
#include <QCoreApplication>
#include <algorithm>
#include <QElapsedTimer>
#include <QMargins>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace window_frame {

// The frame's widths around the window; null while the window manager has
// not framed it (or the window has no platform window yet).
inline QMargins margins_of(const QWidget *w) {
    return w->windowHandle() ? w->windowHandle()->frameMargins() : QMargins();
}

// The outer frame on the screen.
inline QRect frame_of(const QWidget *w) {
    return w->windowHandle() ? w->windowHandle()->frameGeometry() : w->frameGeometry();
}

// Waits until the window manager has framed the shown window.
inline bool framed(const QWidget *w, int deadline_ms = 10000) {
    return QTest::qWaitFor([&] { return !margins_of(w).isNull(); }, deadline_ms);
}

// How long a frame stays the same before the tests take it as placed, by
// default: a window manager frames and places a window, and answers the
// program's own moves and resizes, in steps.
inline constexpr int kStillMs = 100;

// Waits until the window is on the screen, framed (unless it asked for no
// frame), the program's posted work is done (a layout that resizes the window
// has asked for it), and its frame and inner rectangle have stayed the same
// for `still_ms`. False when that did not happen by the deadline; a window
// whose frame Qt never learned is still waited for to hold still.
[[nodiscard]] inline bool settled(QWidget *w, int still_ms = kStillMs, int deadline_ms = 20000) {
    QElapsedTimer since;
    since.start();
    const auto left = [&] { return int(std::max<qint64>(1, deadline_ms - since.elapsed())); };
    if (!QTest::qWaitForWindowExposed(w, deadline_ms)) return false;
    const bool frameless = w->windowFlags().testFlag(Qt::FramelessWindowHint) || w->windowType() == Qt::Popup ||
                           w->windowType() == Qt::ToolTip;
    const bool has_frame = frameless || framed(w, std::min(10000, left()));
    QCoreApplication::sendPostedEvents();
    QRect last_frame = frame_of(w), last_inner = w->geometry();
    QElapsedTimer still;
    still.start();
    const bool held = QTest::qWaitFor(
        [&] {
            const QRect frame = frame_of(w), inner = w->geometry();
            if (frame != last_frame || inner != last_inner) {
                last_frame = frame;
                last_inner = inner;
                still.restart();
            }
            return still.elapsed() >= still_ms;
        },
        left());
    return has_frame && held;
}

}  // namespace window_frame
