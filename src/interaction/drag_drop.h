#pragma once
// Drag and drop of the controls lying on the map: unit icons (singly or the
// selection together), map labels and shapes' notes. A drag is armed by a
// press (a Shift press on an icon, a press on a label or note that no tool
// took) and carried by the map widget; these are its drag-over and drop
// events, on the map, on a control lying on it and on the overview map.
//
// Points: on the map in map pixels; over a control, the offset from its
// top-left in pixels; on the overview in its inner pixels (224 x 250 for
// the whole map).
//
// The rules of a drop:
// - a drop on any control lying on the map is a drop on the map at that
//   point, so controls never block a move;
// - with no unit selected, or with a dragged icon that is not among the
//   selected units, the dragged icon moves alone; with several selected
//   and the dragged one among them, all move by the dragged one's offset;
// - the dropped icons end on the map (an icon from the unit tray comes
//   back into the map picture), on the overview as well;
// - a map label lands with its grab point on the drop point, a note's shape
//   is centred where the dragged note's centre lands;
// - the overview and the map are repainted, and the unit panel shows
//   current_unit again (the drag-over wrote its grid labels).
// A drop reports its errors itself: "Error <n> when moving something."
// (on the overview: " when droping something on the overview map.").
#include <QPainter>
#include <QSize>
#include <functional>

#include "core/map_controls.h"

namespace drag_drop {

using Source = MapControlRef;

// picMap_DragOver: a dragged unit shows the grid reference where its centre
// would land (status panel 1 and the unit panel); edge scrolling follows the
// pointer.
void picMap_DragOver(const Source &src, double x, double y);
// imgUnit_ / lblUser_ / lblShapeLabel_DragOver over `target`: the readout
// of the pointer (for a unit, of where its centre would land); the unit
// panel's labels only for a unit.
void object_DragOver(const Source &src, const MapControlRef &target, double ox, double oy);
// picOverviewmap_DragOver: a unit shows where its centre would land.
void picOverviewmap_DragOver(const Source &src, double ox, double oy, QSize map);

// The drops.
void picMap_DragDrop(const Source &src, double x, double y);
void object_DragDrop(const Source &src, const MapControlRef &target, double ox, double oy);
void picOverviewmap_DragDrop(const Source &src, double ox, double oy, QSize map);
// Note `index` pressed and released without a drag: dropped on itself with
// its grab point where it lies, so its shape stays and the selection ends.
void note_dropped_in_place(int index);

// The dragged control's outline while the pointer is at map point (x, y):
// its box with the grab point under the pointer. hide_outline ends it.
void show_outline(const Source &src, double x, double y);
void hide_outline();
// Draws the outline over the map (dotted, no fill).
void draw_outline(QPainter &p);

// The unit move of every drop (the map, a control on it, the overview, the
// unit tray): the dragged icon at (ux, uy) of its holder (top-left = point -
// grab); when it is one of several selected units, the others follow by its
// offset from (bx, by). `into`: the box the moved icons are put into first
// (the map picture, the tray) or none (they stay where they lie).
enum class Into { Same, Map, Tray };
void move_dropped_units(int dragged, double ux, double uy, double bx, double by, Into into);

}  // namespace drag_drop
