// The main window's view and input: the map window's size, the scroll bars,
// the mouse on the map and the overview, and the keys; the window itself is
// made in main_window.cpp, the window seam is main_window_seam.cpp.
#include "app/widgets/main_window.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/campaign_state.h"
#include "core/grid.h"
#include "core/main_layout.h"
#include "core/ui.h"
#include "core/widgets/dialog_frame.h"
#include "display/overview_geometry.h"
#include "interaction/unit_icons.h"
#include "interaction/widgets/map_click_dispatch.h"
#include "interaction/widgets/map_pointer.h"
#include "map/widgets/map_picture_box.h"
#include "map/widgets/overview_map.h"

namespace {

// Key codes as the key handlers know them (arrows 37-40, keypad digits
// 96-105, Ctrl 17); -1 for keys they do not look at.
int key_code_of(const QKeyEvent *e) {
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_Control: return 17;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: break;
    }
    if (keypad && e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9) return 96 + (e->key() - Qt::Key_0);
    return -1;
}

}  // namespace

void frmMain::resize_map_window() {
    ui::trap(" when resizing the map window.", [&] {
        main_layout::Input in;
        const QSize outer = frameGeometry().size();
        in.window_width = outer.width();
        in.window_height = outer.height();
        in.status_bar_height = statusBar() ? statusBar()->sizeHint().height() : 0;
        in.map_width = picMap_->width();
        in.map_height = picMap_->height();
        in.overview_width = picOverviewmap_->width();
        in.overview_height = picOverviewmap_->height();
        const auto r = main_layout::compute(in);
        using namespace main_layout;
        picMapwindow_->resize(r.map_window_width, r.map_window_height);
        scrlVMap_->setGeometry(r.vscroll_left, r.vscroll_top, kScrollBarThickness, r.vscroll_height);
        scrlVMap_->setMaximum(r.vscroll.maximum);
        scrlVMap_->setPageStep(r.vscroll.large_change);
        scrlVMap_->setSingleStep(r.vscroll.small_change);
        scrlHMap_->setGeometry(r.hscroll_left, r.hscroll_top, r.hscroll_width, kScrollBarThickness);
        scrlHMap_->setMaximum(r.hscroll.maximum);
        scrlHMap_->setPageStep(r.hscroll.large_change);
        scrlHMap_->setSingleStep(r.hscroll.small_change);
        picUnitInfo_->resize(picUnitInfo_->width(), r.unit_info_height);
        if (panel_) panel_->setGeometry(picUnitInfo_->geometry());
        picVcoordContainer_->resize(picVcoordContainer_->width(), r.vruler_strip_height);
        picHcoordContainer_->resize(r.hruler_strip_width, picHcoordContainer_->height());
        shpOverviewbox_->resize(r.overview_box_width, r.overview_box_height);
    }, ui::Exclamation);
}

void frmMain::resizeEvent(QResizeEvent *e) {
    QMainWindow::resizeEvent(e);
    if (!isMinimized() && client_->width() != 0) resize_map_window();
    refit_when_frame_known();
}

// --- Window size: the outer frame covers the work area ----------------------

void frmMain::fit_to_work_area() {
    // The work area is the size of the window's outer frame (title bar and
    // borders included); the client area is what the frame leaves. The
    // window manager tells the frame only once the window is shown, so the
    // fit runs again whenever the frame it was made for changes.
    const auto &s = state();
    const QMargins m = dialog_frame::frame_margins(this);
    fitted_margins_ = m;
    fitted_ = true;
    resize(std::max(1, s.screen_width_px - m.left() - m.right()), std::max(1, s.screen_height_px - m.top() - m.bottom()));
    move(0, 0);  // the frame's top-left corner
}

void frmMain::refit_when_frame_known() {
    if (!fitted_ || !isVisible() || isMinimized() || isMaximized() || isFullScreen()) return;
    if (dialog_frame::frame_margins(this) != fitted_margins_) fit_to_work_area();
}

void frmMain::showEvent(QShowEvent *e) {
    QMainWindow::showEvent(e);
    refit_when_frame_known();
}

void frmMain::moveEvent(QMoveEvent *e) {
    QMainWindow::moveEvent(e);
    refit_when_frame_known();
}

void frmMain::scrlHMap_Change() {
    const int h = scrlHMap_->value();
    picMap_->move(-h, picMap_->y());
    picHcoord_->move(-h, picHcoord_->y());
    const double left = overview_geometry::box_left(h, std::max(1, picMap_->width()), shpOverviewbox_->width());
    shpOverviewbox_->move(static_cast<int>(left) + OverviewMap::kBorder, shpOverviewbox_->y());
}

void frmMain::scrlVMap_Change() {
    const int v = scrlVMap_->value();
    picMap_->move(picMap_->x(), -v);
    picVcoord_->move(picVcoord_->x(), -v);
    const double top = overview_geometry::box_top(v, std::max(1, picMap_->height()), shpOverviewbox_->height());
    shpOverviewbox_->move(shpOverviewbox_->x(), static_cast<int>(std::floor(top)) + OverviewMap::kBorder);
}

void frmMain::center_view_on_overview(double &x, double &y) {
    const auto t = overview_geometry::center_view(x, y, picMap_->width(), shpOverviewbox_->width(),
                                                  shpOverviewbox_->height(), scrlHMap_->minimum(), scrlHMap_->maximum(),
                                                  scrlVMap_->minimum(), scrlVMap_->maximum());
    scrlHMap_->setValue(t.h);
    scrlVMap_->setValue(t.v);
}

void frmMain::picOverviewmap_MouseDown(int button, double x, double y) {
    if (button == map_click::kRight)
        mnuOverviewPopup_->popup(picOverviewmap_->mapToGlobal(QPoint(int(x) + OverviewMap::kBorder, int(y) + OverviewMap::kBorder)));
}

void frmMain::picOverviewmap_MouseMove(int buttons, double x, double y) {
    const auto p = overview_geometry::map_point(x, y, picMap_->width(), picMap_->height());
    QString east, north;
    grid::pixel_to_grid(p.x, p.y, east, north);
    QFont f = statusBar()->font();
    f.setBold(false);
    statusBar()->setFont(f);
    set_status_text(1, "Eastern: " + east + " - Northern: " + north);
    if (buttons == map_click::kLeft) center_view_on_overview(x, y);
}

void frmMain::picOverviewmap_MouseUp(int, double x, double y) { center_view_on_overview(x, y); }

void frmMain::show_icons_again() {
    ctrl_timer_->stop();
    if (!icons_hidden_by_ctrl_) return;
    icons_hidden_by_ctrl_ = false;
    unit_icons::show_icons(true);  // whatever show_units says
    picMap_->update();
}

void frmMain::picMap_MouseDown(int button, double x, double y, int shift) {
    ui::trap(" when clicking on the map.", [this] { show_icons_again(); });
    map_pointer::press(picMap_, button, shift, x, y);
}

void frmMain::picMap_MouseMove(int buttons, double x, double y, int shift) {
    map_pointer::move(picMap_, buttons, shift, x, y);
}

void frmMain::picMap_MouseUp(int button, double x, double y, int shift) {
    map_pointer::release(picMap_, button, shift, x, y);
    picMap_->update();
}

void frmMain::Form_KeyDown(int key_code) {
    ui::trap(" when moving the map using arrow-keys.", [&] {
        if (key_code == 17) {
            ctrl_held_ = true;
            if (!icons_hidden_by_ctrl_ && !ctrl_timer_->isActive()) ctrl_timer_->start();
        }
        main_layout::ScrollValues v{scrlHMap_->value(), scrlHMap_->maximum(), scrlVMap_->value(), scrlVMap_->maximum()};
        if (!main_layout::apply_arrow_key(key_code, v)) return;
        scrlVMap_->setValue(v.v);
        scrlHMap_->setValue(v.h);
    });
}

void frmMain::Form_KeyUp(int key_code) {
    if (key_code == 17) {
        ctrl_held_ = false;
        ctrl_timer_->stop();
        icons_hidden_by_ctrl_ = false;
        unit_icons::show_icons(true);  // whatever show_units says
        picMap_->update();
    }
}

bool frmMain::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonPress) {
        // A press in the unit tray shows the icons Ctrl hid, as a press on
        // the map does, before the tray looks for the icon under it.
        if (icons_hidden_by_ctrl_ && watched->objectName() == QLatin1String("picUnitTray"))
            ui::trap(" when clicking in the unit tray.", [this] { show_icons_again(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->window() != this) return false;
    // Keys belong to an open menu or pop-up (arrows move between menus), to
    // the menu bar while it is being walked with the keyboard, and to a
    // dialog that has the focus.
    if (QApplication::activePopupWidget() || qobject_cast<QMenuBar *>(w) || qobject_cast<QMenu *>(w)) return false;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this) return false;
    // A key event travels up the parents; the window sees it once. Between
    // two deliveries of one event nothing else happens, so the last event
    // seen (object, type, key and time) tells a repeat delivery.
    auto *k = static_cast<QKeyEvent *>(event);
    struct Seen {
        const QEvent *event = nullptr;
        QEvent::Type type = QEvent::None;
        int key = 0;
        quint64 stamp = 0;
    };
    static Seen last;
    const Seen now{k, k->type(), k->key(), k->timestamp()};
    if (now.event == last.event && now.type == last.type && now.key == last.key && now.stamp == last.stamp)
        return false;
    last = now;
    const int code = key_code_of(k);
    if (code < 0) return false;
    if (event->type() == QEvent::KeyPress) {
        Form_KeyDown(code);
    } else if (!k->isAutoRepeat()) {
        Form_KeyUp(code);
    }
    return false;
}
