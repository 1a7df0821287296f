/*
 * Handles dragging unit icons, map labels and shape captions over and onto the map, the controls
 * on it and the overview map. The DragOver handlers only update the grid readout and the edge
 * scroll. The DragDrop handlers turn the drop point into a map point, move the item, then repaint,
 * all inside ui::trap. Grab offsets on the main form turn a cursor point into the item's top-left
 * corner and also place the dotted drag outline. Dropping one selected unit among several moves
 * every selected icon by the same amount.
 */
#include "interaction/drag_drop.h"

#include <QPen>

#include "annotations/annotation_controls.h"
#include "annotations/shape_tools.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/grid.h"
#include "core/shell.h"
#include "core/ui.h"
#include "display/overview_geometry.h"
#include "interaction/map_hit.h"
#include "interaction/map_mouse.h"
#include "interaction/map_scroll.h"
#include "interaction/unit_icons.h"
#include "units/unit_info.h"

namespace drag_drop {
namespace {

using K = MapControlKind;

int16_t round16(double v) { return rounding::to_int16(v); }
double floor_of(double v) { return rounding::floor_val(v); }

// Status panel 1 and, for a dragged unit, the unit panel's grid labels.
void readout(int16_t x, int16_t y, bool unit) {
    // The status readout is updated for every source; the unit panel's grid labels only change for
    // a dragged unit.
    map_mouse::grid_readout(x, y);
    if (!unit) return;
    QString east, north;
    grid::pixel_to_grid(x, y, east, north);
    unit_info::show_grid_labels(east, north);
}

void edge_scroll_at(double x, double y) {
    if (state().frmMain.edgescroll_on) map_scroll::edge_scroll(floor_of(x), floor_of(y));
}

// The map point of an offset inside a control lying on the map.
QPointF map_point(const MapControlRef &target, double ox, double oy) {
    // Offsets are relative to the control's box, so adding its left and top gives a map point:
    // offset (5, 7) in a control at (100, 40) gives (105, 47).
    const auto b = map_hit::box_of(target);
    return {ox + b.left, oy + b.top};
}

void put_into(int index, Into into) {
    // Into::Same leaves in_tray as it was; Map clears it and Tray sets it.
    if (into != Into::Same) state().frmMain.imgUnit[index].in_tray = into == Into::Tray;
}

// A drop of anything at map point (x, y) (the map, or a control on it).
void drop_at(const Source &src, double x, double y) {
    auto &m = state().frmMain;
    switch (src.kind) {
    // A unit gets the floored point as its icon's new place and the unrounded point as the base
    // for moving the rest of a group.
    case K::UnitIcon: move_dropped_units(src.index, floor_of(x), floor_of(y), x, y, Into::Map); break;
    case K::MapLabel:
        // The grab offset is subtracted so that the point of the label under the cursor when
        // grabbed lands at the drop point.
        annotation_controls::move_label(round16(x - m.lbl_grab_x), round16(y - m.lbl_grab_y), src.index,
                                        m.lblUser[src.index].tag);
        break;
    case K::ShapeCaption: shapes::drop_caption(src.index, x, y); break;
    default: break;  // nothing that can be moved: only the repaints
    }
}

// After every drop: both pictures, and the panel shows current_unit again.
void after_drop() {
    auto &s = state();
    auto &sh = shell::current();
    sh.refresh_overview();
    sh.refresh_map();
    // The unit panel is refilled only when it is shown and a current unit exists.
    if (s.frmMain.unit_info_shown && s.current_unit) unit_info::refill();
}

QPointF overview_to_map(double ox, double oy, QSize map) {
    // Overview coordinates are scaled by the map size over the overview's inner size. For example,
    // if the map is four times the inner width, ox 25 becomes 100.
    return {rounding::round_even(ox * map.width() / overview_geometry::kInnerWidth),
            rounding::round_even(oy * map.height() / overview_geometry::kInnerHeight)};
}

}  // namespace

void move_dropped_units(int dragged, double ux, double uy, double bx, double by, Into into) {
    auto &s = state();
    auto &icons = s.frmMain.imgUnit;
    const auto du = s.colUnits.item(icons[dragged].tag);
    // A group move needs more than one selected unit with the dragged one among them; otherwise
    // only the dragged icon moves.
    const bool group = s.colSelectedUnits.count() > 1 && s.colSelectedUnits.contains(du->ID);
    put_into(dragged, into);
    if (!group) {
        unit_icons::move_unit_image(static_cast<int16_t>(dragged), round16(ux), round16(uy));
        return;
    }
    // The offset is taken before the dragged icon moves: its old place minus the base point. With
    // left 100 and bx 130, dx is -30, so another member at 200 moves to 230.
    const int16_t dx = round16(icons[dragged].left - bx);
    const int16_t dy = round16(icons[dragged].top - by);
    unit_icons::move_unit_image(static_cast<int16_t>(dragged), round16(ux), round16(uy));
    const auto members = s.colSelectedUnits.items();  // the count taken once
    for (const auto &u : members) {
        // in_tray is changed only for members whose icon exists. The ID check after it skips only
        // the move of the dragged unit, which has already been placed.
        if (icons.exists(u->img_index)) put_into(u->img_index, into);
        if (u->ID == du->ID) continue;
        const auto &icon = icons[u->img_index];
        unit_icons::move_unit_image(u->img_index, round16(icon.left - dx), round16(icon.top - dy));
    }
}

void picMap_DragOver(const Source &src, double x, double y) {
    const auto &m = state().frmMain;
    if (src.kind == K::UnitIcon) {
        const auto &icon = m.imgUnit[src.index];
        // The readout shows the icon's centre: the cursor minus the grab offset gives the icon's
        // corner, and half its size is added to that.
        readout(round16(x - m.img_grab_x + icon.width / 2.0), round16(y - m.img_grab_y + icon.height / 2.0), true);
    }
    edge_scroll_at(x, y);
}

void object_DragOver(const Source &src, const MapControlRef &target, double ox, double oy) {
    const auto &m = state().frmMain;
    QPointF p = map_point(target, ox, oy);
    const bool unit = src.kind == K::UnitIcon;
    if (unit) {
        const auto &icon = m.imgUnit[src.index];
        p += QPointF(icon.width / 2.0 - m.img_grab_x, icon.height / 2.0 - m.img_grab_y);
    }
    readout(round16(p.x()), round16(p.y()), unit);
    edge_scroll_at(p.x(), p.y());
}

void picOverviewmap_DragOver(const Source &src, double ox, double oy, QSize map) {
    // Over the overview only unit icons get a readout, and nothing scrolls.
    if (src.kind != K::UnitIcon) return;
    const auto &m = state().frmMain;
    const QPointF p = overview_to_map(ox, oy, map);
    const auto &icon = m.imgUnit[src.index];
    readout(round16(p.x() - m.img_grab_x + icon.width / 2.0), round16(p.y() - m.img_grab_y + icon.height / 2.0),
            true);
}

void picMap_DragDrop(const Source &src, double x, double y) {
    ui::trap(
        " when moving something.",
        [&] {
            drop_at(src, x, y);
            after_drop();
        },
        ui::Exclamation, ui::kTitle);
}

void object_DragDrop(const Source &src, const MapControlRef &target, double ox, double oy) {
    ui::trap(
        " when moving something.",
        [&] {
            const QPointF p = map_point(target, ox, oy);
            drop_at(src, p.x(), p.y());
            after_drop();
        },
        ui::Exclamation, ui::kTitle);
}

void picOverviewmap_DragDrop(const Source &src, double ox, double oy, QSize map) {
    ui::trap(
        " when droping something on the overview map.",
        [&] {
            auto &m = state().frmMain;
            const QPointF p = overview_to_map(ox, oy, map);
            switch (src.kind) {
            // The same point is both the icon's place and the group base, so the other members
            // move by exactly as much as the dragged icon does.
            case K::UnitIcon: move_dropped_units(src.index, p.x(), p.y(), p.x(), p.y(), Into::Map); break;
            case K::MapLabel:
                annotation_controls::move_label(round16(p.x() - m.lbl_grab_x), round16(p.y() - m.lbl_grab_y),
                                                src.index, m.lblUser[src.index].tag);
                break;
            case K::ShapeCaption: shapes::drop_caption(src.index, p.x(), p.y()); break;
            default: break;
            }
            after_drop();
        },
        ui::Exclamation, ui::kTitle);
}

void note_dropped_in_place(int index) {
    ui::trap(
        " when moving something.",
        [&] {
            const auto &m = state().frmMain;
            const auto &note = m.lblShapeLabel[index];
            // The grab offset is added back to the caption's corner, so drop_at receives the point
            // a drop there would have given.
            drop_at({K::ShapeCaption, index}, note.left + m.lbl_grab_x, note.top + m.lbl_grab_y);
            after_drop();
        },
        ui::Exclamation, ui::kTitle);
}

void show_outline(const Source &src, double x, double y) {
    auto &m = state().frmMain;
    const auto b = map_hit::box_of(src);
    const bool unit = src.kind == K::UnitIcon;
    auto &o = m.drag_outline;
    // The corner is the cursor minus the grab offset of the dragged kind: icon offsets for units,
    // label offsets for everything else. The size comes from the source's box.
    o.left = x - (unit ? m.img_grab_x : m.lbl_grab_x);
    o.top = y - (unit ? m.img_grab_y : m.lbl_grab_y);
    o.width = b.width;
    o.height = b.height;
    o.visible = true;
}

void hide_outline() { state().frmMain.drag_outline.visible = false; }

void draw_outline(QPainter &p) {
    const auto &o = state().frmMain.drag_outline;
    if (!o.visible) return;
    p.save();
    QPen pen(Qt::black, 1, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Drawn in white with XOR, the dotted line inverts the pixels under it, so it shows on any map
    // colour.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    pen.setColor(Qt::white);
    p.setPen(pen);
    // Subtracting 1 from the width and height keeps the 1-pixel frame within the source's size.
    p.drawRect(QRectF(o.left, o.top, o.width - 1, o.height - 1));
    p.restore();
}

}  // namespace drag_drop
