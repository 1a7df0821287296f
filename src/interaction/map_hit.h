#pragma once
// Which control lying on the map is under a map point: the one in front of
// the others among the unit icons, map labels and shapes' notes that take
// the mouse. Shapes and state markers take no mouse (a press on them is a
// press on what lies under them); hidden controls, deleted icons, icons in
// the unit tray and the controls of a layer switched off are passed over.
// The stacking is the map's: the larger z in front, then the kind (notes,
// icons, map labels) and the index.
#include "core/map_controls.h"

namespace map_hit {

// The control under the map point (x, y); none: the map itself.
MapControlRef at(double x, double y);

// The control's box in map pixels (left, top, width, height).
struct Box {
    double left = 0, top = 0;
    int width = 0, height = 0;
};
// Raises 340 for a control that is not loaded.
Box box_of(const MapControlRef &c);

}  // namespace map_hit
