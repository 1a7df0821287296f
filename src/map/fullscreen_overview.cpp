/*
 * Draws the campaign's overlays onto a fixed kWidth by kHeight overview picture, with every map
 * coordinate multiplied by scale(). picture_of stretches the map picture to that size; layers() is
 * a fixed table of nine numbered steps, each gated by one Flags field; render keeps the steps
 * whose flag is set and hands them to map_render::render_map as map_layers steps. A failure that
 * render_map returns is raised. The for_save flag reaches every step, but only the lines step uses
 * it, to add arrowheads.
 */
#include "map/fullscreen_overview.h"

#include <cmath>

#include "base/error.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "map/map_render.h"
#include "map/save_map.h"
#include "operations/firefans.h"

namespace fullscreen_overview {
namespace {

constexpr double kPi = 3.14159265;

int rnd(double v) { return static_cast<int>(rounding::round_even(v)); }

// A unit whose icon index has no loaded icon counts as hidden.
bool icon_visible(const oUnits &u) {
    auto &icons = state().frmMain.imgUnit;
    return icons.exists(u.img_index) && icons[u.img_index].visible;
}

// Step 1: the two zones of every unit.
void draw_zones(Canvas &c, bool) {
    const double s = scale();
    for (const auto &u : state().colUnits) {
        if (unit_in_tray(*u)) continue;  // tray coordinates are no map position
        const Zones z = zone_values(*u);
        for (const int v : {z.first, z.second}) {
            c.ds.fill_color = u->color;
            c.ds.fill_style = fill::Solid;
            c.ds.pen_color = 0;
            c.ds.raster_mode = raster::MaskPen;
            c.ds.pen_width = 1;
            // Zone values are percentages of 150 map pixels: a value of 200 gives 300 map pixels,
            // which at scale 0.5 becomes a radius of 150.
            c.circle(s * u->xcoord, s * u->ycoord, rnd(s * (v * 150.0) / 100));
        }
    }
}

// Step 2: map labels by the text-box rule, scaled.
void draw_labels(Canvas &c, bool) {
    auto &st = state();
    const double s = scale();
    auto &labels = st.frmMain.lblUser;
    for (int i = 0; i < st.label_count; ++i) {
        c.ds.pen_width = 1;
        if (!labels.exists(i) || !labels[i].visible) continue;
        const LabelControl &l = labels[i];
        // The font size is scaled with the box, so the text shrinks in step with its label.
        save_map::draw_text_box(c, {s * l.left, s * l.top, s * l.width, s * l.height, l.caption, l.font_name,
                                    s * l.font_size, l.bold, l.italic, l.strikethru, l.fore_color, l.back_color,
                                    l.back_style, l.border_style});
    }
}

// Step 3: lines, segments only; the saved picture adds the arrowheads.
void draw_lines(Canvas &c, bool for_save) {
    const double s = scale();
    for (const auto &line : state().colLines) {
        const auto pts = line->colCoords.items();
        // A line needs two points for a segment; shorter ones draw nothing, not even arrowheads.
        if (pts.size() < 2) continue;
        c.ds.pen_color = line->linecolor;
        c.ds.pen_style = line->linestyle - 1;
        // Width 3 at scale 0.25 gives floor(0.75) + 1 = 1, so a non-negative width never vanishes.
        c.ds.pen_width = rnd(std::floor(s * line->linewidth) + 1);
        QPointF last;
        for (size_t k = 0; k + 1 < pts.size(); ++k) {
            // Each vertex is rounded to whole pixels; last keeps the final vertex, where the
            // arrowheads meet.
            const QPointF a(rnd(s * pts[k]->x_cor), rnd(s * pts[k]->y_cor));
            last = QPointF(rnd(s * pts[k + 1]->x_cor), rnd(s * pts[k + 1]->y_cor));
            c.line(a.x(), a.y(), last.x(), last.y());
        }
        // The arrowhead is two solid strokes from the stored arrow points, scaled but not rounded,
        // to the line's last vertex.
        if (for_save && line->is_arrow) {
            c.ds.pen_style = 0;
            c.line(s * line->arrow1_x, s * line->arrow1_y, last.x(), last.y());
            c.line(s * line->arrow2_x, s * line->arrow2_y, last.x(), last.y());
        }
    }
}

// Step 4: shapes, without their notes.
void draw_shapes(Canvas &c, bool) {
    auto &st = state();
    auto &shapes = st.frmMain.shpShape;
    for (int i = 0; i < st.shape_count; ++i)
        if (shapes.exists(i) && shapes[i].visible) save_map::draw_shape(c, shapes[i], scale());
}

// Step 5: fire fans, red for Allied and blue for Axis, of shown units.
void draw_fans(Canvas &c, bool) {
    const double s = scale();
    for (const auto &u : state().colUnits) {
        // Any affiliation other than exactly "Allied" takes the second colour.
        const int32_t colour = u->affiliation == QStringLiteral("Allied") ? 0xFF : 0xFF0000;
        for (const auto &fe : u->force_elements) {
            const auto *entry = firefans::catalogue_entry(*fe);  // null for 999 and unknown numbers
            if (!entry) continue;
            // Only force type 4 elements are drawn; an entry whose firefan is false is drawn as a
            // full circle instead of a sector.
            if (entry->force_type != 4 || !icon_visible(*u) || unit_in_tray(*u)) continue;
            draw_omap_firefan(c, rnd(s * u->xcoord), rnd(s * u->ycoord), fe->FireFanAngle, entry->max_range,
                              !entry->firefan, colour);
        }
    }
}

// Step 6: areas of operation, filled in the unit's colour.
void draw_aoo(Canvas &c, bool) {
    const double s = scale();
    for (const auto &u : state().colUnits) {
        // A polygon needs three points; its points are offsets from the unit's position, so the
        // area moves with the unit.
        if (u->area_of_opeartion.count() <= 2 || unit_in_tray(*u)) continue;
        std::vector<QPointF> pts;
        for (const auto &p : u->area_of_opeartion)
            pts.emplace_back(rnd(s * (u->xcoord + p->x_cor)), rnd(s * (u->ycoord + p->y_cor)));
        c.ds.raster_mode = raster::MaskPen;
        c.ds.fill_style = fill::Solid;
        c.ds.fill_color = u->color;
        c.ds.pen_color = 0;
        c.ds.pen_width = 1;
        c.polygon(pts);
    }
}

// Step 7: polygons in their own mode and colours; the border not scaled.
void draw_polygons(Canvas &c, bool) {
    const double s = scale();
    for (const auto &poly : state().colPolygons) {
        if (poly->coordinates.count() <= 2) continue;
        std::vector<QPointF> pts;
        for (const auto &p : poly->coordinates) pts.emplace_back(rnd(s * p->x_cor), rnd(s * p->y_cor));
        // Each polygon brings its own raster mode and colours, unlike the unit-coloured areas
        // above.
        c.ds.raster_mode = poly->drawmode;
        c.ds.fill_style = fill::Solid;
        c.ds.fill_color = poly->fillcolor;
        c.ds.pen_color = poly->bordercolor;
        c.ds.pen_width = poly->borderwidth;
        c.polygon(pts);
    }
}

// Step 8: the routes, thin lines in the unit's colour.
void draw_routes(Canvas &c, bool) {
    const double s = scale();
    // Set once for all routes; the per-waypoint settings below do not change it.
    c.ds.raster_mode = raster::CopyPen;
    for (const auto &u : state().colUnits) {
        if (u->waypoints.count() < 1 || unit_in_tray(*u)) continue;
        // A route starts at the unit's position and joins its waypoints in order, each segment
        // starting where the last ended.
        QPointF from(rnd(s * u->xcoord), rnd(s * u->ycoord));
        for (const auto &w : u->waypoints) {
            c.ds.pen_width = 1;
            c.ds.pen_color = u->color;
            const QPointF to(rnd(s * w->X), rnd(s * w->Y));
            c.line(from.x(), from.y(), to.x(), to.y());
            from = to;
        }
        // Left behind for the steps that follow.
        c.ds.pen_color = 0;
        c.ds.fill_style = fill::Solid;
    }
}

// Step 9: unit icons, reduced.
void draw_icons(Canvas &c, bool) {
    auto &st = state();
    const double s = scale();
    auto &icons = st.frmMain.imgUnit;
    // Icons are counted from 1; index 0 is never drawn.
    for (int i = 1; i < st.unit_icon_count; ++i) {
        if (!icons.exists(i)) continue;
        const UnitIconControl &icon = icons[i];
        if (!icon.visible || icon.in_tray) continue;
        // The box is grown 2 pixels on each side and one more below: a 29 by 31 icon at (0, 0)
        // with scale 0.5 gives (-2, -2) and size 14 + 4 = 18 by 15 + 5 = 20. The 29 by 31 source
        // rectangle is fitted into it.
        const QRectF box(std::floor(s * icon.left) - 2, std::floor(s * icon.top) - 2, std::floor(s * icon.width) + 4,
                         std::floor(s * icon.height) + 5);
        c.image(box, icon.picture, QRectF(0, 0, 29, 31), true);
    }
}

}  // namespace

// Overview width over map width, e.g. kWidth / 2000 for a map 2000 pixels wide; 0 while the width
// is unknown, which collapses every drawing to the origin.
double scale() {
    const int w = state().frmMain.picMap_width;
    return w > 0 ? double(kWidth) / w : 0.0;
}

// Traced: a Platoon gives {50, 10}, or {150, 10} on "Rear echelon"; any other rear unit {150,
// 200}; a Company "Attacking" {150, 100}; a Recon-type unit with status "Recon" {50, 150}, any
// other unit with that status {150, 0}. A status in neither the table nor "Recon" leaves second at
// Zones's default.
Zones zone_values(const oUnits &u) {
    const QString &e = u.echelon;
    const bool small = e == QStringLiteral("Platoon") || e == QStringLiteral("Team") || e == QStringLiteral("Squad");
    const bool rear = u.order_id == QStringLiteral("Rear echelon");
    const bool recon_type = u.unittype.contains(QStringLiteral("Recon"));
    if (small) return {rear ? 150 : 50, 10};
    if (rear) return {150, 200};
    const QString &st = u.op_status;
    Zones z;
    z.first = st == QStringLiteral("Recon") && recon_type ? 50 : 150;
    static const std::pair<const char *, int> kSecond[] = {
        {"Deployed", 100},        {"Prepped for moving", 50}, {"Combat moving", 75}, {"Normal moving", 25},
        {"Column moving", 10},    {"Attacking", 100},         {"Assaulting", 125},   {"Defensive", 150},
        {"Disorganized", 10},     {"Building", 25},
    };
    for (const auto &[name, v] : kSecond)
        if (st == QLatin1String(name)) z.second = v;
    if (st == QStringLiteral("Recon")) z.second = recon_type ? 150 : 0;
    return z;
}

// Bearing 0 gives a = 90, sector 60 to 120; bearing 80 gives a = 10, start -20 wrapped to 340 and
// end 40, so start exceeds end when the sector crosses 0.
Sector fan_sector(int bearing) {
    // The compass bearing (0 up, clockwise) as a drawing angle (0 right,
    // counter-clockwise), kept within 0 to 359 whatever the bearing.
    int a = ((360 - bearing + 90) % 360 + 360) % 360;
    int start = a - 30, end = a + 30;
    if (start < 0) start += 360;
    if (end > 359) end -= 360;
    return {start, end};
}

void draw_omap_firefan(Canvas &c, int x, int y, int angle, double range_m, bool full_circle, int32_t colour) {
    const Sector sec = fan_sector(angle);
    c.ds.raster_mode = raster::MaskPen;
    c.ds.fill_style = fill::Solid;
    c.ds.fill_color = colour;
    // Range in metres at 150 map pixels per kilometre: 2000 m is 300 map pixels, 150 at scale 0.5.
    const double r = scale() * (range_m / 1000 * 150);
    // Saved so the canvas pen is as it was once the fan is drawn.
    const int32_t pen = c.ds.pen_color;
    c.ds.pen_color = colour;  // the outline in the fan's colour; the pen colour is not changed
    if (full_circle)
        c.circle(x, y, r);
    else
        c.arc(x, y, r, sec.start * kPi / 180, sec.end * kPi / 180, true);
    c.ds.pen_color = pen;
}

const std::vector<Layer> &layers() {
    using F = const Flags &;
    // Built once; the step numbers give the drawing order, zones at the bottom and icons on top.
    static const std::vector<Layer> order = {
        {1, "zones", [](F f) { return f.usz; }, draw_zones},
        {2, "map labels", [](F f) { return f.labels; }, draw_labels},
        {3, "lines", [](F f) { return f.lines; }, draw_lines},
        {4, "shapes", [](F f) { return f.shapes; }, draw_shapes},
        {5, "fire fans", [](F f) { return f.firefans; }, draw_fans},
        {6, "areas of operation", [](F f) { return f.aoo; }, draw_aoo},
        {7, "polygons", [](F f) { return f.polygons; }, draw_polygons},
        {8, "waypoint routes", [](F f) { return f.waypoints; }, draw_routes},
        {9, "unit icons", [](F f) { return f.units; }, draw_icons},
    };
    return order;
}

void render(QImage &out, const QImage &picture, const Flags &flags, DrawState &ds, bool for_save) {
    std::vector<map_layers::Layer> order;
    for (const Layer &row : layers()) {
        if (!row.applies(flags)) continue;
        // The flag was already tested here, so the step handed on always applies and only forwards
        // for_save.
        auto paint = row.paint;
        order.push_back({row.step, row.name, [](const RepaintContext &) { return true; },
                         [paint, for_save](Canvas &c, const RepaintContext &) { paint(c, for_save); }});
    }
    map_render::RenderOptions opts;
    opts.rubber_lines = false;
    // The overview draws only its own layers: no map controls or rubber lines, and errors come
    // back instead of being queued.
    opts.map_controls = false;
    opts.queue_error = false;
    RepaintContext ctx;
    // The context has the overview's size, not the map's.
    ctx.map_width = kWidth;
    ctx.map_height = kHeight;
    if (const auto e = map_render::render_map(out, QRect(0, 0, kWidth, kHeight), picture, ds, ctx, order, opts))
        raise_error(*e);
}

QImage picture_of(const QImage &map_picture) {
    // Without a map picture, a white page of the overview's size stands in.
    if (map_picture.isNull()) {
        QImage blank(kWidth, kHeight, QImage::Format_RGB32);
        blank.fill(Qt::white);
        return blank;
    }
    // Stretched regardless of aspect ratio and converted so both branches give RGB32.
    return map_picture.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

}  // namespace fullscreen_overview
