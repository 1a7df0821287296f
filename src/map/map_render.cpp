#include "map/map_render.h"

#include <QPainter>
#include <cstring>

#include "annotations/line_painter.h"
#include "canvas/painter_canvas.h"
#include "core/deferred_messages.h"
#include "core/ui.h"
#include "core/view_stamp.h"
#include "display/map_controls_painter.h"
#include "display/map_index.h"
#include "interaction/drag_drop.h"
#include "interaction/find_location.h"
#include "interaction/measure.h"
#include "interaction/selection.h"

namespace map_render {
namespace {

// Copies the pixels of `part` of one image into another of the same format
// at `at`, row by row (either may be a view with longer rows).
void copy_rect(QImage &to, const QPoint &at, const QImage &from, const QRect &part) {
    const int bytes = from.depth() / 8;
    const qsizetype n = qsizetype(part.width()) * bytes;
    for (int y = 0; y < part.height(); ++y)
        std::memcpy(to.scanLine(at.y() + y) + qsizetype(at.x()) * bytes,
                    from.constScanLine(part.y() + y) + qsizetype(part.x()) * bytes, size_t(n));
}

// The same for the whole of an image of the same size.
void copy_pixels(QImage &to, const QImage &from) { copy_rect(to, QPoint(0, 0), from, from.rect()); }

// The marks that follow the pointer lie in front of everything.
void draw_pointer_marks(QImage &out, const QRect &r) {
    QPainter p(&out);
    p.translate(-r.topLeft());
    p.setClipRect(r);
    selection::draw_band(p);
    drag_drop::draw_outline(p);  // a dragged control's outline
}

// Paints the picture and the layers into out (the part r), from the
// drawing state ds, which is left as the layers leave it. Only the pixels of `shown` (within r) are
// painted; the rest of out is left undefined. The painter is clipped to r
// whatever `shown` is: where a curve or line crosses the clip, where the
// painter cuts it decides its pixels.
std::optional<int> paint_layers_part(QImage &out, const QRect &r, const QRect &shown, const QImage &picture,
                                     DrawState &ds, const RepaintContext &ctx,
                                     const std::vector<map_layers::Layer> &layers) {
    uchar *const pixels = out.bits();  // before the painter: it must not detach later
    QPainter p(&out);
    p.translate(-r.topLeft());
    if (picture.isNull())
        p.fillRect(shown, Qt::white);
    else
        p.drawImage(shown.topLeft(), picture, shown);

    p.save();
    p.setClipRect(r);
    QPainterCanvas canvas(p, QRectF(shown), [&] {
        if (!picture.isNull()) p.drawImage(shown.topLeft(), picture, shown);
    });
    if (out.format() == QImage::Format_RGB32 || out.format() == QImage::Format_ARGB32_Premultiplied)
        canvas.set_raster_target(pixels, out.bytesPerLine(), out.size(), r.topLeft());
    canvas.ds = ds;
    const std::optional<int> e = map_layers::paint_layers(canvas, ctx, layers);
    ds = canvas.ds;
    p.restore();
    return e;
}

// The rubber lines lie over the layers, like the map's line controls, and
// the anchor marks and the find marker over them; they are drawn from the
// state the layers leave (`end`) and are not part of the repaint's carried
// drawing state.
void draw_tool_marks(QImage &out, const QRect &r, const DrawState &end) {
    uchar *const pixels = out.bits();
    QPainter p(&out);
    p.translate(-r.topLeft());
    p.setClipRect(r);
    QPainterCanvas canvas(p, QRectF(r));
    if (out.format() == QImage::Format_RGB32 || out.format() == QImage::Format_ARGB32_Premultiplied)
        canvas.set_raster_target(pixels, out.bytesPerLine(), out.size(), r.topLeft());
    canvas.ds = end;
    lines::draw_rubber_lines(canvas);
    measure::draw_anchor_marks(canvas);
    find_location::draw_find_marker(canvas);
}

// Shapes, notes, unit icons and map labels lie over the layers and the
// tools' marks.
void draw_map_controls(QImage &out, const QRect &r) {
    QPainter p(&out);
    p.translate(-r.topLeft());
    p.setClipRect(r);
    map_controls_painter::paint(p, r);
}

// Where the kept layers differ from what the layers now draw in a few
// tiles only: those tiles painted again (each part painted as a part of
// the view is, from the same drawing state) into the kept layers, and the
// layers copied into out. False where that would not pay or a part met an
// error (the caller paints the whole part, which reports it).
bool repaint_changed_tiles(QImage &out, const QRect &r, const QImage &picture, DrawState &ds,
                           const RepaintContext &ctx, const std::vector<map_layers::Layer> &layers,
                           map_composition::Kept &kept,
                           const map_composition::Keys &keys, const TileKeys &tiles) {
    if (!kept.layers_valid || !kept.tiles_valid || kept.part != r || kept.tiles_base != keys.base ||
        kept.layers.format() != out.format() || kept.layers.size() != out.size() || kept.tiles.part != tiles.part)
        return false;
    std::vector<QRect> parts = map_composition::changed_parts(kept.tiles, tiles);
    // Nothing shows a change (the layers only leave another drawing
    // state): one pixel painted gives the state they leave.
    if (parts.empty()) parts = {QRect(r.topLeft(), QSize(1, 1))};
    qint64 area = 0;
    for (const QRect &part : parts) area += qint64(part.width()) * part.height();
    if (area * 2 > qint64(r.width()) * r.height()) return false;
    DrawState end = ds;
    // Each part is painted as the whole view would be (the same device
    // size and clip), with only what may reach the part drawn.
    if (kept.scratch.size() != out.size() || kept.scratch.format() != out.format())
        kept.scratch = QImage(out.size(), out.format());
    for (const QRect &part : parts) {
        DrawState from = ds;
        if (paint_layers_part(kept.scratch, r, part, picture, from, ctx, layers)) return false;
        end = from;
        const QRect in_view = part.translated(-r.topLeft());
        copy_rect(kept.layers, in_view.topLeft(), kept.scratch, in_view);
    }
    copy_pixels(out, kept.layers);
    ds = end;
    kept.layers_key = keys.layers;
    kept.end_state = ds;
    kept.tiles = tiles;
    ++kept.tile_repaints;
    return true;
}

}  // namespace

std::optional<int> render_map(QImage &out, const QRect &r, const QImage &picture, DrawState &ds,
                              const RepaintContext &ctx, const std::vector<map_layers::Layer> &layers,
                              const RenderOptions &options, map_composition::Kept *kept,
                              map_composition::Kept *over) {
    // The fingerprint, the layers and the controls share the icons' grid,
    // kept for the next paint where the view stamp vouches for it.
    const map_index::Paint one_paint(options.trust_view_stamp ? std::optional(view_stamp::now()) : std::nullopt);
    const bool map_alone = options.map_controls && !ctx.hruler && !ctx.vruler && !ctx.overview;
    std::optional<uint64_t> rest;
    if (options.trust_view_stamp && map_alone && (kept || over)) rest = map_composition::rest_key(picture, ds, ctx);

    // A part of the kept view (uncovered, or under the rubber lines as they
    // move) while the stamp vouches for the kept layers: copied from them,
    // with the tools' marks and the controls drawn over. The first such
    // part after an event takes the layers' fingerprint of the kept view
    // to find them unchanged (the press that begins a rubber line).
    const bool in_kept_view =
        over && rest && over->layers_valid && over->part.contains(r) && over->layers.format() == out.format();
    if (in_kept_view && !(over->rest_key_valid && over->rest_key == *rest) && over->checked_rest != *rest) {
        over->checked_rest = *rest;  // once per stamp and state, found changed or not
        const auto k = map_composition::fingerprint(over->part, picture, ds, ctx, layers, false);
        ++over->fingerprints;
        over->rest_key_valid = k && k->layers == over->layers_key;
        if (over->rest_key_valid) over->rest_key = *rest;
    }
    if (in_kept_view && over->rest_key_valid && over->rest_key == *rest) {
        copy_rect(out, QPoint(0, 0), over->layers, r.translated(-over->part.topLeft()));
        ds = over->end_state;
        ++over->part_copies;
        if (options.rubber_lines) draw_tool_marks(out, r, ds);
        draw_map_controls(out, r);
        if (options.rubber_lines) draw_pointer_marks(out, r);
        return std::nullopt;
    }

    // Only a paint of the map alone is kept (not one that also paints the
    // rulers or the overview, whose pictures the copy would not give).
    std::optional<map_composition::Keys> keys;
    std::optional<TileKeys> tiles;
    std::optional<uint64_t> view_key;
    if (kept && map_alone) {
        // Where the view stamp vouches that nothing the layers read has
        // changed since the kept layers were painted, their fingerprint (a
        // walk of every unit) is the kept one.
        if (options.trust_view_stamp) view_key = map_composition::view_key(r, picture, ds, ctx, options.rubber_lines);
        if (view_key && kept->view_key_valid && kept->view_key == *view_key && kept->layers_valid &&
            kept->part == r) {
            // The controls too are as they were where the whole picture was
            // kept under this key (the quiet events move none of them).
            keys = kept->view_key_whole && kept->valid
                       ? map_composition::Keys{kept->layers_key, kept->key}
                       : map_composition::with_controls(kept->layers_key, r, options.rubber_lines);
        } else if (rest && kept->rest_key_valid && kept->rest_key == *rest && kept->layers_valid && kept->part == r) {
            // The layers as kept; the tools' marks moved (no quiet event
            // changes a control, but their key is cheap to take).
            keys = map_composition::with_controls(kept->layers_key, r, options.rubber_lines);
        } else {
            tiles.emplace(r);
            keys = map_composition::fingerprint(r, picture, ds, ctx, layers, options.rubber_lines, &*tiles);
            ++kept->fingerprints;
        }
    }
    if (keys && kept->valid && kept->key == keys->all && kept->part == r && kept->image.format() == out.format()) {
        copy_pixels(out, kept->image);
        ds = kept->end_state;
        ++kept->copies;
        kept->view_key_valid = view_key && kept->layers_valid && kept->layers_key == keys->layers;
        kept->view_key_whole = kept->view_key_valid;
        if (kept->view_key_valid) kept->view_key = *view_key;
        kept->rest_key_valid = rest && kept->layers_valid && kept->layers_key == keys->layers;
        if (kept->rest_key_valid) kept->rest_key = *rest;
        if (options.rubber_lines) draw_pointer_marks(out, r);
        return std::nullopt;
    }
    // Only controls changed: the layers as kept, the controls drawn over them.
    const bool layers_kept = keys && kept->layers_valid && kept->layers_key == keys->layers && kept->part == r &&
                             kept->layers.format() == out.format();

    std::optional<int> e;
    if (layers_kept) {
        copy_pixels(out, kept->layers);
        ds = kept->end_state;
        ++kept->layer_copies;
    } else if (keys && tiles && repaint_changed_tiles(out, r, picture, ds, ctx, layers, *kept, *keys, *tiles)) {
        // The changed tiles painted into the kept layers.
    } else {
        e = paint_layers_part(out, r, r, picture, ds, ctx, layers);
        if (e && options.queue_error)
            deferred_messages::add(QStringLiteral("Error %1 when updating the map.").arg(*e), ui::Exclamation, ui::kTitle);
        if (kept) {
            kept->layers_valid = keys && !e;
            kept->tiles_valid = kept->layers_valid && tiles.has_value();
            if (kept->layers_valid) {
                if (kept->layers.size() != out.size() || kept->layers.format() != out.format())
                    kept->layers = QImage(out.size(), out.format());
                copy_pixels(kept->layers, out);
                kept->layers_key = keys->layers;
                kept->end_state = ds;
                if (tiles) {
                    kept->tiles = std::move(*tiles);
                    kept->tiles_base = keys->base;
                }
            }
        }
    }
    if (options.rubber_lines) draw_tool_marks(out, r, ds);

    if (options.map_controls) draw_map_controls(out, r);
    if (kept) {
        // The layers now kept were painted (or found unchanged) under this
        // view key; a paint that may not trust the stamp leaves no key.
        kept->view_key_valid = view_key && kept->layers_valid && keys && kept->layers_key == keys->layers;
        if (kept->view_key_valid) kept->view_key = *view_key;
        kept->rest_key_valid = rest && kept->layers_valid && keys && kept->layers_key == keys->layers;
        if (kept->rest_key_valid) kept->rest_key = *rest;
        kept->valid = keys && !e;
        kept->view_key_whole = kept->view_key_valid && kept->valid;
        if (kept->valid) {
            if (kept->image.size() != out.size() || kept->image.format() != out.format())
                kept->image = QImage(out.size(), out.format());
            copy_pixels(kept->image, out);
            kept->part = r;
            kept->key = keys->all;
            kept->end_state = ds;
        }
        if (!kept->valid) kept->layers_valid = kept->rest_key_valid = false;
    }
    if (options.map_controls && options.rubber_lines) draw_pointer_marks(out, r);
    return e;
}

}  // namespace map_render
