/*
 * Tests symbol_picture, which turns a symbol file into a unit's picture: recolour swaps only
 * exactly white pixels for a colour whose low byte is red, and make reads the symbol under
 * state().app_path, so each test sets that path first. make hands back one cached picture per
 * symbol and colour, lets the colours of one symbol share pixel memory without one change reaching
 * another, gives the blank symbol for paths outside the forces folder and fails with a numbered
 * error on a missing or unreadable file. The drawing tests paint the stored picture and its RGB32
 * conversion onto identical gray images through QPainterCanvas and require equal results.
 */
#include <QPainter>
#include <gtest/gtest.h>

#include "support/error_of.h"

#include "base/color.h"
#include "canvas/painter_canvas.h"
#include "core/campaign_state.h"
#include "support/qt_printers.h"
#include "support/temp_folder.h"
#include "units/symbol_picture.h"

namespace {
const QString kRifle = "\\data\\forces\\allied forces\\Rifle Company.gif";
}  // namespace

TEST(SymbolPicture, OnlyPureWhiteTakesTheColour) {
    QImage sym(3, 1, QImage::Format_RGB32);
    sym.setPixel(0, 0, qRgb(255, 255, 255));
    // Red 254 is one step off white, so it must keep its value; black shows that dark pixels are
    // left alone too.
    sym.setPixel(1, 0, qRgb(254, 255, 255));
    sym.setPixel(2, 0, qRgb(0, 0, 0));
    const QImage out = symbol_picture::recolour(sym, 0x1831D6);  // red D6, green 31, blue 18
    EXPECT_EQ(out.pixel(0, 0) & 0xFFFFFF, qRgb(0xD6, 0x31, 0x18) & 0xFFFFFF);
    EXPECT_EQ(out.pixel(1, 0) & 0xFFFFFF, qRgb(254, 255, 255) & 0xFFFFFF);
    EXPECT_EQ(out.pixel(2, 0) & 0xFFFFFF, 0u);
    // Recolouring to white gives back the input pixel for pixel, alpha included, since the
    // comparison is not masked here.
    EXPECT_EQ(symbol_picture::recolour(sym, 0xFFFFFF).pixel(1, 0), sym.pixel(1, 0));
}

// Pictures are kept at 24 bits a pixel; wherever they are drawn (whole,
// scaled, smoothed, at fractions of a pixel, on pictures of every depth the
// program paints on) they give the pixels of their 32-bit form.
TEST(SymbolPicture, APictureDrawsAsItsThirtyTwoBitForm) {
    QImage sym(29, 31, QImage::Format_RGB32);
    for (int y = 0; y < sym.height(); ++y)
        for (int x = 0; x < sym.width(); ++x)
            sym.setPixel(x, y, (x + y) % 3 == 0 ? qRgb(255, 255, 255) : qRgb(x * 8, y * 8, (x * y) % 256));
    const QImage picture = symbol_picture::recolour(sym, 0x1831D6);
    const QImage wide = picture.convertToFormat(QImage::Format_RGB32);
    // (0,0) lies on a white diagonal, since (0 + 0) % 3 == 0, so it takes the colour; (1,0) does
    // not and keeps qRgb(8, 0, 0).
    EXPECT_EQ(wide.pixel(0, 0) & 0xFFFFFF, qRgb(0xD6, 0x31, 0x18) & 0xFFFFFF);
    EXPECT_EQ(wide.pixel(1, 0), sym.pixel(1, 0));
    // Targets: an unscaled shift, a shift by fractions of a pixel, a shrink to 7 by 8, a
    // fractional shrink and a doubling.
    const QRectF targets[] = {{3, 4, 29, 31}, {2.5, 3.25, 29, 31}, {1, 1, 7, 8}, {0.3, 0.7, 5.5, 6.2}, {2, 2, 58, 62}};
    for (const auto format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888})
        for (const bool smooth : {false, true})
            for (const QRectF &target : targets) {
                // drawn[0] paints the stored picture and drawn[1] its RGB32 form, each on its own
                // fresh gray image of the same format.
                QImage drawn[2];
                for (int i = 0; i < 2; ++i) {
                    drawn[i] = QImage(80, 80, format);
                    drawn[i].fill(Qt::gray);
                    QPainter p(&drawn[i]);
                    QPainterCanvas c(p);
                    c.image(target, i == 0 ? picture : wide, QRectF(0, 0, 29, 31), smooth);
                }
                EXPECT_EQ(drawn[0], drawn[1]) << format << " " << smooth << " " << target.x() << "," << target.width();
            }
}

TEST(SymbolPicture, SymbolsOfTheProgramFolderAreCachedPerColour) {
    state().app_path = TARVO_PROGRAM_DIR;
    const QImage a = symbol_picture::make(kRifle, 0xFF);
    const QImage b = symbol_picture::make(kRifle, 0xFF);
    const QImage c = symbol_picture::make(kRifle, 0xFF0000);
    // 29 by 31 is the size of the rifle symbol file.
    EXPECT_EQ(a.size(), QSize(29, 31));
    EXPECT_EQ(a.cacheKey(), b.cacheKey());  // the same picture, not made again
    EXPECT_NE(a, c);
    int red = 0, blue = 0;
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 29; ++x) {
            // Unit colour 0xFF has its red in the low byte, so it shows as 0xFF0000 in a QRgb;
            // 0xFF0000 shows as blue.
            red += (a.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
            blue += (c.pixel(x, y) & 0xFFFFFF) == 0x0000FF;
        }
    EXPECT_GT(red, 100);
    // Equal counts mean both colours replaced the same white pixels; more than 100 rules out a
    // symbol with almost no white.
    EXPECT_EQ(red, blue);
}

// Pictures of one symbol in different colours hold the symbol's pixels once;
// each shows its own colour and draws as its recoloured 32-bit form; a
// change to one of them (by its last holder, or to a copy) leaves the others
// as they were.
TEST(SymbolPicture, PicturesOfOneSymbolShareItsPixelsAndStayApart) {
    state().app_path = TARVO_PROGRAM_DIR;
    symbol_picture::clear_cache();
    const QImage red = symbol_picture::make(kRifle, 0xFF);
    const QImage blue = symbol_picture::make(kRifle, 0xFF0000);
    // Equal data pointers mean the red and blue pictures read the same pixel memory, yet the
    // checks below still find each drawing in its own colour.
    EXPECT_EQ(red.constBits(), blue.constBits());
    {
        // The last holder of a picture changes it: the others keep theirs.
        QImage alone = symbol_picture::make(kRifle, 0x00FF00);
        // With the cache cleared, `alone` is the only holder of the green picture, so writing to
        // it must not reach the red or blue ones.
        symbol_picture::clear_cache();
        alone.fill(0);
        alone.setPixel(1, 1, 2);
    }
    // The reference comes straight from the file through a forward-slash path and is widened to
    // RGB32 before recolouring.
    QImage symbol(QString(TARVO_PROGRAM_DIR) + "/data/forces/allied forces/Rifle Company.gif");
    symbol = symbol.convertToFormat(QImage::Format_RGB32);
    for (const auto &[picture, colour] : {std::pair{red, 0xFF}, std::pair{blue, 0xFF0000}}) {
        const QImage wide = symbol_picture::recolour(symbol, colour).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32), wide);
        for (const auto format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888})
            for (const bool smooth : {false, true})
                for (const QRectF &target : {QRectF(3, 4, 29, 31), QRectF(2.5, 3.25, 29, 31), QRectF(0.3, 0.7, 5.5, 6.2),
                                             QRectF(2, 2, 58, 62)}) {
                    QImage drawn[2];
                    for (int i = 0; i < 2; ++i) {
                        drawn[i] = QImage(80, 80, format);
                        drawn[i].fill(Qt::gray);
                        QPainter p(&drawn[i]);
                        QPainterCanvas c(p);
                        c.image(target, i == 0 ? picture : wide, QRectF(0, 0, 29, 31), smooth);
                    }
                    EXPECT_EQ(drawn[0], drawn[1]) << format << " " << smooth << " " << target.x();
                }
    }
    QImage changed = red;
    // Writing to a copy of red must leave red itself, and later pictures made in the same colour,
    // unchanged.
    changed.setPixel(0, 0, 1);
    // After the cache was cleared and `alone` was overwritten, make still gives a red picture
    // equal to the first one.
    const QImage again = symbol_picture::make(kRifle, 0xFF);
    EXPECT_EQ(red.convertToFormat(QImage::Format_RGB32), again.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(blue.convertToFormat(QImage::Format_RGB32),
              symbol_picture::recolour(symbol, 0xFF0000).convertToFormat(QImage::Format_RGB32));
    EXPECT_NE(changed.pixel(0, 0), red.pixel(0, 0));
}

TEST(SymbolPicture, PathsOutsideTheForcesFolderShowTheBlankSymbol) {
    state().app_path = TARVO_PROGRAM_DIR;
    // The blank symbol loaded by its own path is the reference for every refused path.
    const QImage blank = symbol_picture::make("\\data\\forces\\blank.gif", 0xFF);
    // The cases are a data file outside forces, a path that climbs out of forces with "..", a
    // drive-letter path and a Unix absolute path.
    for (const char *outside : {"\\data\\towns.txt", "\\data\\forces\\..\\..\\map\\splash.png", "C:\\windows\\x.gif",
                                "/etc/passwd"})
        EXPECT_EQ(symbol_picture::make(outside, 0xFF), blank) << outside;
    // A path inside the forces folder that names no file does not fall back to blank; it fails
    // with error 53.
    EXPECT_EQ(error_of([] { symbol_picture::make("\\data\\forces\\allied forces\\No Such Unit.gif", 0xFF); }), 53);
}

TEST(SymbolPicture, AFileThatIsNoPictureFails) {
    TempFolder folder;
    // The file sits where make looks for it but holds text, so only decoding can fail, and the
    // expected error is 481.
    folder.write("data/forces/allied forces/Broken.gif", "not a gif");
    state().app_path = folder.path();
    EXPECT_EQ(error_of([] { symbol_picture::make("\\data\\forces\\allied forces\\Broken.gif", 0xFF); }), 481);
}
