/*
 * Supplies the unit dialog's colour data. It holds a fixed 56-swatch palette and places each
 * swatch in its frame by pixel. It converts between stored colours (red in the low byte) and
 * QColor, and maps the state combo's texts to codes and swatch colours. It also builds a symbol
 * preview that falls back to the blank symbol. The functions share no state beyond their
 * function-local statics, so they can be called in any order.
 */
#include "units/unit_colors.h"

#include <QGuiApplication>
#include <QPalette>

#include "units/symbol_picture.h"

namespace unit_colors {

const std::array<Swatch, 56> &palette() {
    // A function-local static is built once, on the first call, and every later call returns the
    // same array.
    static const std::array<Swatch, 56> p = {{
        {0x81873, "Red 1"},      {0x1029A5, "Red 2"},    {0x1831D6, "Red 3"},     {0x6373EF, "Red 4"},
        {0x8494F7, "Red 5"},     {0xC7CDF9, "Red 6"},    {0xE3E8FF, "Red 7"},     {0x4A84, "Orange 1"},
        {0x63AD, "Orange 2"},    {0x7BDE, "Orange 3"},   {0x9CFF, "Orange 4"},    {0x5ABDFF, "Orange 5"},
        {0x8CCEFF, "Orange 6"},  {0xC6E7FF, "Orange 7"}, {0x6B73, "Yellow 1"},    {0x9CAD, "Yellow 2"},
        {0xC6D6, "Yellow 3"},    {0xEFFF, "Yellow 4"},   {0x91F6FF, "Yellow 5"},  {0xB5FFFF, "Yellow 6"},
        {0xD3FFFF, "Yellow 7"},  {0x21395A, "Brown 1"},  {0x315284, "Brown 2"},   {0x39639C, "Brown 3"},
        {0x427BBD, "Brown 4"},   {0x739CCE, "Brown 5"},  {0x94B5DE, "Brown 6"},   {0xC6D6EF, "Brown 7"},
        {0x295229, "Green 1"},   {0x397339, "Green 2"},  {0x4A944A, "Green 3"},   {0x63B563, "Green 4"},
        {0x84C684, "Green 5"},   {0xB5DEB5, "Green 6"},  {0xDEEFDE, "Green 7"},   {0x6B3929, "Blue 1"},
        {0x844A31, "Blue 2"},    {0xA55A42, "Blue 3"},   {0xBD735A, "Blue 4"},    {0xD69C8C, "Blue 5"},
        {0xE7BDB5, "Blue 6"},    {0xF7E7DE, "Blue 7"},   {0x636363, "Grey 1"},    {0x737373, "Grey 2"},
        {0x8C8C8C, "Grey 3"},    {0x9C9C9C, "Grey 4"},   {0xBDBDBD, "Grey 5"},    {0xDEDEDE, "Grey 6"},
        {0xEFEFEF, "Grey 7"},    {0x0, "Black"},         {0xFFFFFF, "White"},     {0xFF, "Base Red"},
        {0xFF00, "Light Green"}, {0xFFFF00, "Cyan"},     {0x800080, "Purple"},    {0xFF80FF, "Magenta"},
    }};
    return p;
}

int swatch_left(int index) {
    // Indexes 0-27 fill rows 0-3 of the left block and 28-55 rows 4-7, which are drawn in the
    // right block. Index 30 gives row 4, col 2, so left is 158 + 2 * 22 = 202.
    const int row = index / 7, col = index % 7;
    return (row >= 4 ? 158 : 0) + col * 22;
}

// Taking the row modulo 4 lets both blocks start at the top. Index 30 gives row 4, so top is 0;
// index 10 gives row 1, so top is 22.
int swatch_top(int index) { return (index / 7 % 4) * 22; }

QColor to_qcolor(int32_t color) {
    // This must be tested before unpacking, or the low bytes of 0x8000000F would be read as a
    // near-black RGB.
    if (color == kButtonFace) return QGuiApplication::palette().color(QPalette::Button);
    const auto c = static_cast<uint32_t>(color);
    // 0x1831D6 unpacks to red 0xD6, green 0x31 and blue 0x18.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

// This inverts to_qcolor for plain RGB: alpha is dropped and the high byte stays 0, so the result
// is never kButtonFace.
int32_t from_qcolor(const QColor &c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

const QStringList &state_texts() {
    static const QStringList t{"None", "Good", "Moderate", "Bad", "Critical"};
    return t;
}

// Code 4 ("Critical") and every code outside 0-3 fall to the default 0.
int32_t state_color(int16_t state) {
    switch (state) {
    case 0: return kButtonFace;
    case 1: return 0xFF00;
    case 2: return 0xFFFF;
    case 3: return 0xFF;
    default: return 0;
    }
}

// indexOf needs an exact, case-sensitive match; a text not in the list (-1) maps to 0.
int16_t state_code(const QString &text) {
    const int i = state_texts().indexOf(text);
    return static_cast<int16_t>(i < 0 ? 0 : i);
}

// Only std::exception is caught; any other exception from symbol_picture::make leaves the
// function.
QImage preview(const QString &stored_symbol, int32_t color) {
    try {
        return symbol_picture::make(stored_symbol, color);
    } catch (const std::exception &) {
    }
    // The blank symbol is drawn in the same colour, so the preview still shows the chosen colour.
    try {
        return symbol_picture::make(QStringLiteral("\\data\\forces\\blank.gif"), color);
    } catch (const std::exception &) {
        return {};
    }
}

}  // namespace unit_colors
