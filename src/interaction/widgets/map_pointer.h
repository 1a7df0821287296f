#pragma once
// The map widget's pointer, routed: a press goes to the control lying on the
// map under the pointer (a unit icon, a map label, a shape's note: their
// click orders) or to the map's own order; moves go to the pointer tracking
// of the control under the pointer (of the pressed one while a button is
// held); releases of a map press go to the map's release.
//
// The drag of a control: a press that arms one (a Shift press on an icon, a
// press on a label or note that no tool took) begins it once the pointer has
// moved kDragStart pixels with the button held. While it lasts, moves are
// drag-overs of what lies under the pointer (the map, a control on it, the
// overview map, the unit tray) and the map draws the dragged control's
// outline; the release drops it there. Over anything else (the tool bar,
// the panels, the rulers, the status bar, another window, outside the
// window) no outline shows and a release moves nothing. A release before
// the drag began moves nothing, but a note pressed and released so is
// dropped where it lies (its shape's selection ends).
#include <QPoint>
#include <QPointF>
#include <functional>

#include "interaction/drag_drop.h"

class QWidget;

namespace map_pointer {

constexpr int kDragStart = 4;  // pixels the pointer moves before a drag begins

// The map widget's events, (x, y) in map pixels; buttons as 1 left, 2 right,
// 4 middle (a move gives those held as a mask), shift as 1 Shift, 2 Ctrl,
// 4 Alt.
void press(QWidget *map, int button, int shift, double x, double y);
void move(QWidget *map, int buttons, int shift, double x, double y);
void release(QWidget *map, int button, int shift, double x, double y);

// A drag under way (its source), or none.
drag_drop::Source dragging();

// A drag begun outside the map (a unit icon pulled out of the unit tray,
// whose widget keeps the pointer) runs the same steps as one begun on it:
// each move at a screen point is a drag-over of what lies there (the
// outline, the readouts, edge scrolling over the map), and the release
// drops it there. `map` is the map widget.
void carry(QWidget *map, const drag_drop::Source &src, QPointF global);
void carry_drop(QWidget *map, const drag_drop::Source &src, QPointF global);

// A drop target outside the map and the overview (the unit tray): whether a
// screen point lies on it, and its drag-over and drop at that screen point.
// An empty target (the default) takes nothing.
struct DropTarget {
    std::function<bool(QPoint global)> contains;
    std::function<void(const drag_drop::Source &, QPoint global)> over;
    std::function<void(const drag_drop::Source &, QPoint global)> drop;
};
void set_tray_target(DropTarget target);

}  // namespace map_pointer
