// The canvas fills circles and pies about whole pixels from rows the painter
// filled once for each shape, moved to each centre: every pixel must be
// what the painter draws itself there, whatever the centre, the device, its
// origin and clip, the fill style, the pen and the raster mode.
#include <QPainter>
#include <functional>
#include <random>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "canvas/painter_canvas.h"

namespace {

struct Shape {
    int x, y;
    double r;
    int start = -1;  // degrees counter-clockwise from 3 o'clock; -1: a circle
    int span = 60;
    int style = fill::Horizontal;
};

struct Scene {
    QSize size;
    QImage::Format format = QImage::Format_RGB32;
    QPoint origin;        // the map point of pixel 0,0
    QRect clip;           // map points; empty: none
    int pen_width = 1;
    int raster_mode = raster::CopyPen;
    int32_t colour = 0xFF0000;  // blue
};

void background(QImage &img) {
    img.fill(Qt::white);
    for (int y = 0; y < img.height(); ++y)
        for (int x = (y * 7) % 5; x < img.width(); x += 5) img.setPixel(x, y, qRgb(0x40 + y % 64, 0xC0, 0x80));
}

QImage under(const Scene &s) {
    QImage img(s.size, s.format);
    background(img);
    return img;
}

void prepare(QPainter &p, const Scene &s) {
    p.translate(-s.origin);
    if (!s.clip.isEmpty()) p.setClipRect(s.clip);
}

// The painter drawing the shape as the canvas did before it kept rows:
// the fill without a pen, then the outline.
void painter_shape(QPainter &p, const Scene &s, const Shape &f) {
    const QColor c(s.colour & 0xFF, (s.colour >> 8) & 0xFF, (s.colour >> 16) & 0xFF);
    const Qt::BrushStyle style = f.style == fill::Solid        ? Qt::SolidPattern
                                 : f.style == fill::Vertical   ? Qt::VerPattern
                                 : f.style == fill::Horizontal ? Qt::HorPattern
                                                               : Qt::DiagCrossPattern;
    QBrush brush(c, style);
    const bool mask = s.raster_mode == raster::MaskPen;
    if (mask && style != Qt::SolidPattern) {
        QImage tile(8, 8, QImage::Format_RGB32);
        tile.fill(Qt::white);
        QPainter t(&tile);
        t.fillRect(tile.rect(), brush);
        t.end();
        brush = QBrush(tile);
    }
    p.setCompositionMode(mask ? QPainter::RasterOp_SourceAndDestination : QPainter::CompositionMode_SourceOver);
    const QRectF box(f.x - f.r, f.y - f.r, 2 * f.r, 2 * f.r);
    for (const bool outline : {false, true}) {
        p.setPen(outline ? QPen(c, s.pen_width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin) : QPen(Qt::NoPen));
        p.setBrush(outline ? QBrush() : brush);
        if (f.start < 0)
            p.drawEllipse(box);
        else
            p.drawPie(box, f.start * 16, f.span * 16);
    }
}

void canvas_shape(QPainterCanvas &c, const Scene &s, const Shape &f) {
    const double deg = 3.14159265358979323846 / 180;
    c.ds.raster_mode = s.raster_mode;
    c.ds.pen_color = c.ds.fill_color = s.colour;
    c.ds.pen_width = s.pen_width;
    c.ds.pen_style = 0;
    c.ds.fill_style = f.style;
    if (f.start < 0)
        c.circle(f.x, f.y, f.r);
    else
        c.arc(f.x, f.y, f.r, f.start * deg, (f.start + f.span) * deg, true);
}

QRectF exposed(const Scene &s) {
    const QRect device(s.origin, s.size);
    return QRectF(s.clip.isEmpty() ? device : device & s.clip);
}

int differences(const QImage &a, const QImage &b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) n += p[x] != q[x];
    }
    return n;
}

std::string describe(const Scene &s, const Shape &f) {
    return "shape " + std::to_string(f.x) + "," + std::to_string(f.y) + " r " + std::to_string(f.r) + " start " +
           std::to_string(f.start) + " style " + std::to_string(f.style) + "; device " +
           std::to_string(s.size.width()) + "x" + std::to_string(s.size.height()) + " at " +
           std::to_string(s.origin.x()) + "," + std::to_string(s.origin.y()) + " pen " +
           std::to_string(s.pen_width) + " mode " + std::to_string(s.raster_mode);
}

}  // namespace

// Thousands of circles and pies of the radii fans have (a few per range,
// whole and fractional), each drawn at many centres on small devices that
// cut them anywhere (as a strip of a scroll or a corner of the view does),
// by both pens, both raster modes, solid and hatched: the canvas's pixels
// are the painter's.
TEST(PainterCanvasFans, CirclesAndPiesAreThePaintersPixelsAtEveryCentre) {
    std::mt19937 rng(20261214);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<double> radii;
    for (int i = 0; i < 24; ++i) radii.push_back(uniform(100, 17000) * 0.15);  // a range in metres, as the map
    for (int i = 0; i < 12; ++i) radii.push_back(uniform(100, 9000) * 0.15 * 0.0173);  // scaled, as the overview
    for (int i = 0; i < 6; ++i) radii.push_back(uniform(1, 2600));                    // whole pixels
    const int styles[] = {fill::Solid, fill::Horizontal, fill::Vertical, fill::DiagonalCross};
    int failures = 0;
    for (int i = 0; i < 3000 && failures < 5; ++i) {
        Scene s;
        s.size = QSize(uniform(8, 160), uniform(4, 90));
        s.format = i % 2 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
        s.origin = QPoint(uniform(-4000, 4000), uniform(-4000, 4000));
        if (i % 3 == 0) s.clip = QRect(s.origin + QPoint(uniform(0, 6), uniform(0, 6)), s.size - QSize(uniform(0, 6), uniform(0, 6)));
        s.pen_width = i % 4 == 3 ? 3 : 1;
        s.raster_mode = i % 5 < 2 ? raster::MaskPen : raster::CopyPen;
        s.colour = s.raster_mode == raster::MaskPen ? 0xFF : 0xFF0000;
        Shape f;
        f.r = radii[size_t(uniform(0, int(radii.size()) - 1))];
        f.start = i % 3 == 1 ? -1 : uniform(0, 359);
        f.span = i % 7 == 0 ? uniform(1, 359) : 60;
        f.style = styles[uniform(0, 3)];
        // A centre from which the shape reaches the device, often by its
        // edge only; or, one case in five, a device that holds the whole
        // shape with room to spare.
        const int reach = static_cast<int>(f.r) + 4;
        if (i % 5 == 2 && f.r < 700) {
            s.size = QSize(2 * reach + uniform(10, 40), 2 * reach + uniform(10, 40));
            f.x = s.origin.x() + reach + uniform(5, 9);
            f.y = s.origin.y() + reach + uniform(5, 9);
            s.clip = QRect();
        } else {
            f.x = s.origin.x() + uniform(-reach, s.size.width() + reach);
            f.y = s.origin.y() + uniform(-reach, s.size.height() + reach);
        }

        QImage by_canvas = under(s), by_painter = under(s);
        {
            QPainter p(&by_canvas);
            prepare(p, s);
            QPainterCanvas c(p, exposed(s));
            canvas_shape(c, s, f);
        }
        {
            QPainter p(&by_painter);
            prepare(p, s);
            painter_shape(p, s, f);
        }
        const int n = differences(by_canvas, by_painter);
        if (n) {
            ++failures;
            ADD_FAILURE() << n << " pixels differ: " << describe(s, f);
        }
    }
}

// Many fans over each other in one colour, the run broken by drawing in
// another colour and by the other pen: every fan shows as the painter,
// drawing them one by one, shows it (pixels laid once by the run are laid
// again after the break).
TEST(PainterCanvasFans, OverlappingFansInRunsAreThePaintersPixels) {
    std::mt19937 rng(7);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (const int mode : {raster::CopyPen, raster::MaskPen}) {
        for (const bool strip : {false, true}) {
            SCOPED_TRACE(std::to_string(mode) + (strip ? " strip" : " whole"));
            Scene s;
            s.size = QSize(640, 400);
            s.raster_mode = mode;
            s.colour = mode == raster::MaskPen ? 0xFF : 0xFF0000;
            if (strip) {
                s.origin = QPoint(0, 180);
                s.size = QSize(640, 40);
            }
            std::vector<Shape> fans;
            // Small fans crowding the left part first (rows laid there only),
            // then fans of every size anywhere.
            for (int i = 0; i < 160; ++i) {
                const bool left = i < 60;
                fans.push_back({left ? uniform(-60, 200) : uniform(-200, 840), uniform(-200, 600),
                                uniform(300, left ? 2000 : 9000) * 0.15, i % 4 == 0 ? -1 : uniform(0, 359), 60,
                                i % 2 ? fill::Horizontal : fill::Vertical});
            }
            // Every 40th fan in another colour, and one box between.
            const auto draw = [&](const std::function<void(const Shape &, int32_t)> &shape,
                                  const std::function<void()> &box) {
                for (size_t i = 0; i < fans.size(); ++i) {
                    shape(fans[i], i % 40 == 39 ? 0x00FF00 : s.colour);
                    if (i == 60) box();
                }
            };
            QImage by_canvas = under(s), by_painter = under(s);
            {
                QPainter p(&by_canvas);
                prepare(p, s);
                QPainterCanvas c(p, exposed(s));
                draw(
                    [&](const Shape &f, int32_t colour) {
                        Scene t = s;
                        t.colour = colour;
                        canvas_shape(c, t, f);
                    },
                    [&] {
                        c.ds.pen_color = 0x0000FF;
                        c.ds.raster_mode = raster::CopyPen;
                        c.box(100, 100, 400, 300, true);
                    });
            }
            {
                QPainter p(&by_painter);
                prepare(p, s);
                draw(
                    [&](const Shape &f, int32_t colour) {
                        Scene t = s;
                        t.colour = colour;
                        painter_shape(p, t, f);
                    },
                    [&] {
                        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
                        p.setPen(Qt::NoPen);
                        p.setBrush(QColor(0xFF, 0, 0));
                        p.drawRect(QRectF(100, 100, 301, 201));
                    });
            }
            EXPECT_EQ(differences(by_canvas, by_painter), 0);
        }
    }
}

// Fans of a few colours by the mask pen, as the overview draws them (radii
// of 1 to 100 pixels, a pen one pixel wide), crowding a small device until
// most of them change no pixel, with drawing of other kinds between them
// (lines and shapes by the copy pen, hatched fans by the mask pen, text, a
// box, the picture laid again): every pixel is what the painter draws,
// fan by fan, and the fans that could change nothing were left out.
TEST(PainterCanvasFans, MaskFansThatChangeNothingAreLeftOutAndThePixelsStayThePainters) {
    std::mt19937 rng(20261215);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    const int32_t colours[] = {0xFFC0F0, 0xC0F0FF, 0xF0FFC0, 0xE0E0E0};
    struct Device {
        const char *name;
        QImage::Format format;
        QPoint origin;
        QRect clip;  // map points; empty: none
        bool scaled;  // a painter the canvas cannot reason about
        bool region;  // a clip of two rectangles
    };
    const Device devices[] = {
        {"overview", QImage::Format_ARGB32_Premultiplied, {}, {}, false, false},
        {"moved and clipped", QImage::Format_RGB32, {-37, 52}, {-30, 60, 200, 230}, false, false},
        {"scaled", QImage::Format_ARGB32_Premultiplied, {}, {}, true, false},
        {"clipped to two boxes", QImage::Format_RGB32, {}, {}, false, true},
    };
    for (const Device &d : devices) {
        SCOPED_TRACE(d.name);
        Scene s;
        s.size = QSize(228, 254);
        s.format = d.format;
        s.origin = d.origin;
        s.clip = d.clip;
        const QImage picture = under(s);
        struct Op {
            int kind;  // 0 a mask fan, 1 a copy line, 2 text, 3 the picture again, 4 a copy fan, 5 a hatched
                       // mask fan, 6 a box
            Shape shape;
            int32_t colour;
            int pen_width;
        };
        std::vector<Op> ops;
        // Fans of two sides that fill the device (and a few in two other
        // colours), then every 100th drawing one of another kind (each kind
        // in turn, in a colour no fan has) among them.
        int other = 0;
        for (int i = 0; i < 1600; ++i) {
            const int side = uniform(0, 19);
            Op op{0, {}, colours[i < 400 || side < 18 ? side % 2 : side - 16], uniform(0, 9) == 0 ? 2 : 1};
            if (i >= 400 && i % 100 == 0) {
                op.kind = 1 + other++ % 6;
                op.colour = 0x80A0C0;
                op.pen_width = 3;
            }
            // Centres over the device and a little beyond, as markers lie.
            Shape &f = op.shape;
            f.x = s.origin.x() + uniform(-20, s.size.width() + 20);
            f.y = s.origin.y() + uniform(-20, s.size.height() + 20);
            f.r = uniform(0, 3) == 0 ? real(1, 12) : real(1, 100);
            f.start = uniform(0, 4) == 0 ? -1 : uniform(0, 359);
            f.span = uniform(0, 9) == 0 ? uniform(1, 359) : 60;
            f.style = op.kind == 5 ? fill::DiagonalCross : fill::Solid;
            if (op.kind == 4 || op.kind == 5) f.r = real(60, 100);
            ops.push_back(op);
        }
        const auto restore = [&](QPainter &p) {
            p.save();
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.resetTransform();
            p.setClipping(false);
            p.drawImage(0, 0, picture);
            p.restore();
        };
        const auto prepare_device = [&](QPainter &p) {
            if (d.scaled) p.scale(2, 2);
            prepare(p, s);
            if (d.region) p.setClipRegion(QRegion(0, 0, 120, 254) + QRegion(100, 30, 128, 60));
        };
        // The drawing of other kinds through a canvas; the fans by `fan`.
        // The pixels are taken before each drawing of another kind (a wrong
        // fan may be hidden after it) and at the end.
        const auto run = [&](QPainterCanvas &c, const QImage &img, const std::function<void(const Op &)> &fan) {
            std::vector<QImage> shots;
            for (const Op &op : ops) {
                if (op.kind != 0) shots.push_back(img.copy());
                c.ds.raster_mode = raster::CopyPen;
                c.ds.pen_color = op.colour;
                c.ds.pen_width = op.pen_width;
                switch (op.kind) {
                case 1: c.line(op.shape.x - 90, op.shape.y - 20, op.shape.x + 90, op.shape.y + 25); break;
                case 2:
                    c.ds.current_x = op.shape.x;
                    c.ds.current_y = op.shape.y;
                    c.print("Fire plan");
                    break;
                case 3: c.clear(); break;
                case 6: c.box(op.shape.x, op.shape.y, op.shape.x + 40, op.shape.y + 30, true); break;
                default: fan(op);
                }
            }
            shots.push_back(img.copy());
            return shots;
        };
        QImage by_canvas = picture, by_painter = picture;
        std::vector<QImage> canvas_shots, painter_shots;
        const uint64_t skipped_before = QPainterCanvas::shapes_skipped();
        {
            QPainter p(&by_canvas);
            prepare_device(p);
            QPainterCanvas c(p, exposed(s), [&] { restore(p); });
            canvas_shots = run(c, by_canvas, [&](const Op &op) {
                Scene t = s;
                t.colour = op.colour;
                t.pen_width = op.pen_width;
                t.raster_mode = op.kind == 4 ? raster::CopyPen : raster::MaskPen;
                canvas_shape(c, t, op.shape);
            });
        }
        const uint64_t skipped = QPainterCanvas::shapes_skipped() - skipped_before;
        {
            QPainter p(&by_painter);
            prepare_device(p);
            QPainterCanvas c(p, exposed(s), [&] { restore(p); });
            painter_shots = run(c, by_painter, [&](const Op &op) {
                Scene t = s;
                t.colour = op.colour;
                t.pen_width = op.pen_width;
                t.raster_mode = op.kind == 4 ? raster::CopyPen : raster::MaskPen;
                painter_shape(p, t, op.shape);
            });
        }
        ASSERT_EQ(canvas_shots.size(), painter_shots.size());
        for (size_t i = 0; i < canvas_shots.size(); ++i)
            EXPECT_EQ(differences(canvas_shots[i], painter_shots[i]), 0) << "before drawing " << i;
        // The scene shows the fans: many pixels are no longer the picture's.
        EXPECT_GT(differences(by_canvas, picture), s.size.width() * s.size.height() / 2);
        if (d.scaled || d.region)
            EXPECT_EQ(skipped, 0u);
        else
            EXPECT_GT(skipped, ops.size() / 4);
    }
}

// A fan by the mask pen over one laid before in its colour is left out
// only when nothing of it, its outline too, reaches past the fill known to
// be laid: the same fan again, a wider pen, a larger radius, a turn or a
// step aside is drawn.
TEST(PainterCanvasFans, AMaskFanIsLeftOutOnlyWhereItsOutlineIsCoveredToo) {
    struct Drawn {
        Shape shape;
        int pen_width;
    };
    struct Case {
        const char *name;
        Drawn first, second;
        bool left_out;
    };
    const Shape circle{100, 100, 40.0, -1, 60, fill::Solid}, pie{100, 100, 60.0, 30, 60, fill::Solid},
        wide{110, 95, 85.0, -1, 60, fill::Solid};
    const Case cases[] = {
        {"a circle inside a wide one", {wide, 1}, {circle, 1}, true},
        {"a pie inside a wide circle", {wide, 1}, {pie, 3}, true},
        {"the same circle again", {circle, 1}, {circle, 1}, false},
        {"a wider pen", {circle, 1}, {circle, 3}, false},
        {"a larger radius", {circle, 1}, {{100, 100, 40.45, -1, 60, fill::Solid}, 1}, false},
        {"a smaller circle with a wider pen", {circle, 1}, {{100, 100, 38.0, -1, 60, fill::Solid}, 5}, false},
        {"a narrower pie with a wider pen", {pie, 1}, {{100, 100, 57.0, 33, 54, fill::Solid}, 4}, false},
        {"a step aside", {circle, 1}, {{101, 100, 40.0, -1, 60, fill::Solid}, 1}, false},
        {"a pie with a wider pen", {pie, 1}, {pie, 2}, false},
        {"a pie turned", {pie, 1}, {{100, 100, 60.0, 32, 60, fill::Solid}, 1}, false},
        {"a pie in its circle", {{100, 100, 60.0, -1, 60, fill::Solid}, 1}, {pie, 1}, false},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        Scene s;
        s.size = QSize(220, 200);
        s.raster_mode = raster::MaskPen;
        s.colour = 0xC08040;
        QImage by_canvas = under(s), by_painter = under(s);
        uint64_t skipped = 0;
        {
            QPainter p(&by_canvas);
            QPainterCanvas c(p, exposed(s));
            for (const Drawn &d : {k.first, k.second}) {
                Scene t = s;
                t.pen_width = d.pen_width;
                skipped = QPainterCanvas::shapes_skipped();
                canvas_shape(c, t, d.shape);
            }
            skipped = QPainterCanvas::shapes_skipped() - skipped;
        }
        {
            QPainter p(&by_painter);
            for (const Drawn &d : {k.first, k.second}) {
                Scene t = s;
                t.pen_width = d.pen_width;
                painter_shape(p, t, d.shape);
            }
        }
        EXPECT_EQ(differences(by_canvas, by_painter), 0);
        EXPECT_EQ(skipped, k.left_out ? 1u : 0u);
    }
}
