// Range check and path range: the readout's distances and text, and the
// tools' state through their presses and buttons.
#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

#include "canvas/recording_canvas.h"
#include "core/campaign_state.h"
#include "interaction/measure.h"
#include "support/recording_shell.h"

namespace {

// A press or pointer point in map pixels; fractions are allowed so the rounding can be checked.
struct Pt {
    double x, y;
};

// Switches a tool on and measures: the points pressed, then the pointer.
QString measured(bool path, std::initializer_list<Pt> presses, Pt pointer) {
    // A fresh state and shell give each case no tool, path or marks from the case before.
    reset_state();
    RecordingShell sh;
    if (path) {
        measure::cmdPathRange_Click();
        for (const Pt &p : presses) measure::path_point_press(p.x, p.y);
    } else {
        measure::cmdRangecheck_Click();
        for (const Pt &p : presses) measure::anchor_press(p.x, p.y);
    }
    measure::pointer_moved(pointer.x, pointer.y);
    // Panel 3 of the status bar holds the range readout.
    return sh.status_text(3);
}

// Centres of the anchor marks: index 0 when visible, then each mark for_each_loaded visits, in its
// order; each centre is left plus half the width, top plus half the height.
std::vector<QPointF> anchor_centres() {
    std::vector<QPointF> out;
    auto &a = state().frmMain.shpAnchor;
    auto centre = [](const MainWindowVars::AnchorMark &m) {
        return QPointF(m.left + m.width / 2.0, m.top + m.height / 2.0);
    };
    if (a[0].visible) out.push_back(centre(a[0]));
    a.for_each_loaded([&](int, const MainWindowVars::AnchorMark &m) { out.push_back(centre(m)); });
    return out;
}

class MeasureTools : public ::testing::Test {
protected:
    RecordingShell sh;
    // m refers into the shared campaign state.
    MainWindowVars &m = state().frmMain;
};

}  // namespace

TEST(RangeReadout, WorkedExamplesAndEdges) {
    struct Case {
        const char *what;
        bool path;
        std::initializer_list<Pt> presses;
        Pt pointer;
        const char *text;
    };
    // 150 px reads as 1 km. For (3, 4), 3 / 1.5 = 2 and 4 / 1.5 = 2.67 round to 3, and sqrt(13) =
    // 3.6 reads as 0.04 km. The path's three legs of 150 px give 3.00 km. The one-point path's 225
    // px over 1.5 give 150, read as 1.50 km. Two legs of 30000 px give 20000 each, read as 400.00
    // km.
    const Case cases[] = {
        {"150 px east is 1 km", false, {{0, 0}}, {150, 0}, "Range: 1.00 km."},
        {"each axis rounded before squaring", false, {{0, 0}}, {3, 4}, "Range: 0.04 km."},
        {"pointer on the anchor", false, {{200, 300}}, {200.9, 300.9}, "Range: 0.00 km."},
        {"a later press re-anchors", false, {{0, 0}, {150, 0}}, {150, 150}, "Range: 1.00 km."},
        {"the worked path", true, {{0, 0}, {150, 0}, {150, 150}}, {150, 300}, "Range: 3.00 km."},
        {"a path of one point reads one leg", true, {{30, 30}}, {30, 255}, "Range: 1.50 km."},
        // Beyond 327.67 km of stored legs the total goes on growing.
        {"a path longer than 327.67 km", true, {{0, 0}, {30000, 0}, {30000, 30000}}, {30000, 30000},
         "Range: 400.00 km."},
        // The pointer is taken rounded down: 149.9 is 149 px, 99.33 -> 99.
        {"pointer rounded down", false, {{0, 0}}, {149.9, 0}, "Range: 0.99 km."},
    };
    for (const auto &c : cases) EXPECT_EQ(measured(c.path, c.presses, c.pointer), c.text) << c.what;
}

// leg divides each axis by 1.5 and rounds halves to even before squaring; readout_text takes
// hundredths of a km and uses the default locale's decimal mark without grouping.
TEST(RangeReadout, LegsAndTheLocaleSeparator) {
    EXPECT_DOUBLE_EQ(measure::leg(0, 0, 150, 0), 100);
    EXPECT_DOUBLE_EQ(measure::leg(3, 4, 0, 0), std::sqrt(2.0 * 2 + 3 * 3));  // 2 and 2.67 -> 3
    EXPECT_DOUBLE_EQ(measure::leg(0, 0, 0.75, 0), 0);  // 0.5 goes to the even 0
    EXPECT_DOUBLE_EQ(measure::leg(0, 0, 2.25, 0), 2);  // 1.5 goes to the even 2
    EXPECT_EQ(measure::readout_text(123456), "Range: 1234.56 km.");  // no grouping
    // The default locale is restored at the end so later tests format with it.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(measure::readout_text(150), "Range: 1,50 km.");
    EXPECT_EQ(measure::readout_text(123456), "Range: 1234,56 km.");
    QLocale::setDefault(before);
}

TEST_F(MeasureTools, RangeCheckCycle) {
    // Presetting panel 3 shows that switching the tool on leaves the readout as it was.
    sh.set_status_text(3, "Range: 9.99 km.");
    measure::cmdRangecheck_Click();
    EXPECT_TRUE(m.rangecheck_mode);
    EXPECT_TRUE(sh.pressed("cmdRangecheck"));
    EXPECT_TRUE(sh.locked);
    // The tool takes the tool-bar lock but enables its own button last, so the button can still
    // switch the tool off.
    EXPECT_EQ(sh.enabled_log.last(), "cmdRangecheck");  // its own button stays usable
    EXPECT_EQ(m.linTempLine.BorderWidth, 2);
    EXPECT_EQ(m.linTempLine.BorderColor, 0);
    EXPECT_FALSE(m.linTempLine.Visible);  // nothing until the first press
    EXPECT_FALSE(m.shpAnchor[0].visible);
    EXPECT_EQ(sh.status_text(3), "Range: 9.99 km.");

    measure::anchor_press(100.5, 200.25);
    EXPECT_TRUE(m.shpAnchor[0].visible);
    // The anchor mark is 7 px wide and centred on the press, so its top-left is the press less 3.5
    // on each axis.
    EXPECT_DOUBLE_EQ(m.shpAnchor[0].left, 97.0);  // 100.5 - 7 / 2
    EXPECT_DOUBLE_EQ(m.shpAnchor[0].top, 196.75);
    EXPECT_TRUE(m.linTempLine.Visible);
    EXPECT_EQ(QPointF(m.linTempLine.X1, m.linTempLine.Y1), QPointF(100.5, 200.25));
    EXPECT_EQ(QPointF(m.linTempLine.X2, m.linTempLine.Y2), QPointF(100.5, 200.25));
    measure::pointer_moved(250.7, 200.2);
    // The line's free end takes the pointer rounded down, giving (250, 200), and the readout
    // follows it at 1.00 km.
    EXPECT_EQ(QPointF(m.linTempLine.X2, m.linTempLine.Y2), QPointF(250, 200));  // the line follows
    EXPECT_EQ(sh.status_text(3), "Range: 1.00 km.");

    // A right press ends the tool completely: marks, line, readout, lock and button state all go.
    measure::end_range_check_press();  // right press on the map
    EXPECT_FALSE(m.rangecheck_mode);
    EXPECT_FALSE(m.shpAnchor[0].visible);
    EXPECT_FALSE(m.linTempLine.Visible);
    EXPECT_EQ(sh.status_text(3), "");
    EXPECT_FALSE(sh.locked);
    EXPECT_FALSE(sh.pressed("cmdRangecheck"));

    measure::cmdRangecheck_Click();
    measure::anchor_press(10, 10);
    measure::cmdRangecheck_Click();  // off by its button
    EXPECT_FALSE(m.rangecheck_mode);
    EXPECT_FALSE(m.shpAnchor[0].visible);
    EXPECT_FALSE(m.linTempLine.Visible);
    // Switching the tool off hides the rubber line but keeps its width of 2.
    EXPECT_EQ(m.linTempLine.BorderWidth, 2);  // the width stays
    EXPECT_EQ(sh.status_text(3), "");
    EXPECT_FALSE(sh.locked);
    // With no tool and no visible line, a pointer move neither writes the readout nor refreshes
    // the map.
    const int refreshes = sh.map_refreshes;
    measure::pointer_moved(50, 50);  // no tool, no line: nothing
    EXPECT_EQ(sh.status_text(3), "");
    EXPECT_EQ(sh.map_refreshes, refreshes);
}

TEST_F(MeasureTools, PathPointsAnchorsAndClearing) {
    // A preset colour of 0xFF shows that the path tool sets only the width.
    m.linTempLine.BorderColor = 0xFF;
    measure::cmdPathRange_Click();
    EXPECT_TRUE(sh.pressed("cmdPathRange"));
    EXPECT_TRUE(sh.locked);
    EXPECT_EQ(m.linTempLine.BorderWidth, 2);
    EXPECT_EQ(m.linTempLine.BorderColor, 0xFF);  // the path sets no colour

    // Stored points round halves to even (40.5 to 40, 10.5 to 10, 41.5 to 42), while the marks sit
    // on the exact press points and the line starts from the last one.
    measure::path_point_press(40.5, 10.5);
    measure::path_point_press(41.5, 100.25);
    measure::path_point_press(300, 100);
    ASSERT_TRUE(state().colPathPoints);
    std::vector<std::pair<int, int>> stored;
    for (const auto &p : *state().colPathPoints) stored.emplace_back(p->x_cor, p->y_cor);
    // Stored rounded (halves to even); the marks use the press point itself.
    EXPECT_EQ(stored, (std::vector<std::pair<int, int>>{{40, 10}, {42, 100}, {300, 100}}));
    EXPECT_EQ(anchor_centres(), (std::vector<QPointF>{{40.5, 10.5}, {41.5, 100.25}, {300, 100}}));
    EXPECT_EQ(QPointF(m.linTempLine.X1, m.linTempLine.Y1), QPointF(300, 100));

    // A right press empties colPathPoints and unloads the extra marks but leaves the path tool on.
    measure::path_clear_press();  // right press: cleared, the tool stays on
    EXPECT_FALSE(state().colPathPoints);
    EXPECT_TRUE(anchor_centres().empty());
    EXPECT_FALSE(m.shpAnchor.exists(1));
    EXPECT_FALSE(m.linTempLine.Visible);
    EXPECT_EQ(sh.status_text(3), "");
    EXPECT_TRUE(m.pathrange_mode);

    measure::path_point_press(0, 0);
    measure::path_point_press(150, 0);
    measure::cmdPathRange_Click();  // off: the path and its marks go
    EXPECT_FALSE(m.pathrange_mode);
    EXPECT_FALSE(state().colPathPoints);
    EXPECT_TRUE(anchor_centres().empty());
    EXPECT_FALSE(m.shpAnchor.exists(1));
    EXPECT_FALSE(sh.locked);
    EXPECT_FALSE(sh.pressed("cmdPathRange"));
    EXPECT_GT(sh.map_refreshes, 0);
}

TEST_F(MeasureTools, MarksLeftBehindByAnEarlierPathAreTakenAgain) {
    // A path dropped without its marks (Delete everything drops the points
    // only) must not stop the next path.
    m.shpAnchor.load(1).visible = true;
    measure::cmdPathRange_Click();
    measure::path_point_press(10, 10);
    measure::path_point_press(20, 20);
    EXPECT_EQ(anchor_centres(), (std::vector<QPointF>{{10, 10}, {20, 20}}));
}

TEST_F(MeasureTools, IconPressesStartAtTheIconCentre) {
    auto &icon = m.imgUnit.load(3);
    icon.left = 100;
    // A 29 x 31 icon at (100, 200) has its centre at 100 + 14.5 and 200 + 15.5.
    icon.top = 200;  // 29 x 31: centre (114.5, 215.5)
    measure::cmdRangecheck_Click();
    measure::icon_anchor_press(3);
    EXPECT_EQ(anchor_centres(), std::vector<QPointF>{QPointF(114.5, 215.5)});
    EXPECT_EQ(QPointF(m.linTempLine.X1, m.linTempLine.Y1), QPointF(114.5, 215.5));
    measure::cmdRangecheck_Click();

    measure::cmdPathRange_Click();
    measure::icon_path_point_press(3, 120.2, 220.7);  // first point: the centre
    measure::icon_path_point_press(3, 120.2, 220.7);  // later: the press point
    std::vector<std::pair<int, int>> stored;
    for (const auto &p : *state().colPathPoints) stored.emplace_back(p->x_cor, p->y_cor);
    // The centre is stored with halves to even (114.5 to 114, 215.5 to 216); the later press point
    // rounds normally (120.2 to 120, 220.7 to 221).
    EXPECT_EQ(stored, (std::vector<std::pair<int, int>>{{114, 216}, {120, 221}}));
    EXPECT_EQ(anchor_centres(), (std::vector<QPointF>{{114.5, 215.5}, {120.2, 220.7}}));
}

TEST_F(MeasureTools, WaypointEntryReadsTheRubberLine) {
    // During waypoint entry with neither tool on, the readout measures from the rubber line's
    // start: 15 px / 1.5 = 10, read as 0.10 km.
    m.set_waypoints = true;
    m.linTempLine = RubberLine{300, 300, 300, 300, 3, 0xFF, true};
    measure::pointer_moved(300, 315);
    EXPECT_EQ(sh.status_text(3), "Range: 0.10 km.");
}

TEST_F(MeasureTools, AnchorMarksDrawnRedWithAYellowBorder) {
    measure::cmdPathRange_Click();
    measure::path_point_press(50, 60);
    measure::path_point_press(80, 90);
    RecordingCanvas c;
    // The canvas starts in MaskPen so the circles' CopyPen shows that the drawing sets its own
    // raster mode.
    c.ds.raster_mode = raster::MaskPen;
    measure::draw_anchor_marks(c);
    const auto circles = c.of_kind("circle");
    ASSERT_EQ(circles.size(), 2u);
    // A circle's first two arguments are its centre, here the stored press points.
    EXPECT_EQ(circles[0].args[0], 50);
    EXPECT_EQ(circles[1].args[1], 90);
    EXPECT_EQ(circles[0].state.fill_color, 0xFF);
    EXPECT_EQ(circles[0].state.fill_style, fill::Solid);
    EXPECT_EQ(circles[0].state.pen_color, 0xFFFF);
    EXPECT_EQ(circles[0].state.raster_mode, raster::CopyPen);
    // Once the path is cleared, no marks remain to be drawn, so the canvas records no operations
    // at all.
    measure::path_clear_press();
    RecordingCanvas none;
    measure::draw_anchor_marks(none);
    EXPECT_TRUE(none.ops.empty());
}
