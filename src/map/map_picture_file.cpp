#include "map/map_picture_file.h"

#include <QtEndian>

#include <algorithm>

#include "base/error.h"
#include "base/seq_text.h"

namespace map_picture_file {
namespace {

void put16(uchar *&p, quint16 v) {
    qToLittleEndian(v, p);
    p += 2;
}
void put32(uchar *&p, quint32 v) {
    qToLittleEndian(v, p);
    p += 4;
}

// BITMAPFILEHEADER and BITMAPINFOHEADER of a bottom-up 24-bit picture.
QByteArray header(QSize size, qint64 stride) {
    constexpr int kHeaderBytes = 14 + 40;
    const qint64 image_bytes = stride * size.height();
    QByteArray h(kHeaderBytes, '\0');
    auto *p = reinterpret_cast<uchar *>(h.data());
    *p++ = 'B';
    *p++ = 'M';
    put32(p, static_cast<quint32>(kHeaderBytes + image_bytes));
    put32(p, 0);
    put32(p, kHeaderBytes);
    put32(p, 40);
    put32(p, static_cast<quint32>(size.width()));
    put32(p, static_cast<quint32>(size.height()));
    put16(p, 1);   // planes
    put16(p, 24);  // bits a pixel
    put32(p, 0);   // no compression
    put32(p, static_cast<quint32>(image_bytes));
    put32(p, 3780);  // 96 dots an inch
    put32(p, 3780);
    put32(p, 0);
    put32(p, 0);
    return h;
}

// The rows of an RGB32 picture as 24-bit pixels (blue, green, red), four
// pixels to three 32-bit words.
void to_bgr(const QRgb *src, uchar *dst, int width) {
    int x = 0;
    for (; x + 4 <= width; x += 4, dst += 12) {
        const quint32 a = src[x], b = src[x + 1], c = src[x + 2], d = src[x + 3];
        qToLittleEndian<quint32>((a & 0xFFFFFF) | (b << 24), dst);
        qToLittleEndian<quint32>(((b >> 8) & 0xFFFF) | (c << 16), dst + 4);
        qToLittleEndian<quint32>(((c >> 16) & 0xFF) | (d << 8), dst + 8);
    }
    for (; x < width; ++x) {
        *dst++ = static_cast<uchar>(qBlue(src[x]));
        *dst++ = static_cast<uchar>(qGreen(src[x]));
        *dst++ = static_cast<uchar>(qRed(src[x]));
    }
}

// Writes the rows of a band from its last to its first, as many at a time
// as `out` holds.
void write_rows(const seqtext::Sink &sink, const QImage &band, qint64 stride, QByteArray &out) {
    const int width = band.width(), height = band.height();
    const int chunk_rows = int(std::min<qint64>(out.size() / stride, height));
    for (int y = height - 1; y >= 0;) {
        const int n = std::min(chunk_rows, y + 1);
        auto *dst = reinterpret_cast<uchar *>(out.data());
        for (int i = 0; i < n; ++i, --y, dst += stride)
            to_bgr(reinterpret_cast<const QRgb *>(band.constScanLine(y)), dst, width);
        sink(out.constData(), stride * n);
    }
}

}  // namespace

void write_bmp(const QString &path, QSize size, const BandPainter &paint_band, int band_rows) {
    if (size.isEmpty()) raise_error(err::PictureFailed, path);
    band_rows = std::clamp(band_rows, 1, size.height());
    const qint64 stride = (qint64(size.width()) * 3 + 3) / 4 * 4;
    if (stride * size.height() + 54 > qint64(0xFFFFFFFF)) raise_error(err::PictureFailed, path);

    QImage band(size.width(), band_rows, QImage::Format_RGB32);
    if (band.isNull()) raise_error(err::PictureFailed, path);
    // Rows are converted a few hundred kilobytes at a time, so that they
    // are still in the cache when they are written.
    constexpr qint64 kChunkBytes = 512 * 1024;
    QByteArray chunk(stride * std::max<qint64>(1, kChunkBytes / stride), '\0');  // the padding bytes stay zero

    // Through the one atomic writer: on any failure, the painter's
    // included, the earlier file stays, no temporary file is left, and a
    // failure of the disk names the path and the system's reason.
    seqtext::save_atomic(path, [&](const seqtext::Sink &sink) {
        const QByteArray h = header(size, stride);
        sink(h.constData(), h.size());
        // The file holds the bottom row first: paint the bands from the
        // bottom up and write each band's rows from its last to its first.
        for (int bottom = size.height(); bottom > 0; bottom -= band_rows) {
            const int top = std::max(0, bottom - band_rows);
            const QRect rows(0, top, size.width(), bottom - top);
            QImage part(band.bits(), rows.width(), rows.height(), band.bytesPerLine(), QImage::Format_RGB32);
            paint_band(part, rows);
            write_rows(sink, part, stride, chunk);
        }
    });
}

void write_bmp(const QString &path, const QImage &image) {
    if (image.isNull()) raise_error(err::PictureFailed, path);
    const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    write_bmp(
        path, rgb.size(),
        [&](QImage &band, const QRect &rows) {
            for (int y = 0; y < rows.height(); ++y)
                std::copy_n(rgb.constScanLine(rows.top() + y), rows.width() * 4, band.scanLine(y));
        },
        kBandRows);
}

}  // namespace map_picture_file
