#include "core/map_picture.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace map_picture {

Loaded load(const QString &path) {
    Loaded out;
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile()) {
        out.error = QStringLiteral("The map picture %1 was not found.").arg(shown);
        return out;
    }
    QImageReader reader(path);
    // The 6300 x 7000 map decodes to about 176 MB, above Qt's default limit.
    reader.setAllocationLimit(2047);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide)) {
        out.error = QStringLiteral("The map picture %1 is %2 x %3 pixels; neither side may exceed %4 pixels.")
                        .arg(shown)
                        .arg(size.width())
                        .arg(size.height())
                        .arg(kMaxSide);
        return out;
    }
    QImage img;
    if (!reader.read(&img) || img.isNull()) {
        out.error = QStringLiteral("The map picture %1 could not be read (%2).").arg(shown, reader.errorString());
        return out;
    }
    if (img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_ARGB32_Premultiplied)
        img = std::move(img).convertToFormat(QImage::Format_RGB32);
    out.image = std::move(img);
    return out;
}

}  // namespace map_picture
