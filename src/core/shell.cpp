#include "core/shell.h"

namespace shell {
namespace {

// Without a window: commands have nowhere to go and nothing is shown.
class SilentShell final : public Shell {
public:
    void on(const QString &, std::function<void()>) override {}
    void refresh_map() override {}
    void refresh_overview() override {}
    void set_status_text(int, const QString &) override {}
    QString status_text(int) const override { return {}; }
    void disable_all(const QString &owner) override { lock_.take(owner); }
    void enable_all(const QString &owner) override { lock_.release(owner); }
    bool tool_bar_locked() const override { return lock_.held(); }
    void set_enabled(const QString &, bool) override {}
    bool enabled(const QString &) const override { return false; }
    void set_pressed(const QString &, bool) override {}
    bool pressed(const QString &) const override { return false; }
    void set_checked(const QString &, bool) override {}
    bool checked(const QString &) const override { return false; }
    void show_panel(QWidget *) override {}
    QWidget *shown_panel() const override { return nullptr; }
    QRect visible_map_rect() const override { return {}; }
    QSize map_size() const override { return {}; }
    void scroll_into_view(QPoint) override {}
    void popup(const QString &) override {}
    QWidget *window() const override { return nullptr; }
    QWidget *unit_info_frame() const override { return nullptr; }

private:
    LockHolders lock_;
};

SilentShell g_silent;
Shell *g_shell = nullptr;

}  // namespace

Shell &current() { return g_shell ? *g_shell : g_silent; }
void set_current(Shell *s) { g_shell = s; }

}  // namespace shell
