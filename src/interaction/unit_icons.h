#pragma once
// The controls that show a unit: its icon on the map (or in the unit tray),
// its marker on the overview map and, while View > "Unit overall state" is
// checked, its state marker. All share the unit's img_index.
#include <QImage>
#include <cstdint>
#include <memory>

struct oUnits;

namespace unit_icons {

constexpr int kIconWidth = 29, kIconHeight = 31;
constexpr int kMarkerWidth = 3, kMarkerHeight = 4;
constexpr int kStateWidth = 12, kStateHeight = 5;
constexpr int kOverviewInnerWidth = 224;

// Makes the icon, overview marker (and state marker while the states are
// shown) of a unit that is already in colUnits at its position, at the next
// free index. The one factory of unit controls: placing, copying and loading
// all come here. Raises on failure (the symbol cannot be loaded, 53/481).
void make_controls(const std::shared_ptr<oUnits> &u);
// The same with the picture the icon shows given by the caller (a stand-in
// for a symbol that cannot be loaded; a null image shows no picture). The
// unit's stored symbol is not touched.
void make_controls(const std::shared_ptr<oUnits> &u, const QImage &picture);

// Puts current_unit on the map at (X, Y). Reports its own errors; a failed
// placing leaves nothing behind.
void place_new_unit(int16_t X, int16_t Y);

// Moves icon Index so that its top-left goes to (X - grab x, Y - grab y),
// held inside its box. Reports its own errors.
void move_unit_image(int16_t Index, int16_t X, int16_t Y);

// Moves icon Index so that its centre goes to (X, Y); the unit's position is
// (X, Y) itself. Reports its own errors.
void move_unit_to_coord(int16_t Index, int16_t X, int16_t Y);

// The state marker colour of a state (nullopt: not shown / keeps its colour).
bool state_shown(int16_t state);

// View > "Unit overall state" switched: makes or removes the markers.
void set_unit_states_shown(bool shown);
// Places and recolours the markers after a unit edit.
void show_unit_states();

// Shows every icon but those of deleted units, or hides them all.
void show_icons(bool shown);
// Icon and marker visibility from show_units and the pop-up's "Show units".
void apply_icon_visibility();
void apply_marker_visibility();

}  // namespace unit_icons
