// The canvas's polygons on a raster target (the scanline fill) against the
// same canvas drawing through the painter alone, outline included, as the
// map repaint sets them up: a band moved to its map point and clipped. A
// one-pixel outline on a raster target is the polygon's edges walked as the
// canvas's lines.
#include <QPainter>
#include <gtest/gtest.h>

#include "base/color.h"
#include "canvas/painter_canvas.h"

namespace {

using Poly = std::vector<QPointF>;

QImage band() {
    QImage img(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb((x * 9) & 0xFF, (y * 5 + 60) & 0xFF, ((x + y) * 3) & 0xFF));
    return img;
}

struct Style {
    int fill_style, raster_mode, pen_width;
};

QImage draw(const std::vector<Poly> &polys, const Style &s, QPoint origin, bool clipped, bool target) {
    QImage img = band();
    uchar *bits = img.bits();
    QPainter p(&img);
    p.translate(-origin);
    const QRect exposed(origin, img.size());
    if (clipped) p.setClipRect(exposed.adjusted(7, 3, -11, -5));
    QPainterCanvas c(p, QRectF(exposed));
    if (target) c.set_raster_target(bits, img.bytesPerLine(), img.size(), origin);
    c.ds.fill_style = s.fill_style;
    c.ds.raster_mode = s.raster_mode;
    c.ds.pen_width = s.pen_width;
    c.ds.pen_color = color::rgb(0x20, 0x20, 0x90);
    c.ds.fill_color = color::rgb(0xC0, 0x60, 0x20);
    for (const Poly &poly : polys) {
        Poly moved(poly);
        for (QPointF &q : moved) q += QPointF(origin);
        c.polygon(moved);
    }
    p.end();
    return img;
}

}  // namespace

TEST(CanvasPolygon, TheScanlineFillDrawsWhatThePainterDrew) {
    const std::vector<Poly> polys = {
        {{10, 10}, {100, 25}, {40, 80}},
        {{60, 5}, {75, 85}, {5, 35}, {115, 35}, {30, 85}},                   // a star: the centre stays open
        {{20, 50}, {90, 50}, {90, 70}, {20, 70}},                            // the painter's own rectangle case
        {{-3000, -2000}, {5000, -1500}, {4000, 6000}, {-2500, 4000}},        // over the whole band
        {{-100000, 40}, {60, 45}, {50, 100000}},                             // beyond the fixed-point range
        {{30.5, 20.5}, {70.25, 22.75}, {65.5, 60.5}, {33.015625, 58.984375}},
    };
    int changed = 0;
    for (int fill_style = fill::Solid; fill_style <= fill::DiagonalCross; ++fill_style)
        for (int mode : {raster::CopyPen, raster::MaskPen})
            for (QPoint origin : {QPoint(0, 0), QPoint(2013, 3007)})
                for (bool clipped : {true, false}) {
                    // Pens two and three pixels wide: the painter draws those
                    // outlines on both (a one-pixel outline is walked as
                    // lines on a raster target, below).
                    const Style s{fill_style, mode, 2 + fill_style % 2};
                    const QImage want = draw(polys, s, origin, clipped, false);
                    const QImage got = draw(polys, s, origin, clipped, true);
                    EXPECT_TRUE(got == want) << "fill " << fill_style << " mode " << mode << " origin " << origin.x()
                                             << " clipped " << clipped;
                    changed += want != band();
                }
    EXPECT_EQ(changed, 8 * 2 * 2 * 2);
}

// A one-pixel outline on a raster target is the polygon's edges walked as
// the canvas's lines, its dashes running on round the outline; a band made
// of strips, each its own image, shows the outline drawn whole.
TEST(CanvasPolygon, AOnePixelOutlineIsItsEdgesWalkedAsLines) {
    const Poly poly = {{10.5, 10}, {100, 25.25}, {40, 80}, {15, 60}};
    // Draws on the part `part` of the band, an image of its own whose
    // top-left pixel is the part's corner.
    auto render = [&](int mode, int style, bool as_polygon, const QRect &part) {
        QImage img = band().copy(part);
        uchar *bits = img.bits();
        QPainter p(&img);
        p.translate(-QPointF(part.topLeft()));
        QPainterCanvas c(p, QRectF(part));
        c.set_raster_target(bits, img.bytesPerLine(), img.size(), QPointF(part.topLeft()));
        c.ds.raster_mode = mode;
        c.ds.pen_style = style;
        c.ds.pen_color = color::rgb(0x20, 0x20, 0x90);
        c.ds.fill_style = fill::Transparent;
        if (as_polygon) {
            c.polygon(poly);
        } else {
            for (size_t i = 0; i < poly.size(); ++i)
                c.line(poly[i].x(), poly[i].y(), poly[(i + 1) % poly.size()].x(), poly[(i + 1) % poly.size()].y());
        }
        p.end();
        return img;
    };
    const QRect whole = band().rect();
    for (const int mode : {raster::CopyPen, raster::MaskPen}) {
        const QImage outline = render(mode, 0, true, whole);
        EXPECT_TRUE(outline == render(mode, 0, false, whole)) << mode;
        EXPECT_TRUE(outline != band());
        for (const int style : {0, 1, 3}) {
            const QImage drawn = render(mode, style, true, whole);
            QImage made = band();
            for (int top = 0; top < whole.height(); top += 9) {
                const QRect part(0, top, whole.width(), std::min(9, whole.height() - top));
                QPainter(&made).drawImage(part.topLeft(), render(mode, style, true, part));
            }
            EXPECT_TRUE(made == drawn) << mode << " " << style;
        }
    }
    // The dashes run on round the corners: the dashed outline is not its
    // edges dashed one by one.
    QImage edges = band();
    {
        uchar *bits = edges.bits();
        QPainter p(&edges);
        QPainterCanvas c(p, QRectF(edges.rect()));
        c.set_raster_target(bits, edges.bytesPerLine(), edges.size(), QPointF(0, 0));
        c.ds.pen_style = 1;
        c.ds.pen_color = color::rgb(0x20, 0x20, 0x90);
        for (size_t i = 0; i < poly.size(); ++i)
            c.line(poly[i].x(), poly[i].y(), poly[(i + 1) % poly.size()].x(), poly[(i + 1) % poly.size()].y());
    }
    EXPECT_FALSE(render(raster::CopyPen, 1, true, whole) == edges);
}
