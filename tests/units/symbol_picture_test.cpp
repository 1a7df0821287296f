#include <gtest/gtest.h>

#include "support/error_of.h"

#include "core/campaign_state.h"
#include "core/color.h"
#include "support/qt_printers.h"
#include "support/temp_folder.h"
#include "units/symbol_picture.h"

namespace {
const QString kRifle = "\\data\\forces\\allied forces\\Rifle Company.gif";
}  // namespace

TEST(SymbolPicture, OnlyPureWhiteTakesTheColour) {
    QImage sym(3, 1, QImage::Format_RGB32);
    sym.setPixel(0, 0, qRgb(255, 255, 255));
    sym.setPixel(1, 0, qRgb(254, 255, 255));
    sym.setPixel(2, 0, qRgb(0, 0, 0));
    const QImage out = symbol_picture::recolour(sym, 0x1831D6);  // red D6, green 31, blue 18
    EXPECT_EQ(out.pixel(0, 0) & 0xFFFFFF, qRgb(0xD6, 0x31, 0x18) & 0xFFFFFF);
    EXPECT_EQ(out.pixel(1, 0) & 0xFFFFFF, qRgb(254, 255, 255) & 0xFFFFFF);
    EXPECT_EQ(out.pixel(2, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(symbol_picture::recolour(sym, 0xFFFFFF).pixel(1, 0), sym.pixel(1, 0));
}

TEST(SymbolPicture, SymbolsOfTheProgramFolderAreCachedPerColour) {
    state().app_path = TARVO_PROGRAM_DIR;
    const QImage a = symbol_picture::make(kRifle, 0xFF);
    const QImage b = symbol_picture::make(kRifle, 0xFF);
    const QImage c = symbol_picture::make(kRifle, 0xFF0000);
    EXPECT_EQ(a.size(), QSize(29, 31));
    EXPECT_EQ(a.cacheKey(), b.cacheKey());  // the same picture, not made again
    EXPECT_NE(a, c);
    int red = 0, blue = 0;
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 29; ++x) {
            red += (a.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
            blue += (c.pixel(x, y) & 0xFFFFFF) == 0x0000FF;
        }
    EXPECT_GT(red, 100);
    EXPECT_EQ(red, blue);
}

TEST(SymbolPicture, PathsOutsideTheForcesFolderShowTheBlankSymbol) {
    state().app_path = TARVO_PROGRAM_DIR;
    const QImage blank = symbol_picture::make("\\data\\forces\\blank.gif", 0xFF);
    for (const char *outside : {"\\data\\towns.txt", "\\data\\forces\\..\\..\\map\\splash.png", "C:\\windows\\x.gif",
                                "/etc/passwd"})
        EXPECT_EQ(symbol_picture::make(outside, 0xFF), blank) << outside;
    EXPECT_EQ(error_of([] { symbol_picture::make("\\data\\forces\\allied forces\\No Such Unit.gif", 0xFF); }), 53);
}

TEST(SymbolPicture, AFileThatIsNoPictureFails) {
    TempFolder folder;
    folder.write("data/forces/allied forces/Broken.gif", "not a gif");
    state().app_path = folder.path();
    EXPECT_EQ(error_of([] { symbol_picture::make("\\data\\forces\\allied forces\\Broken.gif", 0xFF); }), 481);
}
