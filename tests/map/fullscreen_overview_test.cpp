/*
 * Checks the reduced full-map overview layer by layer. Each test builds units, force elements,
 * lines, areas, polygons or labels in the shared campaign state, then paints the layers with one
 * step number onto a recording canvas. It reads back the recorded shapes, their arguments and the
 * pen state at each call. SetUp resets the state and sets a map size that scales every map
 * coordinate by 0.1, and the expected numbers below rely on that factor. The last test renders
 * whole images instead, to show that switched-off layers leave the background picture untouched.
 */
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

#include "canvas/recording_canvas.h"
#include "core/campaign_state.h"
#include "map/fullscreen_overview.h"
#include "support/scripted_ui.h"

namespace fo = fullscreen_overview;

namespace {

// Adds an Axis unit centred on (x, y) together with its icon control. The icon takes the next free
// icon slot, and icon_visible decides whether the icons layer draws it.
std::shared_ptr<oUnits> add_unit(const QString &id, int x, int y, bool icon_visible = true) {
    auto &s = state();
    auto u = std::make_shared<oUnits>();
    u->ID = id;
    u->xcoord = static_cast<int16_t>(x);
    u->ycoord = static_cast<int16_t>(y);
    u->color = 0xFF;
    u->affiliation = "Axis";
    u->img_index = s.unit_icon_count;
    s.colUnits.add(u, id);
    auto &icon = s.frmMain.imgUnit.load(s.unit_icon_count++);
    icon.tag = id;
    icon.visible = icon_visible;
    // Offsets of 14 and 15 put the 29 by 31 icon's centre on the unit's coordinates; for example,
    // unit (1014, 1015) gives icon corner (1000, 1000).
    icon.left = x - 14;
    icon.top = y - 15;
    icon.picture = QImage(29, 31, QImage::Format_RGB32);
    icon.picture.fill(qRgb(1, 2, 3));
    return u;
}

// Gives the unit a force element that points at catalogue entry index. The FE IDs are numbered
// from the element count, so each key is new.
void add_element(oUnits &u, int16_t index, int16_t angle) {
    auto fe = std::make_shared<oUnitForceElements>();
    fe->ID = QString("FE%1").arg(u.force_elements.count() + 1);
    fe->Index = index;
    fe->FireFanAngle = angle;
    u.force_elements.add(fe, fe->ID);
}

void add_catalogue(int16_t id, int16_t type, bool fan, int16_t range) {
    auto e = std::make_shared<oForceElements>();
    e->ID = id;
    e->force_type = type;
    e->firefan = fan;
    e->max_range = range;
    // The catalogue is keyed by the ID with a leading space. Entry 77 is never added, so an
    // element naming it has no match.
    state().colForceElements.add(e, QString(" %1").arg(id));
}

// Coordinates for lines, areas and polygons, in map pixels.
std::shared_ptr<oCoordinates> pt(int x, int y) { return std::make_shared<oCoordinates>(oCoordinates{x, y}); }

class Overview : public ::testing::Test {
protected:
    void SetUp() override {
        state().set_start_values();
        state().frmMain.picMap_width = 6290;  // s = 0.1
        state().frmMain.picMap_height = 7000;
    }
    // Runs one layer of the overview on a recording canvas.
    RecordingCanvas run(int step, bool for_save = false) {
        RecordingCanvas c;
        for (const auto &l : fo::layers())
            if (l.step == step) l.paint(c, for_save);
        return c;
    }
};

}  // namespace

TEST_F(Overview, ZoneRadiiByEchelonClassAndStatus) {
    struct Case {
        const char *echelon, *order, *status, *type;
        int first, second;
    };
    // Each row gives the two zone values for an echelon, order, status and unit type. The last two
    // rows show that a status differing only in case, or an empty status, gives no second zone.
    const Case cases[] = {
        {"Platoon", "Rear echelon", "Deployed", "Rifle", 150, 10},
        {"Squad", "Line unit", "Recon", "Recon", 50, 10},
        {"Battalion", "Rear echelon", "Recon", "Recon", 150, 200},
        {"Battalion", "Line unit", "Column moving", "Rifle", 150, 10},
        {"Battalion", "Supply column", "Column moving", "Rifle", 150, 10},
        {"Company", "Line unit", "Recon", "Armoured Recon", 50, 150},
        {"Company", "Line unit", "Recon", "Rifle", 150, 0},
        {"Company", "Line unit", "Assaulting", "Rifle", 150, 125},
        {"Company", "Line unit", "defensive", "Rifle", 150, 0},  // exact, case-sensitive
        {"Company", "Line unit", "", "Rifle", 150, 0},
    };
    for (const auto &c : cases) {
        oUnits u;
        u.echelon = c.echelon;
        u.order_id = c.order;
        u.op_status = c.status;
        u.unittype = c.type;
        const auto z = fo::zone_values(u);
        EXPECT_EQ(z.first, c.first) << c.echelon << " " << c.status;
        EXPECT_EQ(z.second, c.second) << c.echelon << " " << c.status;
    }
    // Drawn as two mask-pen circles, radius rounded(s x v x 1.5).
    auto u = add_unit("U", 1000, 2000, false);  // hidden icon: zones still drawn
    u->echelon = "Battalion";
    u->op_status = "Defensive";
    const auto circles = run(1).of_kind("circle");
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_DOUBLE_EQ(circles[0].args[0], 100);
    EXPECT_DOUBLE_EQ(circles[0].args[1], 200);
    EXPECT_EQ(circles[0].args[2], 22);  // 150 x 1.5 x 0.1 = 22.5, half to even
    EXPECT_EQ(circles[0].state.raster_mode, raster::MaskPen);
    EXPECT_EQ(circles[0].state.fill_color, 0xFF);
}

TEST_F(Overview, FanSectorsAndRadius) {
    struct Case {
        int bearing, start, end;
    };
    // The sector is 60 degrees wide and centred on 90 minus the bearing. Bearing 90 centres on 0,
    // so its sector runs from 330 across zero to 30.
    const Case cases[] = {{0, 60, 120}, {90, 330, 30}, {330, 90, 150}, {180, 240, 300}, {270, 150, 210}};
    for (const auto &c : cases) {
        const auto s = fo::fan_sector(c.bearing);
        EXPECT_EQ(s.start, c.start) << c.bearing;
        EXPECT_EQ(s.end, c.end) << c.bearing;
    }
    RecordingCanvas c;
    c.ds.pen_color = 0x123456;
    // The bool argument picks a full circle for elements that fire all round; false draws a pie.
    fo::draw_omap_firefan(c, 50, 60, 0, 10000, false, 0xFF0000);
    const auto pies = c.of_kind("pie");
    ASSERT_EQ(pies.size(), 1u);
    EXPECT_NEAR(pies[0].args[2], 150, 1e-9);  // 10 km = 1500 map pixels, x 0.1
    EXPECT_NEAR(pies[0].args[3], 60 * 3.14159265 / 180, 1e-9);
    EXPECT_NEAR(pies[0].args[4], 120 * 3.14159265 / 180, 1e-9);
    EXPECT_EQ(pies[0].state.pen_color, 0xFF0000);
    EXPECT_EQ(pies[0].state.raster_mode, raster::MaskPen);
    // The pen colour set for the fan is put back afterwards, so later layers keep the caller's
    // pen.
    EXPECT_EQ(c.ds.pen_color, 0x123456);
    fo::draw_omap_firefan(c, 50, 60, 0, 10000, true, 0xFF);
    EXPECT_EQ(c.of_kind("circle").size(), 1u);
}

TEST_F(Overview, FansOfShownArtilleryOnly) {
    add_catalogue(1, 4, true, 5000);   // artillery with a fan
    add_catalogue(2, 4, false, 3000);  // fires all round
    add_catalogue(3, 0, false, 500);   // infantry
    auto allied = add_unit("A", 1000, 1000);
    allied->affiliation = "Allied";
    add_element(*allied, 999, 0);  // free text: skipped
    add_element(*allied, 77, 0);   // no catalogue entry: skipped, no error
    add_element(*allied, 1, 90);
    add_element(*allied, 2, 0);
    add_element(*allied, 3, 0);
    auto axis = add_unit("X", 2000, 2000);
    add_element(*axis, 1, 0);
    auto hidden = add_unit("H", 3000, 3000, false);
    add_element(*hidden, 1, 0);
    // Of the allied elements, only catalogue entries 1 (with a fan, drawn as a pie) and 2 (no fan,
    // drawn as a circle) are drawn. The hidden unit's artillery draws nothing.
    const auto c = run(5);
    EXPECT_EQ(c.kinds(), (QStringList{"pie", "circle", "pie"}));
    // Both units have colour 0xFF, so the fill comes from the affiliation and not from the unit
    // colour.
    EXPECT_EQ(c.ops[0].state.fill_color, 0xFF);       // Allied red
    EXPECT_EQ(c.ops[2].state.fill_color, 0xFF0000);   // Axis blue
    EXPECT_EQ(c.ops[0].args[0], 100);
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(Overview, LinesGetArrowheadsOnlyInTheSavedPicture) {
    auto line = std::make_shared<oLines>();
    line->linestyle = 2;
    line->linewidth = 12;
    line->is_arrow = true;
    line->colCoords.add(pt(0, 0));
    line->colCoords.add(pt(1004, 996));
    line->arrow1_x = 900;
    line->arrow1_y = 1000;
    line->arrow2_x = 1000;
    line->arrow2_y = 900;
    state().colLines.add(line);
    // A line of a single point has no segment and draws nothing.
    auto single = std::make_shared<oLines>();
    single->colCoords.add(pt(5, 5));
    state().colLines.add(single);

    const auto shown = run(3).of_kind("line");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].args, (std::vector<double>{0, 0, 100, 100}));  // rounded
    EXPECT_EQ(shown[0].state.pen_width, 2);  // floor(1.2) + 1
    // Line style 2 gives pen style 1 on the canvas.
    EXPECT_EQ(shown[0].state.pen_style, 1);
    const auto saved = run(3, true).of_kind("line");
    // The saved picture adds two barbs, drawn with pen style 0. They run from the stored arrow
    // points (900, 1000) and (1000, 900), scaled to (90, 100) and (100, 90), to the scaled end
    // (100, 100).
    ASSERT_EQ(saved.size(), 3u);
    const std::vector<double> barb1{90, 100, 100, 100}, barb2{100, 90, 100, 100};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(saved[1].args[i], barb1[i], 1e-9);
        EXPECT_NEAR(saved[2].args[i], barb2[i], 1e-9);
    }
    EXPECT_EQ(saved[1].state.pen_style, 0);
}

TEST_F(Overview, AreasPolygonsAndRoutesKeepHiddenIconsUnits) {
    auto u = add_unit("U", 1000, 1000, false);
    // Area points are offsets from the unit: (100, 0) plus (1000, 1000) scales to (110, 100).
    u->area_of_opeartion.add(pt(0, 0));
    u->area_of_opeartion.add(pt(100, 0));
    u->area_of_opeartion.add(pt(0, 100));
    // Two points cannot form an area, so T adds no polygon.
    auto two = add_unit("T", 2000, 2000);
    two->area_of_opeartion.add(pt(0, 0));
    two->area_of_opeartion.add(pt(100, 0));
    auto w = std::make_shared<oWaypoint>();
    w->ID = "W";
    w->X = 1500;
    w->Y = 1000;
    u->waypoints.add(w, "W");
    const auto areas = run(6).of_kind("polygon");
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].points[1], QPointF(110, 100));
    const auto routes = run(8).of_kind("line");
    ASSERT_EQ(routes.size(), 1u);
    // The route runs from the unit's scaled position to the waypoint at (1500, 1000), which scales
    // to (150, 100); waypoints are absolute map pixels.
    EXPECT_EQ(routes[0].args, (std::vector<double>{100, 100, 150, 100}));
    EXPECT_TRUE(run(9).of_kind("image").size() == 1u);  // only T's icon is shown

    auto poly = std::make_shared<oPolygons>();
    poly->ID = "P";
    poly->drawmode = 9;
    poly->borderwidth = 3;
    for (auto p : {pt(0, 0), pt(500, 0), pt(0, 500)}) poly->coordinates.add(p);
    state().colPolygons.add(poly, "P");
    const auto polys = run(7).of_kind("polygon");
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].state.pen_width, 3);  // not scaled
    // Polygon points are absolute, so (0, 500) scales to (0, 50).
    EXPECT_EQ(polys[0].points[2], QPointF(0, 50));
}

TEST_F(Overview, LabelsAreScaledAndIconsReduced) {
    auto &s = state();
    auto &l = s.frmMain.lblUser.load(s.label_count++);
    l.visible = true;
    l.left = 1000;
    l.top = 2000;
    l.caption = "up\r\ndown";
    l.font_size = 20;
    const auto prints = run(2).of_kind("print");
    ASSERT_EQ(prints.size(), 2u);
    // Each line of the caption, split at the carriage return and line feed, is printed at the same
    // left: 101 for label left 1000. The font size 20 scales to 2.
    EXPECT_DOUBLE_EQ(prints[0].args[0], 101);
    EXPECT_DOUBLE_EQ(prints[1].args[0], 101);
    EXPECT_DOUBLE_EQ(prints[0].state.font_size, 2);

    add_unit("U", 1014, 1015);
    const auto images = run(9).of_kind("image");
    ASSERT_EQ(images.size(), 1u);
    // The icon is drawn as a 6 by 8 image taken from the whole 29 by 31 source.
    EXPECT_EQ(images[0].args, (std::vector<double>{98, 98, 6, 8, 0, 0, 29, 31, 1}));
}

TEST_F(Overview, NoLayerLeavesThePicture) {
    add_unit("U", 1000, 1000);
    QImage picture(fo::kWidth, fo::kHeight, QImage::Format_RGB32);
    picture.fill(qRgb(90, 120, 60));
    fo::Flags off;
    // With every flag off no layer paints, so the output must equal the background.
    off.usz = off.labels = off.lines = off.shapes = off.firefans = off.aoo = off.polygons = off.waypoints = off.units =
        false;
    QImage out(fo::kWidth, fo::kHeight, QImage::Format_RGB32);
    DrawState ds;
    fo::render(out, picture, off, ds);
    EXPECT_EQ(out, picture);
    // Default flags draw the units, and the reduced icon's colour lands at the scaled unit
    // position (100, 100).
    fo::render(out, picture, fo::Flags{}, ds);
    EXPECT_EQ(out.pixel(100, 100), qRgb(1, 2, 3));  // the icon, reduced
    // Even an empty source picture yields an image of the overview's fixed size.
    EXPECT_EQ(fo::picture_of(QImage()).size(), QSize(fo::kWidth, fo::kHeight));
}
