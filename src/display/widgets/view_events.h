#pragma once
// Which events may change what the map and the overview show. What they
// show changes only while the program handles an event (input, a timer,
// posted work), never while widgets paint. An application-wide filter
// counts the events and renews the view stamp (core/view_stamp.h) for each
// but those whose handlers change nothing a kept picture shows:
//   - the pointer moving over the map or the overview: the map's pointer
//     tracking, a drag's outline and read-out, the selection band, the
//     rubber lines, scrolling at the edge (a handler that changes more, the
//     fan being aimed, renews the stamp itself);
//   - an arrow key whose receiver takes no keys of its own (the window or
//     a plain container): the map scrolls by it;
//   - a paint, and the window forwarding those events to its widgets.
// Anything else, a click, a timer, any key to a list or a box, renews it.
#include <cstdint>

namespace view_events {

// Installs the filter (once); later calls do nothing.
void watch();
// How many events but paints the program has handled.
uint64_t count();

// Whether a paint may trust the view stamp: it runs in the program's own
// event loop, not in a loop a handler opened (a dialog's, whose handler goes
// on changing things when it closes) nor outside any loop (a paint asked for
// directly, as tests and snapshots do), and from a paint event.
bool trusted();

// Marks a paint event of the map or the overview while it lasts.
class Painting {
public:
    Painting();
    ~Painting();
    Painting(const Painting &) = delete;
    Painting &operator=(const Painting &) = delete;
};

}  // namespace view_events
