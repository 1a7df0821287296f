#pragma once
// A small GIF89a encoder: one frame, one global colour table of up to 256
// colours, LZW with the usual variable code width (3 to 12 bits). Qt reads
// GIF files but cannot write them, and the unit symbols must be GIF files.
#include <QByteArray>
#include <QRgb>
#include <QString>
#include <cstdint>
#include <vector>

namespace refgen {

// A picture as palette indices, row by row from the top left.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;     // 1..256 colours; alpha is ignored
    std::vector<uint8_t> pixels;   // width * height indices into palette
};

// The complete GIF file. transparent_index < 0 writes no transparency.
// Throws std::invalid_argument for an empty or oversized picture, a palette
// of 0 or more than 256 colours, a pixel count that does not match the size
// or an index outside the palette.
QByteArray encode_gif(const IndexedImage &image, int transparent_index = -1);

// encode_gif written to a file; false when the file cannot be written.
bool write_gif(const QString &path, const IndexedImage &image, int transparent_index = -1);

}  // namespace refgen
