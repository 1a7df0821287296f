#pragma once
// Find location and locate unit: bring a point of the map into the middle
// of the view. Find location also marks the point with the find marker (a
// ring with a red cross) that blinks seven times, 300 ms apart, and ends
// hidden; locating a unit makes it the only selected unit and shows it in
// the unit information panel.
#include <QString>
#include <cstdint>
#include <functional>

class Canvas;

namespace find_location {

// Centres the view on (x, y), places the marker there, shows it and starts
// the blink afresh (count 0, the 300 ms timer restarted).
void find_at(int16_t x, int16_t y);

// One tick of the blink timer: every part of the marker flips; after the
// seventh tick the timer stops and the count is 0 again. The timer itself
// is the window's "tmrTimer", started and stopped through the shell.
void tmrTimer_Timer();

// What locating a unit needs of the selection and the unit panel. Unset,
// clearing the selection empties it and removes every mark, and showing a
// unit only makes it the current unit.
struct UnitHooks {
    std::function<void()> clear_unit_selection;
    std::function<void(const QString &unit_id)> show_unit_info;
};
void set_unit_hooks(UnitHooks hooks);

// Scrolls to the unit, makes it the only selected unit (its icon alone
// marked) and shows it in the panel. Raises 5 for an ID not in colUnits.
void locate_unit(const QString &unit_id);

// Draws the find marker where it is shown (over the layers).
void draw_find_marker(Canvas &c);

}  // namespace find_location
