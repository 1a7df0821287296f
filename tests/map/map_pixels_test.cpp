// Pixels of the rendered map: pen styles on wide lines, the stacking of unit
// icons and their state markers, and long unit names on partial repaints.
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "canvas/painter_canvas.h"
#include "core/campaign_state.h"
#include "interaction/unit_icons.h"
#include "map/map_render.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFF;
QRgb px(const QImage &img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

QImage white_image(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// Renders the part r of a white map with the given layers.
QImage render(const QRect &r, DrawState &ds, const std::vector<map_layers::Layer> &layers) {
    QImage out(r.size(), QImage::Format_RGB32);
    out.fill(Qt::white);  // beyond the picture
    const QImage picture = white_image(1000, 1000);
    RepaintContext ctx;
    ctx.map_width = ctx.map_height = 1000;
    map_render::render_map(out, r, picture, ds, ctx, layers);
    return out;
}
QImage render(const QRect &r) {
    DrawState ds;
    return render(r, ds, {});
}

// Counts the samples of a drawn path where nothing was drawn; a sample is
// covered when any of its pixels is.
using Sample = std::vector<QPoint>;
int gaps(const QImage &img, const std::vector<Sample> &samples) {
    int n = 0;
    for (const Sample &sample : samples) {
        bool covered = false;
        for (const QPoint &p : sample) covered |= px(img, p.x(), p.y()) != kWhite;
        n += !covered;
    }
    return n;
}

}  // namespace

// A pen style other than solid shows only on lines one pixel wide; a wider
// line, circle or polygon border is drawn solid whatever its style.
TEST(MapPixels, WideLinesAreSolidWhateverTheirStyle) {
    struct Shape {
        const char *name;
        std::function<void(Canvas &)> draw;
        std::vector<Sample> along;  // samples of the drawn path
    };
    std::vector<Sample> row, circle_pts, poly_pts, box_pts;
    for (int x = 10; x < 190; ++x) row.push_back({{x, 20}});
    for (int a = 0; a < 360; a += 2) {
        // Across the circle's outline: the pixels of a short ray.
        const double t = a * M_PI / 180;
        Sample ray;
        for (double r = 39.5; r <= 40.5; r += 0.25)
            ray.push_back({int(std::floor(100 + r * std::cos(t))), int(std::floor(100 + r * std::sin(t)))});
        circle_pts.push_back(ray);
    }
    for (int y = 60; y < 140; ++y) poly_pts.push_back({{160, y}});
    for (int x = 25; x < 75; ++x) box_pts.push_back({{x, 180}});
    const std::vector<Shape> shapes = {
        {"line", [](Canvas &c) { c.line(5, 20, 195, 20); }, row},
        {"circle", [](Canvas &c) { c.circle(100, 100, 40); }, circle_pts},
        {"polygon", [](Canvas &c) { c.polygon({{160, 50}, {190, 150}, {160, 150}}); }, poly_pts},
        {"box", [](Canvas &c) { c.box(20, 180, 80, 190, false); }, box_pts},
    };
    for (bool raster_target : {false, true}) {
        for (const Shape &shape : shapes) {
            for (int width : {1, 2, 3}) {
                for (int style : {1, 2, 3, 4}) {
                    QImage img = white_image(200, 200);
                    uchar *bits = img.bits();
                    {
                        QPainter p(&img);
                        QPainterCanvas c(p, QRectF(0, 0, 200, 200));
                        if (raster_target) c.set_raster_target(bits, img.bytesPerLine(), img.size(), {0, 0});
                        c.ds.pen_color = 0xFF;  // red
                        c.ds.pen_width = width;
                        c.ds.pen_style = style;
                        shape.draw(c);
                    }
                    const int white = gaps(img, shape.along);
                    const auto what = ::testing::Message() << shape.name << " width " << width << " style " << style
                                                           << (raster_target ? " on the pixels" : "");
                    if (width == 1)
                        EXPECT_GT(white, 0) << what;  // a thin line keeps its dashes
                    else
                        EXPECT_EQ(white, 0) << what;
                }
            }
        }
    }
}

// The drawing state carries from one repaint to the next: a dash style a thin
// layer leaves behind must not break up the next repaint's wide lines.
TEST(MapPixels, ADashStyleLeftBehindDoesNotReachTheNextRepaintsWideLines) {
    int repaint = 0;
    std::vector<map_layers::Layer> layers = {
        {1, "a thin dotted line, first repaint only", [&](const RepaintContext &) { return repaint == 1; },
         [](Canvas &c, const RepaintContext &) {
             c.ds.pen_width = 1;
             c.ds.pen_style = 2;
             c.line(0, 5, 100, 5);
         }},
        {2, "a wide line that sets only its width", [](const RepaintContext &) { return true; },
         [](Canvas &c, const RepaintContext &) {
             c.ds.pen_width = 3;
             c.ds.pen_color = 0;
             c.line(0, 50, 100, 50);
         }},
    };
    DrawState ds;
    repaint = 1;
    render(QRect(0, 0, 100, 100), ds, layers);
    ASSERT_EQ(ds.pen_style, 2);  // the style stays in the carried state
    repaint = 2;
    const QImage img = render(QRect(0, 0, 100, 100), ds, layers);
    for (int x = 2; x < 98; ++x)
        for (int y = 49; y <= 51; ++y) ASSERT_EQ(px(img, x, y), 0u) << x << "," << y;
}

namespace {

class IconStacking : public ::testing::Test {
protected:
    void SetUp() override {
        auto &s = state();
        s.frmMain.picMap_width = 1000;
        s.frmMain.picMap_height = 1000;
    }
    // A unit whose icon is a plain square of one colour.
    std::shared_ptr<oUnits> unit(const QString &id, int x, int y, QRgb rgb, int16_t st = 0) {
        auto u = std::make_shared<oUnits>();
        u->ID = id;
        u->name = id;
        u->xcoord = static_cast<int16_t>(x);
        u->ycoord = static_cast<int16_t>(y);
        u->state = st;
        state().colUnits.add(u, id);
        QImage picture(unit_icons::kIconWidth, unit_icons::kIconHeight, QImage::Format_RGB32);
        picture.fill(QColor::fromRgb(rgb));
        unit_icons::make_controls(u, picture);
        return u;
    }
    UnitIconControl &icon(const std::shared_ptr<oUnits> &u) { return state().frmMain.imgUnit[u->img_index]; }
};

constexpr QRgb kBlue = 0x0000FF, kGreen = 0x00C000, kYellowMarker = 0xFFFF00, kRedMarker = 0xFF0000;

}  // namespace

// A dropped or moved icon is brought to the front: a unit dropped onto
// another lies over it.
TEST_F(IconStacking, AMovedIconLiesOverTheOthers) {
    auto a = unit("A", 100, 100, kBlue);
    auto b = unit("B", 200, 100, kGreen);
    EXPECT_EQ(px(render(QRect(0, 0, 300, 200)), 100, 100), kBlue);
    unit_icons::move_unit_to_coord(static_cast<int16_t>(a->img_index), 200, 100);  // A onto B
    EXPECT_EQ(px(render(QRect(0, 0, 300, 200)), 200, 100), kBlue);

    // A drop (pointer grab 14, 15) of B back onto A.
    state().frmMain.img_grab_x = 14;
    state().frmMain.img_grab_y = 15;
    unit_icons::move_unit_image(static_cast<int16_t>(b->img_index), 200, 100);
    EXPECT_EQ(px(render(QRect(0, 0, 300, 200)), 200, 100), kGreen);
}

// State markers are controls of their own: holding Ctrl or View > "Units"
// hides the icons and not the markers, and a marker lies over a neighbouring
// icon that overlaps it.
TEST_F(IconStacking, StateMarkersAreDrawnAboveTheIconsAndByTheirOwnSwitch) {
    auto a = unit("A", 100, 100, kBlue, 2);   // yellow marker at icon left + 17, top + 26
    auto b = unit("B", 115, 112, kGreen, 0);  // made later: its icon lies over A's marker
    unit_icons::set_unit_states_shown(true);
    const int mx = icon(a).left + 20, my = icon(a).top + 28;  // inside A's marker and B's icon
    ASSERT_TRUE(QRect(icon(b).left, icon(b).top, 29, 31).contains(mx, my));
    EXPECT_EQ(px(render(QRect(0, 0, 300, 200)), mx, my), kYellowMarker);

    // Ctrl held, or View > "Units" off: icons gone, markers stay.
    unit_icons::show_icons(false);
    const QImage hidden = render(QRect(0, 0, 300, 200));
    EXPECT_EQ(px(hidden, mx, my), kYellowMarker);
    EXPECT_EQ(px(hidden, icon(a).left + 5, icon(a).top + 5), kWhite);

    // Moving B brings it, and then its marker, to the front.
    unit_icons::show_icons(true);
    a->state = 3;
    unit_icons::show_unit_states();
    state().frmMain.img_grab_x = 14;
    state().frmMain.img_grab_y = 15;
    unit_icons::move_unit_image(static_cast<int16_t>(b->img_index), 115, 112);
    EXPECT_EQ(px(render(QRect(0, 0, 300, 200)), mx, my), kGreen);
    unit_icons::show_unit_states();  // a unit edit places and raises the markers again
    EXPECT_EQ(px(render(QRect(0, 0, 300, 200)), mx, my), kRedMarker);

    // Only their own switch takes them away.
    unit_icons::set_unit_states_shown(false);
    EXPECT_EQ(px(render(QRect(0, 0, 300, 200)), mx, my), kGreen);
}

// A name that starts far left of the repainted strip still shows its part
// inside the strip, however far left it starts.
TEST_F(IconStacking, LongNamesShowOnPartialRepaints) {
    auto u = unit("U", 20, 100, kBlue);
    u->name = QString(500, QChar('W'));
    state().show_unit_names = true;
    const auto &layers = map_layers::layers();
    const int name_top = icon(u).top + icon(u).height;
    DrawState ds;
    for (int strip_left : {100, 700, 2500}) {
        const QRect strip(strip_left, name_top - 2, 40, 20);
        DrawState state_before = ds;
        const QImage part = render(strip, state_before, layers);
        int inked = 0;
        for (int y = 0; y < part.height(); ++y)
            for (int x = 0; x < part.width(); ++x) inked += px(part, x, y) != kWhite;
        EXPECT_GT(inked, 20) << "strip at x = " << strip_left;
    }
}
