/*
 * Tests the map repaint: the fixed table of layers, the grid and rulers, hierarchy lines, drawings
 * of tools in progress, unit names, fire-mission symbols and how an error ends a repaint. Each
 * test starts from reset campaign state and paints into recording canvases: the map, the two
 * rulers and the overview. The tests then read back each recorded operation's kind, arguments,
 * text and the draw state it was made in. The campaign state is reached through the global
 * state(), and a canvas's draw state is not reset between repaints, so one paint can affect the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "annotations/polygon_tools.h"
#include "canvas/recording_canvas.h"
#include "core/campaign_state.h"
#include "map/map_repaint.h"
#include "support/scripted_ui.h"

using map_layers::picMap_Paint;

namespace {

// Registers the unit in state().colUnits under its ID so that repaint lookups by ID find it; its
// name is "Name " plus the ID, which the name tests check for.
std::shared_ptr<oUnits> add_unit(const QString &id, int x, int y) {
    auto u = std::make_shared<oUnits>();
    u->ID = id;
    u->name = "Name " + id;
    u->xcoord = static_cast<int16_t>(x);
    u->ycoord = static_cast<int16_t>(y);
    state().colUnits.add(u, id);
    return u;
}
// Links the units both ways: the HQ gets a child entry keyed by the subordinate's ID, and the
// subordinate records the HQ's ID and name as its parent.
void link(const std::shared_ptr<oUnits> &hq, const std::shared_ptr<oUnits> &sub) {
    auto l = std::make_shared<oChildren>();
    l->ID = sub->ID;
    hq->children.add(l, sub->ID);
    sub->parent_ID = hq->ID;
    sub->parent_name = hq->name;
}
std::shared_ptr<oCoordinates> pt(int x, int y) { return std::make_shared<oCoordinates>(oCoordinates{x, y}); }

// Fixture shared by the repaint tests, with a 1000 by 1000 map and the north grid count starting
// at 6.
class Repaint : public ::testing::Test {
protected:
    // set_start_values must run first, because state() persists between tests and the tests below
    // set flags and collections on it.
    void SetUp() override {
        state().set_start_values();
        ctx.map_width = 1000;
        ctx.map_height = 1000;
        state().grid_north_origin = 6;
    }
    // Paints into the map and passes the rulers and overview as well; nullopt means every layer
    // ran, and otherwise the error number is returned.
    std::optional<int> paint() { return picMap_Paint(map, &h, &v, &ov, ctx); }

    // The map plus the horizontal ruler, the vertical ruler and the overview, in that order.
    RecordingCanvas map, h, v, ov;
    RepaintContext ctx;
};

// A painter that leaves a marker on the canvas.
std::function<void(Canvas &, const RepaintContext &)> marker(const QString &name) {
    // The cast only holds for RecordingCanvas. The mark records c.ds so that a test can see the
    // draw state at the moment the layer ran.
    return [name](Canvas &c, const RepaintContext &) {
        static_cast<RecordingCanvas &>(c).ops.push_back({"mark", {}, name, {}, c.ds});
    };
}
// The repaint's table with a marker in every row that has no painter of its
// own yet (its feature is not in the program), and in the zone and area rows,
// whose conditions are checked here.
std::vector<map_layers::Layer> marked_layers() {
    // These rows do have painters, but they are replaced here so that the tests can see whether
    // their conditions chose them, without depending on what they draw.
    static const std::set<QString> checked_here = {
        "security zones of all units", "security zones of the selected unit",
        "area of operation of the selected unit", "areas of operation of all units"};
    auto order = map_layers::layers();
    for (auto &layer : order)
        if (!layer.paint || checked_here.count(layer.name)) layer.paint = marker(layer.name);
    return order;
}
// Collects the mark texts in the order the layers ran, which is the order the assertions compare
// against.
QStringList marks(const RecordingCanvas &c) {
    QStringList out;
    for (const auto &o : c.ops)
        if (o.kind == "mark") out << o.text;
    return out;
}

}  // namespace

TEST_F(Repaint, LayersRunInTheirFixedOrder) {
    auto &s = state();
    const auto order = marked_layers();
    ctx.hruler = &h;
    ctx.vruler = &v;
    ctx.overview = &ov;
    auto paint_marked = [&] { return map_layers::paint_layers(map, ctx, order); };
    // Only the all-units zones are on here. The expected marks show that the selected-unit rows
    // stay out, while the all-units area row still runs.
    s.show_security_zones = s.security_zones_all_units = true;
    s.frmMain.rangecircles_on = true;
    s.colRangeCircles.add(pt(10, 10));
    s.colRangeCircles.add(pt(20, 20));
    s.show_firefans = true;
    auto line = std::make_shared<oLines>();
    line->colCoords.add(pt(0, 0));
    line->colCoords.add(pt(500, 500));
    s.colLines.add(line);
    s.frmMain.picMap_width = 1000;
    ASSERT_EQ(paint_marked(), std::nullopt);
    EXPECT_EQ(marks(map), (QStringList{"security zones of all units", "areas of operation of all units"}));
    EXPECT_EQ(map.of_kind("circle").size(), 22u);  // a dot and ten rings around each of the two centres
    EXPECT_EQ(ov.kinds().first(), "clear");
    EXPECT_EQ(ov.of_kind("line").size(), 1u);  // the line, small on the overview

    // The selected-only variants need the panel and a current unit.
    s.security_zones_all_units = false;
    s.security_zones_selected_only = true;
    map.ops.clear();
    paint_marked();
    // Without a current unit and a visible unit panel the row is skipped, even though its flag is
    // set.
    EXPECT_FALSE(marks(map).contains("security zones of the selected unit"));
    // With the unit, the panel and the area flag all set, both selected-unit rows run between the
    // all-units rows, in table order.
    s.current_unit = add_unit("U", 5, 5);
    ctx.unit_panel_visible = true;
    s.aoo_selected_only = true;
    map.ops.clear();
    paint_marked();
    EXPECT_EQ(marks(map), (QStringList{"security zones of the selected unit", "area of operation of the selected unit",
                                       "areas of operation of all units"}));
    s.frmMain.draw_aoo_mode = true;  // while it is drawn, the unit's own area is not
    map.ops.clear();
    paint_marked();
    EXPECT_FALSE(marks(map).contains("area of operation of the selected unit"));
}

// The table itself: every step once or twice, in order.
TEST_F(Repaint, TheTableHoldsTheSeventeenStepsInOrder) {
    // Collects the step numbers of the real table, with its own painters and no markers.
    std::vector<int> steps;
    for (const auto &layer : map_layers::layers()) steps.push_back(layer.step);
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_EQ(steps.front(), 1);
    EXPECT_EQ(steps.back(), 17);
    // Seventeen distinct values between 1 and 17 in sorted order means that every step from 1 to
    // 17 appears, with none skipped.
    EXPECT_EQ(std::set<int>(steps.begin(), steps.end()).size(), 17u);
}

// The grid is drawn every 150 px. Vertical lines start at 150 and run past the 1000 px width to
// 1200. Horizontal lines start at 102 and end at 852.
TEST_F(Repaint, GridAndRulersOfAThousandPixelMap) {
    state().grid_on = true;
    ASSERT_EQ(paint(), std::nullopt);
    std::vector<double> xs, ys;
    for (const auto &op : map.of_kind("line")) {
        // A line whose two x values are equal is vertical. Any other line is counted as horizontal
        // by its y.
        if (op.args[0] == op.args[2]) xs.push_back(op.args[0]);
        else ys.push_back(op.args[1]);
        EXPECT_EQ(op.state.pen_color, 0xC00000);
        EXPECT_EQ(op.state.pen_width, 1);
        EXPECT_EQ(op.state.pen_style, 0);
    }
    EXPECT_EQ(xs, (std::vector<double>{150, 300, 450, 600, 750, 900, 1050, 1200}));
    EXPECT_EQ(ys, (std::vector<double>{102, 252, 402, 552, 702, 852}));

    QStringList east, north;
    for (const auto &op : h.of_kind("print")) {
        east << op.text;
        // The east labels sit at y -2 on the horizontal ruler.
        EXPECT_EQ(op.args[1], -2);
        EXPECT_EQ(op.state.pen_color, 0xC00000);
    }
    EXPECT_EQ(east, (QStringList{"01", "02", "03", "04", "05", "06", "07"}));
    EXPECT_EQ(h.of_kind("print").front().args[0], 144);
    EXPECT_EQ(h.of_kind("print").back().args[0], 1044);
    for (const auto &op : v.of_kind("print")) north << op.text;
    EXPECT_EQ(north, (QStringList{"06", "05", "04", "03", "02", "01"}));
    // North labels count down from grid_north_origin. The second one sits 6 px above its line: 252
    // - 6 = 246.
    EXPECT_EQ(v.of_kind("print")[1].args[1], 246);
    EXPECT_EQ(h.kinds().first(), "clear");
}

// The rulers are labelled even with the grid off. A taller map with origin 7 still gets six north
// labels, counting 07 down to 02.
TEST_F(Repaint, RulersAreLabelledWithTheGridOff) {
    ctx.map_height = 1100;
    state().grid_north_origin = 7;
    paint();
    EXPECT_TRUE(map.of_kind("line").empty());
    QStringList north;
    for (const auto &op : v.of_kind("print")) north << op.text;
    // These are the same six labels as on the 1000 px map, only counting down from 7 instead of 6.
    EXPECT_EQ(north, (QStringList{"07", "06", "05", "04", "03", "02"}));
    EXPECT_EQ(map.ds.pen_color, 0xC00000);  // set before the grid step even when it is off
}

// 375 and 525 are 2.5 and 3.5 spacings of 150 px. The expected 3 and 5 lines are two apart, which
// fits rounding both halves to the even neighbour.
TEST_F(Repaint, GridCountsRoundHalvesToEvenAndSmallMaps) {
    state().grid_on = true;
    struct Case {
        int w, h;
        int vertical, horizontal;
    };
    for (const auto &c : {Case{375, 1000, 3, 6}, Case{525, 1000, 5, 6}, Case{1000, 224, 8, 0}}) {
        map.ops.clear();
        v.ops.clear();
        ctx.map_width = c.w;
        ctx.map_height = c.h;
        paint();
        int vert = 0, hor = 0;
        for (const auto &op : map.of_kind("line")) (op.args[0] == op.args[2] ? vert : hor)++;
        EXPECT_EQ(vert, c.vertical) << c.w;
        EXPECT_EQ(hor, c.horizontal) << c.h;
        // A map shorter than 225 px gets no horizontal lines and no north labels.
        if (c.h < 225) { EXPECT_TRUE(v.of_kind("print").empty()); }
    }
    // A label is the last two digits of the number, padded with a leading zero.
    EXPECT_EQ(map_layers::ruler_label(115), "15");
    EXPECT_EQ(map_layers::ruler_label(100), "00");
    EXPECT_EQ(map_layers::ruler_label(1), "01");
}

// The chain runs HQ, U, A, B, C along y 100, with U selected in the second half.
TEST_F(Repaint, HierarchyLinesOfTheCurrentUnit) {
    auto &s = state();
    auto hq = add_unit("HQ", 0, 0), u = add_unit("U", 100, 100), a = add_unit("A", 200, 100), b = add_unit("B", 300, 100),
         c = add_unit("C", 400, 100);
    link(hq, u);
    link(u, a);
    link(a, b);
    link(b, c);
    auto back = std::make_shared<oChildren>();  // a cycle back to the selected unit
    back->ID = u->ID;
    // C lists U as its child, so following children from U would come back to U.
    c->children.add(back, u->ID);
    s.frmMain.hierarchy_lines = std::make_shared<Collection<oChildren>>();
    paint();
    EXPECT_TRUE(map.of_kind("line").empty());  // no unit selected
    EXPECT_EQ(map.ds.pen_width, 1);
    EXPECT_EQ(map.ds.pen_color, 0xC00000);

    s.current_unit = u;
    map.ops.clear();
    paint();
    const auto lines = map.of_kind("line");
    // Only four lines are drawn, so the back link from C to U adds no line and the walk ends.
    ASSERT_EQ(lines.size(), 4u);
    // The first line goes from the selected unit up to its HQ, in the grid red. The lines down the
    // chain follow, each drawn from the parent to the child.
    EXPECT_EQ(lines[0].args, (std::vector<double>{100, 100, 0, 0}));
    EXPECT_EQ(lines[0].state.pen_color, 0xC00000);
    EXPECT_EQ(lines[1].args, (std::vector<double>{100, 100, 200, 100}));
    EXPECT_EQ(lines[2].args, (std::vector<double>{200, 100, 300, 100}));
    EXPECT_EQ(lines[3].args, (std::vector<double>{300, 100, 400, 100}));
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(lines[i].state.pen_color, 0x8000);
        EXPECT_EQ(lines[i].state.pen_width, 3);
    }
}

// This test covers three tools drawn while they are in use: an open polygon, an area of operation,
// and a waypoint route.
TEST_F(Repaint, DrawingsOfToolsInProgress) {
    auto &s = state();
    s.frmMain.draw_polygons_mode = true;
    s.current_polygon = std::make_shared<oPolygons>();
    s.current_polygon->coordinates.add(pt(0, 0));
    polygons::panel_settings().border_color = 0xFF;
    polygons::panel_settings().border_width = 4;
    paint();
    EXPECT_TRUE(map.of_kind("line").empty());
    s.current_polygon->coordinates.add(pt(50, 0));
    s.current_polygon->coordinates.add(pt(50, 50));
    map.ops.clear();
    paint();
    auto lines = map.of_kind("line");
    // The edges are drawn with the border colour and width from the polygon panel's settings.
    ASSERT_EQ(lines.size(), 2u);  // still open: no closing edge
    EXPECT_EQ(lines[1].args, (std::vector<double>{50, 0, 50, 50}));
    EXPECT_EQ(lines[1].state.pen_width, 4);
    EXPECT_EQ(lines[1].state.pen_color, 0xFF);
    s.frmMain.draw_polygons_mode = false;

    auto u = add_unit("U", 100, 200);
    s.current_unit = u;
    // The area points are offsets from the unit at (100, 200): (-10, 0) becomes (90, 200) and (10,
    // 5) becomes (110, 205), as asserted below.
    u->area_of_opeartion.add(pt(-10, 0));
    u->area_of_opeartion.add(pt(10, 5));
    s.frmMain.draw_aoo_mode = true;
    s.frmMain.linTempLine.Visible = true;
    map.ops.clear();
    paint();
    lines = map.of_kind("line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].args, (std::vector<double>{90, 200, 110, 205}));
    EXPECT_EQ(lines[0].state.pen_color, 0);

    // Waypoint entry: the route from the unit through the waypoints.
    s.frmMain.draw_aoo_mode = false;
    s.frmMain.set_waypoints = true;
    u->color = 0x123456;
    map.ops.clear();
    paint();
    EXPECT_TRUE(map.of_kind("line").empty());  // before the first waypoint
    for (auto [x, y] : {std::pair{150.f, 200.f}, {150.f, 300.f}}) {
        auto w = std::make_shared<oWaypoint>();
        // The IDs 350 and 450 come from x + y. They are distinct, so neither waypoint replaces the
        // other in the collection.
        w->ID = QString::number(x + y);
        w->X = x;
        w->Y = y;
        u->waypoints.add(w, w->ID);
    }
    map.ops.clear();
    paint();
    lines = map.of_kind("line");
    ASSERT_EQ(lines.size(), 2u);
    // The route starts at the unit's position. Later legs join the waypoints in turn, drawn in the
    // unit's colour at width 3.
    EXPECT_EQ(lines[0].args, (std::vector<double>{100, 200, 150, 200}));
    EXPECT_EQ(lines[1].state.pen_color, 0x123456);
    EXPECT_EQ(lines[1].state.pen_width, 3);
}

// Icon 1 (the HQ) is hidden, so only U's icon is visible. Its left is 86 and its top is 85, from
// left = x - 14 and top = y - 15.
TEST_F(Repaint, UnitNamesBelowAndHqNamesBeside) {
    auto &s = state();
    auto hq = add_unit("HQ", 0, 0), u = add_unit("U", 100, 100);
    link(hq, u);
    for (auto [i, unit] : {std::pair{1, hq}, {2, u}}) {
        auto &icon = s.frmMain.imgUnit.load(i);
        icon.tag = unit->ID;
        icon.visible = true;
        icon.left = unit->xcoord - 14;
        icon.top = unit->ycoord - 15;
    }
    s.frmMain.imgUnit[1].visible = false;  // hidden icons get no name
    // The icon count is one past the highest loaded index, 2.
    s.unit_icon_count = 3;
    s.show_unit_names = s.show_hq_names = true;
    paint();
    const auto prints = map.of_kind("print");
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_EQ(prints[0].text, "Name U");
    // U's own name is printed below its icon, starting at the icon's left edge, in 8 point bold.
    EXPECT_EQ(prints[0].args, (std::vector<double>{86, 116}));
    EXPECT_TRUE(prints[0].state.font_bold);
    EXPECT_EQ(prints[0].state.font_size, 8);
    EXPECT_EQ(prints[1].text, "Name HQ");
    // "Name HQ" is U's parent_name, set by link. It is printed at the top of U's icon, one pixel
    // past its 29 px width.
    EXPECT_EQ(prints[1].args, (std::vector<double>{86 + 29 + 1, 85}));
    // Bold is off and the pen is black again once the name step ends.
    EXPECT_FALSE(map.ds.font_bold);
    EXPECT_EQ(map.ds.pen_color, 0);
}

// U's parent ID matches no unit, so the hierarchy step fails to look it up.
TEST_F(Repaint, AnErrorStopsTheLaterLayers) {
    auto &s = state();
    auto u = add_unit("U", 10, 10);
    u->parent_ID = "MISSING";
    s.current_unit = u;
    s.frmMain.hierarchy_lines = std::make_shared<Collection<oChildren>>();
    s.grid_on = true;
    // The error number comes back from the painter.
    EXPECT_EQ(paint(), 5);
    // No grid lines are drawn, the rulers and overview stay untouched, and no call reaches the UI.
    EXPECT_TRUE(map.of_kind("line").empty());
    EXPECT_TRUE(h.ops.empty());
    EXPECT_TRUE(ov.ops.empty());
    EXPECT_TRUE(scripted_ui().calls().empty());
}

// The appended row shares step 17 with the last real row and comes after it. Its condition always
// returns true.
TEST_F(Repaint, StateFlowsIntoTheNextRepaint) {
    auto &s = state();
    // The areas of the previous repaint leave the mask pen; the hierarchy
    // lines of the next repaint draw in it.
    // A last layer that leaves the mask pen, as the areas of operation do.
    auto order = map_layers::layers();
    order.push_back({17, "mask pen", [](const RepaintContext &) { return true; },
                     [](Canvas &c, const RepaintContext &) {
                         c.ds.raster_mode = raster::MaskPen;
                         c.ds.fill_style = fill::Solid;
                     }});
    auto hq = add_unit("HQ", 0, 0), u = add_unit("U", 50, 50);
    link(hq, u);
    s.current_unit = u;
    s.frmMain.hierarchy_lines = std::make_shared<Collection<oChildren>>();
    map_layers::paint_layers(map, ctx, order);
    // On the first paint the hierarchy line still has the canvas's starting copy pen.
    EXPECT_EQ(map.of_kind("line")[0].state.raster_mode, raster::CopyPen);
    map.ops.clear();
    map_layers::paint_layers(map, ctx, order);
    // The mask pen left by the previous paint's last row is still in force when the next paint
    // draws the hierarchy line.
    EXPECT_EQ(map.of_kind("line")[0].state.raster_mode, raster::MaskPen);
}

TEST_F(Repaint, FireMissionSymbolsByClassAndType) {
    auto &s = state();
    // Every mission has the same centre, length and angle, so only class, type and pattern differ.
    auto mission = [&](int cls, int type, int pattern) {
        auto m = std::make_shared<oFireMission>();
        m->ID = QString("%1-%2-%3").arg(cls).arg(type).arg(pattern);
        m->missionclass = static_cast<int16_t>(cls);
        m->missiontype = static_cast<int16_t>(type);
        m->pattern = static_cast<int16_t>(pattern);
        m->line_length = 2000;
        m->line_angle = 90;
        m->xcoord = 300;
        m->ycoord = 300;
        s.colFireMissions.add(m, m->ID);
    };
    mission(0, 3, 4);  // the safe numbered target, whatever the pattern
    paint();
    auto circles = map.of_kind("circle");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].args[2], 6);
    EXPECT_EQ(circles[0].state.fill_color, 0xFF00);
    // The safe target is a filled circle of radius 6 with two crossing lines.
    EXPECT_EQ(map.of_kind("line").size(), 2u);  // the cross

    s.colFireMissions.clear();
    mission(0, 1, 4);  // direct support along a north-south line of 2 km
    mission(0, 0, 2);  // barrage circle of 400 m
    mission(1, 5, 0);  // no such type: nothing
    map.ops.clear();
    paint();
    const auto lines = map.of_kind("line");
    ASSERT_EQ(lines.size(), 1u);
    // The 2 km line spans 600 px centred on 300, and the 400 m barrage below gets radius 60. Both
    // work out to 0.3 px per metre.
    EXPECT_EQ(lines[0].args, (std::vector<double>{300, 0, 300, 600}));
    EXPECT_EQ(lines[0].state.pen_width, 6);
    EXPECT_EQ(lines[0].state.pen_color, 0x40C0);
    circles = map.of_kind("circle");
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_EQ(circles[2].args[2], 60);
    EXPECT_EQ(circles[2].state.fill_style, fill::Transparent);
    // The fire-mission step ends with the pen at width 1, a transparent fill and the copy pen.
    EXPECT_EQ(map.ds.pen_width, 1);
    EXPECT_EQ(map.ds.fill_style, fill::Transparent);
    EXPECT_EQ(map.ds.raster_mode, raster::CopyPen);
}
