/*
 * Builds the shared pieces of the tool panels: a named push button at a fixed geometry that never
 * takes focus, and a framed colour swatch whose background comes from its palette.
 */
#include "annotations/widgets/tool_panel.h"

#include <QFrame>
#include <QPushButton>

#include "core/widgets/click.h"

namespace tool_panel {

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QString &tip,
                    const QRect &geometry) {
    auto *b = click::button(parent, name, caption);
    if (!tip.isEmpty()) b->setToolTip(tip);
    b->setGeometry(geometry);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QFrame *swatch(QWidget *parent, const char *name, const QRect &geometry) {
    auto *f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::Box);
    // Fills from the palette's Window colour, which is where the panels set the swatch colour.
    f->setAutoFillBackground(true);
    f->setGeometry(geometry);
    return f;
}

}  // namespace tool_panel
