#pragma once
// Colours are stored as 24-bit RGB in a 32-bit integer, red in the low byte
// (&HFF red, &HFF00 green, &HFF0000 blue).
#include <QColor>
#include <cstdint>

namespace color {
inline QColor to_qcolor(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline int32_t from_qcolor(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }
inline int32_t rgb(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
}  // namespace color
