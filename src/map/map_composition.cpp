/*
 * Computes the 64-bit keys that decide whether a map repaint may reuse a kept picture. Each key
 * feeds a Fingerprint the part, the map picture's cache key, the window context and the drawing
 * state. For the layers, it also runs them on a FingerprintCanvas that hashes instead of drawing.
 * fingerprint() gives the base, layers and full keys in one pass, while with_controls, rest_key
 * and view_key give cheaper keys that skip the layers' walk. changed_parts turns two tile-key
 * grids of one part into a few rectangles to repaint.
 */
#include "map/map_composition.h"

#include "annotations/line_painter.h"
#include "canvas/fingerprint_canvas.h"
#include "core/campaign_state.h"
#include "core/view_stamp.h"
#include "display/map_controls_painter.h"
#include "interaction/find_location.h"
#include "interaction/measure.h"

namespace map_composition {
namespace {

void add_state(Fingerprint &fp, const DrawState &ds) {
    fp.add(ds.pen_width);
    fp.add(ds.pen_style);
    fp.add(ds.pen_color);
    fp.add(ds.raster_mode);
    fp.add(ds.fill_style);
    fp.add(ds.fill_color);
    fp.add(ds.font_name);
    fp.add(ds.font_size);
    // The four font flags are packed into bits 0 to 3 as one value; for example, bold with
    // underline gives 1 | 4 = 5.
    fp.add(int(ds.font_bold) | int(ds.font_italic) << 1 | int(ds.font_underline) << 2 | int(ds.font_strikethru) << 3);
    fp.add(ds.current_x);
    fp.add(ds.current_y);
}

// What every repaint of the part rests on besides the records: the map
// picture and what the repaint reads of the window.
void add_context(Fingerprint &fp, const QImage &picture, const RepaintContext &ctx) {
    // QImage's cache key changes when the picture is altered or replaced, so a new map picture
    // renews the key without hashing its pixels.
    fp.add(picture.cacheKey());
    fp.add(ctx.map_width);
    fp.add(ctx.map_height);
    fp.add(int(ctx.unit_panel_visible) | int(ctx.overview_show_lines) << 1);
}

void add_part(Fingerprint &fp, const QRect &part) {
    fp.add(part.x());
    fp.add(part.y());
    fp.add(part.width());
    fp.add(part.height());
}

// Whether a control meets the part; when it does, its kind, index, flags
// and box go into the fingerprint (the caller adds the rest of its look).
template <typename C>
bool add_box(Fingerprint &fp, const QRect &part, int kind, int index, int flags, const C &c) {
    // A control wholly outside the part adds nothing, so moving a control elsewhere on the map
    // leaves this part's key as it was.
    if (!map_controls_painter::meets(QRectF(c.left, c.top, c.width, c.height), part)) return false;
    // The kind number keeps, say, shape 3 and label 3 with equal boxes from hashing alike.
    fp.add(kind);
    fp.add(index);
    fp.add(flags);
    fp.add(c.left);
    fp.add(c.top);
    fp.add(c.width);
    fp.add(c.height);
    return true;
}

}  // namespace

void add_map_controls(Fingerprint &fp, const QRect &part) {
    const auto &s = state();
    auto &m = state().frmMain;
    // These go in whether or not any control meets the part, so toggling a display or changing a
    // count renews the key even where nothing here is drawn.
    fp.add(s.show_shapes);
    fp.add(s.show_labels);
    fp.add(s.shape_count);
    fp.add(s.label_count);
    fp.add(s.unit_icon_count);
    m.shpShape.visit_loaded([&](int i, const ShapeControl &c) {
        if (!add_box(fp, part, 1, i, c.visible, c)) return;
        fp.add(c.shape);
        fp.add(c.draw_mode);
        fp.add(c.fill_color);
        fp.add(c.border_color);
        fp.add(c.border_width);
        fp.add(c.z);
    });
    m.lblShapeLabel.visit_loaded([&](int i, const ShapeLabelControl &c) {
        if (!add_box(fp, part, 2, i, c.visible, c)) return;
        fp.add(c.caption);
        fp.add(c.font_name);
        fp.add(c.font_size);
        fp.add(int(c.bold) | int(c.italic) << 1);
        fp.add(c.fore_color);
        fp.add(c.z);
    });
    m.imgUnit.visit_loaded([&](int i, const UnitIconControl &c) {
        // An icon's flags hold visible, border and in-tray in bits 0 to 2.
        if (!add_box(fp, part, 3, i, int(c.visible) | int(c.border) << 1 | int(c.in_tray) << 2, c)) return;
        fp.add(c.picture.cacheKey());
        fp.add(c.z);
    });
    m.shpUnitState.visit_loaded([&](int i, const MarkerControl &c) {
        if (!add_box(fp, part, 4, i, c.visible, c)) return;
        fp.add(c.fill_color);
        fp.add(c.border_color);
        fp.add(c.z);
    });
    m.lblUser.visit_loaded([&](int i, const LabelControl &c) {
        const int flags =
            int(c.visible) | int(c.bold) << 1 | int(c.italic) << 2 | int(c.strikethru) << 3 | int(c.underline) << 4;
        if (!add_box(fp, part, 5, i, flags, c)) return;
        fp.add(c.caption);
        fp.add(c.fore_color);
        fp.add(c.back_color);
        fp.add(c.back_style);
        fp.add(c.border_style);
        fp.add(c.font_name);
        fp.add(c.font_size);
        fp.add(c.z);
    });
}

namespace {
// The tools' lines and marks that lie over the layers, below the controls.
void add_tool_marks(Canvas &canvas) {
    lines::draw_rubber_lines(canvas);
    measure::draw_anchor_marks(canvas);
    find_location::draw_find_marker(canvas);
}
}  // namespace

Keys with_controls(uint64_t layers_key, const QRect &part, bool tool_marks) {
    FingerprintCanvas canvas{QRectF(part)};
    // Seeding the hash with the layers' key makes the full key change whenever that key does,
    // without running the layers.
    canvas.fingerprint() = Fingerprint(layers_key);
    if (tool_marks) add_tool_marks(canvas);
    add_map_controls(canvas.fingerprint(), part);
    return Keys{layers_key, canvas.value()};
}

uint64_t rest_key(const QImage &picture, const DrawState &ds, const RepaintContext &ctx) {
    Fingerprint fp;
    // The view stamp takes the place of walking the records. No part is added, so one key serves
    // every part of the kept view.
    fp.add(view_stamp::now());
    add_context(fp, picture, ctx);
    add_state(fp, ds);
    return fp.value();
}

uint64_t view_key(const QRect &part, const QImage &picture, const DrawState &ds, const RepaintContext &ctx,
                  bool rubber_lines) {
    FingerprintCanvas canvas{QRectF(part)};
    Fingerprint &fp = canvas.fingerprint();
    fp.add(view_stamp::now());
    add_part(fp, part);
    add_context(fp, picture, ctx);
    // The flag goes in on its own, so a view without tool marks keys apart from one whose marks
    // happen to draw nothing.
    fp.add(rubber_lines);
    add_state(fp, ds);
    // The marks are drawn on the hashing canvas, so any move of them within the part changes the
    // key.
    if (rubber_lines) add_tool_marks(canvas);
    return canvas.value();
}

std::optional<Keys> fingerprint(const QRect &part, const QImage &picture, const DrawState &ds,
                                const RepaintContext &ctx, const std::vector<map_layers::Layer> &layers,
                                bool rubber_lines, TileKeys *tiles) {
    FingerprintCanvas canvas{QRectF(part)};
    Fingerprint &fp = canvas.fingerprint();
    add_part(fp, part);
    add_context(fp, picture, ctx);
    // Taken before the drawing state goes in, so the base depends only on the part, the picture
    // and the context.
    const uint64_t base = fp.value();
    add_state(fp, ds);
    // The hashing canvas starts from the state a real paint would, so the layers take the same
    // branches.
    canvas.ds = ds;
    canvas.set_tiles(tiles);
    // A layer error gives no keys, so a paint that errs is never kept.
    if (map_layers::paint_layers(canvas, ctx, layers)) return std::nullopt;
    // The state the layers leave is carried to the next repaint: a layer
    // that only sets it (everything it would draw lying outside the part)
    // still makes a different repaint.
    add_state(fp, canvas.ds);
    Keys keys;
    keys.base = base;
    keys.layers = canvas.value();
    // The tools' lines and marks lie over the kept layers, drawn each time.
    canvas.set_tiles(nullptr);
    if (rubber_lines) add_tool_marks(canvas);
    // The controls are hashed straight into the fingerprint rather than drawn.
    add_map_controls(fp, part);
    keys.all = canvas.value();
    return keys;
}

std::vector<QRect> changed_parts(const TileKeys &before, const TileKeys &now, size_t most) {
    std::vector<QRect> parts;
    // A different part or grid size makes the tiles incomparable, so the whole part counts as
    // changed.
    if (before.part != now.part || before.keys.size() != now.keys.size()) return {now.part};
    // Runs along each row (columns c0..c1), each joined to the one of the
    // row above with the same columns.
    struct Run {
        int c0, c1, r0, r1;
    };
    std::vector<Run> runs, open;
    for (int r = 0; r < now.rows; ++r) {
        std::vector<Run> next;
        for (int c = 0; c < now.columns;) {
            // Keys are row-major: tile (c, r) is at r * columns + c.
            const size_t i = size_t(r) * size_t(now.columns) + size_t(c);
            if (before.keys[i] == now.keys[i]) {
                ++c;
                continue;
            }
            int e = c;
            while (e + 1 < now.columns && before.keys[i + size_t(e + 1 - c)] != now.keys[i + size_t(e + 1 - c)]) ++e;
            Run run{c, e, r, r};
            // A run joins the open run above only when both ends match. Columns 1..2 changed in
            // rows 0 and 1 make one run over rows 0..1, but 1..2 above 1..3 stay two.
            for (auto it = open.begin(); it != open.end(); ++it)
                if (it->c0 == c && it->c1 == e) {
                    run.r0 = it->r0;
                    open.erase(it);
                    break;
                }
            next.push_back(run);
            c = e + 1;
        }
        // Open runs that this row did not extend are finished.
        runs.insert(runs.end(), open.begin(), open.end());  // not carried on
        open = std::move(next);
    }
    runs.insert(runs.end(), open.begin(), open.end());
    for (const Run &run : runs)
        parts.push_back(now.tile(run.c0, run.r0) | now.tile(run.c1, run.r1));
    // Past `most` rectangles, their bounding rectangle is painted instead; for example, five
    // scattered runs with most = 4 become one.
    if (parts.size() > most) {
        QRect all;
        for (const QRect &p : parts) all |= p;
        parts = {all};
    }
    return parts;
}

}  // namespace map_composition
