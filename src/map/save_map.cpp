/*
 * Paints the map picture for saving from a table of painters keyed on a Choices record; layers_for
 * turns the chosen rows into map_layers rows that map_render::render_map runs in place of the
 * repaint's table. Besides overlays shared with the repaint, it paints the window's own controls
 * (labels, shapes and notes, unit icons and state boxes) from their stored properties. render_part
 * paints one rectangle, and write_picture paints the file band by band, each band from the same
 * starting DrawState. Both turn off the render's tools' marks, map controls and queued error, and
 * raise the error number instead.
 */
#include "map/save_map.h"

#include "display/aoo.h"
#include "display/security_zones.h"

#include <algorithm>
#include <cmath>

#include "annotations/line_painter.h"
#include "annotations/polygon_painter.h"
#include "base/color.h"
#include "base/error.h"
#include "core/campaign_state.h"
#include "display/map_controls_painter.h"
#include "display/unit_names.h"
#include "map/map_picture_file.h"
#include "map/map_render.h"
#include "operations/fire_mission_symbols.h"
#include "operations/firefans.h"
#include "operations/waypoint_painter.h"

namespace save_map {
namespace {

// A stored colour (possibly a system colour) as the canvas's RGB value.
int32_t rgb_of(int32_t value) { return color::from_qcolor(map_controls_painter::display_color(value)); }

// Codes 1 to 4 have a box colour; any other code, e.g. 0 or 7, clears draws and the unit gets no
// box.
int32_t state_color(int16_t code, bool &draws) {
    draws = true;
    switch (code) {
    case 1: return 0xFF00;
    case 2: return 0xFFFF;
    case 3: return 0xFF;
    case 4: return 0;
    default: draws = false; return 0;
    }
}

}  // namespace

void draw_text_box(Canvas &c, const TextBox &b) {
    c.ds.font_name = b.font_name;
    c.ds.font_size = b.font_size;
    c.ds.font_bold = b.bold;
    c.ds.font_italic = b.italic;
    c.ds.font_strikethru = b.strikethru;
    const int32_t fore = rgb_of(b.fore_color);
    const int32_t back = rgb_of(b.back_color);
    // The fill colour is set to the back colour even for a transparent background, so it stays on
    // the canvas for later fills.
    c.ds.fill_color = back;
    const double right = b.left + b.width, bottom = b.top + b.height;
    // With back_style 1 the box is painted opaque in the back colour, outline included;
    // border_style 1 then frames it in black.
    if (b.back_style == 1) {
        c.ds.pen_color = back;
        c.box(b.left, b.top, right, bottom, true);
    }
    if (b.border_style == 1) {
        c.ds.pen_color = 0;
        c.box(b.left, b.top, right, bottom, false);
    }
    c.ds.pen_color = fore;
    c.ds.current_x = b.left + 1;
    c.ds.current_y = b.top;
    // Splits the caption at each LF, dropping a CR right before it, and starts each line at left +
    // 1: "A\r\nB" prints "A", then "B".
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf = b.caption.indexOf(QChar(10), start);
        if (lf < 0) break;
        qsizetype end = lf;
        if (end > start && b.caption[end - 1] == QChar(13)) --end;
        c.print(b.caption.mid(start, end - start));
        c.ds.current_x = b.left + 1;
        start = lf + 1;
    }
    // The text after the last LF is printed even when it is empty.
    c.print(b.caption.mid(start));
    c.ds.current_x = b.left + 1;
}

void draw_labels(Canvas &c) {
    auto &s = state();
    auto &labels = s.frmMain.lblUser;
    // The pen width is reset for every index, drawn or not; hidden labels are skipped as well.
    for (int i = 0; i < s.label_count; ++i) {
        c.ds.pen_width = 1;
        if (!labels.exists(i)) continue;  // a deleted label's index stays empty
        const LabelControl &l = labels[i];
        if (!l.visible) continue;
        draw_text_box(c, {double(l.left), double(l.top), double(l.width), double(l.height), l.caption, l.font_name,
                          double(l.font_size), l.bold, l.italic, l.strikethru, l.fore_color, l.back_color,
                          l.back_style, l.border_style});
    }
}

void draw_shape(Canvas &c, const ShapeControl &sh, double scale) {
    c.ds.pen_width = 1;
    // The raster mode and fill are set before the early returns, so they stay on the canvas even
    // for a shape that draws nothing.
    c.ds.raster_mode = sh.draw_mode;
    c.ds.fill_color = rgb_of(sh.fill_color);
    c.ds.fill_style = fill::Solid;  // shapes are drawn filled, as on the map
    if (sh.draw_mode == 11) return;  // "nop" shows nothing on the map either
    double w = sh.width, h = sh.height;
    const double cx = sh.left + w / 2, cy = sh.top + h / 2;
    // Shapes 1, 3 and 5 use a square of the shorter side, centred on the control: a 100×60 control
    // at left 0 draws from 20 to 80.
    if (sh.shape == 1 || sh.shape == 3 || sh.shape == 5) w = h = std::min(w, h);
    if (w <= 0 || h <= 0) return;
    const int32_t pen = c.ds.pen_color;
    c.ds.pen_color = 0;
    if (sh.shape == 2 || sh.shape == 3) {
        // The radius is the longer semi-axis; the aspect gives the other.
        c.circle(scale * cx, scale * cy, scale * std::max(w, h) / 2, h / w);
    } else {
        // Any other shape is a box filled in the fill colour under a black frame; scale multiplies
        // every coordinate and size.
        const double l = scale * (cx - w / 2), t = scale * (cy - h / 2);
        c.ds.pen_color = c.ds.fill_color;
        c.box(l, t, l + scale * w, t + scale * h, true);
        c.ds.pen_color = 0;
        c.box(l, t, l + scale * w, t + scale * h, false);
    }
    c.ds.pen_color = pen;
}

void draw_shapes(Canvas &c) {
    auto &s = state();
    auto &shapes = s.frmMain.shpShape;
    // All shapes are drawn before any note, so the notes lie on top.
    for (int i = 0; i < s.shape_count; ++i)
        if (shapes.exists(i) && shapes[i].visible) draw_shape(c, shapes[i]);
    auto &notes = s.frmMain.lblShapeLabel;
    for (int i = 0; i < s.shape_count; ++i) {
        c.ds.pen_width = 1;
        if (!notes.exists(i) || !notes[i].visible) continue;
        const ShapeLabelControl &n = notes[i];
        // Notes pass back_style and border_style 0, so draw_text_box draws no box for them; their
        // back colour is the canvas's current fill.
        draw_text_box(c, {n.left, n.top, double(n.width), double(n.height), n.caption, n.font_name, double(n.font_size), n.bold,
                          n.italic, false, n.fore_color, c.ds.fill_color, 0, 0});
    }
}

void draw_unit_icons(Canvas &c) {
    auto &s = state();
    auto &icons = s.frmMain.imgUnit;
    // Index 0 is never drawn. The top-left 29×31 pixels of the icon picture are scaled into the
    // control's rectangle.
    for (int i = 1; i < s.unit_icon_count; ++i) {
        if (!icons.exists(i)) continue;
        const UnitIconControl &icon = icons[i];
        if (!icon.visible || icon.in_tray) continue;  // units in the tray are not on the map
        c.image(QRectF(icon.left, icon.top, icon.width, icon.height), icon.picture, QRectF(0, 0, 29, 31));
    }
}

void draw_unit_state_boxes(Canvas &c) {
    auto &s = state();
    auto &icons = s.frmMain.imgUnit;
    for (int i = 1; i < s.unit_icon_count; ++i) {
        if (!icons.exists(i)) continue;
        const UnitIconControl &icon = icons[i];
        // Visibility is not tested here: only icons tagged "deleted" or in the tray are skipped.
        // The tag is the unit's key in colUnits.
        if (icon.tag == QStringLiteral("deleted") || icon.in_tray) continue;
        const auto &unit = s.colUnits.item(icon.tag);
        bool draws = false;
        const int32_t colour = state_color(unit->state, draws);
        if (!draws) continue;
        c.ds.pen_color = colour;
        const double l = icon.left, t = icon.top;
        // The box sits at (16,25)–(28,30) from the icon's corner: an icon at (100,200) gets
        // 116,225 to 128,230, filled in the state colour, then framed in black.
        c.box(l + 16, t + 25, l + 28, t + 30, true);
        c.ds.pen_color = 0;
        c.box(l + 16, t + 25, l + 28, t + 30, false);
        c.ds.pen_color = colour;
    }
}

void draw_all_waypoints(Canvas &c, bool with_info) {
    auto &s = state();
    // The destructor restores show_waypoint_data when the function leaves, also when
    // draw_waypoints throws.
    struct Restore {
        bool &v;
        bool was;
        ~Restore() { v = was; }
    } restore{s.show_waypoint_data, s.show_waypoint_data};
    s.show_waypoint_data = with_info;
    waypoints::draw_waypoints(c);
}

const std::vector<Layer> &layers() {
    using Ch = const Choices &;
    using Ctx = const RepaintContext &;
    static const std::vector<Layer> order = {
        {1, "map labels", [](Ch c) { return c.labels; }, [](Canvas &m, Ch, Ctx) { draw_labels(m); }},
        {2, "lines", [](Ch c) { return c.lines; }, [](Canvas &m, Ch, Ctx) { map_layers::draw_lines(m); }},
        {3, "shapes, then their notes", [](Ch c) { return c.shapes; }, [](Canvas &m, Ch, Ctx) { draw_shapes(m); }},
        {4, "fire fans of all units", [](Ch c) { return c.firefans; },
         [](Canvas &m, Ch, Ctx x) { firefans::draw_firefans(m, true, x.unit_panel_visible); }},
        {5, "polygons", [](Ch c) { return c.polygons; }, [](Canvas &m, Ch, Ctx) { map_layers::draw_polygons(m); }},
        {6, "fire-mission symbols", [](Ch c) { return c.fire_missions; },
         [](Canvas &m, Ch, Ctx) {
             for (const auto &f : state().colFireMissions) map_layers::draw_fire_mission(m, *f);
         }},
        {7, "security and detection zones of all units", [](Ch c) { return c.zones; },
         [](Canvas &m, Ch, Ctx) { security_zones::draw_security_zones(m); }},
        {8, "areas of operation of all units", [](Ch c) { return c.aoo; }, [](Canvas &m, Ch, Ctx) { aoo::draw_all_aoo(m); }},
        {9, "unit icons", [](Ch c) { return c.units; }, [](Canvas &m, Ch, Ctx) { draw_unit_icons(m); }},
        {10, "unit state boxes", [](Ch c) { return c.unit_state; },
         [](Canvas &m, Ch, Ctx) { draw_unit_state_boxes(m); }},
        {11, "unit names", [](Ch c) { return c.unit_name; },
         [](Canvas &m, Ch, Ctx) { map_layers::print_unit_names(m); }},
        {12, "HQ names", [](Ch c) { return c.unit_hq_name; },
         [](Canvas &m, Ch, Ctx) { map_layers::print_unit_hq_names(m); }},
        {13, "waypoints of all units", [](Ch c) { return c.waypoints; },
         [](Canvas &m, Ch c, Ctx) { draw_all_waypoints(m, c.waypoint_info); }},
    };
    return order;
}

std::vector<map_layers::Layer> layers_for(const Choices &choices) {
    std::vector<map_layers::Layer> out;
    for (const Layer &row : layers()) {
        // Rows without a painter or not chosen are dropped here, so the rows returned test nothing
        // and always paint.
        if (!row.paint || !row.applies(choices)) continue;
        auto paint = row.paint;
        // The painter and the choices are captured by value, so the rows stay usable after the
        // caller's Choices is gone.
        out.push_back({row.step, row.name, [](const RepaintContext &) { return true; },
                       [paint, choices](Canvas &c, const RepaintContext &ctx) { paint(c, choices, ctx); }});
    }
    return out;
}

QImage render_part(const QImage &picture, const QRect &r, const Choices &choices, DrawState &ds,
                   const RepaintContext &ctx) {
    QImage out(r.size(), QImage::Format_RGB32);
    // A null QImage, as when the size cannot be allocated, raises PictureFailed before any
    // painting.
    if (out.isNull()) raise_error(err::PictureFailed);
    out.fill(Qt::white);
    map_render::RenderOptions opts;
    opts.rubber_lines = false;
    opts.map_controls = false;
    opts.queue_error = false;
    // With queue_error off the error is raised, not queued; ds holds whatever state the layers had
    // reached.
    if (const auto e = map_render::render_map(out, r, picture, ds, ctx, layers_for(choices), opts)) raise_error(*e);
    return out;
}

void write_picture(const QString &path, const QImage &picture, const Choices &choices, DrawState &ds,
                   const RepaintContext &ctx, int band_rows) {
    // Without a picture, the file takes the map window's size from the context.
    const QSize size = picture.isNull() ? QSize(ctx.map_width, ctx.map_height) : picture.size();
    const auto order = layers_for(choices);
    map_render::RenderOptions opts;
    opts.rubber_lines = false;
    opts.map_controls = false;
    opts.queue_error = false;
    const DrawState start = ds;
    // If write_bmp calls the callback for no band, ds ends unchanged.
    DrawState last = ds;
    map_picture_file::write_bmp(
        path, size,
        [&](QImage &band, const QRect &rows) {
            // Every band runs the same layers from the same state, so it
            // ends in the same state too.
            DrawState band_ds = start;
            // The map picture covers the band unless it lets what lies
            // under it show (no picture: the renderer fills the band white).
            if (!picture.isNull() && picture.hasAlphaChannel()) band.fill(Qt::white);
            if (const auto e = map_render::render_map(band, rows, picture, band_ds, ctx, order, opts)) {
                // The failing band's state is copied to ds before the error is raised, so the
                // caller sees where the paint stopped.
                ds = band_ds;
                raise_error(*e);
            }
            last = band_ds;
        },
        band_rows);
    // After a run with no error, ds takes the state the last band ended in.
    ds = last;
}

}  // namespace save_map
