#pragma once
// Loading the campaign map picture (map/vosk2.jpg).
#include <QImage>
#include <QString>

namespace map_picture {

// Largest side the map may have: positions and scroll values are 16-bit.
constexpr int kMaxSide = 32767;

struct Loaded {
    QImage image;   // null on failure
    QString error;  // a message naming the path, when the image is null
};

// Decodes the picture once, in a format the map window paints without
// converting. The reader's allocation limit is raised for the large map.
Loaded load(const QString &path);

}  // namespace map_picture
