// The polygon tools against state(): drawing and finishing, picking, moving,
// inserting and deleting vertices, the switches, Exit and Delete all, and
// the polygon steps of the click order.
#include <gtest/gtest.h>

#include "annotations/polygon_tools.h"
#include "core/campaign_state.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"

using namespace polygons;

namespace {

using Points = std::vector<std::pair<int, int>>;

// Returns the vertices in collection order as plain pairs, so a whole polygon can be checked with
// one EXPECT_EQ.
Points points_of(const oPolygons &p) {
    Points v;
    for (const auto &c : p.coordinates) v.emplace_back(c->x_cor, c->y_cor);
    return v;
}

// Only the ID and the vertices are set; the style fields keep their defaults. The polygon is added
// under its own ID as the key, so lookup by ID works as it does for drawn polygons.
std::shared_ptr<oPolygons> add_polygon(const QString &id, Points points) {
    auto p = std::make_shared<oPolygons>();
    p->ID = id;
    for (auto [x, y] : points) p->coordinates.add(std::make_shared<oCoordinates>(oCoordinates{x, y}));
    state().colPolygons.add(p, id);
    return p;
}

// The fixture's RecordingShell counts map refreshes, which several tests check. The helpers act on
// the same state() as the code under test.
class PolygonTools : public ::testing::Test {
protected:
    static MainWindowVars &vars() { return state().frmMain; }
    RecordingShell shell;

    // A press through the polygon steps of the map's click order.
    bool press(double x, double y, int button = kLeft) { return dispatch_press(button, x, y); }
    // Presses each point with the left button, then presses the right button, which finishes the
    // polygon in progress while the Draw tool stays on.
    void draw(std::initializer_list<std::pair<double, double>> points) {
        for (auto [x, y] : points) press(x, y);
        press(0, 0, kRight);
    }
};

}  // namespace

TEST_F(PolygonTools, DrawingFinishesWithThePanelStyle) {
    polygons::panel_settings() = {0x00FFFF, 0xFF, 7, false, 0xFF00, "Minefield \"A\""};
    cmdDrawPolygons_Click();
    ASSERT_TRUE(vars().draw_polygons_mode);
    ASSERT_TRUE(state().current_polygon);
    EXPECT_TRUE(state().current_polygon->coordinates.isEmpty());

    // The rubber line keeps the unrounded press (10.2, 20.7), but the stored vertex is rounded to
    // (10, 21).
    press(10.2, 20.7);
    // The rubber line starts at the press in the border colour and width.
    EXPECT_TRUE(vars().linTempLine.Visible);
    EXPECT_EQ(vars().linTempLine.X1, 10.2);
    EXPECT_EQ(vars().linTempLine.Y2, 20.7);
    EXPECT_EQ(vars().linTempLine.BorderColor, 0xFF);
    EXPECT_EQ(vars().linTempLine.BorderWidth, 7);
    press(100, 20);
    EXPECT_EQ(vars().linTempLine.X1, 100);  // only its start moves
    EXPECT_EQ(vars().linTempLine.Y1, 20);
    press(100, 90);
    press(0, 0, kRight);

    ASSERT_EQ(state().colPolygons.count(), 1);
    const auto &p = *state().colPolygons.item(1);
    EXPECT_EQ(points_of(p), (Points{{10, 21}, {100, 20}, {100, 90}}));
    EXPECT_EQ(p.fillcolor, 0x00FFFF);
    EXPECT_EQ(p.bordercolor, 0xFF);
    EXPECT_EQ(p.borderwidth, 7);
    EXPECT_EQ(p.drawmode, 13);
    EXPECT_EQ(p.fontcolor, 0xFF00);
    EXPECT_EQ(p.notes, "Minefield \"A\"");
    // The ID is checked only by its length and by being the key the polygon is stored under.
    EXPECT_EQ(p.ID.size(), 38);
    EXPECT_EQ(state().colPolygons.item(p.ID).get(), &p);
    // The tool stays on with a fresh polygon; the rubber line is reset.
    EXPECT_TRUE(vars().draw_polygons_mode);
    ASSERT_TRUE(state().current_polygon);
    EXPECT_TRUE(state().current_polygon->coordinates.isEmpty());
    EXPECT_FALSE(vars().linTempLine.Visible);
    // After a finish the rubber line falls back to width 1 and colour 0, not the panel's style.
    EXPECT_EQ(vars().linTempLine.BorderWidth, 1);
    EXPECT_EQ(vars().linTempLine.BorderColor, 0);

    // The style is read at the finish; semi-transparent is mode 9. The middle
    // button finishes too.
    polygons::panel_settings().semi_transparent = true;
    press(300, 300);
    press(400, 300);
    press(400, 400);
    press(0, 0, kMiddle);
    ASSERT_EQ(state().colPolygons.count(), 2);
    EXPECT_EQ(state().colPolygons.item(2)->drawmode, 9);
    EXPECT_NE(state().colPolygons.item(2)->ID, p.ID);
}

// The table covers half-to-even rounding (40.5 to 40, 41.5 to 42, -0.5 to 0, -1.5 to -2) and plain
// nearest rounding off the half (7.49 to 7, 7.51 to 8).
TEST_F(PolygonTools, DrawStoresPressesRoundedHalvesToEven) {
    struct Case {
        double x, y;
        int rx, ry;
    };
    cmdDrawPolygons_Click();
    const Case cases[] = {{40.5, 10.5, 40, 10}, {41.5, 10.5, 42, 10}, {-0.5, -1.5, 0, -2}, {7.49, 7.51, 7, 8}};
    for (const auto &k : cases) press(k.x, k.y);
    const auto pts = points_of(*state().current_polygon);
    ASSERT_EQ(pts.size(), std::size(cases));
    for (size_t i = 0; i < pts.size(); ++i) EXPECT_EQ(pts[i], std::make_pair(cases[i].rx, cases[i].ry)) << i;
}

// Each way of finishing is tried with too few vertices, then with exactly three.
TEST_F(PolygonTools, FewerThanThreeVerticesAreDiscardedInEveryFinish) {
    // A right press before any vertex, after two, Draw off, Exit: nothing
    // stored, the tool state as each finish leaves it.
    cmdDrawPolygons_Click();
    // A right press with no vertices, and another with two, store nothing and leave the tool on.
    press(5, 5, kRight);
    press(10, 10);
    press(20, 10);
    press(5, 5, kRight);
    EXPECT_TRUE(vars().draw_polygons_mode);
    // With one vertex, switching Draw off drops the polygon and clears current_polygon.
    press(10, 10);
    cmdDrawPolygons_Click();
    EXPECT_FALSE(vars().draw_polygons_mode);
    EXPECT_FALSE(state().current_polygon);
    cmdDrawPolygons_Click();
    press(10, 10);
    press(20, 10);
    // Exit with two vertices also stores nothing and hides the rubber line.
    close_tools();
    EXPECT_EQ(state().colPolygons.count(), 0);
    EXPECT_FALSE(vars().linTempLine.Visible);

    // With three the switch and Exit store the polygon in progress.
    cmdDrawPolygons_Click();
    // Three stored polygons follow: the first finished by a right press, the second by switching
    // Draw off, the third by Exit.
    draw({{0, 0}, {10, 0}, {10, 10}});
    press(50, 50);
    press(60, 50);
    press(60, 60);
    cmdDrawPolygons_Click();
    // Switching Draw back on starts a fresh, empty polygon for the third set of presses.
    cmdDrawPolygons_Click();
    press(70, 50);
    press(80, 50);
    press(80, 60);
    close_tools();
    ASSERT_EQ(state().colPolygons.count(), 3);
    EXPECT_EQ(points_of(*state().colPolygons.item(2)), (Points{{50, 50}, {60, 50}, {60, 60}}));
    EXPECT_EQ(points_of(*state().colPolygons.item(3)), (Points{{70, 50}, {80, 50}, {80, 60}}));
    EXPECT_FALSE(vars().draw_polygons_mode);
    EXPECT_FALSE(state().current_polygon);
}

// A and B share the vertex (100, 100). An offset of 3 on either axis misses, while an offset of
// 2.9 on both axes still hits, so the reach is checked per axis and not as a distance.
TEST_F(PolygonTools, PickingHitsWithinTwoPixelsTheEarliestPolygonFirst) {
    auto a = add_polygon("A", {{100, 100}, {200, 100}, {200, 200}});
    auto b = add_polygon("B", {{100, 100}, {300, 300}, {300, 400}});
    vars().move_polygon_mode = true;
    struct Case {
        double x, y;
        bool hit;
    };
    for (const auto &k : {Case{103, 100, false}, Case{100, 97, false}, Case{102.9, 97.1, true}, Case{98, 102, true},
                          Case{297, 300, false}}) {
        pick_polygon_point(k.x, k.y);
        EXPECT_EQ(vars().linTempLine.Visible, k.hit) << k.x << "," << k.y;
        if (k.hit) {
            // The earliest polygon in the collection wins a shared vertex.
            EXPECT_EQ(state().current_polygon, a);  // not B, which shares the vertex
            EXPECT_EQ(vars().sel_point_index, 1);
        } else {
            EXPECT_FALSE(state().current_polygon);
            EXPECT_EQ(vars().sel_point_index, 0);
        }
        vars().linTempLine.Visible = false;
        vars().sel_point_index = 0;
        state().current_polygon.reset();
    }
    // A pick with Move whole shows no message, whether it hits or misses.
    EXPECT_TRUE(scripted_ui().calls().empty());
}

// For each tool and picked vertex of the square, the table gives where the first and second rubber
// lines start; both lines end at the picked vertex.
TEST_F(PolygonTools, PickShowsTheRubberLinesOfEachTool) {
    struct Case {
        bool MainWindowVars::*tool;
        int vertex;
        std::pair<double, double> one;
        std::optional<std::pair<double, double>> two;
    };
    // Index 0 is unused, so at[k] is vertex k, counted from 1 like the collection.
    const std::pair<int, int> at[] = {{0, 0}, {0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // Move vertex starts its lines at both neighbours, so vertex 1 pairs with vertex 4 and vertex
    // 4 with vertex 1. Insert starts them at the next vertex (wrapping from 4 to 1) and at the
    // picked vertex itself. Move whole uses one zero-length line at the vertex.
    const Case cases[] = {
        {&MainWindowVars::move_polypoint_mode, 1, {100, 0}, {{0, 100}}},
        {&MainWindowVars::move_polypoint_mode, 4, {100, 100}, {{0, 0}}},
        {&MainWindowVars::move_polypoint_mode, 2, {0, 0}, {{100, 100}}},
        {&MainWindowVars::ins_polypoint_mode, 1, {100, 0}, {{0, 0}}},
        {&MainWindowVars::ins_polypoint_mode, 4, {0, 0}, {{0, 100}}},
        {&MainWindowVars::ins_polypoint_mode, 2, {100, 100}, {{100, 0}}},
        {&MainWindowVars::move_polygon_mode, 3, {100, 100}, std::nullopt},
    };
    for (const auto &k : cases) {
        reset_state();
        add_polygon("P", {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
        vars().linTempLine.BorderColor = 0x123456;  // the pick keeps colour and width
        vars().*(k.tool) = true;
        const auto [x, y] = at[k.vertex];
        // A press one pixel off on both axes still picks the vertex.
        pick_polygon_point(x + 1, y - 1);
        EXPECT_EQ(vars().sel_point_index, k.vertex);
        EXPECT_TRUE(vars().linTempLine.Visible);
        EXPECT_EQ(std::make_pair(vars().linTempLine.X1, vars().linTempLine.Y1), k.one) << k.vertex;
        EXPECT_EQ(std::make_pair(vars().linTempLine.X2, vars().linTempLine.Y2), (std::pair<double, double>(x, y)));
        EXPECT_EQ(vars().linTempLine.BorderColor, 0x123456);
        EXPECT_EQ(vars().linTempLine2.Visible, k.two.has_value()) << k.vertex;
        if (k.two) { EXPECT_EQ(std::make_pair(vars().linTempLine2.X1, vars().linTempLine2.Y1), *k.two) << k.vertex; }
    }
}

// With a single vertex, the move-vertex pick ends in error 5, shown with the exclamation icon, and
// leaves no pick behind. Move whole then picks the same vertex with no message.
TEST_F(PolygonTools, AOneVertexPolygonCannotBePickedToMoveAVertex) {
    add_polygon("P", {{50, 50}});
    vars().move_polypoint_mode = true;
    press(50, 50);
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 5 when moving a polygon point."});
    EXPECT_EQ(scripted_ui().calls()[0].icon, ui::Exclamation);
    EXPECT_EQ(scripted_ui().calls()[0].title, ui::kTitle);
    EXPECT_FALSE(vars().linTempLine.Visible);
    EXPECT_EQ(vars().sel_point_index, 0);
    EXPECT_FALSE(state().current_polygon);
    // Move whole picks it.
    scripted_ui().clear();
    vars().move_polypoint_mode = false;
    vars().move_polygon_mode = true;
    press(50, 50);
    EXPECT_TRUE(vars().linTempLine.Visible);
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(PolygonTools, MoveWholeLandsThePickedVertexOnThePressRoundedHalfEven) {
    struct Case {
        double x, y;
        int dx, dy;
    };
    for (const auto &k : {Case{130.4, 190.6, 30, -9}, Case{100.5, 200.5, 0, 0}, Case{101.5, 198.5, 2, -2},
                          Case{-100, -300, -200, -500}}) {
        reset_state();
        auto p = add_polygon("P", {{0, 0}, {100, 200}, {50, 300}});
        vars().move_polygon_mode = true;
        press(100, 200);
        EXPECT_EQ(shell.map_refreshes, 1);
        press(k.x, k.y);
        EXPECT_EQ(points_of(*p), (Points{{k.dx, k.dy}, {100 + k.dx, 200 + k.dy}, {50 + k.dx, 300 + k.dy}})) << k.x;
        EXPECT_FALSE(vars().linTempLine.Visible);
        EXPECT_FALSE(state().current_polygon);
        EXPECT_EQ(vars().sel_point_index, 0);
        EXPECT_TRUE(vars().move_polygon_mode);
        EXPECT_EQ(shell.map_refreshes, 2);
        shell.map_refreshes = 0;
    }
}

// The shift of 40000 lies outside the 16-bit range, so the press raises error 6 through the
// window's trap and leaves every vertex unchanged.
TEST_F(PolygonTools, MoveWholeBeyondSixteenBitsIsAnOverflow) {
    auto p = add_polygon("P", {{0, 0}, {10, 0}, {10, 10}});
    vars().move_polygon_mode = true;
    press(0, 0);
    // The press goes through the window's trap: error 6, nothing moved.
    ui::trap(" when clicking on the map.", [&] { press(40000, 0); });
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 6 when clicking on the map."});
    EXPECT_EQ(points_of(*p), (Points{{0, 0}, {10, 0}, {10, 10}}));
}

TEST_F(PolygonTools, MoveAndInsertAVertexRoundDown) {
    struct Case {
        bool insert;
        int vertex;
        double x, y;
        Points after;
    };
    const Points square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // An insert puts the new vertex right after the picked one. After the last vertex it goes to
    // the end of the list, which lies on the closing edge.
    const Case cases[] = {
        {false, 2, 130.6, 190.6, {{0, 0}, {130, 190}, {100, 100}, {0, 100}}},
        {false, 1, -0.5, 2.5, {{-1, 2}, {100, 0}, {100, 100}, {0, 100}}},
        {true, 2, 130.6, 190.6, {{0, 0}, {100, 0}, {130, 190}, {100, 100}, {0, 100}}},
        {true, 4, -10.5, 50.5, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {-11, 50}}},  // on the closing edge
    };
    for (const auto &k : cases) {
        reset_state();
        auto p = add_polygon("P", square);
        (k.insert ? vars().ins_polypoint_mode : vars().move_polypoint_mode) = true;
        const auto [x, y] = square[k.vertex - 1];
        press(x, y);
        ASSERT_EQ(vars().sel_point_index, k.vertex);
        press(k.x, k.y);
        EXPECT_EQ(points_of(*p), k.after) << k.insert << k.vertex;
        EXPECT_FALSE(vars().linTempLine.Visible);
        EXPECT_FALSE(vars().linTempLine2.Visible);
        EXPECT_EQ(vars().linTempLine.BorderWidth, 1);
        EXPECT_FALSE(state().current_polygon);
        EXPECT_EQ(vars().sel_point_index, 0);
    }
}

// An insert needs only the picked vertex and the one after it, so a two-vertex polygon can take a
// third vertex.
TEST_F(PolygonTools, InsertingAThirdVertexMakesATwoVertexPolygonWhole) {
    auto p = add_polygon("P", {{0, 0}, {100, 0}});
    vars().ins_polypoint_mode = true;
    press(100, 0);
    press(50, 80);
    EXPECT_EQ(points_of(*p), (Points{{0, 0}, {100, 0}, {50, 80}}));
}

// Switching each picking tool off hides both rubber lines and clears the pick. A press with Move
// whole is then a first press: it picks nothing at (500, 500), moves nothing and shows no message.
TEST_F(PolygonTools, SwitchingAPickingToolOffDropsThePick) {
    for (auto toggle : {&cmdEditPolygon_Click, &cmdInsertPointPolygon_Click, &cmdMovePolygon_Click}) {
        reset_state();
        auto p = add_polygon("P", {{0, 0}, {100, 0}, {100, 100}});
        toggle();
        press(100, 0);
        ASSERT_TRUE(vars().linTempLine.Visible);
        toggle();
        EXPECT_FALSE(vars().linTempLine.Visible);
        EXPECT_FALSE(vars().linTempLine2.Visible);
        EXPECT_EQ(vars().sel_point_index, 0);
        EXPECT_FALSE(state().current_polygon);
        // Another picking tool now starts with a first press.
        cmdMovePolygon_Click();
        press(500, 500);
        EXPECT_EQ(points_of(*p), (Points{{0, 0}, {100, 0}, {100, 100}}));
        EXPECT_TRUE(scripted_ui().calls().empty());
    }
}

// Deleting a vertex takes the latest polygon hit, while picking takes the earliest.
TEST_F(PolygonTools, DeleteTakesTheLastHit) {
    auto a = add_polygon("A", {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    auto b = add_polygon("B", {{100, 100}, {200, 100}, {200, 200}, {150, 250}});
    vars().del_polypoint_mode = true;
    // A press that hits no polygon does not refresh the map.
    press(300, 300);  // no hit: no refresh
    EXPECT_EQ(shell.map_refreshes, 0);
    press(101, 99);  // the shared position: B, the later polygon
    EXPECT_EQ(points_of(*b), (Points{{200, 100}, {200, 200}, {150, 250}}));
    EXPECT_EQ(a->coordinates.count(), 4);
    EXPECT_EQ(shell.map_refreshes, 1);
    // B keeps three: the message, and a refresh all the same.
    press(200, 200);
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"A polygon must have at least 3 points!"});
    EXPECT_EQ(scripted_ui().calls()[0].icon, ui::Exclamation);
    EXPECT_EQ(scripted_ui().calls()[0].title, ui::kProgramTitle);
    EXPECT_EQ(b->coordinates.count(), 3);
    EXPECT_EQ(shell.map_refreshes, 2);

    vars().del_polypoint_mode = false;
    // This switches on the Delete polygon tool, which removes whole polygons.
    cmdDeletePolygon_Click();
    add_polygon("C", {{0, 0}, {-50, 0}, {-50, -50}});
    // The press at (1, 1) reaches the shared vertex (0, 0) of A and C, and C is removed because it
    // is the later polygon.
    press(1, 1);  // A and C share the vertex: C, the later one, goes
    ASSERT_EQ(state().colPolygons.count(), 2);
    EXPECT_EQ(state().colPolygons.item(1), a);
    EXPECT_EQ(state().colPolygons.item(2), b);
    // A right press switches Delete off.
    press(100, 100, kRight);
    EXPECT_FALSE(vars().del_polygon_mode);
    EXPECT_EQ(state().colPolygons.count(), 2);
}

// With No the polygons stay, the tool stays on and the call returns false. With Yes every polygon
// is removed, every tool is switched off, the map is refreshed once and the call returns true.
TEST_F(PolygonTools, DeleteAllAsksFirst) {
    add_polygon("A", {{0, 0}, {1, 0}, {1, 1}});
    vars().del_polygon_mode = true;
    scripted_ui().answer_message(ui::No);
    EXPECT_FALSE(delete_all_polygons());
    EXPECT_EQ(state().colPolygons.count(), 1);
    EXPECT_TRUE(vars().del_polygon_mode);
    scripted_ui().answer_message(ui::Yes);
    EXPECT_TRUE(delete_all_polygons());
    EXPECT_EQ(state().colPolygons.count(), 0);
    EXPECT_FALSE(vars().del_polygon_mode);
    EXPECT_FALSE(any_tool_on());
    const auto &call = scripted_ui().calls().at(0);
    EXPECT_EQ(call.text, "Delete all polygons?");
    EXPECT_EQ(call.buttons, ui::YesNo);
    EXPECT_EQ(call.icon, ui::Question);
    EXPECT_EQ(call.title, ui::kTitle);
    EXPECT_EQ(shell.map_refreshes, 1);
}

// Exit with a vertex picked leaves the polygon unchanged and turns every tool off, so a later
// press at the picked vertex changes nothing.
TEST_F(PolygonTools, ExitDropsAPickAndLeavesThePolygon) {
    auto p = add_polygon("P", {{0, 0}, {100, 0}, {100, 100}});
    cmdEditPolygon_Click();
    press(100, 0);
    close_tools();
    EXPECT_FALSE(any_tool_on());
    EXPECT_FALSE(vars().linTempLine.Visible);
    EXPECT_FALSE(vars().linTempLine2.Visible);
    EXPECT_EQ(vars().sel_point_index, 0);
    EXPECT_FALSE(state().current_polygon);
    EXPECT_EQ(points_of(*p), (Points{{0, 0}, {100, 0}, {100, 100}}));
    press(100, 0);  // a press now is no polygon tool's
    EXPECT_EQ(points_of(*p), (Points{{0, 0}, {100, 0}, {100, 100}}));
}
