// The canvas walks lines on the pixels in fixed point; these tests hold it to
// the plain per-step formula (a division and a floor per step, the dash
// list read per step) pixel for pixel.
#include <QPainter>
#include <QPen>
#include <gtest/gtest.h>
#include <cmath>
#include <random>

#include "../../bench/plain_walk.h"
#include "base/color.h"
#include "canvas/painter_canvas.h"

namespace {

using plain_walk_reference::LineCase;
using plain_walk_reference::plain_walk;

QImage background() {
    QImage img(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(x * 7 & 0xFF, y * 13 & 0xFF, (x ^ y) & 0xFF));
    return img;
}

// Draws the lines through the canvas on an image whose top-left pixel is the
// map point `origin`, the painted part being `exposed` (map points).
QImage through_canvas(const std::vector<LineCase> &cases, QPointF origin, QRectF exposed) {
    QImage img = background();
    uchar *bits = img.bits();
    QPainter p(&img);
    p.translate(-origin);
    QPainterCanvas canvas(p, exposed);
    canvas.set_raster_target(bits, img.bytesPerLine(), img.size(), origin);
    canvas.ds.pen_color = color::rgb(0x30, 0x70, 0xB0);  // the plain walk's colour
    for (const auto &c : cases) {
        canvas.ds.pen_width = c.width;
        canvas.ds.pen_style = c.style;
        canvas.ds.raster_mode = c.mask ? raster::MaskPen : raster::CopyPen;
        canvas.line(c.x1, c.y1, c.x2, c.y2);
    }
    p.end();
    return img;
}

QImage plainly(const std::vector<LineCase> &cases, QPointF origin, QRectF exposed) {
    QImage img = background();
    for (const auto &c : cases) plain_walk(img, exposed, c, 0xFF3070B0u, origin.toPoint());
    return img;
}

int differing_pixels(const QImage &a, const QImage &b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

}  // namespace

TEST(RasterLine, MatchesThePlainWalkOnATableOfLines) {
    const std::vector<LineCase> table = {
        // Half-pixel ends on both axes, both directions.
        {10.5, 10.5, 150.5, 10.5, 1, 0, false},
        {10.5, 20.5, 150.5, 30.5, 1, 0, false},
        {150.5, 40.5, 10.5, 45, 1, 1, false},
        {20.5, 5.5, 23.5, 115.5, 1, 2, false},
        {30, 115.5, 40.5, 5, 1, 3, false},
        // Whole-pixel ends: exact ties of the half-pixel rule at every step.
        {0, 0, 159, 119, 1, 4, false},
        {159, 0, 0, 119, 2, 0, true},
        {5, 60, 155, 61, 1, 1, true},
        {60, 2, 62, 118, 3, 0, false},
        {12, 100, 148, 50, 1, 3, true},
        // Fractions that are not halves.
        {3.25, 7.75, 141.125, 93.375, 1, 1, false},
        {141.7, 3.3, 17.1, 111.9, 2, 2, false},
        // A point, a vertical and a horizontal line, a line partly off the image.
        {80, 60, 80, 60, 1, 0, false},
        {70, 0, 70, 119, 1, 2, false},
        {-40.5, 50.5, 200.5, 52.5, 1, 4, false},
        {-300, -200, 400, 300, 4, 0, false},
    };
    // Whole image, then a strip with the drawn part clipped (dash phases
    // from the clipped start), then an origin away from the map's corner.
    struct View {
        QPointF origin;
        QRectF exposed;
    };
    for (const View &v : {View{{0, 0}, {0, 0, 160, 120}}, View{{0, 0}, {37, 21, 50, 40}},
                          View{{1000, 2000}, {1000, 2000, 160, 120}}}) {
        std::vector<LineCase> cases = table;
        for (auto &c : cases) {
            c.x1 += v.origin.x();
            c.x2 += v.origin.x();
            c.y1 += v.origin.y();
            c.y2 += v.origin.y();
        }
        const QImage got = through_canvas(cases, v.origin, v.exposed);
        const QImage want = plainly(cases, v.origin, v.exposed);
        EXPECT_EQ(differing_pixels(got, want), 0) << "view at " << v.origin.x() << "," << v.exposed.x();
        EXPECT_GT(differing_pixels(got, background()), 0);
    }
}

TEST(RasterLine, MatchesThePlainWalkOnManyRandomLines) {
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> quarter(-200, 800), widths(1, 4), styles(0, 4), coin(0, 1);
    std::uniform_real_distribution<double> any(-60, 220);
    std::vector<LineCase> cases;
    for (int i = 0; i < 3000; ++i) {
        LineCase c;
        if (i % 2) {  // quarter pixels: many exact ties
            c = {quarter(rng) / 4.0, quarter(rng) / 4.0, quarter(rng) / 4.0, quarter(rng) / 4.0, 1, 0, false};
        } else {
            c = {any(rng), any(rng), any(rng), any(rng), 1, 0, false};
        }
        c.width = widths(rng) == 4 ? 2 : 1;
        c.style = styles(rng);
        c.mask = coin(rng);
        cases.push_back(c);
    }
    // In small batches so that a difference is not painted over.
    for (size_t k = 0; k < cases.size(); k += 10) {
        const std::vector<LineCase> batch(cases.begin() + k, cases.begin() + std::min(cases.size(), k + 10));
        const QRectF strip(23, 17, 90, 70);
        ASSERT_EQ(differing_pixels(through_canvas(batch, {0, 0}, strip), plainly(batch, {0, 0}, strip)), 0)
            << "batch " << k;
    }
}

// A line cut by the edge of the painted part has the pixels and the dashes
// it has when drawn whole: lines drawn on a picture made of strips of rows,
// or of columns, each strip its own image with its own map point, are the
// lines drawn on the whole picture.
TEST(RasterLine, AStripHasThePixelsOfTheWholeLine) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> any(-80, 240);
    std::uniform_int_distribution<int> whole(-80, 240), widths(1, 3), styles(0, 4), coin(0, 1);
    std::vector<LineCase> cases;
    for (int i = 0; i < 400; ++i) {
        LineCase c;
        if (i % 2)
            c = {double(whole(rng)), double(whole(rng)), double(whole(rng)), double(whole(rng)), 1, 0, false};
        else
            c = {any(rng), any(rng), any(rng), any(rng), 1, 0, false};
        c.width = widths(rng) == 3 ? 2 : 1;
        c.style = styles(rng);
        c.mask = coin(rng);
        cases.push_back(c);
    }
    for (size_t k = 0; k < cases.size(); k += 8) {
        const std::vector<LineCase> batch(cases.begin() + k, cases.begin() + std::min(cases.size(), k + 8));
        const QImage all = through_canvas(batch, {0, 0}, {0, 0, 160, 120});
        for (const bool rows : {true, false}) {
            QImage made = background();
            const int step = rows ? 7 : 13;
            for (int at = 0; at < (rows ? 120 : 160); at += step) {
                const QRect part = rows ? QRect(0, at, 160, std::min(step, 120 - at)) : QRect(at, 0, std::min(step, 160 - at), 120);
                // The strip's own image: the background's part, the map
                // point of its top-left pixel the strip's corner.
                QImage strip = background().copy(part);
                {
                    uchar *bits = strip.bits();
                    QPainter p(&strip);
                    p.translate(-QPointF(part.topLeft()));
                    QPainterCanvas canvas(p, QRectF(part));
                    canvas.set_raster_target(bits, strip.bytesPerLine(), strip.size(), QPointF(part.topLeft()));
                    canvas.ds.pen_color = color::rgb(0x30, 0x70, 0xB0);
                    for (const auto &c : batch) {
                        canvas.ds.pen_width = c.width;
                        canvas.ds.pen_style = c.style;
                        canvas.ds.raster_mode = c.mask ? raster::MaskPen : raster::CopyPen;
                        canvas.line(c.x1, c.y1, c.x2, c.y2);
                    }
                }
                QPainter(&made).drawImage(part.topLeft(), strip);
            }
            ASSERT_EQ(differing_pixels(made, all), 0) << "batch " << k << (rows ? " rows" : " columns");
        }
    }
}

// A line from far beyond any map on one side to far beyond it on the other
// (stored coordinates may be any 32-bit numbers) is drawn where it crosses
// the painted part.
TEST(RasterLine, AFarLineIsDrawnWhereItCrossesThePart) {
    const std::vector<LineCase> far = {{-2147483000.0, 30, 2147483000.0, 30, 1, 0, false},
                                       {80, -2000000000.0, 80, 2000000000.0, 2, 1, false}};
    const QImage img = through_canvas(far, {0, 0}, {10, 10, 140, 100});
    int row = 0, column = 0;
    for (int x = 10; x < 150; ++x) row += img.pixel(x, 30) == qRgb(0x30, 0x70, 0xB0);
    for (int y = 10; y < 110; ++y) column += img.pixel(80, y) == qRgb(0x30, 0x70, 0xB0);
    EXPECT_GE(row, 139);
    EXPECT_GE(column, 99);  // two pixels wide: solid
}
