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

class ViewShell : public shell::SilentShell {
public:
    using shell::SilentShell::disable_all;
    void disable_all(const QString &, const QString &) override {}
    void enable_all(const QString &) override {}
    bool tool_bar_locked() const override { return false; }
    bool enabled(const QString &) const override { return true; }
    QRect visible_map_rect() const override { return view; }
    QSize map_size() const override { return kMap; }
    void scroll_into_view(QPoint p) override {
        if (!view_moves) return;
        view.moveTo(std::clamp(p.x() - view.width() / 2, 0, kMap.width() - view.width()),
                    std::clamp(p.y() - view.height() / 2, 0, kMap.height() - view.height()));
    }

    QRect view{0, 0, kView.width(), kView.height()};
    bool view_moves = true;
};

}  // namespace bench_shell
