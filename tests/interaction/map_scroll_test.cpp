// Edge scrolling and panning: the steps for pointer positions, the ends of
// the map, and the Edge button.
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "interaction/map_mouse.h"
#include "interaction/map_scroll.h"
#include "support/recording_shell.h"

TEST(MapScroll, EdgeStepsForPointerPositions) {
    // The view: left 400, top 300, the map window 800 x 600; maxima 1000.
    const QRect view(400, 300, 800, 600);
    struct Case {
        int x, y;
        QPoint to;
    } cases[] = {
        {405, 500, {390, 300}},   // 5 px inside the left edge
        {406, 500, {400, 300}},   // 6 px: nothing
        {1190, 500, {410, 300}},  // the right zone starts 10 px before the width
        {1189, 500, {400, 300}},
        {600, 305, {400, 290}},   // top
        {600, 875, {400, 310}},   // the bottom zone starts 25 px before the height
        {600, 874, {400, 300}},
        {300, 200, {390, 290}},   // beyond the corner: both axes at once
        {1199, 899, {410, 310}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(map_scroll::edge_step(view, 1000, 1000, c.x, c.y), c.to);
    }
}

TEST(MapScroll, EdgeScrollingReachesTheEnds) {
    // Steps of 10, and the remainder at the ends.
    for (auto [from, to] : {std::pair{25, 15}, {15, 5}, {5, 0}, {0, 0}, {20, 10}, {10, 0}}) {
        EXPECT_EQ(map_scroll::edge_step(QRect(from, 0, 800, 600), 1000, 1000, from, 300).x(), to) << from;
    }
    for (auto [from, to] : {std::pair{985, 995}, {995, 1000}, {1000, 1000}}) {
        EXPECT_EQ(map_scroll::edge_step(QRect(from, 0, 800, 600), 1000, 1000, from + 799, 300).x(), to) << from;
    }
}

TEST(MapScroll, PanFollowsTheDragAndClampsAtTheEnds) {
    const QRect view(400, 300, 800, 600);
    struct Case {
        int rx, ry;
        double x, y;
        QPoint to;
    } cases[] = {
        {500, 500, 500, 500, {400, 300}},        // no drag, no move
        {500, 500, 600, 500, {300, 300}},        // 100 right: the view moves left
        {500, 500, 499.5, 500.5, {400, 300}},    // differences of a half round to even (0)
        {500, 500, 498.5, 501.5, {402, 298}},    // 1.5 -> 2, -1.5 -> -2
        {500, 500, 9000, 9000, {0, 0}},          // far beyond: the minimum
        {500, 500, -9000, -9000, {1000, 1000}},  // the maximum
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(map_scroll::pan_step(view, 1000, 1000, c.rx, c.ry, c.x, c.y), c.to);
    }
}

TEST(MapScroll, PointerMovesScrollOnlyWhileEdgeIsOnAndRepaintWhenMoved) {
    RecordingShell sh;
    sh.track_scrolls = true;
    sh.view = QRect(400, 300, 800, 600);
    map_mouse::picMap_MouseMove(0, 0, 405, 500);
    EXPECT_EQ(sh.view.topLeft(), QPoint(400, 300));  // off
    map_scroll::cmdEdgescroll_Click();
    EXPECT_TRUE(state().frmMain.edgescroll_on);
    EXPECT_TRUE(sh.pressed("cmdEdgescroll"));
    sh.disable_all("lines");  // edge scrolling works under the lock
    map_mouse::picMap_MouseMove(0, 0, 405.9, 500);  // the point is taken whole: 405
    EXPECT_EQ(sh.view.topLeft(), QPoint(390, 300));
    EXPECT_EQ(sh.map_refreshes, 1);
    sh.view.moveTo(0, 0);
    map_mouse::picMap_MouseMove(0, 0, 2, 2);
    EXPECT_EQ(sh.map_refreshes, 1);  // at the end: no move, no repaint
    map_scroll::cmdEdgescroll_Click();
    EXPECT_FALSE(sh.pressed("cmdEdgescroll"));
}

TEST(ToolBarLock, CountsItsHolders) {
    RecordingShell sh;
    sh.disable_all("waypoints");
    sh.disable_all("area");
    sh.enable_all("area");
    EXPECT_TRUE(sh.tool_bar_locked());  // waypoint entry still holds it
    sh.enable_all("label dialog");      // a holder it never had frees nothing
    EXPECT_TRUE(sh.tool_bar_locked());
    sh.enable_all("waypoints");
    EXPECT_FALSE(sh.tool_bar_locked());
    sh.disable_all("lines");
    sh.disable_all("fire missions");
    sh.free_lock();  // Delete everything ends every tool
    EXPECT_FALSE(sh.tool_bar_locked());
}
