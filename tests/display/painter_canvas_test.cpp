/*
 * Checks how QPainterCanvas turns the drawing state in ds into pixels on a QImage. A mask raster
 * mode ANDs the pen colour into what is already there, hatch fills leave white gaps that a solid
 * fill closes, and polygons fill by the alternate rule. A print moves current_y down by one line
 * and keeps current_x. Each test paints through a QPainter, ends it, then reads pixels back.
 */
#include <QPainter>
#include <gtest/gtest.h>

#include "core/color.h"
#include "display/painter_canvas.h"

namespace {
// Drops the alpha byte so pixels compare as plain 0xRRGGBB values.
QRgb px(const QImage &img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }
}  // namespace

TEST(PainterCanvas, MaskPenAndsTheColourIntoThePicture) {
    QImage img(40, 10, QImage::Format_RGB32);
    img.fill(QColor(0xF0, 0x0F, 0xFF));
    QPainter p(&img);
    QPainterCanvas c(p);
    c.ds.raster_mode = raster::MaskPen;
    c.ds.pen_color = color::rgb(0x3C, 0xFF, 0x0F);  // red low byte
    c.ds.pen_width = 1;
    c.line(0, 5, 39, 5);
    c.ds.raster_mode = raster::CopyPen;
    c.line(0, 2, 39, 2);
    p.end();
    // Per channel 0xF0&0x3C=0x30, 0x0F&0xFF=0x0F and 0xFF&0x0F=0x0F, so the masked line reads
    // 0x300F0F.
    EXPECT_EQ(px(img, 20, 5), qRgb(0xF0 & 0x3C, 0x0F & 0xFF, 0xFF & 0x0F) & 0xFFFFFF);
    EXPECT_EQ(px(img, 20, 2), qRgb(0x3C, 0xFF, 0x0F) & 0xFFFFFF);
    EXPECT_EQ(px(img, 20, 8), qRgb(0xF0, 0x0F, 0xFF) & 0xFFFFFF);
}

TEST(PainterCanvas, HatchFillsLeaveGapsAndSolidFillsDoNot) {
    struct Case {
        int style;
        bool some_filled, some_clear;
    };
    for (const auto &c : {Case{fill::Solid, true, false}, Case{fill::Transparent, false, true},
                          Case{fill::Horizontal, true, true}, Case{fill::DiagonalCross, true, true}}) {
        QImage img(60, 60, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        QPainterCanvas canvas(p);
        canvas.ds.fill_style = c.style;
        canvas.ds.fill_color = 0xFF;  // red
        canvas.ds.pen_color = 0;
        canvas.circle(30, 30, 25);
        p.end();
        int red = 0, white = 0;
        // The sampled 20 by 20 square lies well inside the radius-25 circle, so the outline does
        // not count.
        for (int y = 20; y < 40; ++y)
            for (int x = 20; x < 40; ++x) {
                // Canvas colours keep red in the low byte and QRgb keeps it in the high byte, so
                // fill_color 0xFF reads back as 0xFF0000.
                if (px(img, x, y) == 0xFF0000) ++red;
                if (px(img, x, y) == 0xFFFFFF) ++white;
            }
        EXPECT_EQ(red > 0, c.some_filled) << c.style;
        EXPECT_EQ(white > 0, c.some_clear) << c.style;
        if (c.style == fill::Horizontal) {
            // Horizontal hatch: whole rows alike.
            for (int x = 21; x < 40; ++x) EXPECT_EQ(px(img, x, 25), px(img, 20, 25));
        }
    }
}

TEST(PainterCanvas, PolygonsFillByTheAlternateRule) {
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QPainterCanvas c(p);
    c.ds.fill_style = fill::Solid;
    c.ds.fill_color = 0xFF0000;  // blue
    c.ds.pen_color = 0xFF0000;
    // A square drawn twice around: the inner square is crossed twice.
    c.polygon({{10, 10}, {90, 10}, {90, 90}, {10, 90}, {10, 10}, {30, 30}, {70, 30}, {70, 70}, {30, 70}, {30, 30}});
    p.end();
    // (20,50) is crossed once and is filled; (50,50) is crossed twice, an even count, and stays
    // white.
    EXPECT_EQ(px(img, 20, 50), 0x0000FFu);
    EXPECT_EQ(px(img, 50, 50), 0xFFFFFFu);
}

TEST(PainterCanvas, PrintMovesTheTextPositionDownALine) {
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QPainterCanvas c(p);
    c.ds.current_x = 10;
    c.ds.current_y = 5;
    c.ds.font_size = 10;
    c.print("Abc");
    const double after_one = c.ds.current_y;
    c.print("Def");
    p.end();
    EXPECT_GT(after_one, 5);
    // The second print moves down by the same step as the first.
    EXPECT_DOUBLE_EQ(c.ds.current_y - after_one, after_one - 5);
    EXPECT_DOUBLE_EQ(c.ds.current_x, 10);
    bool inked = false;
    for (int x = 10; x < 60; ++x)
        for (int y = 5; y < int(after_one); ++y) inked |= px(img, x, y) != 0xFFFFFF;
    EXPECT_TRUE(inked);
}
