// Polygons as pixels through the map's repaint: opaque and semi-transparent
// fills, the border, the note, the order of polygons and the outline of the
// polygon being drawn.
#include <gtest/gtest.h>

#include <QImage>

#include "annotations/polygon_painter.h"
#include "annotations/polygon_tools.h"
#include "base/color.h"
#include "core/campaign_state.h"
#include "map/map_render.h"

namespace {

// A map picture of one colour: red C0, green A0, blue 60.
const QRgb kMap = qRgb(0xC0, 0xA0, 0x60);

std::shared_ptr<oPolygons> add_polygon(std::vector<std::pair<int, int>> points, int16_t mode, int32_t fill,
                                       int32_t border = 0, int16_t width = 1) {
    auto p = std::make_shared<oPolygons>();
    p->ID = QString("P%1").arg(state().colPolygons.count() + 1);
    p->drawmode = mode;
    p->fillcolor = fill;
    p->bordercolor = border;
    p->borderwidth = width;
    for (auto [x, y] : points) p->coordinates.add(std::make_shared<oCoordinates>(oCoordinates{x, y}));
    state().colPolygons.add(p, p->ID);
    return p;
}

QImage render(QRect part = QRect(0, 0, 200, 200)) {
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(kMap);
    QImage out(part.size(), QImage::Format_RGB32);
    DrawState ds;
    map_render::render_map(out, part, picture, ds, RepaintContext{});
    return out;
}

QRgb at(const QImage &img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }
QRgb rgb_of(int32_t c) { return color::to_qcolor(c).rgb() & 0xFFFFFF; }

// Pixels of a reddish note (its edges may be smoothed).
int reddish_in(const QImage &img, const QRect &r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = img.pixel(x, y);
            n += qRed(c) > 0xA0 && qGreen(c) < 0x60 && qBlue(c) < 0x60;
        }
    return n;
}

}  // namespace

TEST(PolygonPixels, OpaqueAndSemiTransparentFills) {
    const int32_t fill = color::rgb(0xFF, 0x0F, 0xF0);
    struct Case {
        int16_t mode;
        int32_t fill;
        QRgb inside;
    };
    const Case cases[] = {
        {13, fill, rgb_of(fill)},                   // copy: the colour
        {9, fill, qRgb(0xC0, 0x00, 0x60) & 0xFFFFFF},  // mask: map AND colour
        {9, 0xFFFFFF, kMap & 0xFFFFFF},             // white leaves the map
        {9, 0, 0},                                  // black stays black
    };
    for (const auto &k : cases) {
        reset_state();
        add_polygon({{20, 20}, {120, 20}, {120, 120}, {20, 120}}, k.mode, k.fill, k.fill);
        const QImage img = render();
        EXPECT_EQ(at(img, 70, 70), k.inside) << k.mode << " " << k.fill;
        EXPECT_EQ(at(img, 150, 150), kMap & 0xFFFFFF) << "outside";
        EXPECT_EQ(at(img, 10, 70), kMap & 0xFFFFFF) << "outside";
    }
}

TEST(PolygonPixels, BorderInItsColourAndWidthThroughTheMode) {
    const int32_t red = color::rgb(0xFF, 0, 0), blue = color::rgb(0, 0, 0xFF);
    add_polygon({{40, 40}, {160, 40}, {160, 160}, {40, 160}}, 13, blue, red, 5);
    QImage img = render();
    // A band about five pixels wide across the left edge at x = 40.
    int band = 0;
    for (int x = 30; x <= 50; ++x) band += at(img, x, 100) == rgb_of(red);
    EXPECT_GE(band, 4);
    EXPECT_LE(band, 6);
    EXPECT_EQ(at(img, 100, 100), rgb_of(blue));
    EXPECT_EQ(at(img, 40, 100), rgb_of(red));

    // Semi-transparent: the border is masked as well.
    reset_state();
    add_polygon({{40, 40}, {160, 40}, {160, 160}, {40, 160}}, 9, 0xFFFFFF, color::rgb(0xFF, 0x0F, 0xFF), 3);
    img = render();
    EXPECT_EQ(at(img, 40, 100), qRgb(0xC0, 0x00, 0x60) & 0xFFFFFF);
    EXPECT_EQ(at(img, 100, 100), kMap & 0xFFFFFF);
}

TEST(PolygonPixels, LaterPolygonsCoverEarlierOnesAndTheirNotes) {
    const int32_t green = color::rgb(0, 0xFF, 0), blue = color::rgb(0, 0, 0xFF);
    auto first = add_polygon({{10, 10}, {110, 10}, {110, 110}, {10, 110}}, 13, green, green);
    first->notes = "Marsh";
    first->fontcolor = color::rgb(0xFF, 0, 0);
    QImage img = render();
    // The note lies around x 47.5 .. 72.5, its top at y 55.
    EXPECT_GT(reddish_in(img, QRect(40, 50, 45, 25)), 5);
    EXPECT_EQ(reddish_in(img, QRect(10, 10, 30, 30)), 0);

    add_polygon({{30, 30}, {190, 30}, {190, 190}, {30, 190}}, 13, blue, blue);
    img = render();
    EXPECT_EQ(reddish_in(img, QRect(40, 50, 45, 25)), 0);
    EXPECT_EQ(at(img, 20, 20), rgb_of(green));
    EXPECT_EQ(at(img, 60, 60), rgb_of(blue));

    // A semi-transparent one over it tints: blue AND the green is black.
    reset_state();
    add_polygon({{10, 10}, {110, 10}, {110, 110}, {10, 110}}, 13, green, green);
    add_polygon({{60, 60}, {190, 60}, {190, 190}, {60, 190}}, 9, blue, blue);
    img = render();
    EXPECT_EQ(at(img, 80, 80), 0u);
    EXPECT_EQ(at(img, 150, 150), qRgb(0, 0, 0x60) & 0xFFFFFF);
}

TEST(PolygonPixels, OnlyThePaintedPartIsDrawnTheSame) {
    // A part of the map painted alone matches the same part of the whole.
    add_polygon({{20, 20}, {180, 40}, {100, 190}}, 9, color::rgb(0xFF, 0x0F, 0xF0), 0, 3);
    const QImage whole = render();
    const QRect part(90, 90, 60, 60);
    const QImage piece = render(part);
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            ASSERT_EQ(at(piece, x, y), at(whole, part.left() + x, part.top() + y)) << x << "," << y;
}

TEST(PolygonPixels, ThePolygonBeingDrawnIsAnOpenOutlineUnderTheFinishedOnes) {
    auto &s = state();
    s.frmMain.draw_polygons_mode = true;
    polygons::panel_settings().border_color = color::rgb(0xFF, 0, 0);
    polygons::panel_settings().border_width = 3;
    s.current_polygon = std::make_shared<oPolygons>();
    for (auto [x, y] : {std::pair{20, 20}, {180, 20}, {180, 180}})
        s.current_polygon->coordinates.add(std::make_shared<oCoordinates>(oCoordinates{x, y}));
    add_polygon({{150, 150}, {199, 150}, {199, 199}, {150, 199}}, 13, color::rgb(0, 0, 0xFF), color::rgb(0, 0, 0xFF));
    const QImage img = render();
    const QRgb red = qRgb(0xFF, 0, 0) & 0xFFFFFF;
    EXPECT_EQ(at(img, 100, 20), red);
    EXPECT_EQ(at(img, 180, 100), red);
    EXPECT_EQ(at(img, 100, 100), kMap & 0xFFFFFF);  // not closed: no edge back to the start
    EXPECT_EQ(at(img, 180, 170), qRgb(0, 0, 0xFF) & 0xFFFFFF);  // the finished polygon lies over it

    // With the Draw tool off the outline is not drawn.
    s.frmMain.draw_polygons_mode = false;
    EXPECT_EQ(at(render(), 100, 20), kMap & 0xFFFFFF);
}
