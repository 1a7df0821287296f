#pragma once
// What the three tool panels (lines, polygons, shapes) share: their buttons
// and colour swatches, laid at design positions. Their tools tell them of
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

}  // namespace tool_panel
