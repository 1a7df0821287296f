#pragma once
// What a shown window offers the user on the screen: its controls, the part
// of each the window shows, whether each can be reached in the work area,
// and what the window manager was told about its frame.
#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "support/window_frame.h"

namespace window_checks {

inline std::string text_of(const QRect &r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

inline std::string name_of(const QWidget *w) {
    return w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString();
}

inline QRect global_rect(const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The part of a control its window shows: its box cut by every parent's.
inline QRect shown_part(const QWidget *w) {
    QRect r = global_rect(w);
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        r &= global_rect(p);
        if (p->isWindow()) break;
    }
    return r;
}

// The controls a user acts on, as the window (or the panel) shows them.
inline std::vector<QWidget *> controls_of(QWidget *window) {
    std::vector<QWidget *> out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window)) continue;
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QPlainTextEdit *>(w) ||
            qobject_cast<QListWidget *>(w) || (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget())))
            out.push_back(w);
    }
    return out;
}

// The frame lies in the work area; every control lies in it too and is shown
// whole, after scrolling it into view where the window scrolls.
inline void expect_reachable(QWidget *window, const char *name) {
    SCOPED_TRACE(name);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window_frame::frame_of(window);
    EXPECT_TRUE(area.contains(frame)) << "frame " << text_of(frame) << " in " << text_of(area);
    const auto controls = controls_of(window);
    EXPECT_FALSE(controls.empty());
    for (QWidget *c : controls) {
        if (shown_part(c) != global_rect(c)) {
            for (QWidget *p = c->parentWidget(); p && p != window; p = p->parentWidget())
                if (auto *sa = qobject_cast<QScrollArea *>(p)) sa->ensureWidgetVisible(c, 0, 0);
            (void)QTest::qWaitFor([&] { return shown_part(c) == global_rect(c); }, 2000);  // scrolled into view
        }
        EXPECT_EQ(shown_part(c), global_rect(c)) << name_of(c) << " is cut off";
        EXPECT_TRUE(area.contains(global_rect(c))) << name_of(c) << " at " << text_of(global_rect(c));
    }
}

// A property of a mapped window as the X server holds it, read by xprop
// ("" when xprop is missing or the window has no such property).
inline QString x_property(const QWidget *w, const char *property) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()), QLatin1String(property)});
    if (!xprop.waitForFinished(5000)) return {};
    const QString out = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    return out.contains(QLatin1String("not found")) ? QString() : out;
}

// What the window manager offers in a window's frame (_NET_WM_ALLOWED_ACTIONS).
inline QString allowed_actions(const QWidget *w) { return x_property(w, "_NET_WM_ALLOWED_ACTIONS"); }

// The Motif hints a window gives the window manager: which functions and
// which decorations of its frame it asks for (bits as the Motif window
// manager defines them), with the "all but" form turned into the plain one.
struct MotifHints {
    enum Function : unsigned { FuncResize = 2, FuncMove = 4, FuncMinimize = 8, FuncMaximize = 16, FuncClose = 32 };
    enum Decoration : unsigned { DecorBorder = 2, DecorResizeH = 4, DecorTitle = 8, DecorMenu = 16, DecorMinimize = 32,
                                 DecorMaximize = 64 };
    bool has_functions = false, has_decorations = false;
    unsigned functions = 0, decorations = 0;
};

inline std::optional<MotifHints> motif_hints(const QWidget *w) {
    const QString out = x_property(w, "_MOTIF_WM_HINTS");
    const qsizetype eq = out.indexOf(QLatin1Char('='));
    if (eq < 0) return std::nullopt;
    std::vector<unsigned> v;
    for (const QString &part : out.mid(eq + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const unsigned n = part.trimmed().toUInt(&ok, 0);
        if (!ok) return std::nullopt;
        v.push_back(n);
    }
    if (v.size() < 3) return std::nullopt;
    MotifHints h;
    h.has_functions = v[0] & 1;
    h.has_decorations = v[0] & 2;
    constexpr unsigned kAll = 1, kFunctions = 2 | 4 | 8 | 16 | 32, kDecorations = 2 | 4 | 8 | 16 | 32 | 64;
    h.functions = (v[1] & kAll) ? (~v[1] & kFunctions) : (v[1] & kFunctions);
    h.decorations = (v[2] & kAll) ? (~v[2] & kDecorations) : (v[2] & kDecorations);
    return h;
}

}  // namespace window_checks
