/*
 * Carries out the polygon panel's tools on the campaign state: drawing a polygon press by press,
 * picking a vertex and then moving it, inserting after it or moving the whole polygon, and
 * deleting polygons or vertices. The tool flags in frmMain choose the press handler in
 * dispatch_press. The two-press tools keep their pick in current_polygon and sel_point_index, and
 * whether linTempLine is visible tells a first press from a second. Handlers mark a scoped
 * MapRefresh with needed() when the map changes, and each tool switch has the panel show its
 * buttons again.
 */
#include "annotations/polygon_tools.h"

#include "base/error.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/map_refresh.h"
#include "core/object_ids.h"
#include "core/shell.h"
#include "core/ui.h"

namespace polygons {
namespace {

// The panel shows the tool switches again.
void notify_tools_changed() { shell::current().refresh_panel(QLatin1String(kPanelName)); }

using Refresh = MapRefresh;

// Hidden, width 1 and colour 0: the look a rubber line starts from.
void reset(RubberLine &r) {
    r.Visible = false;
    r.BorderWidth = 1;
    r.BorderColor = 0;
}

// A rubber line from a vertex to the picked vertex; its colour and width
// stay as they were.
void show_from(RubberLine &r, const oCoordinates &from, const oCoordinates &picked) {
    r.X1 = from.x_cor;
    r.Y1 = from.y_cor;
    r.X2 = picked.x_cor;
    r.Y2 = picked.y_cor;
    r.Visible = true;
}

// Ends a two-press operation or drops its pick.
void drop_pick() {
    auto &s = state();
    // Index 0 means no pick; pick_is_valid requires at least 1.
    s.frmMain.sel_point_index = 0;
    s.current_polygon.reset();
    reset(s.frmMain.linTempLine);
    reset(s.frmMain.linTempLine2);
}

bool pick_is_valid() {
    const auto &s = state();
    const int j = s.frmMain.sel_point_index;
    const auto &p = s.current_polygon;
    // The picked polygon must still be in colPolygons and the index within 1 to its vertex count;
    // a polygon deleted between the two presses fails here.
    return p && s.colPolygons.position_of(p.get()) > 0 && j >= 1 && j <= p->coordinates.count();
}

std::shared_ptr<oCoordinates> point(int32_t x, int32_t y) {
    return std::make_shared<oCoordinates>(oCoordinates{x, y});
}

std::shared_ptr<oCoordinates> floored_point(double x, double y) {
    // Rounds down: 10.7 gives 10 and -0.5 gives -1.
    return point(rounding::to_int32(rounding::floor_val(x)), rounding::to_int32(rounding::floor_val(y)));
}

// Toggles a two-press tool; switching it off drops a pending pick.
void toggle_picking_tool(bool &mode) {
    Refresh refresh;
    mode = !mode;
    // Switching on changes nothing else.
    if (!mode) drop_pick();
    notify_tools_changed();
}

}  // namespace

bool vertex_under(const oCoordinates &v, double x, double y) {
    // Strict bounds: on whole pixels a 5 x 5 square, so a press at (10, 10) hits vertices at 8 to
    // 12.
    return x - 3 < v.x_cor && v.x_cor < x + 3 && y - 3 < v.y_cor && v.y_cor < y + 3;
}

// Replaces any polygon already in progress.
void start_polygon() { state().current_polygon = std::make_shared<oPolygons>(); }

void finish_polygon() {
    auto &s = state();
    auto &m = s.frmMain;
    if (auto p = s.current_polygon) {
        // Cleared before the count check, so the drawing ends even when the polygon is dropped.
        s.current_polygon.reset();
        // Fewer than three vertices would be stored but never drawn: such a
        // polygon is dropped.
        if (p->coordinates.count() >= 3) {
            const auto &settings = polygons::panel_settings();
            p->bordercolor = settings.border_color;
            p->fillcolor = settings.fill_color;
            p->fontcolor = settings.font_color;
            p->borderwidth = settings.border_width;
            // Semi-transparent polygons use raster mode 9 (mask), the others 13 (copy).
            p->drawmode = settings.semi_transparent ? 9 : 13;
            p->ID = object_ids::new_guid();
            p->notes = settings.notes;
            s.colPolygons.add(p, p->ID);
        }
    }
    reset(m.linTempLine);
}

void draw_press(int button, double x, double y) {
    auto &s = state();
    auto &m = s.frmMain;
    Refresh refresh;
    refresh.needed();
    // A non-left press closes the polygon in progress and starts an empty one for the next.
    if (button != kLeft) {
        finish_polygon();
        start_polygon();
        return;
    }
    auto &r = m.linTempLine;
    // The first point shows the rubber line from the press in the panel's colour and width; later
    // presses move only its first end to the new vertex.
    if (!r.Visible) {
        r.X1 = r.X2 = x;
        r.Y1 = r.Y2 = y;
        r.BorderColor = polygons::panel_settings().border_color;
        r.BorderWidth = polygons::panel_settings().border_width;
        r.Visible = true;
    } else {
        r.X1 = x;
        r.Y1 = y;
    }
    if (!s.current_polygon) start_polygon();
    // The vertex is stored rounded, while move and insert round down.
    s.current_polygon->coordinates.add(point(rounding::to_int32(x), rounding::to_int32(y)));
}

void pick_polygon_point(double x, double y) {
    ui::trap(
        " when moving a polygon point.",
        [&] {
            auto &s = state();
            auto &m = s.frmMain;
            std::shared_ptr<oPolygons> hit;
            int i = 0;
            // The first polygon in collection order with a vertex under the press wins, and its
            // first such vertex.
            for (const auto &poly : s.colPolygons) {
                int j = 0;
                for (const auto &v : poly->coordinates) {
                    ++j;
                    if (vertex_under(*v, x, y)) {
                        hit = poly;
                        i = j;
                        break;
                    }
                }
                if (hit) break;
            }
            if (!hit) return;
            const auto &c = hit->coordinates;
            const int n = c.count();
            const auto &picked = *c.item(i);
            // The rubber lines' start vertices first: a missing neighbour
            // raises before anything changes.
            const oCoordinates *one = &picked, *two = nullptr;
            if (m.move_polypoint_mode) {
                // Moving shows lines from both neighbours, wrapping around the closed outline:
                // vertex 1 of 5 uses 2 and 5, vertex 5 uses 4 and 1.
                if (i == 1) {
                    one = c.item(2).get();
                    two = c.item(n).get();
                } else if (i == n) {
                    one = c.item(n - 1).get();
                    two = c.item(1).get();
                } else {
                    one = c.item(i - 1).get();
                    two = c.item(i + 1).get();
                }
            } else if (m.ins_polypoint_mode) {
                // The new vertex will sit between the pick and its next vertex, so one line starts
                // at that next vertex (vertex 1 after the last) and the other at the pick.
                one = i == 1 ? c.item(2).get() : i == n ? c.item(1).get() : c.item(i + 1).get();
                two = &picked;
            }
            // Checked before any state changes, so a raise leaves no partial pick.
            const int16_t index = rounding::check_int16(i);
            Refresh refresh;
            s.current_polygon = hit;
            show_from(m.linTempLine, *one, picked);
            if (two) show_from(m.linTempLine2, *two, picked);
            m.sel_point_index = index;
        },
        ui::Exclamation, ui::kTitle);
}

void move_polygon_press(double x, double y) {
    auto &s = state();
    // No visible rubber line means no pick yet: this press picks instead.
    if (!s.frmMain.linTempLine.Visible) {
        pick_polygon_point(x, y);
        return;
    }
    Refresh refresh;
    if (!pick_is_valid()) {
        drop_pick();
        return;
    }
    auto poly = s.current_polygon;
    const auto &v = *poly->coordinates.item(s.frmMain.sel_point_index);
    // Every vertex moves by the offset so the picked one lands on the press: vertex (100, 50) and
    // press (120, 40) give dx -20 and dy 10, moving all by +20 and -10.
    const int16_t dx = rounding::check_int16(rounding::check_int16(v.x_cor) - rounding::to_int16(x));
    const int16_t dy = rounding::check_int16(rounding::check_int16(v.y_cor) - rounding::to_int16(y));
    for (const auto &p : poly->coordinates) {
        p->x_cor = rounding::check_int32(static_cast<long long>(p->x_cor) - dx);
        p->y_cor = rounding::check_int32(static_cast<long long>(p->y_cor) - dy);
    }
    reset(s.frmMain.linTempLine);
    s.current_polygon.reset();
    s.frmMain.sel_point_index = 0;
    refresh.needed();
}

void move_or_insert_press(double x, double y) {
    auto &s = state();
    auto &m = s.frmMain;
    if (!m.linTempLine.Visible) {
        pick_polygon_point(x, y);
        return;
    }
    Refresh refresh;
    if (!pick_is_valid()) {
        drop_pick();
        return;
    }
    auto &c = s.current_polygon->coordinates;
    const int j = m.sel_point_index;
    if (m.move_polypoint_mode) {
        *c.item(j) = *floored_point(x, y);
    } else if (m.ins_polypoint_mode) {
        // Position j + 1 puts the new vertex right after the pick; a pick at the last vertex
        // passes 0 instead.
        c.add(floored_point(x, y), std::nullopt, j == c.count() ? 0 : j + 1);
    }
    drop_pick();
    refresh.needed();
}

void delete_polygon_or_point(double x, double y) {
    ui::trap(" when deleting polygons.", [&] {
        auto &s = state();
        // Unlike picking, the last match wins: later polygons and later vertices replace earlier
        // finds.
        int found_polygon = 0, found_vertex = 0, at = 0;
        for (const auto &poly : s.colPolygons) {
            ++at;
            int j = 0;
            for (const auto &v : poly->coordinates) {
                ++j;
                if (vertex_under(*v, x, y)) {
                    found_polygon = at;
                    found_vertex = j;
                }
            }
        }
        if (!found_polygon) return;
        Refresh refresh;
        refresh.needed();
        if (s.frmMain.del_polypoint_mode) {
            auto poly = s.colPolygons.item(found_polygon);
            // Fewer than 4 would leave under 3 after the deletion; the box is shown and nothing is
            // removed.
            if (poly->coordinates.count() < 4) {
                ui::msgbox("A polygon must have at least 3 points!", ui::OkOnly, ui::Exclamation, ui::kProgramTitle);
                return;
            }
            poly->coordinates.remove(found_vertex);
        } else {
            s.colPolygons.remove(found_polygon);
        }
    });
}

bool dispatch_press(int button, double x, double y) {
    const auto &m = state().frmMain;
    // Order decides: a press goes to the first matching step, and any press with Draw on that no
    // earlier step takes reaches draw_press.
    if (button == kLeft && m.move_polygon_mode) {  // step 4
        move_polygon_press(x, y);
        return true;
    }
    if (button == kLeft && (m.move_polypoint_mode || m.ins_polypoint_mode)) {  // step 5
        move_or_insert_press(x, y);
        return true;
    }
    if (button == kLeft && (m.del_polygon_mode || m.del_polypoint_mode)) {  // step 6
        delete_polygon_or_point(x, y);
        return true;
    }
    // A right press with Delete polygon on switches that tool off.
    if (button == kRight && m.del_polygon_mode) {  // step 7
        cmdDeletePolygon_Click();
        return true;
    }
    if (m.draw_polygons_mode) {  // step 8
        draw_press(button, x, y);
        return true;
    }
    return false;
}

void cmdDrawPolygons_Click() {
    auto &m = state().frmMain;
    Refresh refresh;
    refresh.needed();
    m.draw_polygons_mode = !m.draw_polygons_mode;
    // On starts an empty polygon; off stores it when it has three vertices or more.
    if (m.draw_polygons_mode) start_polygon();
    else finish_polygon();
    notify_tools_changed();
}

void cmdEditPolygon_Click() { toggle_picking_tool(state().frmMain.move_polypoint_mode); }
void cmdInsertPointPolygon_Click() { toggle_picking_tool(state().frmMain.ins_polypoint_mode); }
void cmdMovePolygon_Click() { toggle_picking_tool(state().frmMain.move_polygon_mode); }

// The delete tools keep no pick, so the switch only flips.
void cmdDeletePointPolygon_Click() {
    auto &m = state().frmMain;
    m.del_polypoint_mode = !m.del_polypoint_mode;
    notify_tools_changed();
}

void cmdDeletePolygon_Click() {
    auto &m = state().frmMain;
    m.del_polygon_mode = !m.del_polygon_mode;
    notify_tools_changed();
}

bool any_tool_on() {
    const auto &m = state().frmMain;
    return m.draw_polygons_mode || m.move_polypoint_mode || m.ins_polypoint_mode || m.move_polygon_mode ||
           m.del_polypoint_mode || m.del_polygon_mode;
}

void close_tools() {
    auto &s = state();
    auto &m = s.frmMain;
    Refresh refresh;
    const bool drawing = m.draw_polygons_mode;
    m.draw_polygons_mode = m.del_polygon_mode = m.del_polypoint_mode = false;
    m.move_polygon_mode = m.move_polypoint_mode = m.ins_polypoint_mode = false;
    // Only an open drawing is finished and stored; otherwise a picked polygon is just let go
    // unchanged.
    if (drawing && s.current_polygon) {
        refresh.needed();
        finish_polygon();
    } else {
        s.current_polygon.reset();
    }
    reset(m.linTempLine);
    reset(m.linTempLine2);
    m.sel_point_index = 0;
    notify_tools_changed();
}

bool delete_all_polygons() {
    if (ui::msgbox("Delete all polygons?", ui::YesNo, ui::Question, ui::kTitle) != ui::Yes) return false;
    auto &m = state().frmMain;
    state().colPolygons.clear();
    // Nothing is left to delete, so both delete tools go off; the other tools stay as they are.
    m.del_polygon_mode = m.del_polypoint_mode = false;
    notify_tools_changed();
    shell::current().refresh_map();
    return true;
}


// One set of panel settings per campaign state, kept among its features.
PolygonPanelSettings &panel_settings() { return state().features.get<PolygonPanelSettings>(); }

}  // namespace polygons
