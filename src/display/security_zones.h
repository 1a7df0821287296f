#pragma once
// Security zones: two circles around a unit whose radii follow from its
// echelon, class, operational status and, for platoons, squads and teams,
// its type. The first layer of the map repaint, under every other overlay.
#include <cstdint>

class Canvas;
struct oUnits;

namespace security_zones {

// The two painters test the unit type against slightly different word
// lists.
enum class Painter { AllUnits, SelectedUnit };

struct Radii {
    int16_t first = 0, second = 0;  // tens of metres
};

// The zone radius table.
Radii zone_values(const oUnits &u, Painter painter);
// Tens of metres to map pixels (x 150 / 100, halves to even).
int pixel_radius(int16_t value);

// Draws one unit's two circles (filled or hatched by security_zones_filled).
void draw_unit_zones(Canvas &c, const oUnits &u, Painter painter);

// The zones of every unit, and of the current unit alone. Units in the
// unit tray get none.
void draw_security_zones(Canvas &c);
void draw_selected_security_zones(Canvas &c);

}  // namespace security_zones
