// The polygon steps in the three click orders: the map's steps 4 to 8 and
// their copies in the orders of presses on unit icons and on labels.
#include <gtest/gtest.h>

#include "annotations/polygon_tools.h"
#include "core/campaign_state.h"
#include "interaction/selection_fixture.h"
#include "interaction/widgets/map_click_dispatch.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"

using namespace polygons;

namespace {

// Builds a polygon whose vertices keep the order given, and stores it in state().colPolygons under
// its ID. It returns the same pointer the collection holds, so the tests can read or reset its
// vertices directly; the square used here has four coordinates.
std::shared_ptr<oPolygons> add_polygon(const QString &id, std::vector<std::pair<int, int>> points) {
    auto p = std::make_shared<oPolygons>();
    p->ID = id;
    for (auto [x, y] : points) p->coordinates.add(std::make_shared<oCoordinates>(oCoordinates{x, y}));
    state().colPolygons.add(p, id);
    return p;
}

class PolygonClickOrders : public ::testing::Test {
protected:
    static MainWindowVars &vars() { return state().frmMain; }
    RecordingShell shell;
};

// Copies out only the step names, so EXPECT_EQ can compare them with a plain vector of strings.
std::vector<std::string> steps_of(const map_click::Result &r) { return r.steps; }

}  // namespace

TEST_F(PolygonClickOrders, MapStepsFourToEight) {
    using map_click::picMap_MouseDown;
    auto p = add_polygon("P", {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    struct Case {
        const char *what;
        // A pointer to one of the tool flags, so a single loop can switch each tool on and then
        // off again through vars().*(k.tool).
        bool MainWindowVars::*tool;
        int button;
        std::vector<std::string> steps;
    };
    // Each row gives a tool, a mouse button and the exact steps the dispatch reports; a tool may
    // share a step with another, as Move point and Insert point both report "5".
    const Case cases[] = {
        {"move whole", &MainWindowVars::move_polygon_mode, map_click::kLeft, {"4"}},
        {"move whole, right: no step of its own, the pan origin", &MainWindowVars::move_polygon_mode, map_click::kRight, {"37"}},
        {"move point", &MainWindowVars::move_polypoint_mode, map_click::kLeft, {"5"}},
        {"insert point", &MainWindowVars::ins_polypoint_mode, map_click::kLeft, {"5"}},
        {"delete point", &MainWindowVars::del_polypoint_mode, map_click::kLeft, {"6"}},
        {"delete", &MainWindowVars::del_polygon_mode, map_click::kLeft, {"6"}},
        {"delete, right", &MainWindowVars::del_polygon_mode, map_click::kRight, {"7"}},
        {"draw, left", &MainWindowVars::draw_polygons_mode, map_click::kLeft, {"8"}},
        {"draw, middle", &MainWindowVars::draw_polygons_mode, map_click::kMiddle, {"8"}},
    };
    for (const auto &k : cases) {
        vars().*(k.tool) = true;
        // Only the draw case calls start_polygon() before its press.
        if (k.tool == &MainWindowVars::draw_polygons_mode) start_polygon();
        // Presses away from every vertex: the steps run without a change.
        EXPECT_EQ(steps_of(picMap_MouseDown(k.button, 500, 500)), k.steps) << k.what;
        // The flag, the current polygon and the temporary line are all reset after each case, so
        // one case's tool or half-drawn polygon cannot change the steps the next case reports.
        vars().*(k.tool) = false;
        state().current_polygon.reset();
        vars().linTempLine.Visible = false;
    }
    // The presses at (500, 500) lie away from every vertex, so the square keeps its four points,
    // there is still one polygon, and no dialog or message was raised.
    EXPECT_EQ(p->coordinates.count(), 4);
    EXPECT_EQ(state().colPolygons.count(), 1);
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(PolygonClickOrders, IconAndLabelOrders) {
    auto p = add_polygon("P", {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    // Icon 1 is a unit's: the presses that no tool takes select it.
    selection_fixture::unit_at("U", 300, 300);
    // Both orders are driven the same way: only the button and the map point change between
    // presses.
    auto run = [](const std::vector<map_click::Step> &order, int button, double x, double y) {
        return map_click::run(order, map_click::Press{button, 0, x, y, 1});
    };
    // Each pass clears the polygons and puts back only "P", so the polygon drawn in the first pass
    // does not make the count of 2 wrong in the second.
    for (const auto *order : {&map_click::icon_order(), &map_click::label_order()}) {
        // Draw finishes on a right press over an object too.
        state().colPolygons.clear();
        state().colPolygons.add(p, p->ID);
        // Draw on, then three left presses give three vertices; the right press at (0, 0) finishes
        // the polygon with step "8" even over an object. The second click turns Draw off.
        cmdDrawPolygons_Click();
        run(*order, kLeft, 10, 10);
        run(*order, kLeft, 20, 10);
        run(*order, kLeft, 20, 20);
        EXPECT_EQ(run(*order, kRight, 0, 0).steps, std::vector<std::string>{"8"});
        EXPECT_EQ(state().colPolygons.count(), 2);
        cmdDrawPolygons_Click();

        // Move point and Move whole act; Insert point and Delete point do not.
        cmdEditPolygon_Click();
        // Coordinates are numbered from 1, so item(3) is the vertex at (100, 100). The press there
        // picks it, and the press at (110, 110) drops it there.
        EXPECT_EQ(run(*order, kLeft, 100, 100).steps, std::vector<std::string>{"5"});
        run(*order, kLeft, 110, 110);
        EXPECT_EQ(p->coordinates.item(3)->x_cor, 110);
        cmdEditPolygon_Click();
        cmdInsertPointPolygon_Click();
        // With Insert point on, the press reports no step "5".
        for (const auto &s : run(*order, kLeft, 0, 0).steps) EXPECT_NE(s, "5");
        cmdInsertPointPolygon_Click();
        cmdDeletePointPolygon_Click();
        // With Delete point on, the press reports no step "6".
        for (const auto &s : run(*order, kLeft, 0, 0).steps) EXPECT_NE(s, "6");
        EXPECT_EQ(p->coordinates.count(), 4);
        cmdDeletePointPolygon_Click();
        cmdDeletePolygon_Click();
        // Delete with a right press reports step "7" and switches the Delete tool off.
        EXPECT_EQ(run(*order, kRight, 0, 0).steps, std::vector<std::string>{"7"});
        EXPECT_FALSE(vars().del_polygon_mode);
        // The moved vertex is put back at (100, 100), so the next order's Edit press at (100, 100)
        // finds it again.
        p->coordinates.item(3)->x_cor = 100;
        p->coordinates.item(3)->y_cor = 100;
    }
}
