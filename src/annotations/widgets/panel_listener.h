#pragma once
// The panel that its tools tell of their changes. The lines, polygon and
// shapes panels each fill their tools' hook (line_tools::set_tools_changed,
// polygon_tools::set_tools_changed, shapes::set_panel_changed) with their
// own refresh: a panel listens from its making, a later panel of the same
// kind takes the hook over, and a panel going away empties the hook only
// while it still holds it.
#include <functional>
#include <utility>

namespace panel_listener {

class Slot {
public:
    using Set = void (*)(std::function<void()>);
    explicit Slot(Set set) : set_(set) {}

    void listen(const void *panel, std::function<void()> refresh) {
        set_(std::move(refresh));
        holder_ = panel;
    }
    void leave(const void *panel) {
        if (holder_ != panel) return;
        set_(nullptr);
        holder_ = nullptr;
    }

private:
    Set set_;
    const void *holder_ = nullptr;
};

}  // namespace panel_listener
