/*
 * Redraws every map overlay from the campaign state in seventeen fixed steps, each gated by a
 * display option, tool mode or current unit, onto the map canvas and, when given, the rulers and
 * the overview. Layers owned by other features go through the shared LayerPainters hooks, and an
 * empty hook just skips its layer. Pen width and colour ride on the canvas from step to step, so
 * several steps set them before drawing and reset them after.
 */
#include "display/map_repaint.h"

#include <cmath>

#include "annotations/line_painter.h"
#include "annotations/polygon_painter.h"
#include "core/campaign_state.h"
#include "core/rounding.h"
#include "display/canvas.h"
#include "display/unit_names.h"
#include "operations/fire_mission_symbols.h"

// One LayerPainters for the whole program, created on the first call; features assign their
// painters into it and each repaint reads it.
LayerPainters &layer_painters() {
    static LayerPainters painters;
    return painters;
}

namespace map_layers {
namespace {

// Counts come from 150-pixel cells: a width of 1000 gives round_even(6.67) = 7, so draw_grid draws
// eight vertical lines at x = 150 to 1200; a height of 1000 gives 7 - 2 = 5, so six horizontal
// lines.
int vertical_count(int w) { return static_cast<int>(rounding::round_even(w / 150.0)); }
int horizontal_count(int h) { return static_cast<int>(rounding::round_even(h / 150.0)) - 2; }

}  // namespace

// The absolute value is taken first so a label never shows a minus sign: -1234 gives "34" and 5
// gives "05".
QString ruler_label(long long km) {
    const long long v = km < 0 ? -km : km;
    return QString::number(v % 100).rightJustified(2, '0');
}

// The grid pen is set before grid_on is checked, so the canvas pen changes even when no grid is
// drawn.
void draw_grid(Canvas &map, int w, int h) {
    map.ds.pen_width = 1;
    map.ds.pen_color = 0xC00000;
    map.ds.pen_style = 0;
    if (!state().grid_on) return;
    const int nv = vertical_count(w);
    for (int i = 0; i <= nv; ++i) {
        const int x = rounding::check_int16(150LL * (i + 1));
        map.line(x, 0, x, h);
    }
    const int nh = horizontal_count(h);
    for (int j = 0; j <= nh; ++j) {
        rounding::check_int16(150LL * j + 150);
        const int y = 150 * j + 102;
        map.line(0, y, w, y);
    }
}

// Either ruler may be null; each label position is still computed and checked, and only the
// printing is skipped.
void draw_ruler_labels(Canvas *hruler, Canvas *vruler, int w, int h) {
    const auto &s = state();
    const int nv = vertical_count(w), nh = horizontal_count(h);
    if (hruler) {
        hruler->clear();
        hruler->ds.pen_color = 0xC00000;
    }
    for (int i = 1; i <= nv; ++i) {
        const int x = rounding::check_int16(150LL * i - 6);
        if (!hruler) continue;
        hruler->ds.current_x = x;
        hruler->ds.current_y = -2;
        // East labels count up from the floored east origin, starting at origin + 1: an origin of
        // 12.7 gives "13", "14", and so on.
        hruler->print(ruler_label(static_cast<long long>(std::floor(s.grid_east_origin)) + i));
    }
    if (vruler) {
        vruler->clear();
        vruler->ds.pen_color = 0xC00000;
    }
    for (int j = 0; j <= nh; ++j) {
        const int y = rounding::check_int16(150LL * j + 96);
        if (!vruler) continue;
        vruler->ds.current_x = -1;
        vruler->ds.current_y = y;
        // North labels count down as y grows, starting at the floored north origin itself for j =
        // 0.
        vruler->print(ruler_label(static_cast<long long>(std::floor(s.grid_north_origin)) - j));
    }
}

void draw_overview_overlays(Canvas &overview, bool show_lines) {
    overview.clear();
    auto &hooks = layer_painters();
    // Fire fans depend only on the state option; lines also need show_lines, which the caller
    // supplies.
    if (state().overview_show_firefans && hooks.draw_overview_firefans) hooks.draw_overview_firefans(overview);
    if (show_lines && state().overview_show_lines && hooks.draw_overview_lines) hooks.draw_overview_lines(overview);
}

// A std::exception thrown by any step ends the paint there and comes back as its error number,
// leaving the later steps undrawn; a full run returns nullopt.
std::optional<int> picMap_Paint(Canvas &map, Canvas *hruler, Canvas *vruler, Canvas *overview,
                                const RepaintContext &ctx) {
    auto &s = state();
    auto &hooks = layer_painters();
    const auto &cu = s.current_unit;
    // The selected-only variants of security zones, waypoints and fire fans need both a current
    // unit and a visible unit panel.
    const bool panel_unit = ctx.unit_panel_visible && cu;
    try {
        // 1. Security zones.
        if (s.show_security_zones) {
            if (s.security_zones_all_units) {
                if (hooks.draw_security_zones) hooks.draw_security_zones(map);
            } else if (panel_unit && s.security_zones_selected_only) {
                if (hooks.draw_selected_security_zones) hooks.draw_selected_security_zones(map);
            }
        }
        // 2. Fire-mission symbols.
        if (s.show_fire_missions)
            for (const auto &m : s.colFireMissions) draw_fire_mission(map, *m);
        // 3. Hierarchy lines of the current unit.
        if (s.frmMain.hierarchy_lines) {
            if (cu) {
                map.ds.pen_width = 3;
                // The line up to the headquarters is red and the lines down to subordinates green;
                // any line with either end in the tray is skipped.
                if (!cu->parent_ID.isEmpty()) {
                    map.ds.pen_color = 0xC00000;
                    const auto &hq = s.colUnits.item(cu->parent_ID);
                    if (!unit_in_tray(*cu) && !unit_in_tray(*hq)) map.line(cu->xcoord, cu->ycoord, hq->xcoord, hq->ycoord);
                }
                map.ds.pen_color = 0x8000;
                for (const auto &link : cu->children) {
                    const auto &sub = s.colUnits.item(link->ID);
                    // A child entry naming the unit itself is neither drawn nor passed on.
                    if (sub == cu) continue;
                    if (!unit_in_tray(*cu) && !unit_in_tray(*sub)) map.line(cu->xcoord, cu->ycoord, sub->xcoord, sub->ycoord);
                    draw_hierarchy_lines(map, link->ID);
                }
            }
            // The pen is reset to width 1, colour 0 whenever the hierarchy option is on, even with
            // no current unit.
            map.ds.pen_width = 1;
            map.ds.pen_color = 0;
        }
        // 4. The polygon being drawn: open, edge by edge.
        if (s.frmMain.draw_polygons_mode) {
            // The polygon stays open: n points give n - 1 edges, with no closing edge.
            if (s.current_polygon && s.current_polygon->coordinates.count() > 1) {
                const auto pts = s.current_polygon->coordinates.items();
                for (size_t i = 0; i + 1 < pts.size(); ++i) {
                    map.ds.pen_color = ctx.polygon_border_color;
                    map.ds.pen_width = ctx.polygon_border_width;
                    map.line(pts[i]->x_cor, pts[i]->y_cor, pts[i + 1]->x_cor, pts[i + 1]->y_cor);
                }
            }
            map.ds.pen_width = 1;
            map.ds.pen_color = 0;
        }
        // 5. Polygons.
        if (s.show_polygons) draw_polygons(map);
        // 6. The route being entered.
        if (cu && s.frmMain.set_waypoints && ctx.temp_line_visible && cu->waypoints.count() > 0) {
            const auto wps = cu->waypoints.items();
            map.ds.pen_width = 3;
            map.ds.pen_color = cu->color;
            map.line(cu->xcoord, cu->ycoord, wps[0]->X, wps[0]->Y);
            for (size_t i = 0; i + 1 < wps.size(); ++i) {
                map.ds.pen_width = 3;
                map.ds.pen_color = cu->color;
                map.line(wps[i]->X, wps[i]->Y, wps[i + 1]->X, wps[i + 1]->Y);
            }
        }
        // 7. Waypoints.
        if (s.show_waypoints) {
            if (s.waypoints_all_units) {
                if (hooks.draw_waypoints) hooks.draw_waypoints(map);
            } else if (panel_unit && s.waypoints_selected_only) {
                if (hooks.draw_selected_waypoints) hooks.draw_selected_waypoints(map);
            }
        }
        // 8. Range circles.
        if (s.frmMain.rangecircles_on)
            for (const auto &p : s.colRangeCircles.items()) {
                const int16_t x = rounding::check_int16(p->x_cor), y = rounding::check_int16(p->y_cor);
                if (hooks.draw_range_circles) hooks.draw_range_circles(map, x, y);
            }
        // 9. The area of operation being drawn (relative points, open).
        if (cu && ctx.temp_line_visible && cu->area_of_opeartion.count() > 1 && s.frmMain.draw_aoo_mode) {
            map.ds.pen_width = 1;
            map.ds.pen_color = 0;
            const auto pts = cu->area_of_opeartion.items();
            for (size_t i = 0; i + 1 < pts.size(); ++i)
                map.line(cu->xcoord + pts[i]->x_cor, cu->ycoord + pts[i]->y_cor, cu->xcoord + pts[i + 1]->x_cor,
                         cu->ycoord + pts[i + 1]->y_cor);
        }
        // 10. The measured path.
        if (s.frmMain.pathrange_mode && s.colPathPoints && s.colPathPoints->count() > 1) {
            map.ds.pen_width = 2;
            map.ds.pen_color = 0;
            const auto pts = s.colPathPoints->items();
            for (size_t i = 0; i + 1 < pts.size(); ++i)
                map.line(pts[i]->x_cor, pts[i]->y_cor, pts[i + 1]->x_cor, pts[i + 1]->y_cor);
        }
        // 11. Grid; 12. rulers, also with the grid off.
        draw_grid(map, ctx.map_width, ctx.map_height);
        draw_ruler_labels(hruler, vruler, ctx.map_width, ctx.map_height);
        // 13. Lines.
        if (s.colLines.count() > 0 && s.show_lines) draw_lines(map);
        // 14. Names.
        if (s.show_unit_names) print_unit_names(map);
        if (s.show_hq_names) print_unit_hq_names(map);
        // 15. Overview overlays.
        if (overview) draw_overview_overlays(*overview, ctx.overview_show_lines);
        // 16. Fire fans.
        if (s.show_firefans && hooks.draw_firefans) {
            // When a unit is shown, selected-only takes precedence over all-units; the bool tells
            // the hook which of the two to draw.
            if (panel_unit && s.firefans_selected_only)
                hooks.draw_firefans(map, false);
            else if (s.firefans_all_units)
                hooks.draw_firefans(map, true);
        }
        // 17. Areas of operation.
        if (cu && s.aoo_selected_only && !s.frmMain.draw_aoo_mode && s.show_aoo && hooks.draw_selected_aoo)
            hooks.draw_selected_aoo(map);
        if (s.aoo_all_units && s.show_aoo && hooks.draw_all_aoo) hooks.draw_all_aoo(map);
    } catch (const std::exception &e) {
        return error_number_of(e);
    }
    return std::nullopt;
}

}  // namespace map_layers
