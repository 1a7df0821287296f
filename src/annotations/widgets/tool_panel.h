#pragma once
// What the three tool panels (lines, polygons, shapes) share: their buttons
// and colour swatches, laid at design positions, and the keeping of the one
// panel of each kind. Their tools tell them of
// their changes through the shell (shell::Panel, Shell::refresh_panel).
#include <QRect>
#include <QString>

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

// The one panel of a kind: made on first use with the window as its
// parent, forgotten when it goes (its destructor calls forget).
template <class P>
class One {
public:
    P &get(QWidget *window) {
        if (!panel_) panel_ = new P(window);
        return *panel_;
    }
    P *made() const { return panel_; }
    void discard() { delete panel_; }
    void forget(const P *panel) {
        if (panel_ == panel) panel_ = nullptr;
    }

private:
    P *panel_ = nullptr;
};

}  // namespace tool_panel
