/*
 * Checks how draw_fire_mission turns a mission's class, type and pattern into a symbol. A
 * recording canvas notes each operation with the drawing state in force. The test checks the dot,
 * the one or two extras that follow it, and the settings the symbol leaves behind. A second test
 * paints onto a real image to check the ring and the stacking order by pixels.
 */
#include <QPainter>
#include <gtest/gtest.h>

#include "canvas/painter_canvas.h"
#include "canvas/recording_canvas.h"
#include "operations/fire_mission_symbols.h"

using map_layers::draw_fire_mission;

namespace {

// Every mission sits at (300, 200), so each case's extra geometry is given around that point.
oFireMission mission(int cls, int type, int pattern, int length = 0, int angle = 0) {
    oFireMission m;
    m.missionclass = static_cast<int16_t>(cls);
    m.missiontype = static_cast<int16_t>(type);
    m.pattern = static_cast<int16_t>(pattern);
    m.line_length = static_cast<int16_t>(length);
    m.line_angle = static_cast<int16_t>(angle);
    m.xcoord = 300;
    m.ycoord = 200;
    return m;
}

// Drops the alpha byte so pixels compare with plain 0xRRGGBB values.
QRgb px(const QImage &img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

}  // namespace

TEST(FireMissionSymbols, SymbolByClassTypeAndPattern) {
    struct Case {
        int cls, type, pattern, length, angle;
        double dot;                 // radius; 0: nothing drawn
        int32_t fill, line;
        QStringList kinds;          // the operations after the dot
        std::vector<double> extra;  // the extra's geometry: circle radius, or line ends
        int extra_width;
    };
    // Worked example for a line: length 500 at angle 90 runs from (300, 125) to (300, 275), 75
    // pixels each side of the centre. An angle of 45 draws north to south like 90, and a negative
    // length swaps the ends. Crosses span 10 pixels each side, or 12 for an airstrike.
    const Case cases[] = {
        {0, 0, 3, 0, 0, 6, 0xC0, 0xC0, {"circle"}, {150}, 2},                        // barrage, Rad 1000
        {0, 1, 4, 500, 90, 6, 0x80FF, 0x40C0, {"line"}, {300, 125, 300, 275}, 6},    // direct support, N-S line
        {0, 2, 4, 500, 0, 6, 0xFFFF, 0xC0C0, {"line"}, {225, 200, 375, 200}, 6},     // general support, E-W
        {0, 2, 4, 500, 45, 6, 0xFFFF, 0xC0C0, {"line"}, {300, 125, 300, 275}, 6},    // odd angle: N-S
        {0, 0, 4, -500, 0, 6, 0xC0, 0xC0, {"line"}, {375, 200, 225, 200}, 6},        // negative length
        {0, 1, 0, 0, 0, 6, 0x80FF, 0x40C0, {"circle"}, {15}, 2},                     // Rad 100
        {0, 1, 1, 0, 0, 6, 0x80FF, 0x40C0, {"circle"}, {30}, 2},
        {0, 1, 2, 0, 0, 6, 0x80FF, 0x40C0, {"circle"}, {60}, 2},
        {0, 3, 4, 500, 0, 6, 0xFF00, 0x8000, {"line", "line"}, {290, 200, 310, 200}, 1},  // safe target: cross of 10
        {0, 4, 0, 0, 0, 6, 0xFF, 0xC0, {"line", "line"}, {290, 200, 310, 200}, 1},
        {1, 0, 4, 500, 0, 8, 0xFF0000, 0xC00000, {"line", "line"}, {288, 200, 312, 200}, 1},  // airstrike: 12
        {1, 1, 2, 0, 0, 6, 0xC00000, 0xFF0000, {}, {}, 0},                           // close air support: dot only
        {1, 2, 0, 0, 0, 0, 0, 0, {}, {}, 0},                                         // no such type
        {2, 0, 0, 0, 0, 0, 0, 0, {}, {}, 0},                                         // no such class
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.cls << "/" << c.type << "/" << c.pattern);
        RecordingCanvas canvas;
        // A width of 3 stands in for what an earlier layer left; the dot must keep it while the
        // extras set their own width.
        canvas.ds.pen_width = 3;  // left by the layer before
        draw_fire_mission(canvas, mission(c.cls, c.type, c.pattern, c.length, c.angle));
        // A dot radius of 0 marks a mission that draws nothing at all.
        if (c.dot == 0) {
            EXPECT_TRUE(canvas.ops.empty());
            continue;
        }
        ASSERT_EQ(canvas.ops.size(), 1u + c.kinds.size());
        const auto &dot = canvas.ops[0];
        EXPECT_EQ(dot.kind, "circle");
        EXPECT_EQ(dot.args[2], c.dot);
        EXPECT_EQ(dot.state.fill_color, c.fill);
        EXPECT_EQ(dot.state.pen_color, c.line);
        EXPECT_EQ(dot.state.fill_style, fill::Solid);
        EXPECT_EQ(dot.state.raster_mode, raster::CopyPen);
        EXPECT_EQ(dot.state.pen_width, 3);  // the dot keeps the width in force
        if (!c.kinds.isEmpty()) {
            const auto &x = canvas.ops[1];
            EXPECT_EQ(x.kind, c.kinds[0]);
            EXPECT_EQ(x.state.pen_color, c.line);
            EXPECT_EQ(x.state.pen_width, c.extra_width);
            // A circle extra is an unfilled ring; a line extra's four end coordinates must match
            // exactly.
            if (x.kind == "circle") {
                EXPECT_DOUBLE_EQ(x.args[2], c.extra[0]);
                EXPECT_EQ(x.state.fill_style, fill::Transparent);
            } else {
                EXPECT_EQ(x.args, c.extra);
            }
        }
        // Every symbol leaves the same settings behind.
        EXPECT_EQ(canvas.ds.fill_color, 0);
        EXPECT_EQ(canvas.ds.pen_color, 0);
        EXPECT_EQ(canvas.ds.fill_style, fill::Transparent);
        EXPECT_EQ(canvas.ds.pen_width, 1);
        EXPECT_EQ(canvas.ds.raster_mode, raster::CopyPen);
    }
}

TEST(FireMissionSymbols, BarrageRingPixels) {
    QImage img(400, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        QPainterCanvas canvas(p);
        auto m = mission(0, 0, 3);
        m.xcoord = 200;
        m.ycoord = 200;
        draw_fire_mission(canvas, m);
        // A later mission on the same point lies on top.
        auto top = mission(0, 2, 0);
        top.xcoord = 200;
        top.ycoord = 200;
        draw_fire_mission(canvas, top);
    }
    // The cases' canvas colours 0xC0 and 0xFFFF read back from the image as 0xC00000 and 0xFFFF00,
    // with red in the low byte of the canvas colour.
    const QRgb dark_red = 0xC00000, yellow = 0xFFFF00;
    EXPECT_EQ(px(img, 200, 200), yellow);       // the later dot
    // 60 pixels below the centre is inside the ring, which has no fill.
    EXPECT_EQ(px(img, 200, 260), 0xFFFFFFu);    // inside the ring stays clear
    EXPECT_EQ(px(img, 350, 200), dark_red);     // the ring at 150 pixels
    EXPECT_EQ(px(img, 200, 50), dark_red);
    // Five pixels beyond the radius-150 ring, past its width of 2, the image is white again.
    EXPECT_EQ(px(img, 355, 200), 0xFFFFFFu);
}
