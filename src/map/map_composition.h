#pragma once
// The map window's last painted picture, kept with a fingerprint of what it
// shows. A repaint of the same part whose fingerprint has not changed copies
// the kept picture instead of drawing every layer again.
//
// The fingerprint covers everything the picture is made of: the part, the
// map picture, the drawing state the repaint starts from, the repaint's
// context, the layers as they would be drawn (run on a canvas that only
// hashes), the rubber lines and marks below the controls, and every control
// lying on the map that meets the part. A change to any of them gives a new
// fingerprint, so the kept picture is never out of date; nothing has to
// announce its changes. The selection band and a drag's outline change with
// every pointer move: they are drawn over the kept picture each time.
// The picture of the layers alone is kept too (without the tools' rubber
// lines and marks and the controls), under the fingerprint of the layers:
// where only those changed, it is copied and they are drawn over it; where
// the layers changed in a few tiles of the view, only those are painted
// again (TileKeys).
//
// The layers' fingerprint walks every unit's records. A paint of the map
// window that may trust the view stamp (core/view_stamp.h) skips it while
// the stamp, the part, the picture, the context, the drawing state it
// starts from and the tools' marks are those the kept layers were painted
// under (the steps of a drag, of the band, of the pointer over the map),
// and so does the controls' where the whole picture was kept under them.
// A paint of a part of the kept view copies the kept layers while the
// stamp vouches for them (rest_key), as the rubber lines' steps do.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <optional>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/fingerprint_canvas.h"
#include "map/map_repaint.h"


namespace map_composition {

struct Kept {
    QImage image;          // the part as painted, before the band and outline
    QRect part;            // map pixels of image's top-left and size
    uint64_t key = 0;      // the fingerprint it was painted under
    DrawState end_state;   // the drawing state the layers left
    bool valid = false;
    int copies = 0;        // repaints served by copying it

    // The same part before the controls lying on the map were drawn over
    // it (the picture and the layers, without the tools' lines and marks
    // that lie over them), with the
    // fingerprint of those alone: a repaint where only controls changed
    // (an icon moved, selected, added) copies it and draws the controls.
    QImage layers;
    uint64_t layers_key = 0;
    bool layers_valid = false;
    int layer_copies = 0;  // repaints served by copying it

    // The view key the kept layers were painted under (see view_key),
    // valid only when taken by a paint that trusted the view stamp.
    uint64_t view_key = 0;
    bool view_key_valid = false;
    // The rest key (see rest_key) the kept layers were painted or found
    // unchanged under, by a paint that trusted the view stamp.
    uint64_t rest_key = 0;
    bool rest_key_valid = false;
    int part_copies = 0;  // parts of the view copied from the kept layers
    uint64_t checked_rest = 0;  // the rest key a part's paint last took the fingerprint under
    bool view_key_whole = false;  // the whole picture (with the controls) kept under it too
    int fingerprints = 0;  // layers' fingerprints taken (the walk skipped otherwise)

    // The kept layers tile by tile (valid with `layers`): where a change of
    // the layers reaches a few tiles only, those tiles are painted again
    // and the rest copied. `tiles_base` is what every tile rests on: the
    // part, the map picture, the context.
    TileKeys tiles;
    uint64_t tiles_base = 0;
    bool tiles_valid = false;
    int tile_repaints = 0;  // repaints that painted changed tiles only
    QImage scratch;         // where the changed tiles are painted
};

// The fingerprints of painting a part: of the picture, drawing state and
// layers (`layers`), and of all that with the tools' lines and marks and
// the controls lying on the map (`all`).
struct Keys {
    uint64_t layers = 0, all = 0;
    uint64_t base = 0;  // the part, the picture and the context alone
};

// The fingerprints of painting `part` with `layers` from the drawing state
// `ds`. Empty when the layers would stop on an error (such a paint is not
// kept: its message must be raised by a real paint).
// With `tiles` (covering `part`), the layers' and rubber lines' tile keys
// too.
std::optional<Keys> fingerprint(const QRect &part, const QImage &picture, const DrawState &ds,
                                const RepaintContext &ctx, const std::vector<map_layers::Layer> &layers,
                                bool rubber_lines, TileKeys *tiles = nullptr);

// The parts of `now.part` whose tiles differ between `before` and `now`
// (tiles of the same part), as a few rectangles: runs of tiles along each
// row, joined with the same runs of the rows below; more than `most`
// rectangles become their bounding rectangle.
std::vector<QRect> changed_parts(const TileKeys &before, const TileKeys &now, size_t most = 4);

// The fingerprints of painting `part` when the kept layers are known to be
// unchanged: the layers' key as kept, with (`tool_marks`) the tools' lines
// and marks and the controls lying on the map.
Keys with_controls(uint64_t layers_key, const QRect &part, bool tool_marks);

// A key of what the layers rest on besides the records, for a paint that
// trusts the view stamp: the stamp, the map picture, the context and the
// drawing state the layers start from. While it is the one the kept layers
// were painted (or found unchanged) under, they are what the layers would
// draw, in any part of them.
uint64_t rest_key(const QImage &picture, const DrawState &ds, const RepaintContext &ctx);

// A key of what a repaint draws besides the records: the view stamp, the
// part, the map picture, the context, the drawing state it starts from and
// (with `rubber_lines`) the rubber lines, anchors and find marker, which
// follow the pointer without renewing the stamp.
uint64_t view_key(const QRect &part, const QImage &picture, const DrawState &ds, const RepaintContext &ctx,
                  bool rubber_lines);

// Adds the controls lying on the map that meet `part` (every field that
// decides how they are drawn).
void add_map_controls(Fingerprint &fp, const QRect &part);

}  // namespace map_composition
