// Lines as pixels: each style and width, solid arrowheads, boundary gaps.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "annotations/line_painter.h"
#include "canvas/painter_canvas.h"
#include "core/campaign_state.h"

namespace {

// QRgb order, red in the high byte; red() masks off alpha before comparing.
constexpr QRgb kRed = 0xFF0000;

std::shared_ptr<oLines> add_line(std::initializer_list<std::pair<int, int>> points, int16_t style, int16_t width) {
    auto l = std::make_shared<oLines>();
    for (auto [x, y] : points) l->colCoords.add(std::make_shared<oCoordinates>(oCoordinates{x, y}));
    // The painter reads red from the low byte of linecolor, the reverse of QRgb, so 0xFF here must
    // come out as kRed.
    l->linecolor = 0xFF;  // red
    l->linestyle = style;
    l->linewidth = width;
    // Lines live in the shared state, so every test calls reset_state before adding.
    state().colLines.add(l);
    return l;
}

// Through the painter, or straight on the pixels as the map window draws.
QImage render_lines(bool on_pixels) {
    QImage img(400, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    uchar *bits = img.bits();
    QPainter p(&img);
    QPainterCanvas c(p);
    // On the pixels, the canvas gets the image's raw bits, row stride and size and writes them
    // directly instead of going through the painter.
    if (on_pixels) c.set_raster_target(bits, img.bytesPerLine(), img.size(), QPointF(0, 0));
    // Non-default raster mode and pen style check that draw_lines sets its own rather than
    // inheriting them.
    c.ds.raster_mode = raster::MaskPen;  // whatever an earlier layer left
    c.ds.pen_style = 3;
    map_layers::draw_lines(c);
    // Ending the painter flushes its drawing into the image before it is returned.
    p.end();
    return img;
}

bool red(const QImage &img, int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) == kRed; }

// The lengths of the runs of red and other pixels along a row.
std::vector<int> runs_along(const QImage &img, int y, int x0, int x1) {
    // The first run takes the colour at x0, and each change of colour closes a run; a solid line
    // from 20 to 379 gives {360}.
    std::vector<int> runs;
    bool last = red(img, x0, y);
    int n = 0;
    for (int x = x0; x <= x1; ++x) {
        if (red(img, x, y) != last) {
            runs.push_back(n);
            n = 0;
            last = !last;
        }
        ++n;
    }
    runs.push_back(n);
    return runs;
}

// Both edges are inclusive: QRect(188, 92, 12, 7) covers x 188 to 199 and y 92 to 98.
int red_in(const QImage &img, const QRect &r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += red(img, x, y);
    return n;
}

}  // namespace

// Style 1 must be one unbroken 360-pixel run, every other style more than 20 runs, and all five
// patterns distinct, for both renderers.
TEST(LinePixels, EachStyleAtOnePixel) {
  for (bool direct : {false, true}) {
    SCOPED_TRACE(direct ? "on the pixels" : "through the painter");
    std::vector<std::vector<int>> patterns;
    for (int16_t style = 1; style <= 5; ++style) {
        reset_state();
        add_line({{20, 50}, {380, 50}}, style, 1);
        const QImage img = render_lines(direct);
        const auto runs = runs_along(img, 50, 20, 379);
        if (style == 1)
            EXPECT_EQ(runs, std::vector<int>{360});
        else
            EXPECT_GT(runs.size(), 20u) << "style " << style;  // broken into dashes or dots
        // Rows two pixels off stay clear, so a one-pixel line has not spread.
        EXPECT_FALSE(red(img, 200, 48) || red(img, 200, 52)) << "style " << style;
        patterns.push_back(runs);
    }
    for (size_t i = 0; i < patterns.size(); ++i)
        for (size_t k = i + 1; k < patterns.size(); ++k)
            EXPECT_NE(patterns[i], patterns[k]) << "styles " << i + 1 << " and " << k + 1;
    // Dots are shorter than dashes.
    EXPECT_LT(patterns[2][0], patterns[1][0]);
  }
}

// At widths above one the style is ignored: the red count across x = 200 equals the width, and the
// row from 25 to 375 is one 351-pixel run.
TEST(LinePixels, WiderLinesAreSolidWhateverTheirStyle) {
  for (bool direct : {false, true}) {
    SCOPED_TRACE(direct ? "on the pixels" : "through the painter");
    for (int16_t width : {2, 3, 5, 10}) {
        for (int16_t style : {1, 2, 5}) {
            reset_state();
            add_line({{20, 100}, {380, 100}}, style, width);
            const QImage img = render_lines(direct);
            int across = 0;
            for (int y = 80; y <= 120; ++y) across += red(img, 200, y);
            EXPECT_EQ(across, width) << "width " << width << " style " << style;
            EXPECT_EQ(runs_along(img, 100, 25, 375), std::vector<int>{351}) << "width " << width << " style " << style;
        }
    }
  }
}

TEST(LinePixels, ArrowheadsAreSolidOnADottedLine) {
  for (bool direct : {false, true}) {
    SCOPED_TRACE(direct ? "on the pixels" : "through the painter");
    int heads[2] = {0, 0};
    for (int16_t style : {1, 3}) {
        reset_state();
        auto l = add_line({{50, 100}, {200, 100}}, style, 1);
        l->is_arrow = true;
        // These are the barbs arrowhead() gives for a rightward line ending at (200, 100), ten
        // pixels back and about six either side.
        l->arrow1_x = 190;  // the barbs of that line
        l->arrow1_y = 94;
        l->arrow2_x = 190;
        l->arrow2_y = 105;
        const QImage img = render_lines(direct);
        // Index 0 holds the solid line, 1 the dotted one; the two boxes cover the barbs above and
        // below and skip rows 99 and 100, so the dotted shaft does not count.
        heads[style == 3] = red_in(img, QRect(188, 92, 12, 7)) + red_in(img, QRect(188, 101, 12, 6));
        EXPECT_TRUE(red(img, 190, 94) && red(img, 190, 105));
    }
    EXPECT_EQ(heads[0], heads[1]);
    EXPECT_GE(heads[0], 14);
  }
}

// A Company mark on a 200-pixel line: the gap runs from 188 to 212 and a single upright stroke
// crosses it at x = 200, from 93 to 107.
TEST(LinePixels, BoundaryGapHoldsTheMark) {
  for (bool direct : {false, true}) {
    SCOPED_TRACE(direct ? "on the pixels" : "through the painter");
    reset_state();
    auto b = add_line({{100, 100}, {300, 100}}, 1, 1);
    b->is_boundry = true;
    b->boundry_size = "Company";
    const QImage img = render_lines(direct);
    EXPECT_TRUE(red(img, 150, 100) && red(img, 250, 100));
    for (int x : {190, 195, 205, 210}) EXPECT_FALSE(red(img, x, 100)) << x;
    for (int y = 94; y <= 106; ++y) EXPECT_TRUE(red(img, 200, y)) << y;
    EXPECT_FALSE(red(img, 200, 110));
  }
}
