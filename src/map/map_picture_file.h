#pragma once
// Map pictures written as Windows bitmaps (24 bits a pixel, rows bottom-up).
// A picture may be far larger than is wise to hold at once (the whole map
// is 6300 x 7000), so the writer asks for it band by band and keeps one
// band in memory. The file is written atomically: on any failure the file
// that was there before stays as it was and no partial picture is left.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

namespace map_picture_file {

// Rows per band of a large picture.
constexpr int kBandRows = 256;

// Fills `band` (RGB32, the picture's width, rows.height() rows) with the
// rows `rows` of the picture; band's top-left pixel is rows' top-left. The
// band comes as the painter left an earlier band (or uninitialised): the
// painter sets every pixel.
using BandPainter = std::function<void(QImage &band, const QRect &rows)>;

// Writes a picture of the given size under exactly the name given (no
// extension is added). Bands are asked for from the bottom of the picture
// up, in the file's row order. Raises 480 when a band's memory cannot be
// had, 53 when the folder does not exist, 75 when the file cannot be
// written (both as seqtext::FileError, naming the path and the reason);
// whatever the band painter raises goes through unchanged. On every
// failure the earlier file stays and no temporary file is left.
void write_bmp(const QString &path, QSize size, const BandPainter &paint_band, int band_rows = kBandRows);

// Writes a whole image the same way.
void write_bmp(const QString &path, const QImage &image);

}  // namespace map_picture_file
