/*
 * Writes a picture as an uncompressed 24-bit BMP, one horizontal band at a time, so the whole
 * picture is never held in memory at once. write_bmp first writes a 54-byte header. It then asks
 * the band painter for each band from the bottom up, turns each band's RGB32 pixels into BGR rows
 * padded to four bytes, and appends them. Writing goes through QSaveFile, so a file already at the
 * path is replaced only when the commit succeeds. The QImage overload sends an image through the
 * same path by copying its scanlines into each band.
 */
#include "display/map_picture_file.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>

#include "core/error.h"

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
    // The 14-byte file header plus the 40-byte info header.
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
    // A positive height marks the rows as stored bottom-up.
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

// Never returns: it discards the partial file and throws.
[[noreturn]] void fail_write(QSaveFile &f, const QString &path) {
    f.cancelWriting();
    f.commit();  // discards the temporary file; the earlier file stays
    raise_error(err::FileAccess, path);
}

}  // namespace

void write_bmp(const QString &path, QSize size, const BandPainter &paint_band, int band_rows) {
    if (size.isEmpty()) raise_error(err::PictureFailed, path);
    const QFileInfo info(path);
    if (!QFileInfo(info.absolutePath()).isDir()) raise_error(err::FileNotFound, path);
    // A band has at least one row and at most the picture's height.
    band_rows = std::clamp(band_rows, 1, size.height());
    // Each row is padded to a multiple of four bytes: a width of 10 gives 30 bytes, and (30+3)/4*4
    // = 32.
    const qint64 stride = (qint64(size.width()) * 3 + 3) / 4 * 4;
    // The file's size field holds only 32 bits, so a larger file is refused.
    if (stride * size.height() + 54 > qint64(0xFFFFFFFF)) raise_error(err::PictureFailed, path);

    // One band image serves every band.
    QImage band(size.width(), band_rows, QImage::Format_RGB32);
    if (band.isNull()) raise_error(err::PictureFailed, path);
    // A band's rows in the file's order, written at once.
    QByteArray rows_out(stride * band_rows, '\0');

    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) raise_error(err::FileAccess, path);
    try {
        if (f.write(header(size, stride)) != 54) fail_write(f, path);
        // The file holds the bottom row first: paint the bands from the
        // bottom up and write each band's rows from its last to its first.
        for (int bottom = size.height(); bottom > 0; bottom -= band_rows) {
            const int top = std::max(0, bottom - band_rows);
            const QRect rows(0, top, size.width(), bottom - top);
            // The top band may be shorter. With a height of 100 and 32 band rows, the bands are
            // rows 68–99, 36–67, 4–35, and then 0–3.
            QImage part(band.bits(), rows.width(), rows.height(), band.bytesPerLine(), QImage::Format_RGB32);
            // Each band starts white, so pixels the painter leaves alone come out white.
            part.fill(Qt::white);
            paint_band(part, rows);
            auto *out = reinterpret_cast<uchar *>(rows_out.data());
            // Rows are reversed within the band so that the file stays bottom-up.
            for (int y = rows.height() - 1; y >= 0; --y) {
                const auto *src = reinterpret_cast<const QRgb *>(part.constScanLine(y));
                uchar *dst = out;
                for (int x = 0; x < rows.width(); ++x) {
                    *dst++ = static_cast<uchar>(qBlue(src[x]));
                    *dst++ = static_cast<uchar>(qGreen(src[x]));
                    *dst++ = static_cast<uchar>(qRed(src[x]));
                }
                out += stride;  // the padding bytes stay zero
            }
            const qint64 bytes = stride * rows.height();
            if (f.write(rows_out.constData(), bytes) != bytes) fail_write(f, path);
        }
    } catch (...) {
        // fail_write has already committed and closed the file, so this discards it only if it is
        // still open, then passes the error on.
        if (f.isOpen()) {
            f.cancelWriting();
            f.commit();
        }
        throw;
    }
    if (!f.commit()) raise_error(err::FileAccess, path);
}

void write_bmp(const QString &path, const QImage &image) {
    if (image.isNull()) raise_error(err::PictureFailed, path);
    // Converting to RGB32 matches the band's four bytes a pixel, so a plain byte copy works.
    const QImage rgb = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    write_bmp(
        path, rgb.size(),
        [&](QImage &band, const QRect &rows) {
            // Picture row rows.top()+y goes into band row y.
            for (int y = 0; y < rows.height(); ++y)
                std::copy_n(rgb.constScanLine(rows.top() + y), rows.width() * 4, band.scanLine(y));
        },
        kBandRows);
}

}  // namespace map_picture_file
