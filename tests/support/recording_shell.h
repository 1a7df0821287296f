#pragma once
// The recording twin of the main window seam: feature tests install it and
// check what a command did to the window (refreshes, status texts, lock,
// enabled / pressed / checked controls, label texts, timers, panels and
// their refreshes, scrolls, pop-ups) and click
// the commands the feature attached, all without a window.
#include <QStringList>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "base/error.h"
#include "core/shell.h"

class RecordingShell : public shell::Shell {
public:
    // The control names the twin knows; empty: every name is known.
    explicit RecordingShell(QStringList known = {}) : known_(std::move(known)) { shell::set_current(this); }
    ~RecordingShell() override {
        if (&shell::current() == this) shell::set_current(nullptr);
    }

    void on(const QString &control, std::function<void()> handler) override {
        check(control);
        handlers[control] = std::move(handler);
        enabled_[control] = true;
    }
    // Runs the command attached to the control, as a click would.
    void click(const QString &control) {
        auto it = handlers.find(control);
        if (it == handlers.end()) {
            ADD_FAILURE() << "no command attached to " << control.toStdString();
            return;
        }
        it->second();
    }
    bool has_handler(const QString &control) const { return handlers.count(control) != 0; }

    void refresh_map() override { ++map_refreshes; }
    void refresh_map_part(const QRect &part) override { map_parts.push_back(part); }
    void refresh_overview() override { ++overview_refreshes; }
    void set_status_text(int panel, const QString &text) override {
        status[panel] = text;
        status_log.emplace_back(panel, text);
    }
    // The texts written to one panel, in order.
    QStringList status_texts(int panel) const {
        QStringList out;
        for (const auto &[p, t] : status_log)
            if (p == panel) out << t;
        return out;
    }
    QString status_text(int panel) const override {
        auto it = status.find(panel);
        return it == status.end() ? QString() : it->second;
    }
    using shell::Shell::disable_all;
    void disable_all(const QString &owner, const QString &keeps) override {
        lock.take(owner, keeps);
        locked = true;
        ++lock_count;
    }
    void enable_all(const QString &owner) override {
        locked = !lock.release(owner);
        ++unlock_count;
    }
    void free_lock() override {
        lock.release_all();
        locked = false;
        ++unlock_count;
    }
    bool tool_bar_locked() const override { return locked; }
    void set_enabled(const QString &c, bool on) override {
        check(c);
        enabled_[c] = on;
        if (on) enabled_log << c;
    }
    bool enabled(const QString &c) const override {
        auto it = enabled_.find(c);
        return it != enabled_.end() && it->second;
    }
    void set_pressed(const QString &c, bool p) override {
        check(c);
        pressed_[c] = p;
    }
    bool pressed(const QString &c) const override {
        auto it = pressed_.find(c);
        return it != pressed_.end() && it->second;
    }
    void set_checked(const QString &c, bool on) override {
        check(c);
        checked_[c] = on;
    }
    bool checked(const QString &c) const override {
        auto it = checked_.find(c);
        return it != checked_.end() && it->second;
    }
    // Labels have no check: the window passes over a label it lacks.
    void set_text(const QString &label, const QString &text) override {
        texts[label] = text;
        text_log.emplace_back(label, text);
    }
    // The texts written to one label, in order.
    QStringList texts_of(const QString &label) const {
        QStringList out;
        for (const auto &[l, t] : text_log)
            if (l == label) out << t;
        return out;
    }
    void run_timer(const QString &timer, bool run) override { timer_log.emplace_back(timer, run); }
    // Records the request and has the panels of that name refreshed, as the
    // window does.
    void refresh_panel(const QString &name) override {
        panels_refreshed << name;
        shell::Shell::refresh_panel(name);
    }
    void show_panel(QWidget *p) override {
        panel = p;
        panels_shown.push_back(p);
    }
    QWidget *shown_panel() const override { return panel; }
    QRect visible_map_rect() const override { return view; }
    QSize map_size() const override { return map; }
    void scroll_into_view(QPoint p) override {
        scrolls.push_back(p);
        if (!track_scrolls) return;
        // As the window does: the point less half the view (halves to even),
        // as far as the bars go (map size less the view).
        auto half = [](int n) { return n / 2 + ((n % 2 == 1 && (n / 2) % 2 == 1) ? 1 : 0); };
        const int h = std::clamp(p.x() - half(view.width()), 0, std::max(0, map.width() - view.width()));
        const int v = std::clamp(p.y() - half(view.height()), 0, std::max(0, map.height() - view.height()));
        view.moveTo(h, v);
    }
    void set_scroll_values(QPoint p) override {
        scroll_values.push_back(p);
        if (!track_scrolls) return;
        view.moveTo(std::clamp(p.x(), 0, std::max(0, map.width() - view.width())),
                    std::clamp(p.y(), 0, std::max(0, map.height() - view.height())));
    }
    void popup(const QString &menu) override { popups << menu; }
    QWidget *window() const override { return parent; }
    QWidget *unit_info_frame() const override { return frame; }

    std::map<QString, std::function<void()>> handlers;
    int map_refreshes = 0, overview_refreshes = 0;
    std::vector<QRect> map_parts;  // the parts of the map repainted alone, in order
    std::map<int, QString> status;
    std::vector<std::pair<int, QString>> status_log;
    QStringList enabled_log;  // controls switched on, in order
    bool locked = false;
    shell::LockHolders lock;
    int lock_count = 0, unlock_count = 0;
    QWidget *panel = nullptr;
    std::vector<QWidget *> panels_shown;
    QStringList panels_refreshed;  // refresh_panel's names, in order
    std::map<QString, QString> texts;
    std::vector<std::pair<QString, QString>> text_log;  // set_text, in order
    std::vector<std::pair<QString, bool>> timer_log;    // run_timer, in order
    QRect view{0, 0, 800, 600};
    QSize map{6300, 7000};
    std::vector<QPoint> scrolls;
    std::vector<QPoint> scroll_values;  // set_scroll_values, in order
    QStringList popups;
    QWidget *parent = nullptr;
    QWidget *frame = nullptr;  // the unit panel's frame, when a test gives one
    // scroll_into_view moves `view` as the window's scroll bars would.
    bool track_scrolls = false;

private:
    void check(const QString &c) const {
        if (!known_.isEmpty() && !known_.contains(c)) raise_error(err::ControlMissing, c);
    }
    QStringList known_;
    std::map<QString, bool> enabled_, pressed_, checked_;
};
