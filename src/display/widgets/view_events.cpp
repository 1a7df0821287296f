#include "display/widgets/view_events.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include "core/view_stamp.h"

namespace view_events {
namespace {

int g_painting = 0;

bool map_or_overview(const QObject *o) {
    const QString &name = o->objectName();
    return name == QLatin1String("picMap") || name == QLatin1String("picOverviewmap");
}

// A receiver that does nothing with an arrow key but let the window see it:
// the window (which scrolls the map), its plain containers, the map and the
// overview, or the native window passing the key on to the focus widget;
// or the menus, where arrows only walk the entries (an entry's command runs
// on a key or a click of its own).
bool takes_no_keys(const QObject *o) {
    if (qobject_cast<const QWindow *>(o)) return true;
    if (qobject_cast<const QMainWindow *>(o) || map_or_overview(o)) return true;
    if (qobject_cast<const QMenuBar *>(o) || qobject_cast<const QMenu *>(o)) return true;
    const QMetaObject *m = o->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject;
}

bool is_arrow(const QEvent *e) {
    const int k = static_cast<const QKeyEvent *>(e)->key();
    return k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down;
}

// Whether the event leaves everything the kept pictures show as it was.
bool quiet(const QObject *o, const QEvent *e) {
    switch (e->type()) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    // Qt's own upkeep of the widgets as the status bar's text, the scroll
    // (the map moving in its window) and the pointer go: no handler of the
    // program acts on these.
    case QEvent::Move:
    case QEvent::LayoutRequest:
    case QEvent::ChildAdded:
    case QEvent::ChildPolished:
    case QEvent::ChildRemoved:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::Enter:
    case QEvent::Leave:
        return true;
    // The main window's layout animates its changes: the animations'
    // ticks and their deletion run no code of the program.
    case QEvent::MetaCall:
    case QEvent::Timer:
    case QEvent::DeferredDelete:
        return qobject_cast<const QAbstractAnimation *>(o) ||
               o->metaObject()->className() == QByteArrayView("QAnimationTimer") ||
               o->metaObject()->className() == QByteArrayView("QUnifiedTimer");
    case QEvent::MouseMove:
        return qobject_cast<const QWindow *>(o) || map_or_overview(o);
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return is_arrow(e) && takes_no_keys(o);
    default:
        return false;
    }
}

class Filter : public QObject {
public:
    uint64_t events = 1;

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() != QEvent::Paint && e->type() != QEvent::UpdateRequest) ++events;
        if (!quiet(o, e)) view_stamp::renew();
        return false;
    }
};

Filter *filter() {
    static Filter *f = [] {
        auto *made = new Filter;
        QCoreApplication::instance()->installEventFilter(made);
        return made;
    }();
    return f;
}

}  // namespace

void watch() { filter(); }

uint64_t count() { return filter()->events; }

bool trusted() { return g_painting > 0 && QThread::currentThread()->loopLevel() == 1; }

Painting::Painting() { ++g_painting; }
Painting::~Painting() { --g_painting; }

}  // namespace view_events
