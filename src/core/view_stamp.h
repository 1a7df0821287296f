#pragma once
// A number renewed whenever something the map or the overview shows may
// have changed. The window renews it as each event reaches the program
// (display/widgets/view_events.h), but for the few kinds of event whose
// handlers are known to change nothing the kept pictures show (the
// pointer moving over the map or the overview, an arrow key scrolling the
// map): a handler of those that does change such a thing renews it itself.
// A kept picture taken under the same number, from the same view, may be
// copied without asking what it shows.
#include <cstdint>

namespace view_stamp {

uint64_t now();
void renew();

}  // namespace view_stamp
