#include "core/widgets/tool_tips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPointer>
#include <QScreen>
#include <QToolTip>
#include <QWidget>

#include "core/widgets/text_wrap.h"

namespace {

constexpr QChar kBreak(0x2028);  // QChar::LineSeparator
constexpr QChar kEllipsis(0x2026);

// Shows the tip of every widget that has one; the others (a label that
// gives its own, an item view) show theirs through tool_tips::show.
class TipFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() != QEvent::ToolTip || !o->isWidgetType()) return false;
        auto *w = static_cast<QWidget *>(o);
        const QString tip = w->toolTip();
        if (tip.isEmpty() || Qt::mightBeRichText(tip)) return false;
        tool_tips::show(static_cast<QHelpEvent *>(e)->globalPos(), tip, w);
        return true;
    }
};

QPointer<TipFilter> g_filter;

QRect screen_at(const QPoint &global, QWidget *w) {
    QScreen *s = QGuiApplication::screenAt(global);
    if (!s && w) s = w->screen();
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

namespace tool_tips {

void install() {
    if (g_filter || !qApp) return;
    g_filter = new TipFilter(qApp);
    qApp->installEventFilter(g_filter);
}

QString wrapped(const QString &text, const QFont &font, const QRect &screen) {
    if (text.isEmpty()) return text;
    const QFontMetrics fm(font);
    // Half the screen's width at most, and no wider than about 80
    // characters, so that a long text reads as a paragraph.
    const int width = qMax(fm.averageCharWidth() * 8, qMin(screen.width() / 2, fm.averageCharWidth() * 80));
    const int most_lines = qMax(1, (screen.height() * 2 / 3) / qMax(1, fm.lineSpacing()));
    QString out;
    int count = 0, last_start = 0;
    bool cut = false;
    const QStringList given = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    for (int p = 0; p < given.size() && !cut; ++p) {
        // The lines of one line of the text; the text's own breaks stay
        // line feeds, the added ones are separators.
        const QStringList lines = text_wrap::pieces(given[p], font, width);
        for (int i = 0; i < lines.size(); ++i) {
            if (count == most_lines) {
                cut = true;
                break;
            }
            if (count > 0) out += i == 0 ? QChar(QLatin1Char('\n')) : kBreak;
            last_start = int(out.size());
            out += lines[i];
            ++count;
        }
    }
    if (cut) {
        QString last = out.mid(last_start);
        while (!last.isEmpty() && fm.horizontalAdvance(last + kEllipsis) > width) last.chop(1);
        out = out.left(last_start) + last + kEllipsis;
    }
    return out;
}

void show(const QPoint &global, const QString &text, QWidget *w, const QRect &rect) {
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(global, wrapped(text, QToolTip::font(), screen_at(global, w)), w, rect,
                       w ? w->toolTipDuration() : -1);
}

QString plain(const QString &shown) { return QString(shown).remove(kBreak); }

}  // namespace tool_tips
