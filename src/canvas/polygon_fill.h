#pragma once
// Polygon fill on 32-bit pixels, by scanlines, with the sampling rule of
// Qt's aliased raster fill: the vertices are taken to 1/64 pixel, a row is
// sampled at its centre, each edge crosses the row at a 16.16 fixed-point x
// stepped from row to row, and a pixel is inside when its left side lies at
// or right of a crossing. The result is the same, pixel for pixel, as a
// QPainter fill of the polygon (no antialiasing, no pen) on the same pixels,
// without the painter's path conversion and thread dispatch per polygon.
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QtGlobal>
#include <qnamespace.h>
#include <cstdint>

namespace polygon_fill {

enum class Rule { OddEven, Winding };

// The pixels filled on: RGB32 (or premultiplied ARGB32), `bytes_per_line`
// apart.
struct Target {
    uchar *bits = nullptr;
    qsizetype bytes_per_line = 0;
    int width = 0, height = 0;
};

// How a filled pixel changes. Without a pattern every pixel takes `colour`
// (or is ANDed with it). With a pattern, the 8x8 tile is laid from the
// point `phase` pixels left of and above the target's pixel 0,0: pixel
// (x, y) takes tile row (y + phase_y) & 7, column (x + phase_x) & 7 (QPainter
// lays a pattern brush from the painter's logical origin, so the phase is
// the map point of pixel 0,0). Copy: a set bit takes `colour`, a clear bit
// leaves the pixel; and: the pixel is ANDed with the tile's own pixel.
struct Paint {
    bool and_mode = false;
    QRgb colour = 0xFF000000u;
    bool patterned = false;
    int phase_x = 0, phase_y = 0;
    uint8_t bits[8] = {};      // copy: bit x of row y set where the pattern draws
    QRgb and_tile[8][8] = {};  // and: the pixel ANDed in at (x & 7, y & 7)
};

// The paint of a fill style (solid or one of the six hatches, Qt::HorPattern
// .. Qt::DiagCrossPattern) in an opaque colour; the phase is left at 0.
// Under the and mode a hatch's gaps are white (x AND white = x).
Paint paint_for(Qt::BrushStyle style, QRgb colour, bool and_mode);

// Largest coordinate (pixels, either sign) and extent taken; beyond them the
// fill declines.
constexpr double kCoordinateLimit = 32767;

// Fills the polygon (pixel coordinates of the target, closed implicitly)
// by the rule inside `clip` (cut to the target). False, with nothing drawn,
// when the polygon lies beyond the coordinate limit or has more points than
// the raster fill takes; true otherwise.
bool fill(const Target &target, QRect clip, const QPointF *points, int count, Rule rule, const Paint &paint);

// True when the points make an axis-aligned rectangle listed top-left,
// top-right, bottom-right, bottom-left (optionally closed by a fifth point
// equal to the first): QPainter fills such a polygon as a rectangle, by
// other roundings, so it is not this filler's case.
bool is_painter_rectangle(const QPointF *points, int count);

}  // namespace polygon_fill
