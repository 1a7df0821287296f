#pragma once
// A unit's picture: its symbol file (29 x 31) with every pure white pixel
// (exactly #FFFFFF) in the unit's colour. Decoded symbols and recoloured
// pictures are cached, so making thousands of icons decodes each file once.
// A picture of a symbol with at most 256 colours holds the symbol's pixels
// as numbers into a colour table of its own (8 bits a pixel, one copy of the
// numbers for every colour of that symbol: a picture per unit costs its
// colour table, some 0.3 KB); a symbol of more colours gives pictures of 24
// bits a pixel. Either draws pixel for pixel as its 32-bit form.
#include <QImage>
#include <QString>
#include <cstdint>

namespace symbol_picture {

constexpr int kWidth = 29, kHeight = 31;

// The picture for a stored symbol path ("\data\forces\...") and a colour
// (red in the low byte). A path outside data/forces/ of the program folder
// is never opened: the blank symbol stands in for it. A symbol that is
// missing or not a picture raises 53 (or 481 for a file that is not a
// picture); the caller decides what to show instead.
QImage make(const QString &stored_symbol, int32_t color);

// Recolours a symbol picture: pure white pixels take the colour.
QImage recolour(const QImage &symbol, int32_t color);

// Forgets every cached picture (the program folder changed; tests).
void clear_cache();

}  // namespace symbol_picture
