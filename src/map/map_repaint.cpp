/*
 * Builds the map repaint as a static table of rows, each with a step, a name, a test on the
 * campaign state and RepaintContext, and a painter. paint_layers walks the rows in order on one
 * canvas, so the pen each painter leaves is the pen the next one starts with. picMap_Paint puts
 * the ruler and overview surfaces into a copy of the context, and the ruler and overview rows
 * paint on those. A thrown std::exception stops the walk and comes back as an error number.
 */
#include "map/map_repaint.h"

#include <cmath>

#include "annotations/line_painter.h"
#include "annotations/polygon_painter.h"
#include "base/rounding.h"
#include "canvas/canvas.h"
#include "core/campaign_state.h"
#include "display/aoo.h"
#include "display/overview_geometry.h"
#include "display/range_circles.h"
#include "display/security_zones.h"
#include "display/unit_names.h"
#include "operations/fire_mission_symbols.h"
#include "operations/firefans.h"
#include "operations/waypoint_painter.h"

namespace map_layers {
namespace {

// Grid columns for a width are w/150 rounded by rounding::round_even, e.g. 900 gives 6; draw_grid
// loops 0..n and so draws n+1 lines.
int vertical_count(int w) { return static_cast<int>(rounding::round_even(w / 150.0)); }
// Grid rows are h/150 rounded, less two: a height of 600 gives 2, so rows j = 0..2 lie at y = 102,
// 252, 402.
int horizontal_count(int h) { return static_cast<int>(rounding::round_even(h / 150.0)) - 2; }

}  // namespace

// Works on the absolute value, so -7 and 7 both give "07", and 215 keeps only "15".
QString ruler_label(long long km) {
    const long long v = km < 0 ? -km : km;
    return QString::number(v % 100).rightJustified(2, '0');
}

void draw_grid(Canvas &map, int w, int h) {
    // The pen is set before the grid_on test, so the layers after this one start with a 1-pixel
    // solid 0xC00000 pen whether or not the grid is drawn.
    map.ds.pen_width = 1;
    map.ds.pen_color = 0xC00000;
    map.ds.pen_style = 0;
    if (!state().grid_on) return;
    const int nv = vertical_count(w);
    for (int i = 0; i <= nv; ++i) {
        // Column lines fall at x = 150, 300, ..., 150·(nv+1), each value passing
        // rounding::check_int16 first.
        const int x = rounding::check_int16(150LL * (i + 1));
        map.line(x, 0, x, h);
    }
    const int nh = horizontal_count(h);
    for (int j = 0; j <= nh; ++j) {
        // The value checked is 150·j + 150, while the line is drawn at 150·j + 102 (j = 0: 150
        // checked, 102 drawn).
        rounding::check_int16(150LL * j + 150);
        const int y = 150 * j + 102;
        map.line(0, y, w, y);
    }
}

void draw_ruler_labels(Canvas *hruler, Canvas *vruler, int w, int h) {
    const auto &s = state();
    const int nv = vertical_count(w), nh = horizontal_count(h);
    if (hruler) {
        hruler->clear();
        hruler->ds.pen_color = 0xC00000;
    }
    // The loops run even with no ruler, so the coordinates still go through rounding::check_int16;
    // only the printing is skipped.
    for (int i = 1; i <= nv; ++i) {
        // Column labels start at i = 1, 6 pixels left of the grid line at 150·i, counting up from
        // the floored east origin: 12.7 gives "13" first.
        const int x = rounding::check_int16(150LL * i - 6);
        if (!hruler) continue;
        hruler->ds.current_x = x;
        hruler->ds.current_y = -2;
        hruler->print(ruler_label(static_cast<long long>(std::floor(s.grid_east_origin)) + i));
    }
    if (vruler) {
        vruler->clear();
        vruler->ds.pen_color = 0xC00000;
    }
    // Row labels sit 6 pixels above the row lines and count down from the floored north origin:
    // 50.2 gives "50", "49", and so on.
    for (int j = 0; j <= nh; ++j) {
        const int y = rounding::check_int16(150LL * j + 96);
        if (!vruler) continue;
        vruler->ds.current_x = -1;
        vruler->ds.current_y = y;
        vruler->print(ruler_label(static_cast<long long>(std::floor(s.grid_north_origin)) - j));
    }
}

void draw_overview_overlays(Canvas &overview, bool show_lines, bool unit_panel_visible, Fingerprint *fans_key) {
    overview.clear();
    const auto &s = state();
    if (s.overview_show_firefans) {
        if (fans_key)
            firefans::add_overview_firefans(*fans_key, overview);
        else
            firefans::draw_overview_firefans(overview);
    }
    // The selected element's fan, where the map draws the fans.
    if (s.show_firefans) {
        // Selected-only needs both the panel shown and a current unit; failing that, the all-units
        // switch, if on, draws every unit's fan.
        const bool panel_unit = unit_panel_visible && s.current_unit;
        if (panel_unit && s.firefans_selected_only)
            firefans::draw_selected_overview_fan(overview, false, unit_panel_visible);
        else if (s.firefans_all_units)
            firefans::draw_selected_overview_fan(overview, true, unit_panel_visible);
    }
    // The width test keeps the scale kInnerWidth / picMap_width from dividing by zero.
    if (show_lines && s.overview_show_lines && s.frmMain.picMap_width > 0)
        draw_overview_lines(overview, double(overview_geometry::kInnerWidth) / s.frmMain.picMap_width,
                            overview_geometry::kBorder);
}

namespace {

const CampaignState &st() { return state(); }
bool panel_unit(const RepaintContext &ctx) { return ctx.unit_panel_visible && st().current_unit; }

// Step 3: the current unit's links up to its HQ and down its tree.
void draw_current_hierarchy(Canvas &map, const RepaintContext &) {
    const auto &s = st();
    const auto &cu = s.current_unit;
    if (cu) {
        map.ds.pen_width = 3;
        // With an empty parent_ID there is no HQ link; any link is skipped when either of its ends
        // is in the tray.
        if (!cu->parent_ID.isEmpty()) {
            map.ds.pen_color = 0xC00000;
            const auto &hq = s.colUnits.item(cu->parent_ID);
            if (!unit_in_tray(*cu) && !unit_in_tray(*hq)) map.line(cu->xcoord, cu->ycoord, hq->xcoord, hq->ycoord);
        }
        map.ds.pen_color = 0x8000;
        for (const auto &link : cu->children) {
            const auto &sub = s.colUnits.item(link->ID);
            // A child entry naming the unit itself is skipped entirely, the recursive draw below
            // included.
            if (sub == cu) continue;
            if (!unit_in_tray(*cu) && !unit_in_tray(*sub)) map.line(cu->xcoord, cu->ycoord, sub->xcoord, sub->ycoord);
            // Descends below each child even when that child's own link was skipped for the tray.
            draw_hierarchy_lines(map, link->ID);
        }
    }
    // Runs with or without a current unit, so the layers after this step begin with a 1-pixel
    // black pen.
    map.ds.pen_width = 1;
    map.ds.pen_color = 0;
}

// Step 8: the circles around every centre.
void draw_all_range_circles(Canvas &map, const RepaintContext &) {
    for (const auto &p : st().colRangeCircles.items())
        draw_range_circles(map, rounding::check_int16(p->x_cor), rounding::check_int16(p->y_cor));
}

// Step 9: the area of operation being drawn (points relative to the unit, open).
void draw_aoo_in_progress(Canvas &map, const RepaintContext &) {
    const auto &cu = st().current_unit;
    map.ds.pen_width = 1;
    map.ds.pen_color = 0;
    // Points are offsets from the unit's position, and the last point is not joined back to the
    // first. Layer 9 calls this only with a current unit and at least two points.
    const auto pts = cu->area_of_opeartion.items();
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        map.line(cu->xcoord + pts[i]->x_cor, cu->ycoord + pts[i]->y_cor, cu->xcoord + pts[i + 1]->x_cor,
                 cu->ycoord + pts[i + 1]->y_cor);
}

// Step 10: the measured path.
void draw_measured_path(Canvas &map, const RepaintContext &) {
    map.ds.pen_width = 2;
    map.ds.pen_color = 0;
    // Layer 10 calls this only when the collection exists and holds at least two points; n points
    // give n-1 segments.
    const auto pts = st().colPathPoints->items();
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        map.line(pts[i]->x_cor, pts[i]->y_cor, pts[i + 1]->x_cor, pts[i + 1]->y_cor);
}

}  // namespace

const std::vector<Layer> &layers() {
    using Ctx = const RepaintContext &;
    // Built once, on the first call. Rows sharing a step run in table order.
    static const std::vector<Layer> order = {
        {1, "security zones of all units",
         [](Ctx) { return st().show_security_zones && st().security_zones_all_units; },
         [](Canvas &map, Ctx) { security_zones::draw_security_zones(map); }},
        {1, "security zones of the selected unit",
         [](Ctx c) {
             // Exclusive with the row above through security_zones_all_units: with that switch on,
             // only the all-units row draws.
             return st().show_security_zones && !st().security_zones_all_units && panel_unit(c) &&
                    st().security_zones_selected_only;
         },
         [](Canvas &map, Ctx) { security_zones::draw_selected_security_zones(map); }},
        {2, "fire-mission symbols", [](Ctx) { return st().show_fire_missions; },
         [](Canvas &map, Ctx) {
             for (const auto &m : st().colFireMissions) draw_fire_mission(map, *m);
         }},
        {3, "hierarchy lines of the current unit", [](Ctx) { return bool(st().frmMain.hierarchy_lines); },
         draw_current_hierarchy},
        {4, "the polygon being drawn", [](Ctx) { return st().frmMain.draw_polygons_mode; },
         [](Canvas &map, Ctx) { draw_polygon_in_progress(map); }},
        {5, "polygons", [](Ctx) { return st().show_polygons; }, [](Canvas &map, Ctx) { draw_polygons(map); }},
        {6, "the route being entered",
         [](Ctx) {
             const auto &cu = st().current_unit;
             return cu && st().frmMain.set_waypoints && st().frmMain.linTempLine.Visible && cu->waypoints.count() > 0;
         },
         [](Canvas &map, Ctx) { waypoints::draw_route_being_entered(map); }},
        {7, "waypoints of all units", [](Ctx) { return st().show_waypoints && st().waypoints_all_units; },
         [](Canvas &map, Ctx) { waypoints::draw_waypoints(map); }},
        {7, "waypoints of the selected unit",
         [](Ctx c) {
             return st().show_waypoints && !st().waypoints_all_units && panel_unit(c) && st().waypoints_selected_only;
         },
         [](Canvas &map, Ctx) { waypoints::draw_selected_waypoints(map); }},
        {8, "range circles", [](Ctx) { return st().frmMain.rangecircles_on; }, draw_all_range_circles},
        {9, "the area of operation being drawn",
         [](Ctx) {
             const auto &cu = st().current_unit;
             return cu && st().frmMain.linTempLine.Visible && cu->area_of_opeartion.count() > 1 && st().frmMain.draw_aoo_mode;
         },
         draw_aoo_in_progress},
        {10, "the measured path",
         [](Ctx) { return st().frmMain.pathrange_mode && st().colPathPoints && st().colPathPoints->count() > 1; },
         draw_measured_path},
        // The grid sets its pen also with the grid off; the rulers are drawn either way.
        {11, "grid", [](Ctx) { return true; }, [](Canvas &map, Ctx c) { draw_grid(map, c.map_width, c.map_height); }},
        {12, "ruler labels", [](Ctx) { return true; },
         [](Canvas &, Ctx c) { draw_ruler_labels(c.hruler, c.vruler, c.map_width, c.map_height); }},
        {13, "lines", [](Ctx) { return st().colLines.count() > 0 && st().show_lines; },
         [](Canvas &map, Ctx) { draw_lines(map); }},
        {14, "unit names", [](Ctx) { return st().show_unit_names; }, [](Canvas &map, Ctx) { print_unit_names(map); }},
        {14, "HQ names", [](Ctx) { return st().show_hq_names; }, [](Canvas &map, Ctx) { print_unit_hq_names(map); }},
        {15, "overview overlays", [](Ctx c) { return c.overview != nullptr; },
         [](Canvas &, Ctx c) { draw_overview_overlays(*c.overview, c.overview_show_lines, c.unit_panel_visible); }},
        {16, "fire fans of the selected unit",
         [](Ctx c) { return st().show_firefans && panel_unit(c) && st().firefans_selected_only; },
         [](Canvas &map, Ctx c) { firefans::draw_firefans(map, false, c.unit_panel_visible); }},
        {16, "fire fans of all units",
         [](Ctx c) {
             // The negation makes the two fan rows exclusive: with the panel's unit present and
             // selected-only on, only the row above draws, even if all-units is on too.
             return st().show_firefans && !(panel_unit(c) && st().firefans_selected_only) && st().firefans_all_units;
         },
         [](Canvas &map, Ctx c) { firefans::draw_firefans(map, true, c.unit_panel_visible); }},
        {17, "area of operation of the selected unit",
         [](Ctx) {
             // Skipped while draw_aoo_mode is on, the mode in which step 9 draws the area being
             // entered; unlike the other selected rows it does not test panel_unit.
             return st().current_unit && st().aoo_selected_only && !st().frmMain.draw_aoo_mode && st().show_aoo;
         },
         [](Canvas &map, Ctx c) { aoo::draw_selected_aoo(map, c.unit_panel_visible); }},
        {17, "areas of operation of all units", [](Ctx) { return st().aoo_all_units && st().show_aoo; },
         [](Canvas &map, Ctx) { aoo::draw_all_aoo(map); }},
    };
    return order;
}

std::optional<int> paint_layers(Canvas &map, const RepaintContext &ctx, const std::vector<Layer> &order) {
    try {
        // Rows without a painter are skipped before their test is called. Anything already drawn
        // stays on the canvas when a later layer throws.
        for (const Layer &layer : order)
            if (layer.paint && layer.applies(ctx)) layer.paint(map, ctx);
    } catch (const std::exception &e) {
        // Only std::exception and its subclasses are caught here; any other thrown type leaves
        // this function.
        return error_number_of(e);
    }
    return std::nullopt;
}

std::optional<int> picMap_Paint(Canvas &map, Canvas *hruler, Canvas *vruler, Canvas *overview, RepaintContext ctx) {
    // ctx is a copy, so these surfaces replace any in the caller's context without changing it.
    ctx.hruler = hruler;
    ctx.vruler = vruler;
    ctx.overview = overview;
    return paint_layers(map, ctx);
}

}  // namespace map_layers
