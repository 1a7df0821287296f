#pragma once
// The window seam of the benches: no window, a 1600 x 1000 view of the
// 6300 x 7000 map that moves as the window's scroll bars do (unless told
// to stay), every control enabled.
#include <QRect>
#include <QSize>
#include <algorithm>

#include "core/shell.h"

namespace bench_shell {

constexpr QSize kMap(6300, 7000);
constexpr QSize kView(1600, 1000);

class ViewShell : public shell::Shell {
public:
    void on(const QString &, std::function<void()>) override {}
    void refresh_map() override {}
    void refresh_overview() override {}
    void set_status_text(int, const QString &) override {}
    QString status_text(int) const override { return {}; }
    void disable_all(const QString &) override {}
    void enable_all(const QString &) override {}
    bool tool_bar_locked() const override { return false; }
    void set_enabled(const QString &, bool) override {}
    bool enabled(const QString &) const override { return true; }
    void set_pressed(const QString &, bool) override {}
    bool pressed(const QString &) const override { return false; }
    void set_checked(const QString &, bool) override {}
    bool checked(const QString &) const override { return false; }
    void show_panel(QWidget *) override {}
    QWidget *shown_panel() const override { return nullptr; }
    QRect visible_map_rect() const override { return view; }
    QSize map_size() const override { return kMap; }
    void scroll_into_view(QPoint p) override {
        if (!view_moves) return;
        view.moveTo(std::clamp(p.x() - view.width() / 2, 0, kMap.width() - view.width()),
                    std::clamp(p.y() - view.height() / 2, 0, kMap.height() - view.height()));
    }
    void popup(const QString &) override {}
    QWidget *window() const override { return nullptr; }
    QWidget *unit_info_frame() const override { return nullptr; }

    QRect view{0, 0, kView.width(), kView.height()};
    bool view_moves = true;
};

}  // namespace bench_shell
