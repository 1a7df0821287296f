#pragma once
// What the three tool panels (lines, polygons, shapes) share: their buttons
// and colour swatches, laid at design positions, and the one listener of
// their tools' changes.
#include <QRect>
#include <QString>
#include <functional>
#include <utility>

class QFrame;
class QPushButton;
class QWidget;

namespace tool_panel {

// A panel button at `geometry`, with its tip (none when empty), that takes
// no focus (the map keeps it).
QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &tip,
                    const QRect &geometry);
// A framed box that shows a colour.
QFrame *swatch(QWidget *parent, const char *name, const QRect &geometry);

// The panel that its tools tell of their changes. Each panel fills its
// tools' hook (line_tools::set_tools_changed, polygon_tools::set_tools_changed,
// shapes::set_panel_changed) with its own refresh: a panel listens from its
// making, a later panel of the same kind takes the hook over, and a panel
// going away empties the hook only while it still holds it.
class Listener {
public:
    using Set = void (*)(std::function<void()>);
    explicit Listener(Set set) : set_(set) {}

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

}  // namespace tool_panel
