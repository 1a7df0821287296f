/*
 * Picks, once a paint ends, which queued messages are worth showing. g_pending holds this paint's
 * texts and g_shown the previous paint's, so a text repeats only after a paint without it.
 */
#include "core/deferred_messages.h"

#include <QSet>

#include "core/ui.h"

namespace deferred_messages {
namespace {
std::vector<Message> g_pending;
QSet<QString> g_shown;  // texts shown after earlier paints, still occurring
}  // namespace

void add(const QString &text, int icon, const QString &title) {
    // A text already queued this paint is dropped, even with another icon or title.
    for (const auto &m : g_pending)
        if (m.text == text) return;
    g_pending.push_back({text, icon, title});
}

void begin_paint() { g_pending.clear(); }

std::vector<Message> end_paint() {
    std::vector<Message> fresh;
    QSet<QString> now;
    for (const auto &m : g_pending) {
        now.insert(m.text);
        if (!g_shown.contains(m.text)) fresh.push_back(m);
    }
    g_shown = now;
    g_pending.clear();
    return fresh;
}

void show(const std::vector<Message> &messages) {
    for (const auto &m : messages) ui::msgbox(m.text, ui::OkOnly, m.icon, m.title);
}

}  // namespace deferred_messages
