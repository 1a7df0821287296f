#pragma once
// The colours of the unit dialog: the 56 ready-made swatches, the two side
// defaults, the unit state swatch and the preview of a unit's symbol.
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace unit_colors {

// Colours are 24-bit RGB with red in the low byte (&HBBGGRR).
constexpr int32_t kAlliedDefault = 0x1831D6;  // "Red 3"
constexpr int32_t kAxisDefault = 0xBDBDBD;    // "Grey 5"
// The system colour of button faces (&H8000000F): a state swatch with no state.
constexpr int32_t kButtonFace = static_cast<int32_t>(0x8000000Fu);

struct Swatch {
    int32_t color;
    const char *name;
};
// The palette, index 0-55: seven shades of red, orange, yellow, brown,
// green, blue and grey, then black, white, base red, light green, cyan,
// purple and magenta.
const std::array<Swatch, 56> &palette();
// Where swatch i lies in its frame: two blocks of four rows of seven, 22
// pixels apart, the right block 158 pixels right of the left one.
int swatch_left(int index);
int swatch_top(int index);

// A stored colour as a QColor (a system colour such as kButtonFace becomes
// the current palette's button colour).
QColor to_qcolor(int32_t color);
int32_t from_qcolor(const QColor &c);

// The unit state table: texts of the state combo (index = state code),
// the swatch colour of a state and the code of a text.
const QStringList &state_texts();  // "None", "Good", "Moderate", "Bad", "Critical"
inline const QString kNoStateText = QStringLiteral("Unit's overall state");
int32_t state_color(int16_t state);  // codes outside 0-4 count as 4
// The code a state text stands for: 0 for "None", the prompt and any other text.
int16_t state_code(const QString &text);

// The preview of a symbol in a colour; the blank symbol stands in for one
// that cannot be loaded, and a null image is given only when even that fails.
QImage preview(const QString &stored_symbol, int32_t color);

}  // namespace unit_colors
