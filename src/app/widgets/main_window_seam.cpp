// The window seam (core/shell.h), all of it: the commands on the main
// window's controls, the status text, the tool bar lock, the panels and the
// view; the window itself is made in main_window.cpp.
#include "app/widgets/main_window.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "base/error.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/ui.h"
#include "core/widgets/toggle_button.h"
#include "map/widgets/map_picture_box.h"
#include "map/widgets/overview_map.h"

QObject *frmMain::control(const QString &name) const {
    if (QPushButton *b = button(name)) return b;
    if (QAction *a = menu_action(name)) return a;
    raise_error(err::ControlMissing, name);
}

void frmMain::set_status_text(int panel, const QString &text) { panels_[panel - 1]->setText(text); }
QString frmMain::status_text(int panel) const { return panels_[panel - 1]->text(); }

void frmMain::on(const QString &name, std::function<void()> handler) {
    QObject *c = control(name);
    const bool first = handlers_.count(name) == 0;
    handlers_[name] = std::move(handler);
    // A command runs under the trap too, so nothing it throws reaches Qt.
    auto run = [this, name] {
        auto it = handlers_.find(name);
        if (it != handlers_.end()) ui::trap(" when running a command.", it->second);
    };
    if (!first) return;
    if (auto *b = qobject_cast<QPushButton *>(c))
        connect(b, &QPushButton::clicked, this, run);
    else if (auto *a = qobject_cast<QAction *>(c))
        connect(a, &QAction::triggered, this, run);
}

void frmMain::set_enabled(const QString &name, bool on) {
    QObject *c = control(name);
    if (auto *b = qobject_cast<QPushButton *>(c))
        b->setEnabled(on);
    else if (auto *a = qobject_cast<QAction *>(c))
        a->setEnabled(on);
}

bool frmMain::enabled(const QString &name) const {
    QObject *c = control(name);
    if (auto *b = qobject_cast<QPushButton *>(c)) return b->isEnabled();
    return static_cast<QAction *>(c)->isEnabled();
}

void frmMain::set_pressed(const QString &name, bool p) {
    QPushButton *b = button(name);
    if (!b) raise_error(err::ControlMissing, name);
    toggle_button::set_pressed(b, p);
}

bool frmMain::pressed(const QString &name) const {
    QPushButton *b = button(name);
    if (!b) raise_error(err::ControlMissing, name);
    return toggle_button::is_pressed(b);
}

void frmMain::set_checked(const QString &name, bool on) {
    QAction *a = menu_action(name);
    if (!a) raise_error(err::ControlMissing, name);
    a->setChecked(on);
}

bool frmMain::checked(const QString &name) const {
    QAction *a = menu_action(name);
    if (!a) raise_error(err::ControlMissing, name);
    return a->isChecked();
}

void frmMain::set_text(const QString &name, const QString &text) {
    // The unit panel's labels, built in its frame by the panel.
    if (QLabel *l = picUnitInfo_ ? picUnitInfo_->findChild<QLabel *>(name) : nullptr) l->setText(text);
}

void frmMain::run_timer(const QString &name, bool run) {
    QTimer *t = findChild<QTimer *>(name);
    if (!t) return;
    if (run)
        t->start();  // a running timer starts again
    else
        t->stop();
}

void frmMain::refresh_map() { picMap_->update(); }
// The map widget is the whole map, so map pixels are its own; Qt leaves out
// what the map window does not show.
void frmMain::refresh_map_part(const QRect &part) {
    if (!part.isEmpty()) picMap_->update(part);
}
void frmMain::refresh_overview() { static_cast<OverviewMap *>(picOverviewmap_)->refresh(); }

void frmMain::show_panel(QWidget *panel) {
    if (panel_ && panel_ != panel) panel_->hide();
    panel_ = panel;
    if (!panel) return;
    picUnitInfo_->hide();
    if (panel->parentWidget() != client_) panel->setParent(client_);
    panel->setGeometry(picUnitInfo_->geometry());
    panel->show();
    panel->raise();
}

QRect frmMain::visible_map_rect() const {
    return QRect(scrlHMap_->value(), scrlVMap_->value(), picMapwindow_->width(), picMapwindow_->height());
}

QSize frmMain::map_size() const { return picMap_->size(); }

void frmMain::scroll_into_view(QPoint p) {
    // Per axis: near the start 0, near the end the bar's maximum, else the
    // point less half the view, rounded (halves to even) after subtracting.
    auto value = [](int x, int view, int map, const QScrollBar *bar) {
        const double half = view / 2.0;
        if (x < half) return 0;
        if (x > map - half) return bar->maximum();
        return std::clamp(static_cast<int>(rounding::round_even(x - half)), bar->minimum(), bar->maximum());
    };
    scrlHMap_->setValue(value(p.x(), picMapwindow_->width(), picMap_->width(), scrlHMap_));
    scrlVMap_->setValue(value(p.y(), picMapwindow_->height(), picMap_->height(), scrlVMap_));
}

void frmMain::set_scroll_values(QPoint values) {
    scrlHMap_->setValue(values.x());
    scrlVMap_->setValue(values.y());
}

void frmMain::popup(const QString &name) {
    QMenu *menu = name == QLatin1String("mnuUnitPopup")       ? mnuUnitPopup_
                  : name == QLatin1String("mnuOverviewPopup") ? mnuOverviewPopup_
                                                              : nullptr;
    if (!menu) raise_error(err::ControlMissing, name);
    if (menu == mnuUnitPopup_) {
        // The entries follow the selection (single unit / several units).
        const int ms = state().frmMain.selection_menu_state;
        menu_action("mnuUP_delete")->setVisible(ms != 2);
        menu_action("mnuUP_edit")->setVisible(ms != 2);
        menu_action("mnuUP_delete_all")->setVisible(ms != 1);
        menu_action("mnuUP_moveto")->setVisible(ms != 2);
    }
    menu->popup(QCursor::pos());
}

void frmMain::disable_all(const QString &owner, const QString &keeps) {
    lock_.take(owner, keeps);
    for (const QString &name : lock_buttons()) buttons_.at(name)->setEnabled(lock_.kept(name));
}

void frmMain::enable_all(const QString &owner) {
    if (!lock_.release(owner)) {
        // Another tool still holds the lock: a button kept by a holder stays
        // usable, whoever took or freed the lock meanwhile.
        for (const QString &name : lock_buttons()) buttons_.at(name)->setEnabled(lock_.kept(name));
        return;
    }
    static const QStringList order = {"cmdDrawLines",  "cmdCreateShapes",   "cmdLabel",   "cmdCreateUnits",
                                      "cmdDrawPolygon", "cmdRangecheck",    "cmdPathRange", "cmdFindCoord",
                                      "cmdTownsData",  "cmdUnitTray",       "cmdShowFullscreen", "cmdSavemap",
                                      "cmdSnapshot",   "cmdFireMissions",   "cmdEditGMPlayers"};
    for (const QString &name : order) set_enabled(name, true);
}

void frmMain::free_lock() {
    lock_.release_all();
    enable_all(QString());
}
