/*
 * Tests QPainterCanvas by painting into small RGB32 images and checking single pixels or comparing
 * whole pictures. The simple tests cover raster modes, hatch and solid fills, the polygon fill
 * rule and how print advances the text position. The later tests build fans (pies and circles far
 * larger than the picture) and draw them into a strip: the painter is translated and clipped to
 * one part of a larger picture, and the canvas is told that rectangle. Each strip must match,
 * pixel for pixel, either plain QPainter drawing or the same part of the picture drawn whole.
 */
#include <QPainter>
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "base/color.h"
#include "canvas/painter_canvas.h"

namespace {
// RGB32 pixels carry an alpha byte of 0xFF; masking it off lets results compare against plain
// 0xRRGGBB values.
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
    // The mask pen ANDs each channel: 0xF0&0x3C=0x30, 0x0F&0xFF=0x0F, 0xFF&0x0F=0x0F. The copy-pen
    // row gets the pen colour unchanged, and row 8 keeps the fill.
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
        // The sampled 20..39 square lies inside the radius-25 circle (its farthest corner is about
        // 14 from the centre), so only the fill shows there, never the black outline.
        for (int y = 20; y < 40; ++y)
            for (int x = 20; x < 40; ++x) {
                // QRgb 0xFF0000 is red, so the canvas fill colour 0xFF keeps red in its low byte.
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
    // QRgb 0x0000FF is blue, which matches the canvas colour 0xFF0000.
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
    // Equal steps show that each print moves down by the same line height, while x returns to the
    // starting 10.
    EXPECT_DOUBLE_EQ(c.ds.current_y - after_one, after_one - 5);
    EXPECT_DOUBLE_EQ(c.ds.current_x, 10);
    bool inked = false;
    for (int x = 10; x < 60; ++x)
        for (int y = 5; y < int(after_one); ++y) inked |= px(img, x, y) != 0xFFFFFF;
    EXPECT_TRUE(inked);
}

namespace {
// Fire fans far larger than a strip: pies of 60 degrees and circles.
struct Fan {
    double x, y, r;
    int start;  // degrees counter-clockwise from 3 o'clock; -1: a circle
    int style;
};

// Deterministic fans: each i with i%5==4 is a circle. Start angles run from 45 to 404 degrees,
// radii from 700 to 1599, and the styles cycle vertical, horizontal, diagonal cross.
std::vector<Fan> large_fans(int n) {
    std::vector<Fan> fans;
    for (int i = 0; i < n; ++i)
        fans.push_back({100.0 + (i * 137) % 1400, 1100.0 - (i * 71) % 300, 700.0 + (i * 53) % 900,
                        i % 5 == 4 ? -1 : (i * 29) % 360 + 45,
                        i % 3 == 0 ? fill::Vertical : i % 3 == 1 ? fill::Horizontal : fill::DiagonalCross});
    return fans;
}

void background(QImage &img) {
    img.fill(Qt::white);
    // One green pixel per row, on a diagonal, gives a non-white ground. Any shift of the strip, or
    // any mask-pen AND, then shows as a difference.
    for (int y = 0; y < img.height(); ++y) img.setPixel(y % img.width(), y, qRgb(0x40, 0xC0, 0x80));
}

// The strip `part` of a picture of `size` (the painter moved and clipped
// to it, as the map paints a strip of a scroll), drawn by `draw`.
QImage strip_of(QSize size, const QRect &part, const std::function<void(QPainter &)> &draw) {
    QImage under(size, QImage::Format_RGB32);
    background(under);
    QImage strip = under.copy(part);
    QPainter p(&strip);
    // The clip is set after the translation, so `part` is given in picture coordinates.
    p.translate(-part.topLeft());
    p.setClipRect(part);
    draw(p);
    return strip;
}

void draw_on_canvas(QPainterCanvas &c, const std::vector<Fan> &fans, int32_t colour, int raster_mode) {
    // arc takes radians. The last argument true draws a pie spanning 60 degrees from the start
    // angle.
    const double deg = 3.14159265358979 / 180;
    c.ds.raster_mode = raster_mode;
    c.ds.pen_color = c.ds.fill_color = colour;
    c.ds.pen_width = 1;
    for (const Fan &f : fans) {
        c.ds.fill_style = f.style;
        if (f.start < 0)
            c.circle(f.x, f.y, f.r);
        else
            c.arc(f.x, f.y, f.r, f.start * deg, (f.start + 60) * deg, true);
    }
}

// Both images must be the same size; only the colour channels are compared.
int differences(const QImage &a, const QImage &b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += px(a, x, y) != px(b, x, y);
    return n;
}

// The first two strips meet at y=337, so a seam between neighbouring strips is covered. There is
// also a tall vertical strip and a small box inside the picture.
const QRect kParts[] = {QRect(0, 300, 1600, 37), QRect(0, 337, 1600, 37), QRect(500, 0, 37, 1200),
                        QRect(700, 150, 120, 40)};
}  // namespace

// A strip of large fans drawn over each other in one colour (fans that
// hold the strip, cross it and miss it) is what the painter draws there,
// fill then outline, fan by fan.
TEST(PainterCanvas, AStripOfLargeFansIsWhatThePainterDrawsThere) {
    const QSize size(1600, 1200);
    const auto fans = large_fans(40);
    const QColor blue(0, 0, 0xFF);
    for (const QRect &part : kParts) {
        SCOPED_TRACE(std::to_string(part.x()) + "," + std::to_string(part.y()));
        const QImage canvas = strip_of(size, part, [&](QPainter &p) {
            // The canvas is told the strip rectangle, so it can treat fans larger than the strip
            // specially; the plain painter below draws them whole.
            QPainterCanvas c(p, QRectF(part));
            draw_on_canvas(c, fans, 0xFF0000, raster::CopyPen);
        });
        const QImage painter = strip_of(size, part, [&](QPainter &p) {
            for (const Fan &f : fans) {
                // Only the three styles made by large_fans occur, so any other style maps to the
                // diagonal cross.
                const Qt::BrushStyle style = f.style == fill::Vertical     ? Qt::VerPattern
                                             : f.style == fill::Horizontal ? Qt::HorPattern
                                                                           : Qt::DiagCrossPattern;
                const QRectF box(f.x - f.r, f.y - f.r, 2 * f.r, 2 * f.r);
                for (const bool outline : {false, true}) {
                    // For each fan, one pass fills with no pen, then a second pass draws the
                    // outline with a 1-pixel flat-cap, miter-join pen and no brush.
                    p.setPen(outline ? QPen(blue, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin) : QPen(Qt::NoPen));
                    p.setBrush(outline ? QBrush() : QBrush(blue, style));
                    if (f.start < 0)
                        p.drawEllipse(box);
                    else
                        p.drawPie(box, f.start * 16, 60 * 16);
                }
            }
        });
        EXPECT_EQ(differences(canvas, painter), 0);
    }
}

// Fans that hold the strip or miss it (none crosses it), by the copy and
// the mask pen: the strip is that part of the fans drawn whole.
TEST(PainterCanvas, AStripInsideLargeFansIsThatPartOfTheFansDrawnWhole) {
    const QSize size(1600, 1200);
    for (const int mode : {raster::CopyPen, raster::MaskPen}) {
        SCOPED_TRACE(mode);
        QImage whole(size, QImage::Format_RGB32);
        background(whole);
        std::vector<Fan> fans;
        {
            QPainter p(&whole);
            QPainterCanvas c(p);
            // Circles about the middle of the picture, and pies opening
            // down from above it and up from below it.
            for (int i = 0; i < 12; ++i) {
                const int style = i % 2 ? fill::Horizontal : fill::DiagonalCross;
                // Circles of radius 1500 or more about (800,600) hold the whole 1600x1200 picture,
                // whose farthest corner is 1000 away.
                fans.push_back({800.0 + i * 7, 600.0 - i * 5, 1500.0 + i * 40, -1, style});
                fans.push_back({800.0 + i * 3, -2000.0 - i * 11, 3500.0, 240 + i % 3, style});
                fans.push_back({700.0 - i * 3, 3200.0 + i * 9, 3700.0, 60 + i % 4, style});
            }
            // The mask pen uses red 0xFF, and the copy pen uses blue 0xFF0000.
            draw_on_canvas(c, fans, mode == raster::MaskPen ? 0xFF : 0xFF0000, mode);
        }
        for (const QRect &part : kParts) {
            SCOPED_TRACE(std::to_string(part.x()) + "," + std::to_string(part.y()));
            const QImage strip = strip_of(size, part, [&](QPainter &p) {
                QPainterCanvas c(p, QRectF(part));
                draw_on_canvas(c, fans, mode == raster::MaskPen ? 0xFF : 0xFF0000, mode);
            });
            EXPECT_EQ(differences(strip, whole.copy(part)), 0);
        }
    }
}

// A fan whose hatch was laid over the whole strip, then drawing in another
// colour (or by another pen) over it, then the same fan again: the second
// fan shows over what was drawn since.
TEST(PainterCanvas, AFanLaidAgainOverOtherDrawingShows) {
    const QRect part(0, 100, 400, 30);
    struct Case {
        const char *name;
        std::function<void(QPainterCanvas &)> between;
    };
    const Case cases[] = {
        {"a line in another colour",
         [](QPainterCanvas &c) {
             // Each `between` step restores blue and the copy pen with horizontal hatch, so the
             // second circle is drawn exactly like the first.
             c.ds.pen_color = 0xFF;
             c.line(0, 115, 399, 115);
             c.ds.pen_color = 0xFF0000;
         }},
        {"a pie in another colour",
         [](QPainterCanvas &c) {
             c.ds.pen_color = c.ds.fill_color = 0xFF;
             c.circle(200, 100, 1000);
             c.ds.pen_color = c.ds.fill_color = 0xFF0000;
         }},
        {"a solid fill by the mask pen",
         [](QPainterCanvas &c) {
             c.ds.raster_mode = raster::MaskPen;
             c.ds.fill_style = fill::Solid;
             c.circle(200, 100, 1000);
             c.ds.raster_mode = raster::CopyPen;
             c.ds.fill_style = fill::Horizontal;
         }},
        {"a box",
         [](QPainterCanvas &c) {
             c.ds.pen_color = 0xFF;
             c.box(0, 100, 399, 129, true);
             c.ds.pen_color = 0xFF0000;
         }},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        const auto scene = [&](QPainterCanvas &c) {
            c.ds.pen_color = c.ds.fill_color = 0xFF0000;
            c.ds.fill_style = fill::Horizontal;
            // A radius of 1000 about (200,100) covers the whole 400x300 picture (its farthest
            // corner is about 283 away), so the hatch lies over the entire strip.
            c.circle(200, 100, 1000);
            k.between(c);
            c.circle(200, 100, 1000);
        };
        QImage whole(QSize(400, 300), QImage::Format_RGB32);
        background(whole);
        {
            QPainter p(&whole);
            QPainterCanvas c(p);
            scene(c);
        }
        const QImage strip = strip_of(whole.size(), part, [&](QPainter &p) {
            QPainterCanvas c(p, QRectF(part));
            scene(c);
        });
        int hatched = 0;
        for (int y = 0; y < strip.height(); ++y)
            for (int x = 0; x < strip.width(); ++x) hatched += px(strip, x, y) == 0x0000FFu;
        EXPECT_EQ(differences(strip, whole.copy(part)), 0);
        EXPECT_GT(hatched, 0);
    }
}
