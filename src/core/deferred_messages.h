#pragma once
// Messages raised while the map paints. A modal box cannot open inside a
// paint (it would cause another paint), so painters queue their messages and
// the window shows them once the paint has ended. A message that the last
// paint already showed is not shown again until a paint runs without it.
#include <QString>
#include <QStringList>

namespace deferred_messages {

struct Message {
    QString text;
    int icon = 0;
    QString title;
};

// Queues a message during a paint.
void add(const QString &text, int icon, const QString &title);
// Marks the start of a paint.
void begin_paint();
// The messages of the paint just ended that were not shown for the previous
// paint; forgets those that did not occur again.
std::vector<Message> end_paint();
// Shows messages through the dialog seam.
void show(const std::vector<Message> &messages);

}  // namespace deferred_messages
