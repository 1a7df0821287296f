// Areas of operation: the filled areas as pixels, which units the two
// painters draw, and the drawing tool from its button to the ending press.
#include <QImage>
#include <gtest/gtest.h>

#include "canvas/recording_canvas.h"
#include "core/campaign_state.h"
#include "display/aoo.h"
#include "map/map_render.h"
#include "support/recording_shell.h"

namespace {

// Builds a unit at (x, y) whose area points are offsets from that position, registers it in
// colUnits under its id, and returns it so a test can make it current or change it further.
std::shared_ptr<oUnits> unit(const QString &id, int x, int y, int32_t color,
                             std::initializer_list<std::pair<int, int>> area) {
    auto u = std::make_shared<oUnits>();
    u->ID = id;
    u->xcoord = static_cast<int16_t>(x);
    u->ycoord = static_cast<int16_t>(y);
    u->color = color;
    // Points keep their order. The polygon adds each offset to the unit's position, so A at (100,
    // 100) with (0,0), (20,0), (0,20) becomes (100,100), (120,100), (100,120).
    for (auto [px, py] : area) u->area_of_opeartion.add(std::make_shared<oCoordinates>(oCoordinates{px, py}));
    state().colUnits.add(u, id);
    return u;
}

// Renders the map onto a white picture, with the unit panel shown or hidden, so tests can read the
// areas as pixels.
QImage render(QSize size, bool panel_visible = false) {
    QImage img(size, QImage::Format_RGB32);
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    DrawState ds;
    RepaintContext ctx;
    ctx.map_width = size.width();
    ctx.map_height = size.height();
    ctx.unit_panel_visible = panel_visible;
    map_render::render_map(img, QRect(QPoint(0, 0), size), picture, ds, ctx);
    return img;
}

// Drops the alpha byte so that pixels compare as plain 0xRRGGBB values.
QRgb rgb(const QImage &img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

// Names the units whose polygons a painter recorded, in drawing order. A polygon is matched when
// its first point equals a unit's position plus its first area offset (item is 1-based). The units
// in each test are given distinct first points so that each match is unique.
std::vector<QString> drawn_units(bool all, bool panel_visible = true) {
    RecordingCanvas c;
    if (all)
        aoo::draw_all_aoo(c);
    else
        aoo::draw_selected_aoo(c, panel_visible);
    std::vector<QString> out;
    for (const auto &op : c.of_kind("polygon"))
        for (const auto &u : state().colUnits)
            if (u->xcoord + u->area_of_opeartion.item(1)->x_cor == op.points[0].x() &&
                u->ycoord + u->area_of_opeartion.item(1)->y_cor == op.points[0].y())
                out.push_back(u->ID);
    return out;
}

}  // namespace

// A unit colour of 0xFF shows as pixel 0xFF0000, so the low byte is red. Red spans 60..140 and
// blue spans 100..180. Where they overlap, the mask pen ANDs 0xFF0000 with 0x0000FF and gives
// black. The pen colour is 0, so the edge at x = 60 is black too.
TEST(AreasOfOperation, FilledThroughAMaskWithABlackOutline) {
    // Two squares overlapping in 100..140: red and blue.
    unit("R", 80, 80, 0xFF, {{-20, -20}, {60, -20}, {60, 60}, {-20, 60}});
    unit("B", 120, 120, 0xFF0000, {{-20, -20}, {60, -20}, {60, 60}, {-20, 60}});
    const QImage img = render({220, 220});
    EXPECT_EQ(rgb(img, 80, 80), 0xFF0000u);    // red alone
    EXPECT_EQ(rgb(img, 160, 160), 0x0000FFu);  // blue alone
    EXPECT_EQ(rgb(img, 120, 120), 0u);         // both masks: black
    EXPECT_EQ(rgb(img, 60, 80), 0u);           // the outline
    EXPECT_EQ(rgb(img, 30, 30), 0xFFFFFFu);
    EXPECT_EQ(rgb(img, 200, 40), 0xFFFFFFu);

    // With show_aoo off, the filled layer is not drawn at all.
    state().show_aoo = false;
    EXPECT_EQ(rgb(render({220, 220}), 80, 80), 0xFFFFFFu);
}

// All-units drawing skips a two-point area, a unit whose image is in the tray, and the current
// unit while it is being drawn. Selected-only drawing needs the panel and applies the same point
// and tray rules.
TEST(AreasOfOperation, WhichAreasThePaintersDraw) {
    auto a = unit("A", 100, 100, 0xFF, {{0, 0}, {20, 0}, {0, 20}});
    unit("TWO", 200, 200, 0xFF, {{1, 0}, {20, 0}});  // two points: never filled
    auto t = unit("TRAY", 10, 10, 0xFF, {{2, 0}, {20, 0}, {0, 20}});
    t->img_index = 1;
    state().frmMain.imgUnit.load(1).in_tray = true;
    unit("C", 300, 300, 0xFF, {{3, 0}, {20, 0}, {0, 20}});

    EXPECT_EQ(drawn_units(true), (std::vector<QString>{"A", "C"}));
    state().current_unit = a;
    state().frmMain.draw_aoo_mode = true;  // A is being drawn
    EXPECT_EQ(drawn_units(true), (std::vector<QString>{"C"}));
    state().frmMain.draw_aoo_mode = false;

    EXPECT_EQ(drawn_units(false, true), (std::vector<QString>{"A"}));
    EXPECT_TRUE(drawn_units(false, false).empty());  // no unit panel
    state().current_unit = state().colUnits.item("TWO");
    EXPECT_TRUE(drawn_units(false, true).empty());
    state().current_unit = t;
    EXPECT_TRUE(drawn_units(false, true).empty());

    // One area is drawn with the mask pen, a solid fill in the unit's colour, and a black pen one
    // pixel wide.
    RecordingCanvas c;
    aoo::draw_unit_aoo(c, *a);
    EXPECT_EQ(c.ds.raster_mode, raster::MaskPen);
    EXPECT_EQ(c.ds.fill_style, fill::Solid);
    EXPECT_EQ(c.ds.pen_width, 1);
    EXPECT_EQ(c.ds.fill_color, 0xFF);
    EXPECT_EQ(c.ds.pen_color, 0);
    EXPECT_EQ(c.of_kind("polygon")[0].points, (std::vector<QPointF>{{100, 100}, {120, 100}, {100, 120}}));
}

// The selected-only layer fills the current unit only when the unit panel is visible and the unit
// is not being drawn.
TEST(AreasOfOperation, SelectedOnlyLayerNeedsThePanel) {
    state().aoo_all_units = false;
    state().aoo_selected_only = true;
    state().current_unit = unit("A", 50, 50, 0xFF, {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});
    EXPECT_EQ(rgb(render({100, 100}, false), 50, 50), 0xFFFFFFu);
    EXPECT_EQ(rgb(render({100, 100}, true), 50, 50), 0xFF0000u);
    state().frmMain.draw_aoo_mode = true;  // being drawn: not filled
    EXPECT_EQ(rgb(render({100, 100}, true), 50, 50), 0xFFFFFFu);
}

TEST(AreasOfOperation, DrawingToolCycle) {
    RecordingShell sh;
    auto u = unit("A", 450, 420, 0xFF, {{1, 1}, {2, 2}, {3, 3}});
    state().current_unit = u;
    auto &m = state().frmMain;

    aoo::cmdDrawAOO_Click();
    EXPECT_TRUE(m.draw_aoo_mode);
    EXPECT_TRUE(sh.locked);
    EXPECT_TRUE(sh.pressed("cmdDrawAOO"));
    EXPECT_EQ(sh.map_refreshes, 1);  // the area being drawn leaves the filled layer

    // Unit at (450, 420), press at (500, 400): the first left press replaces the area with the
    // offset (50, -20).
    EXPECT_TRUE(aoo::press(1, 500, 400));  // a new area: repaint
    EXPECT_TRUE(m.linTempLine.Visible);
    ASSERT_EQ(u->area_of_opeartion.count(), 1);  // the old area is gone
    EXPECT_EQ(u->area_of_opeartion.item(1)->x_cor, 50);
    EXPECT_EQ(u->area_of_opeartion.item(1)->y_cor, -20);
    // 520.5 - 450 = 70.5 and 430.5 - 420 = 10.5 both round half to even, giving (70, 10). The
    // rubber line restarts at the unrounded press point.
    EXPECT_FALSE(aoo::press(1, 520.5, 430.5));  // halves to even: (70, 10)
    EXPECT_EQ(u->area_of_opeartion.item(2)->x_cor, 70);
    EXPECT_EQ(u->area_of_opeartion.item(2)->y_cor, 10);
    EXPECT_EQ(QPointF(m.linTempLine.X1, m.linTempLine.Y1), QPointF(520.5, 430.5));
    EXPECT_FALSE(aoo::press(4, 0, 0));  // middle: nothing
    EXPECT_EQ(u->area_of_opeartion.count(), 2);
    EXPECT_TRUE(m.draw_aoo_mode);

    // A right press keeps the points, marks the area as new, and gives back the shell and the
    // button.
    EXPECT_TRUE(aoo::press(2, 0, 0));  // right: the drawing ends
    EXPECT_FALSE(m.draw_aoo_mode);
    EXPECT_TRUE(m.aoo_new);
    EXPECT_FALSE(m.linTempLine.Visible);
    EXPECT_FALSE(sh.locked);
    EXPECT_FALSE(sh.pressed("cmdDrawAOO"));
    EXPECT_EQ(u->area_of_opeartion.count(), 2);

    // Switched on again and off by the button: nothing drawn changes.
    m.aoo_new = false;
    aoo::cmdDrawAOO_Click();
    aoo::cmdDrawAOO_Click();
    EXPECT_TRUE(m.aoo_new);
    EXPECT_EQ(u->area_of_opeartion.count(), 2);
}

// A press in drawing mode with no current unit raises AppError number 91.
TEST(AreasOfOperation, APressWithNoCurrentUnitFails) {
    state().frmMain.draw_aoo_mode = true;
    try {
        aoo::press(1, 10, 10);
        ADD_FAILURE() << "no error";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), 91);
    }
}
