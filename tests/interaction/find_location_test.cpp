// Find location's marker and blink (the timer driven by hand), and locating
// a unit: scroll, marks, selection, the panel.
#include <gtest/gtest.h>

#include "base/error.h"
#include "canvas/recording_canvas.h"
#include "core/campaign_state.h"
#include "interaction/find_location.h"
#include "support/error_of.h"
#include "support/recording_shell.h"

namespace {

struct Marker {
    bool ring, x, y;
    bool operator==(const Marker &) const = default;
};
Marker marker() {
    const auto &m = state().frmMain;
    return {m.shpFindgrid.visible, m.linFindgridx.Visible, m.linFindgridy.Visible};
}

class FindLocation : public ::testing::Test {
protected:
    // The hooks set in LocateUnitSelectsOnlyThatUnitAndShowsIt capture that test's locals by
    // reference, so clearing them here keeps a later test from calling into a finished frame.
    void TearDown() override { find_location::set_unit_hooks({}); }
    // Ticks until the timer stops (at most 20); answers the ticks taken.
    int blink_to_the_end() {
        int ticks = 0;
        // The cap of 20 ends the loop even if the timer is never disabled, so a blink that never
        // stops fails on its count instead of hanging the run.
        while (state().frmMain.tmrTimer_enabled && ticks < 20) {
            find_location::tmrTimer_Timer();
            ++ticks;
        }
        return ticks;
    }
    // What the blink asked of the window's timer, in order.
    std::vector<bool> timer_calls() const {
        std::vector<bool> out;
        // Each log entry pairs a timer name with whether it was asked to run or stop; entries for
        // other timers are dropped.
        for (const auto &[timer, run] : sh.timer_log)
            if (timer == "tmrTimer") out.push_back(run);
        return out;
    }
    // The shell records the scrolls, timer requests and map refreshes made by the code under test,
    // and the checks read them back.
    RecordingShell sh;
};

// Builds a unit with the given id, icon index and map point, adds it to colUnits under that id,
// and loads a visible icon at that index tagged with the id.
std::shared_ptr<oUnits> unit_with_icon(const QString &id, int index, int x, int y) {
    auto u = std::make_shared<oUnits>();
    u->ID = id;
    u->img_index = static_cast<int16_t>(index);
    u->xcoord = static_cast<int16_t>(x);
    u->ycoord = static_cast<int16_t>(y);
    state().colUnits.add(u, id);
    auto &icon = state().frmMain.imgUnit.load(index);
    icon.tag = id;
    icon.visible = true;
    // The icon count must stay above the highest loaded index, e.g. index 3 with a count of 2
    // raises it to 4; a higher count is left alone.
    if (state().unit_icon_count <= index) state().unit_icon_count = static_cast<int16_t>(index + 1);
    return u;
}

}  // namespace

// The ring's top-left is the point less 16 on each axis (500 - 16 = 484, 400 - 16 = 384), and the
// cross arms run 24 either side (476 to 524 across, 424 up to 376 down).
TEST_F(FindLocation, MarksThePointAndBlinksSevenTimesToHidden) {
    find_location::find_at(500, 400);
    EXPECT_EQ(sh.scrolls, std::vector<QPoint>{QPoint(500, 400)});
    const auto &m = state().frmMain;
    EXPECT_EQ(QPointF(m.shpFindgrid.left, m.shpFindgrid.top), QPointF(484, 384));
    EXPECT_EQ(QPointF(m.linFindgridx.X1, m.linFindgridx.X2), QPointF(476, 524));
    EXPECT_EQ(m.linFindgridx.Y1, 400);
    EXPECT_EQ(QPointF(m.linFindgridy.Y1, m.linFindgridy.Y2), QPointF(424, 376));
    EXPECT_EQ(marker(), (Marker{true, true, true}));
    EXPECT_EQ(timer_calls(), std::vector<bool>{true});

    std::vector<Marker> seen;
    // Seven ticks run before the timer is disabled; with i as tick i + 1, ticks 2, 4 and 6 show
    // the ring and ticks 1, 3, 5 and 7 hide it, the seventh also hiding both lines.
    while (state().frmMain.tmrTimer_enabled && seen.size() < 20) {
        find_location::tmrTimer_Timer();
        seen.push_back(marker());
    }
    ASSERT_EQ(seen.size(), 7u);
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].ring, i % 2 == 1) << "tick " << i + 1;
    EXPECT_EQ(marker(), (Marker{false, false, false}));
    EXPECT_EQ(state().find_blink_count, 0);
    EXPECT_EQ(timer_calls(), (std::vector<bool>{true, false}));
    // One refresh for the find plus one for each of the seven ticks gives at least 8.
    EXPECT_GE(sh.map_refreshes, 8);  // the find and every tick

    // A second find after the blink blinks the same way at the new point.
    find_location::find_at(10, 20);
    EXPECT_EQ(marker(), (Marker{true, true, true}));
    EXPECT_EQ(blink_to_the_end(), 7);
    EXPECT_EQ(marker(), (Marker{false, false, false}));
}

TEST_F(FindLocation, AFindDuringABlinkStartsItAfresh) {
    // Finds landing after 1, 3 and 6 ticks each reset the count to 0 and restart the timer, so a
    // full seven ticks follow; the ring then sits at 700 - 16 = 684.
    for (int ticks_before : {1, 3, 6}) {
        SCOPED_TRACE(ticks_before);
        find_location::find_at(500, 400);
        for (int i = 0; i < ticks_before; ++i) find_location::tmrTimer_Timer();
        find_location::find_at(700, 800);
        EXPECT_EQ(marker(), (Marker{true, true, true}));
        EXPECT_EQ(state().find_blink_count, 0);
        EXPECT_TRUE(timer_calls().back());  // restarted
        EXPECT_EQ(blink_to_the_end(), 7);
        EXPECT_EQ(marker(), (Marker{false, false, false}));  // never left standing
        EXPECT_EQ(state().frmMain.shpFindgrid.left, 684);
    }
}

TEST_F(FindLocation, MarkerDrawnAsARingWithARedCross) {
    find_location::find_at(100, 100);
    RecordingCanvas c;
    find_location::draw_find_marker(c);
    ASSERT_EQ(c.kinds(), (QStringList{"circle", "line", "line"}));
    // The circle's first argument is the find point's x, and the first cross line spans 100 ± 24
    // at y 100.
    EXPECT_EQ(c.ops[0].args[0], 100);
    EXPECT_EQ(c.ops[0].state.pen_width, 3);
    EXPECT_EQ(c.ops[0].state.fill_style, fill::Transparent);
    EXPECT_EQ(c.ops[1].state.pen_color, 0xFF);
    EXPECT_EQ(c.ops[1].args, (std::vector<double>{76, 100, 124, 100}));
    // The first tick hides the marker, so nothing is drawn after it.
    find_location::tmrTimer_Timer();  // hidden
    RecordingCanvas hidden;
    find_location::draw_find_marker(hidden);
    EXPECT_TRUE(hidden.of_kind("circle").empty());
    EXPECT_TRUE(hidden.of_kind("line").empty());
}

TEST_F(FindLocation, LocateUnitSelectsOnlyThatUnitAndShowsIt) {
    unit_with_icon("A", 1, 100, 100);
    auto b = unit_with_icon("B", 2, 3000, 2500);
    unit_with_icon("C", 3, 50, 60);
    // Borders on A and C, together with both in the selection, make a prior selection that
    // locate_unit has to undo.
    state().frmMain.imgUnit[1].border = true;
    state().frmMain.imgUnit[3].border = true;
    state().colSelectedUnits.add(state().colUnits.item("A"), "A");
    state().colSelectedUnits.add(state().colUnits.item("C"), "C");
    // A find beforehand leaves a visible marker, so marker_before shows whether locate_unit
    // touches it.
    find_location::find_at(10, 10);
    const auto marker_before = marker();

    QStringList calls;
    // The first hook clears the selection and the second sets the current unit; both log to calls
    // so their order can be checked.
    find_location::set_unit_hooks({[&] {
                                       calls << "clear";
                                       state().colSelectedUnits.clear();
                                   },
                                   [&](const QString &id) {
                                       calls << "show " + id;
                                       state().current_unit = state().colUnits.item(id);
                                   }});
    find_location::locate_unit("B");
    EXPECT_EQ(calls, (QStringList{"clear", "show B"}));
    EXPECT_EQ(sh.scrolls.back(), QPoint(3000, 2500));
    const auto &icons = state().frmMain.imgUnit;
    EXPECT_FALSE(icons[1].border);
    EXPECT_TRUE(icons[2].border);
    EXPECT_FALSE(icons[3].border);
    ASSERT_EQ(state().colSelectedUnits.count(), 1);
    EXPECT_EQ(state().colSelectedUnits.item("B"), b);
    EXPECT_EQ(state().current_unit, b);
    EXPECT_EQ(marker(), marker_before);  // the find marker is left alone
}

TEST_F(FindLocation, LocateUnitWithoutHooksAndWithAnUnknownId) {
    auto a = unit_with_icon("A", 1, 100, 100);
    unit_with_icon("B", 2, 200, 200);
    state().frmMain.imgUnit[2].border = true;
    // With no hooks set, locate_unit still sets the current unit and moves the border to that
    // unit's icon.
    find_location::locate_unit("a");  // keys ignore case
    EXPECT_EQ(state().current_unit, a);
    EXPECT_TRUE(state().frmMain.imgUnit[1].border);
    EXPECT_FALSE(state().frmMain.imgUnit[2].border);
    // error_of runs the lambda and answers the error code it raised.
    EXPECT_EQ(error_of([] { find_location::locate_unit("nobody"); }), err::KeyNotFound);
}
