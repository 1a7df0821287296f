#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <gtest/gtest.h>

#include "base/color.h"
#include "canvas/painter_canvas.h"
#include "canvas/recording_canvas.h"
#include "core/campaign_state.h"
#include "core/deferred_messages.h"
#include "core/force_element_catalogue.h"
#include "operations/firefans.h"
#include "support/error_of.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"

using namespace firefans;

namespace {

constexpr double kPi = 3.14159265;

void add_entry(int number, int force_type, bool fan, int range) {
    auto e = std::make_shared<oForceElements>();
    e->ID = static_cast<int16_t>(number);
    e->force_type = static_cast<int16_t>(force_type);
    e->firefan = fan;
    e->max_range = static_cast<int16_t>(range);
    state().colForceElements.add(e, refdata::force_element_key(number));
}

std::shared_ptr<oUnitForceElements> add_fe(oUnits &u, const QString &id, int index, int angle = 0) {
    auto fe = std::make_shared<oUnitForceElements>();
    fe->ID = id;
    fe->Index = static_cast<int16_t>(index);
    fe->FireFanAngle = static_cast<int16_t>(angle);
    u.force_elements.add(fe, id);
    return fe;
}

// A unit with its overview marker at index `img`.
std::shared_ptr<oUnits> add_unit(const QString &id, const QString &side, int x, int y, int img) {
    auto u = std::make_shared<oUnits>();
    u->ID = id;
    u->affiliation = side;
    u->xcoord = static_cast<int16_t>(x);
    u->ycoord = static_cast<int16_t>(y);
    u->img_index = static_cast<int16_t>(img);
    auto &marker = state().frmMain.shpUnit.load(img);
    marker.left = x * 224.0 / 1000 - 1;
    marker.top = y * 224.0 / 1000 - 2;
    auto &icon = state().frmMain.imgUnit.load(img);
    icon.tag = id;
    state().colUnits.add(u, id);
    return u;
}

QRgb px(const QImage &img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }

class Firefans : public ::testing::Test {
protected:
    void SetUp() override {
        state().frmMain.picMap_width = 1000;
        add_entry(10, 4, true, 1000);   // a gun: 60-degree fan
        add_entry(11, 4, false, 500);   // a rocket battery: full circle
        add_entry(12, 2, true, 800);    // fan flag but no artillery
        deferred_messages::begin_paint();
        deferred_messages::end_paint();
    }
    RecordingShell sh;
};

}  // namespace

TEST(FirefanGeometry, BearingFromTheUnitToThePoint) {
    struct Case {
        double x, y;
        int bearing;
    };
    const Case cases[] = {
        {100, 0, 0},      // straight above
        {100, 200, 180},  // below
        {200, 100, 90},   // right
        {0, 100, 270},    // left
        {100, 100, 180},  // the unit itself
        {99, 0, 359},     // one pixel left of straight above at 100 pixels
        {110, 90, 44},    // up and right; 44.99... rounds down
        {110, 110, 135},  // down and right
        {90, 110, 224},   // down and left
        {90, 90, 315},    // up and left
        {100.4, 0, 0},    // the fraction counts: 89.77 degrees from the x axis
    };
    for (const auto &c : cases) EXPECT_EQ(bearing(100, 100, c.x, c.y), c.bearing) << c.x << "," << c.y;
}

TEST(FirefanGeometry, PieAnglesOfABearing) {
    struct Case {
        int bearing, start, end;
    };
    for (const auto &c : {Case{0, 60, 120}, Case{90, 330, 30}, Case{180, 240, 300}, Case{270, 150, 210},
                          Case{60, 0, 60}, Case{359, 61, 121}, Case{120, 300, 0}}) {
        const auto a = pie_angles(c.bearing);
        EXPECT_EQ(a.start, c.start) << c.bearing;
        EXPECT_EQ(a.end, c.end) << c.bearing;
    }
    EXPECT_DOUBLE_EQ(map_radius(1000), 150);
    EXPECT_DOUBLE_EQ(map_radius(100), 15);
}

TEST_F(Firefans, WhichElementsHaveAFan) {
    struct Case {
        int index;
        bool fan, aimable;
    };
    for (const auto &c : {Case{10, true, true}, Case{11, true, false}, Case{12, false, false}, Case{999, false, false}}) {
        oUnitForceElements fe;
        fe.Index = static_cast<int16_t>(c.index);
        EXPECT_EQ(draws_fan(fe), c.fan) << c.index;
        EXPECT_EQ(has_firefan(fe), c.aimable) << c.index;
    }
    // 999 is never looked up, even with an empty catalogue.
    state().colForceElements.clear();
    oUnitForceElements free_text;
    free_text.Index = 999;
    EXPECT_EQ(error_of([&] { has_firefan(free_text); }), 0);
    oUnitForceElements missing;
    missing.Index = 10;
    EXPECT_EQ(error_of([&] { has_firefan(missing); }), err::KeyNotFound);
}

TEST_F(Firefans, PanelButtonAndAngleLabel) {
    auto u = add_unit("{U}", "Allied", 100, 100, 1);
    const auto gun = add_fe(*u, "{G}", 10, 45);
    const auto rockets = add_fe(*u, "{R}", 11, 45);
    EXPECT_TRUE(panel_fan(gun.get()).enabled);
    EXPECT_EQ(panel_fan(gun.get()).angle_text, "45");
    EXPECT_FALSE(panel_fan(rockets.get()).enabled);
    EXPECT_TRUE(panel_fan(rockets.get()).angle_text.isEmpty());
    EXPECT_FALSE(panel_fan(nullptr).enabled);

    // "Set firefan" switches the tool over, without the tool bar lock.
    cmdSetFirefan_Click();
    EXPECT_TRUE(state().frmMain.firefan_mode);
    EXPECT_FALSE(sh.locked);
    cmdSetFirefan_Click();
    EXPECT_FALSE(state().frmMain.firefan_mode);
}

TEST_F(Firefans, AimingSetsTheBearingAndRepaints) {
    auto &s = state();
    auto u = add_unit("{U}", "Allied", 100, 100, 1);
    const auto gun = add_fe(*u, "{G}", 10, 7);

    // Nothing selected: the message, nothing changed or repainted.
    aim_firefan(200, 100);
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 91 when moving firefans."});
    EXPECT_EQ(scripted_ui().calls()[0].icon, ui::Exclamation);
    EXPECT_EQ(scripted_ui().calls()[0].title, ui::kTitle);
    EXPECT_EQ(sh.map_refreshes, 0);

    s.current_unit = u;
    s.current_unit_fe = gun;
    aim_firefan(200, 100);
    EXPECT_EQ(gun->FireFanAngle, 90);
    EXPECT_EQ(sh.texts_of("lblUIFFangle"), QStringList{"90"});
    EXPECT_EQ(sh.map_refreshes, 1);
    EXPECT_EQ(sh.overview_refreshes, 1);
    s.overview_show_firefans = false;
    aim_firefan(100, 0);
    EXPECT_EQ(gun->FireFanAngle, 0);
    EXPECT_EQ(sh.overview_refreshes, 1);

    // Pointer moves follow while the tool is on; a press ends it.
    EXPECT_EQ(track_pointer(0, 100), std::nullopt);  // tool off
    EXPECT_EQ(gun->FireFanAngle, 0);
    cmdSetFirefan_Click();
    EXPECT_EQ(track_pointer(0, 100), QPointF(100, 100));
    EXPECT_EQ(gun->FireFanAngle, 270);
    aim_at(100, 200);
    EXPECT_EQ(gun->FireFanAngle, 180);
    EXPECT_FALSE(s.frmMain.firefan_mode);

    // Moves with no element selected end the aiming quietly.
    s.frmMain.firefan_mode = true;
    s.current_unit_fe.reset();
    scripted_ui().clear();
    EXPECT_EQ(track_pointer(10, 10), std::nullopt);
    EXPECT_EQ(track_pointer(20, 20), std::nullopt);
    EXPECT_FALSE(s.frmMain.firefan_mode);
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(Firefans, MapColoursByUnitAndElement) {
    auto &s = state();
    auto a = add_unit("{A}", "Allied", 100, 100, 1);
    auto b = add_unit("{B}", "Axis", 500, 500, 2);
    const auto a1 = add_fe(*a, "{A1}", 10, 0);
    add_fe(*a, "{A2}", 10, 90);
    add_fe(*b, "{B1}", 10, 180);
    s.current_unit = a;
    s.current_unit_fe = a1;

    struct Case {
        bool all, panel;
        std::vector<int32_t> colours;  // {A1}, {A2}, {B1} in drawing order
    };
    const Case cases[] = {
        {true, false, {kBlue, kBlue, kBlue}},  // panel hidden: all blue, also the last selected unit
        {true, true, {kGreen, kRed, kBlue}},
        {false, true, {kGreen, kRed}},
    };
    for (const auto &c : cases) {
        RecordingCanvas map, ov;
        draw_firefans(map, c.all, c.panel, &ov);
        const auto pies = map.of_kind("pie");
        ASSERT_EQ(pies.size(), c.colours.size());
        for (size_t i = 0; i < pies.size(); ++i) {
            EXPECT_EQ(pies[i].state.pen_color, c.colours[i]) << i;
            EXPECT_EQ(pies[i].state.fill_color, c.colours[i]) << i;
        }
        // The green fan also on the overview.
        const bool green = std::find(c.colours.begin(), c.colours.end(), kGreen) != c.colours.end();
        EXPECT_EQ(ov.of_kind("pie").size(), green ? 1u : 0u);
        if (green) { EXPECT_EQ(ov.of_kind("pie")[0].state.fill_color, kGreen); }
        // The same green fan for an overview that paints itself.
        RecordingCanvas own;
        draw_selected_overview_fan(own, c.all, c.panel);
        EXPECT_EQ(own.kinds(), ov.kinds());
    }

    // Hatching by side, the outline colour passed without changing the pen,
    // pen style solid.
    RecordingCanvas map;
    map.ds.pen_color = 0x123456;
    map.ds.pen_style = 2;
    draw_firefans(map, true, false);
    const auto pies = map.of_kind("pie");
    EXPECT_EQ(pies[0].state.fill_style, fill::Horizontal);
    EXPECT_EQ(pies[2].state.fill_style, fill::Vertical);
    EXPECT_EQ(pies[0].state.pen_style, 0);
    EXPECT_EQ(map.ds.pen_color, 0x123456);
    // Geometry: centre, radius, angles for bearing 0 (60 to 120) and 90 (330 to 30).
    EXPECT_EQ(pies[0].args[0], 100);
    EXPECT_EQ(pies[0].args[1], 100);
    EXPECT_DOUBLE_EQ(pies[0].args[2], 150);
    EXPECT_DOUBLE_EQ(pies[0].args[3], 60 * kPi / 180);
    EXPECT_DOUBLE_EQ(pies[0].args[4], 120 * kPi / 180);
    EXPECT_DOUBLE_EQ(pies[1].args[3], 330 * kPi / 180);
    EXPECT_DOUBLE_EQ(pies[1].args[4], 30 * kPi / 180);
}

TEST_F(Firefans, ElementsWithoutAFanAndMissingEntries) {
    auto &s = state();
    auto u = add_unit("{U}", "Allied", 100, 100, 1);
    add_fe(*u, "{F}", 999);
    add_fe(*u, "{N}", 12);  // not artillery
    add_fe(*u, "{M}", 77);  // not in the catalogue
    add_fe(*u, "{C}", 11);  // full circle
    add_fe(*u, "{Z}", 10);
    s.colForceElements.item(refdata::force_element_key(10))->max_range = 0;  // nothing visible
    deferred_messages::begin_paint();
    RecordingCanvas map;
    draw_firefans(map, true, false);
    draw_firefans(map, true, false);
    EXPECT_EQ(map.kinds(), (QStringList{"circle", "circle"}));
    EXPECT_DOUBLE_EQ(map.ops[0].args[2], 75);
    // The missing entry: reported once after the paint, never as a box inside it.
    EXPECT_TRUE(scripted_ui().calls().empty());
    const auto msgs = deferred_messages::end_paint();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].text, kMissingEntry);
    EXPECT_EQ(msgs[0].icon, ui::Exclamation);

    // A unit in the unit tray has no map position: no fan.
    s.frmMain.imgUnit[1].in_tray = true;
    RecordingCanvas tray;
    draw_firefans(tray, true, false);
    RecordingCanvas ov;
    draw_overview_firefans(ov);
    EXPECT_TRUE(tray.ops.empty());
    EXPECT_TRUE(ov.ops.empty());
}

// The entry of an element follows every change of the catalogue: added,
// removed, replaced under its key, its fields changed, a new campaign.
TEST_F(Firefans, CatalogueEntriesFollowTheCatalogue) {
    auto &cat = state().colForceElements;
    oUnitForceElements fe;
    fe.Index = 13;
    EXPECT_EQ(catalogue_entry(fe), nullptr);
    add_entry(13, 4, true, 900);
    ASSERT_NE(catalogue_entry(fe), nullptr);
    EXPECT_EQ(catalogue_entry(fe)->max_range, 900);
    cat.item(refdata::force_element_key(13))->max_range = 950;
    EXPECT_EQ(catalogue_entry(fe)->max_range, 950);
    cat.remove(refdata::force_element_key(13));
    EXPECT_EQ(catalogue_entry(fe), nullptr);
    add_entry(13, 4, true, 700);
    EXPECT_EQ(catalogue_entry(fe)->max_range, 700);
    fe.Index = 10;
    EXPECT_EQ(catalogue_entry(fe)->max_range, 1000);
    fe.Index = 2000;  // beyond the kept numbers: looked up each time
    EXPECT_EQ(catalogue_entry(fe), nullptr);
    add_entry(2000, 4, true, 300);
    EXPECT_EQ(catalogue_entry(fe)->max_range, 300);
    reset_state();
    EXPECT_EQ(catalogue_entry(fe), nullptr);
    fe.Index = 10;
    EXPECT_EQ(catalogue_entry(fe), nullptr);
}

TEST_F(Firefans, OverviewFansBySideScaledOnTheMarker) {
    auto &s = state();
    auto a = add_unit("{A}", "Allied", 500, 500, 1);
    auto b = add_unit("{B}", "Axis", 200, 300, 2);
    s.frmMain.shpUnit[1].left = 10.5;  // centre 11.5 -> 12 (halves to even)
    s.frmMain.shpUnit[1].top = 20.5;   // 22.5 -> 22
    add_fe(*a, "{A1}", 10, 90);
    add_fe(*a, "{A2}", 77);  // missing entry: skipped, the drawing goes on
    add_fe(*b, "{B1}", 11);
    const auto sel = add_fe(*b, "{B2}", 10);
    s.current_unit_fe = sel;
    RecordingCanvas ov;
    draw_overview_firefans(ov);
    ASSERT_EQ(ov.kinds(), (QStringList{"pie", "circle", "pie"}));
    const auto &p = ov.ops[0];
    EXPECT_EQ(p.args[0], 12);
    EXPECT_EQ(p.args[1], 22);
    EXPECT_DOUBLE_EQ(p.args[2], 150 * 224.0 / 1000);
    EXPECT_EQ(p.state.raster_mode, raster::MaskPen);
    EXPECT_EQ(p.state.fill_style, fill::Solid);
    EXPECT_EQ(p.state.fill_color, kRed);  // Allied
    EXPECT_EQ(ov.ops[1].state.fill_color, kBlue);   // Axis
    EXPECT_EQ(ov.ops[2].state.fill_color, kGreen);  // the selected element
    EXPECT_EQ(ov.ops[2].state.pen_color, kGreen);   // outlined in the fill colour
    EXPECT_EQ(ov.ds.pen_color, 0);                  // the pen colour kept

    // The map's width unknown: nothing to scale by.
    s.frmMain.picMap_width = 0;
    RecordingCanvas none;
    draw_overview_firefans(none);
    EXPECT_TRUE(none.ops.empty());
}

TEST_F(Firefans, PixelsOfAFanOnTheMap) {
    // An Axis gun (vertical hatching, blue) aimed at 0, 90 and 60; every fan
    // is a closed pie, also at 60 where the pie starts at the 0 angle.
    struct Case {
        int bearing;
        QPoint inside, outside;
    };
    for (const auto &c : {Case{0, {100, 40}, {100, 160}}, Case{90, {160, 100}, {40, 100}},
                          Case{60, {150, 80}, {150, 120}}}) {
        state().colUnits.clear();
        state().frmMain.imgUnit.unload_all();
        state().frmMain.shpUnit.unload_all();
        auto u = add_unit("{U}", "Axis", 100, 100, 1);
        add_fe(*u, "{G}", 10, c.bearing);
        state().colForceElements.item(refdata::force_element_key(10))->max_range = 600;  // 90 px
        QImage img(200, 200, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            QPainterCanvas canvas(p);
            draw_firefans(canvas, true, false);
        }
        auto blue_near = [&](QPoint at) {
            int n = 0;
            for (int dy = -4; dy <= 4; ++dy)
                for (int dx = -4; dx <= 4; ++dx)
                    if (px(img, at.x() + dx, at.y() + dy) == 0x0000FF) ++n;
            return n;
        };
        EXPECT_GT(blue_near(c.inside), 0) << c.bearing;
        EXPECT_EQ(blue_near(c.outside), 0) << c.bearing;
        if (c.bearing == 60) {
            // The radius along the 0 angle is drawn: the pie is closed.
            int n = 0;
            for (int x = 120; x <= 180; ++x)
                if (px(img, x, 100) == 0x0000FF) ++n;
            EXPECT_GE(n, 55);
        }
    }
}

TEST_F(Firefans, OverviewFanMasksThePicture) {
    auto u = add_unit("{U}", "Allied", 500, 500, 1);
    add_fe(*u, "{G}", 11);  // full circle of 500 m: 75 px on the map, 16.8 on the overview
    QImage img(224, 250, QImage::Format_RGB32);
    img.fill(QColor(0xC0, 0xA0, 0x80));
    {
        QPainter p(&img);
        QPainterCanvas canvas(p);
        draw_overview_firefans(canvas);
    }
    // Red AND the picture inside; the picture untouched outside.
    EXPECT_EQ(px(img, 112, 112), 0xC00000u);
    EXPECT_EQ(px(img, 112, 140), 0xC0A080u);
    EXPECT_EQ(px(img, 135, 112), 0xC0A080u);
}

// A paint of part of the map draws only the fans that reach it: a unit whose
// fans all lie farther off, and a pie that points away, are left out. The
// pixels and the drawing state the layer leaves are those of drawing every
// fan, and a missing catalogue number is reported also for a unit left out.
TEST_F(Firefans, APartDrawsTheFansThatReachItAsDrawingAllWould) {
    const QRect part(0, 0, 300, 300);
    add_fe(*add_unit("{A}", "Allied", 100, 100, 1), "{A1}", 10, 90);   // in the part
    add_fe(*add_unit("{C}", "Allied", 420, 100, 2), "{C1}", 10, 270);  // points into it
    add_fe(*add_unit("{E}", "Allied", 420, 250, 3), "{E1}", 10, 90);   // points away
    auto d = add_unit("{D}", "Axis", 900, 900, 4);                     // far off, drawn last
    add_fe(*d, "{D1}", 11);
    add_fe(*d, "{D2}", 77);  // not in the catalogue

    auto paint = [&](QImage &img, const QRectF &exposed, DrawState &left) {
        img.fill(Qt::white);
        QPainter p(&img);
        QPainterCanvas canvas(p, exposed);
        canvas.ds.pen_color = 0x123456;
        draw_firefans(canvas, true, false);
        left = canvas.ds;
    };
    QImage all(1000, 1000, QImage::Format_RGB32), some(part.size(), QImage::Format_RGB32);
    DrawState all_left, some_left;
    paint(all, QRectF(0, 0, 1000, 1000), all_left);
    deferred_messages::begin_paint();
    paint(some, QRectF(part), some_left);
    const auto msgs = deferred_messages::end_paint();
    EXPECT_EQ(some, all.copy(part));
    EXPECT_GT(std::count_if(reinterpret_cast<const QRgb *>(some.constBits()),
                            reinterpret_cast<const QRgb *>(some.constBits()) + 300 * 300,
                            [](QRgb c) { return (c & 0xFFFFFF) == 0x0000FF; }),
              500);  // the fans that reach the part show
    EXPECT_EQ(some_left.fill_style, fill::Vertical);  // as the far unit's fan leaves it
    EXPECT_EQ(some_left.fill_color, kBlue);
    EXPECT_EQ(some_left.fill_style, all_left.fill_style);
    EXPECT_EQ(some_left.fill_color, all_left.fill_color);
    EXPECT_EQ(some_left.pen_style, all_left.pen_style);
    EXPECT_EQ(some_left.pen_color, all_left.pen_color);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].text, kMissingEntry);

    // Only the two fans that reach the part reach the canvas.
    RecordingCanvas rec;
    rec.set_exposed(QRectF(part));
    draw_firefans(rec, true, false);
    ASSERT_EQ(rec.kinds(), (QStringList{"pie", "pie"}));
    EXPECT_EQ(rec.ops[0].args[0], 100);
    EXPECT_EQ(rec.ops[1].args[0], 420);
    EXPECT_EQ(rec.ds.fill_style, fill::Vertical);
    EXPECT_EQ(rec.ds.fill_color, kBlue);
}

// Many fans of every bearing and size, painted in parts as the window
// paints strips and views: each part is what drawing every fan on it gives,
// pixel for pixel, though the fans that miss it are left out.
TEST_F(Firefans, PartsOfManyFansAreWhatDrawingEveryFanGives) {
    auto &cat = state().colForceElements;
    cat.item(refdata::force_element_key(10))->max_range = 2500;  // 375 px
    std::mt19937 rng(11);
    for (int i = 1; i <= 80; ++i) {
        auto u = add_unit(QString("{U%1}").arg(i), i % 2 ? "Allied" : "Axis", int(rng() % 900), int(rng() % 700), i);
        add_fe(*u, QString("{F%1}").arg(i), i % 7 ? 10 : 11, int(rng() % 360));
    }
    RecordingCanvas every;
    draw_firefans(every, true, false);
    auto on_part = [&](const QRect &part, const std::function<void(Canvas &)> &draw) {
        QImage img(part.size(), QImage::Format_RGB32);
        img.fill(QColor(0xC0, 0xA0, 0x80));
        QPainter p(&img);
        p.translate(-part.topLeft());
        QPainterCanvas canvas(p, QRectF(part));
        draw(canvas);
        return img;
    };
    for (const QRect &part : {QRect(0, 0, 900, 40), QRect(0, 660, 900, 40), QRect(860, 0, 40, 700),
                              QRect(300, 250, 200, 150), QRect(37, 411, 90, 13), QRect(600, 80, 300, 25)}) {
        SCOPED_TRACE(QString("%1,%2").arg(part.x()).arg(part.y()).toStdString());
        const QImage culled = on_part(part, [](Canvas &c) { draw_firefans(c, true, false); });
        const QImage all = on_part(part, [&](Canvas &c) {
            for (const auto &op : every.ops) {
                c.ds = op.state;
                if (op.kind == "pie")
                    c.arc(op.args[0], op.args[1], op.args[2], op.args[3], op.args[4], true);
                else
                    c.circle(op.args[0], op.args[1], op.args[2]);
            }
        });
        EXPECT_EQ(culled, all);
        RecordingCanvas rec;
        rec.set_exposed(QRectF(part));
        draw_firefans(rec, true, false);
        EXPECT_LT(rec.ops.size(), every.ops.size());
    }
}
