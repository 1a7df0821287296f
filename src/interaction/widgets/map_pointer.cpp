#include "interaction/widgets/map_pointer.h"

#include <QApplication>
#include <QWidget>

#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/map_refresh.h"
#include "core/shell.h"
#include "core/ui.h"
#include "display/overview_geometry.h"
#include "interaction/map_hit.h"
#include "interaction/map_mouse.h"
#include "interaction/widgets/map_click_dispatch.h"

namespace map_pointer {
namespace {

using K = MapControlKind;

// One press and what follows it until the release.
struct Session {
    bool pressed = false;
    MapControlRef capture;  // the control that took the press (none: the map)
    drag_drop::Source armed;
    QPointF press_at;
    bool dragging = false;
};
Session g;
DropTarget g_tray;

bool loaded(const MapControlRef &c) {
    auto &m = state().frmMain;
    switch (c.kind) {
    case K::UnitIcon: return m.imgUnit.exists(c.index);
    case K::MapLabel: return m.lblUser.exists(c.index);
    case K::ShapeCaption: return m.lblShapeLabel.exists(c.index);
    default: return false;
    }
}

// The pointer tracking of a control (offsets from its top-left).
void track_over(const MapControlRef &c, double x, double y) {
    const auto b = map_hit::box_of(c);
    switch (c.kind) {
    case K::UnitIcon: map_mouse::imgUnit_MouseMove(c.index, x - b.left, y - b.top); break;
    case K::MapLabel: map_mouse::lblUser_MouseMove(c.index, x - b.left, y - b.top); break;
    case K::ShapeCaption: map_mouse::lblShapeLabel_MouseMove(c.index, x - b.left, y - b.top); break;
    default: break;
    }
}

// The pressed control while its button is held: the pointer tracking runs
// as over any control, but the grab point stays where the press put it, so
// a drag moves the control exactly as far as the pointer travels.
void track_held(const MapControlRef &c, double x, double y) {
    auto &m = state().frmMain;
    const int16_t img_x = m.img_grab_x, img_y = m.img_grab_y, lbl_x = m.lbl_grab_x, lbl_y = m.lbl_grab_y;
    track_over(c, x, y);
    m.img_grab_x = img_x;
    m.img_grab_y = img_y;
    m.lbl_grab_x = lbl_x;
    m.lbl_grab_y = lbl_y;
}

// A press on a control: the pointer came onto it first (its grab point),
// then the press goes through the control's order at the map point.
void press_control(const MapControlRef &c, int button, int shift, double x, double y) {
    track_over(c, x, y);
    const auto b = map_hit::box_of(c);
    map_click::Press p{button, shift, x, y, c.index};
    if (c.kind == K::MapLabel) {
        // A map label counts whole pixels inside itself.
        p.x = rounding::floor_val(x - b.left) + b.left;
        p.y = rounding::floor_val(y - b.top) + b.top;
    }
    p.shape_caption = c.kind == K::ShapeCaption;
    map_click::run(c.kind == K::UnitIcon ? map_click::icon_order() : map_click::label_order(), p);
    shell::current().refresh_map();
}

QWidget *overview_of(QWidget *map) {
    QWidget *top = map ? map->window() : nullptr;
    return top ? top->findChild<QWidget *>(QStringLiteral("picOverviewmap")) : nullptr;
}

// The widget of the main window under a screen point, as the window shows
// it: none outside the window or where another window lies over it.
QWidget *widget_under(QWidget *map, QPoint global) {
    QWidget *top = map->window();
    const QPoint local = top->mapFromGlobal(global);
    if (!top->rect().contains(local)) return nullptr;
    if (QWidget *over = QApplication::topLevelAt(global); over && over != top) return nullptr;
    return top->childAt(local);
}

bool is_or_holds(QWidget *outer, QWidget *w) { return outer && w && (outer == w || outer->isAncestorOf(w)); }

// Where a dragged control is over: the tray, the overview (its inner
// point), the map (a control on it, or the map itself), or nothing that
// takes a drop (the tool bar, the panels, the rulers, the status bar,
// outside the window).
enum class Over { Tray, Overview, Map, Nothing };
Over where(QWidget *map, double x, double y, QPoint &global, QPointF &inner) {
    global = map->mapToGlobal(QPointF(x, y)).toPoint();
    if (g_tray.contains && g_tray.contains(global)) return Over::Tray;
    QWidget *under = widget_under(map, global);
    if (QWidget *ov = overview_of(map); is_or_holds(ov, under)) {
        const QPoint local = ov->mapFromGlobal(global);
        inner = QPointF(local) - QPointF(overview_geometry::kBorder, overview_geometry::kBorder);
        return Over::Overview;
    }
    return is_or_holds(map, under) ? Over::Map : Over::Nothing;
}

void drag_over(QWidget *map, const drag_drop::Source &src, double x, double y) {
    QPoint global;
    QPointF inner;
    switch (where(map, x, y, global, inner)) {
    case Over::Nothing: drag_drop::hide_outline(); break;
    case Over::Tray:
        drag_drop::hide_outline();
        if (g_tray.over) g_tray.over(src, global);
        break;
    case Over::Overview:
        drag_drop::hide_outline();
        drag_drop::picOverviewmap_DragOver(src, inner.x(), inner.y(), map->size());
        break;
    case Over::Map: {
        const QPoint was = map->pos();
        const auto target = map_hit::at(x, y);
        if (target) {
            const auto b = map_hit::box_of(target);
            drag_drop::object_DragOver(src, target, x - b.left, y - b.top);
        } else {
            drag_drop::picMap_DragOver(src, x, y);
        }
        // The outline stays under the pointer when the drag-over scrolled
        // the map beneath it.
        const QPoint scrolled = was - map->pos();
        drag_drop::show_outline(src, x + scrolled.x(), y + scrolled.y());
        break;
    }
    }
    shell::current().refresh_map();
}

void drop(QWidget *map, const drag_drop::Source &src, double x, double y) {
    drag_drop::hide_outline();
    QPoint global;
    QPointF inner;
    switch (where(map, x, y, global, inner)) {
    case Over::Nothing: break;  // nothing takes it: nothing moves
    case Over::Tray:
        if (g_tray.drop) g_tray.drop(src, global);
        break;
    case Over::Overview: drag_drop::picOverviewmap_DragDrop(src, inner.x(), inner.y(), map->size()); break;
    case Over::Map: {
        // The control under the pointer may be the dragged one itself.
        const auto target = map_hit::at(x, y);
        if (target) {
            const auto b = map_hit::box_of(target);
            drag_drop::object_DragDrop(src, target, x - b.left, y - b.top);
        } else {
            drag_drop::picMap_DragDrop(src, x, y);
        }
        break;
    }
    }
    shell::current().refresh_map();
}

void end_session(QWidget *map) {
    if (g.dragging && map) map->unsetCursor();
    g = Session{};
}

}  // namespace

void press(QWidget *, int button, int shift, double x, double y) {
    auto &m = state().frmMain;
    if (g.dragging) return;  // another button while a drag lasts
    const RubberLinesRepaint rubber_lines;  // a tool's press shows, moves or hides them
    m.drag_armed = {};
    const MapControlRef hit = map_hit::at(x, y);
    g = Session{};
    g.pressed = true;
    g.capture = hit;
    g.press_at = {x, y};
    bool ok = true;
    switch (hit.kind) {
    case K::UnitIcon:
        ok = ui::trap(" when clicking on a unit.", [&] { press_control(hit, button, shift, x, y); });
        break;
    case K::MapLabel:
        ok = ui::trap(" when moving something.", [&] { press_control(hit, button, shift, x, y); }, ui::Exclamation);
        break;
    case K::ShapeCaption:
        ok = ui::trap(" when clicking on a shape label.", [&] { press_control(hit, button, shift, x, y); });
        break;
    default:
        ui::trap(
            " when clicking on the map.",
            [&] {
                if (map_click::picMap_MouseDown(button, x, y, shift).repaint) shell::current().refresh_map();
            },
            ui::NoIcon, ui::kProgramTitle);
        break;
    }
    // A press that failed starts no drag.
    if (ok && loaded(m.drag_armed)) g.armed = m.drag_armed;
    m.drag_armed = {};
}

void move(QWidget *map, int buttons, int shift, double x, double y) {
    const RubberLinesRepaint rubber_lines;  // they follow the pointer on the screen
    if (g.armed && !g.dragging && buttons != 0 &&
        std::abs(x - g.press_at.x()) + std::abs(y - g.press_at.y()) >= kDragStart) {
        g.dragging = true;
        if (map) map->setCursor(Qt::DragMoveCursor);
    }
    if (g.dragging) {
        ui::trap(" when moving the mouse on the map.", [&] { drag_over(map, g.armed, x, y); }, ui::Exclamation);
        return;
    }
    ui::trap(
        " when moving the mouse on the map.",
        [&] {
            // While a button is held the pressed control keeps the pointer.
            const bool held = g.pressed && buttons != 0;
            MapControlRef over = held ? g.capture : map_hit::at(x, y);
            if (over && !loaded(over)) over = {};
            if (over && held)
                track_held(over, x, y);
            else if (over)
                track_over(over, x, y);
            else
                map_mouse::picMap_MouseMove(buttons, shift, x, y);
        },
        ui::Exclamation);
}

void release(QWidget *map, int button, int shift, double x, double y) {
    if (g.dragging) {
        const bool ok = ui::trap(" when moving something.", [&] { drop(map, g.armed, x, y); }, ui::Exclamation);
        if (!ok) drag_drop::hide_outline();
    } else if (g.armed.kind == K::ShapeCaption) {
        // A note pressed and released without a drag is dropped where it
        // lies: its shape stays and the selection ends.
        drag_drop::note_dropped_in_place(g.armed.index);
    } else if (!g.pressed || !g.capture) {
        ui::trap(" when releasing the mousebutton on the map.",
                 [&] { map_mouse::picMap_MouseUp(button, shift, x, y); }, ui::Exclamation);
    }
    end_session(map);
}

drag_drop::Source dragging() { return g.dragging ? g.armed : drag_drop::Source{}; }

void carry(QWidget *map, const drag_drop::Source &src, QPointF global) {
    if (!map || !loaded(src)) return;
    if (!g.dragging) {
        g = Session{};
        g.armed = src;
        g.dragging = true;
    }
    const QPointF at = map->mapFromGlobal(global);
    ui::trap(" when moving the mouse on the map.", [&] { drag_over(map, src, at.x(), at.y()); }, ui::Exclamation);
}

void carry_drop(QWidget *map, const drag_drop::Source &src, QPointF global) {
    if (map && loaded(src)) {
        const QPointF at = map->mapFromGlobal(global);
        const bool ok = ui::trap(" when moving something.", [&] { drop(map, src, at.x(), at.y()); }, ui::Exclamation);
        if (!ok) drag_drop::hide_outline();
    }
    g = Session{};
}

void set_tray_target(DropTarget target) { g_tray = std::move(target); }

}  // namespace map_pointer
