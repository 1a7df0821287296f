// The map is the same picture however it is cut up: the sample campaign
// saved in bands of many rows or of few equals the picture rendered in one
// piece, and a view of the screen repainted whole equals the same view made
// of strips, as a scroll paints it. Layers pass by the objects that lie
// outside the painted part, yet each leaves the drawing state that drawing
// them all would leave (a later layer draws with it: an area's outline takes
// the pen style of the last line, a shape's outline in the saved picture
// too); and a line or outline cut by the part's edge keeps its pixels.
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include <sstream>

#include "annotations/line_painter.h"
#include "canvas/recording_canvas.h"
#include "core/campaign_state.h"
#include "display/security_zones.h"
#include "display/unit_names.h"
#include "files/campaign_load.h"
#include "map/map_render.h"
#include "map/save_map.h"
#include "operations/waypoint_painter.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

constexpr int kMapWidth = 6300, kMapHeight = 7000;

void load_sample() {
    auto &s = state();
    s.set_start_values();
    s.app_path = TARVO_PROGRAM_DIR;
    s.frmMain.picMap_width = kMapWidth;
    s.frmMain.picMap_height = kMapHeight;
    scripted_ui().answer_message(ui::Yes);    // take the sample's clock
    scripted_ui().answer_font(std::nullopt);  // its labels' face may not be installed
    ASSERT_TRUE(campaign_load::load_file(QStringLiteral(TARVO_SOURCE_DIR "/samples/upper-vosk.cct")));
}

QImage white(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// The drawing state as one line, to compare and to show.
std::string state_text(const DrawState &d) {
    std::ostringstream o;
    o << "pen " << d.pen_width << "/" << d.pen_style << "/" << d.pen_color << " raster " << d.raster_mode << " fill "
      << d.fill_style << "/" << d.fill_color << " font '" << d.font_name.toStdString() << "' " << d.font_size
      << (d.font_bold ? " bold" : "") << (d.font_italic ? " italic" : "") << (d.font_underline ? " underline" : "")
      << (d.font_strikethru ? " strikethru" : "") << " at " << d.current_x << "," << d.current_y;
    return o.str();
}

// Where two pictures of one size differ: none, or the first pixel and how
// many.
std::string differences(const QImage &a, const QImage &b) {
    if (a.size() != b.size()) return "sizes differ";
    long long n = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < a.height(); ++y) {
        const auto *ra = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if ((ra[x] & 0xFFFFFF) != (rb[x] & 0xFFFFFF)) {
                if (n++ == 0) first = QPoint(x, y);
            }
    }
    if (n == 0) return "";
    std::ostringstream o;
    o << n << " pixels differ, the first at " << first.x() << "," << first.y();
    return o.str();
}

}  // namespace

// The sample saved in bands of 1,024 rows and of 50 rows is, pixel for
// pixel, the picture rendered in one piece, and ends in its drawing state
// ("Supply dump" once took a dashed outline from a band's dashed line).
TEST(WholeAndParts, TheSampleSavedInBandsIsTheWholeRender) {
    load_sample();
    const QImage picture = white(QSize(kMapWidth, kMapHeight));
    RepaintContext ctx;
    ctx.map_width = kMapWidth;
    ctx.map_height = kMapHeight;
    const save_map::Choices all;
    const DrawState start;
    DrawState whole_ds = start;
    const QImage whole = save_map::render_part(picture, picture.rect(), all, whole_ds, ctx);
    TempFolder dir;
    const QString path = dir.file(QStringLiteral("tarvo II map"));
    // The whole map's picture is larger than a reader takes by default.
    struct Limit {
        int was = QImageReader::allocationLimit();
        Limit() { QImageReader::setAllocationLimit(512); }
        ~Limit() { QImageReader::setAllocationLimit(was); }
    } limit;
    for (const int rows : {save_map::kBandRows, 50}) {
        SCOPED_TRACE(rows);
        DrawState ds = start;
        save_map::write_picture(path, picture, all, ds, ctx, rows);
        const QImage saved = QImage(path, "BMP").convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(differences(saved, whole), "");
        EXPECT_EQ(state_text(ds), state_text(whole_ds));
    }
}

// Every view of the sample (the screen's layers with every option on, and
// the controls lying on the map) repainted whole is the view made of the
// strips of a scroll down and of a scroll right, each strip painted from
// the drawing state the one before left.
TEST(WholeAndParts, EveryViewOfTheSampleRepaintedWholeIsTheViewMadeOfStrips) {
    load_sample();
    auto &s = state();
    s.show_unit_names = s.show_hq_names = true;
    s.show_firefans = true;
    s.show_security_zones = s.security_zones_all_units = true;
    const QImage picture = white(QSize(kMapWidth, kMapHeight));
    RepaintContext ctx;
    ctx.map_width = kMapWidth;
    ctx.map_height = kMapHeight;
    map_render::RenderOptions opts;
    opts.queue_error = false;
    for (int top = 0; top + 1000 <= kMapHeight; top += 1000)
        for (int left = 0; left + 1600 <= kMapWidth; left += 1600) {
            const QRect view(left, top, 1600, 1000);
            SCOPED_TRACE(std::to_string(left) + "," + std::to_string(top));
            DrawState steady;  // as a repaint of the view leaves it
            QImage whole(view.size(), QImage::Format_RGB32);
            ASSERT_FALSE(map_render::render_map(whole, view, picture, steady, ctx, map_layers::layers(), opts));
            DrawState whole_ds = steady;
            ASSERT_FALSE(map_render::render_map(whole, view, picture, whole_ds, ctx, map_layers::layers(), opts));
            for (const bool rows : {true, false}) {
                SCOPED_TRACE(rows ? "rows" : "columns");
                const int step = 37;
                QImage made(view.size(), QImage::Format_RGB32);
                made.fill(Qt::black);
                DrawState ds = steady;
                for (int at = 0; at < (rows ? view.height() : view.width()); at += step) {
                    const QRect part = rows ? QRect(0, at, view.width(), std::min(step, view.height() - at))
                                            : QRect(at, 0, std::min(step, view.width() - at), view.height());
                    QImage strip(part.size(), QImage::Format_RGB32);
                    ASSERT_FALSE(map_render::render_map(strip, part.translated(view.topLeft()), picture, ds, ctx,
                                                        map_layers::layers(), opts));
                    for (int y = 0; y < strip.height(); ++y)
                        std::copy_n(reinterpret_cast<const QRgb *>(strip.constScanLine(y)), strip.width(),
                                    reinterpret_cast<QRgb *>(made.scanLine(part.y() + y)) + part.x());
                    ASSERT_EQ(state_text(ds), state_text(whole_ds)) << "after the strip at " << at;
                }
                EXPECT_EQ(differences(made, whole), "");
            }
        }
}

// A view of a dashed line, a solid line (the last) and an area of operation,
// whose outline takes the pen style the lines layer leaves: repainted whole,
// and made of the strips of a scroll down, each painted from the state the
// one before left. (Lines and outlines along the axes, so that a strip's
// edge cannot move a pixel of them.)
TEST(WholeAndParts, AViewRepaintedWholeIsTheViewMadeOfStrips) {
    auto &s = state();
    auto line = [&](int y, int16_t style) {
        auto l = std::make_shared<oLines>();
        l->linecolor = 0x0000FF;
        l->linestyle = style;
        l->linewidth = 1;
        for (const int x : {10, 590}) {
            auto c = std::make_shared<oCoordinates>();
            c->x_cor = x;
            c->y_cor = y;
            l->colCoords.add(c);
        }
        s.colLines.add(l);
    };
    line(50, 2);   // dashed
    line(350, 1);  // solid, the last
    auto u = std::make_shared<oUnits>();
    u->ID = "U";
    u->xcoord = 300;
    u->ycoord = 200;
    u->color = 0x00FFFF;
    for (const QPoint p : {QPoint(-100, -30), QPoint(100, -30), QPoint(100, 30), QPoint(-100, 30)}) {
        auto c = std::make_shared<oCoordinates>();
        c->x_cor = p.x();
        c->y_cor = p.y();
        u->area_of_opeartion.add(c);
    }
    s.colUnits.add(u, u->ID);
    s.show_aoo = s.aoo_all_units = true;

    const QImage picture = white(QSize(600, 400));
    RepaintContext ctx;
    ctx.map_width = 600;
    ctx.map_height = 400;
    map_render::RenderOptions opts;
    opts.queue_error = false;
    const QRect view(0, 0, 600, 400);
    DrawState steady;  // as a repaint of the view leaves it
    QImage whole(view.size(), QImage::Format_RGB32);
    ASSERT_FALSE(map_render::render_map(whole, view, picture, steady, ctx, map_layers::layers(), opts));
    DrawState whole_ds = steady;
    ASSERT_FALSE(map_render::render_map(whole, view, picture, whole_ds, ctx, map_layers::layers(), opts));
    int outline = 0;  // the area's top edge, solid
    for (int x = 200; x <= 400; ++x) outline += (whole.pixel(x, 170) & 0xFFFFFF) == 0;
    EXPECT_GE(outline, 200);

    for (const int step : {37, 10}) {
        SCOPED_TRACE(step);
        QImage made(view.size(), QImage::Format_RGB32);
        made.fill(Qt::black);
        DrawState ds = steady;
        for (int at = 0; at < view.height(); at += step) {
            const QRect part(0, at, view.width(), std::min(step, view.height() - at));
            QImage strip(part.size(), QImage::Format_RGB32);
            ASSERT_FALSE(map_render::render_map(strip, part, picture, ds, ctx, map_layers::layers(), opts));
            for (int y = 0; y < strip.height(); ++y)
                std::copy_n(reinterpret_cast<const QRgb *>(strip.constScanLine(y)), strip.width(),
                            reinterpret_cast<QRgb *>(made.scanLine(part.y() + y)));
            EXPECT_EQ(state_text(ds), state_text(whole_ds)) << "after the strip at " << at;
        }
        EXPECT_EQ(differences(made, whole), "");
    }
}

// The lines layer sets the pen of every line, also of one it passes by: a
// part that the last line does not reach is left with that line's pen
// (its style, also solid after an arrowhead), and the last unit boundary.
TEST(WholeAndParts, LinesPassedByStillSetTheirPen) {
    auto &s = state();
    auto add = [&](std::vector<QPoint> points, int16_t style, bool arrow, bool boundary) {
        auto l = std::make_shared<oLines>();
        l->linecolor = 0x0000FF;
        l->linestyle = style;
        l->linewidth = 1;
        for (const QPoint &p : points) {
            auto c = std::make_shared<oCoordinates>();
            c->x_cor = p.x();
            c->y_cor = p.y();
            l->colCoords.add(c);
        }
        l->is_arrow = arrow;
        l->arrow1_x = l->arrow2_x = points.back().x() - 5;
        l->arrow1_y = points.back().y() - 5;
        l->arrow2_y = points.back().y() + 5;
        l->is_boundry = boundary;
        l->boundry_size = "Company";
        s.colLines.add(l);
        return l;
    };
    add({{10, 10}, {90, 10}}, 1, false, false);  // in the part, solid
    struct Case {
        const char *what;
        int16_t style;
        bool arrow, boundary;
        int left_style;
    };
    const Case cases[] = {{"dashed", 2, false, false, 1},
                          {"dotted arrow", 3, true, false, 0},
                          {"dash-dot boundary", 4, false, true, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        while (s.colLines.count() > 1) s.colLines.remove(s.colLines.count());
        const auto last = add({{1000, 1000}, {1100, 1000}}, c.style, c.arrow, c.boundary);
        RecordingCanvas whole, part;
        part.set_exposed(QRectF(0, 0, 200, 200));
        map_layers::draw_lines(whole);
        map_layers::draw_lines(part);
        EXPECT_LT(part.ops.size(), whole.ops.size());  // the far line is passed by
        EXPECT_EQ(part.ds.pen_style, c.left_style);
        EXPECT_EQ(state_text(part.ds), state_text(whole.ds));
        if (c.boundary) { EXPECT_EQ(s.frmMain.boundary_line, last); }
    }
}

// The names layer leaves the text position of its last name, printed or
// passed by.
TEST(WholeAndParts, NamesPassedByStillLeaveTheLastTextPosition) {
    auto &s = state();
    s.show_unit_names = true;
    for (const QPoint at : {QPoint(20, 20), QPoint(2000, 1500)}) {
        const QString id = QStringLiteral("U%1").arg(at.x());
        auto u = std::make_shared<oUnits>();
        u->ID = id;
        u->name = id;
        u->img_index = s.unit_icon_count;
        s.colUnits.add(u, id);
        auto &icon = s.frmMain.imgUnit.load(s.unit_icon_count++);
        icon.tag = id;
        icon.visible = true;
        icon.left = at.x();
        icon.top = at.y();
        icon.width = 29;
        icon.height = 31;
    }
    RecordingCanvas whole, part;
    part.set_exposed(QRectF(0, 0, 200, 200));
    map_layers::print_unit_names(whole);
    map_layers::print_unit_names(part);
    ASSERT_EQ(whole.ops.size(), 2u);
    ASSERT_EQ(part.ops.size(), 1u);
    EXPECT_EQ(state_text(part.ds), state_text(whole.ds));
    EXPECT_EQ(part.ds.current_x, 2000);
}

// The other layers that pass by what lies outside the painted part: a
// route's texts leave the text position below their last line, the zones
// the pen and fill of the last unit, whether the last route or unit lies in
// the part or not.
TEST(WholeAndParts, RouteTextsAndZonesPassedByLeaveTheStateOfDrawingAll) {
    auto &s = state();
    s.show_waypoint_data = true;
    s.security_zones_filled = false;
    int n = 0;
    for (const QPoint at : {QPoint(50, 50), QPoint(3000, 2500), QPoint(2000, 3000)}) {
        auto u = std::make_shared<oUnits>();
        u->ID = QStringLiteral("U%1").arg(++n);
        u->xcoord = static_cast<int16_t>(at.x());
        u->ycoord = static_cast<int16_t>(at.y());
        u->color = 0x0000FF << (8 * (n - 1));
        u->echelon = "Battalion";
        for (int k = 1; k <= 2; ++k) {
            auto w = std::make_shared<oWaypoint>();
            w->ID = QStringLiteral("W%1").arg(k);
            w->X = at.x() + 40 * k;
            w->Y = at.y() + 30 * k;
            w->notes = "hold";
            u->waypoints.add(w);
        }
        s.colUnits.add(u, u->ID);
    }
    struct Row {
        const char *layer;
        void (*paint)(Canvas &);
    };
    const Row rows[] = {{"route texts", waypoints::draw_waypoints},
                        {"zones", security_zones::draw_security_zones}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.layer);
        RecordingCanvas whole, part;
        part.set_exposed(QRectF(0, 0, 300, 300));
        r.paint(whole);
        r.paint(part);
        EXPECT_LT(part.ops.size(), whole.ops.size());  // the far unit's drawing is passed by
        EXPECT_EQ(state_text(part.ds), state_text(whole.ds));
    }
}
