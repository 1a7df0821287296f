// The Range, Path and Find buttons of the real window with real mouse
// events, the measuring and area steps of the three click orders, and the
// find marker's timer.
#include <QAction>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/widgets/main_window.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/widgets/enter_coord_dialog.h"
#include "core/widgets/toggle_button.h"
#include "interaction/unit_icons.h"
#include "interaction/widgets/map_click_dispatch.h"
#include "interaction/widgets/measure_commands.h"
#include "map/widgets/map_picture_box.h"
#include "support/main_window_fixture.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

class MeasureWindow : public MainWindowTest {
protected:
    // Each test opens the window over a 3000 by 3000 map in its own new temporary folder, so
    // nothing a test writes is seen by the next.
    void SetUp() override { open_window({3000, 3000}, folder.path()); }

    void click(const char *name) { QTest::mouseClick(window->button(name), Qt::LeftButton); }
    // A full click, press then release, at a map pixel; the map widget's coordinates are the map's
    // own.
    void press_map(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(window->picMap(), b, {}, QPoint(x, y));
    }
    // The top byte is masked off, so each check compares plain 0xRRGGBB values such as red
    // 0xFF0000 or white 0xFFFFFF.
    QRgb pixel(int x, int y) { return window->picMap()->render(QRect(x, y, 1, 1)).pixel(0, 0) & 0xFFFFFF; }
    bool locked_out(const char *name) { return !window->button(name)->isEnabled(); }

    // Answers the coordinate dialog with a grid reference, or cancels it.
    void answer_coordinate(const QString &east, const QString &north) {
        // The callback gets the open dialog and casts it to the coordinate dialog, so it must be
        // queued before the click that opens it; an empty east cancels and returns 0, anything
        // else is typed in and confirmed with OK.
        scripted_ui().answer_modal([east, north](QWidget *w) {
            auto *d = static_cast<frmEnterCoord *>(w);
            if (east.isEmpty()) {
                d->cmdCancel_Click();
                return 0;
            }
            d->txtLongdata()->setText(east);
            d->txtLatdata()->setText(north);
            d->cmdOK_Click();
            return 1;
        });
    }

    // The scroll value for a centred point, as the map window gives it.
    static int centred(int x, int view, int map, int max) {
        // A point closer than half the view to either end pins the scroll to 0 or to max;
        // otherwise the value is x minus half the view, halves to even. With a view of 801, x 402
        // gives 1.5, so 2, and x 401 gives 0.5, so 0.
        const double h = view / 2.0;
        if (x < h) return 0;
        if (x > map - h) return max;
        return static_cast<int>(rounding::round_even(x - h));
    }

    TempFolder folder;
};

}  // namespace

TEST_F(MeasureWindow, RangeButtonAnchorsOnTheMapAndARightPressEndsIt) {
    // Pressing Range locks the other measuring and drawing tools but leaves its own button usable
    // so it can be switched off.
    click("cmdRangecheck");
    EXPECT_TRUE(state().frmMain.rangecheck_mode);
    EXPECT_TRUE(toggle_button::is_pressed(window->button("cmdRangecheck")));
    EXPECT_FALSE(locked_out("cmdRangecheck"));
    EXPECT_TRUE(locked_out("cmdPathRange"));
    EXPECT_TRUE(locked_out("cmdFindCoord"));
    EXPECT_TRUE(locked_out("cmdDrawLines"));

    press_map(300, 200);
    EXPECT_TRUE(state().frmMain.shpAnchor[0].visible);
    EXPECT_EQ(pixel(300, 200), 0xFF0000u);  // the red anchor mark
    EXPECT_TRUE(state().frmMain.linTempLine.Visible);
    // A second left press moves the anchor: the old spot goes back to white and the red mark
    // appears at the new one.
    press_map(600, 200);  // re-anchored
    EXPECT_EQ(pixel(300, 200), 0xFFFFFFu);
    EXPECT_EQ(pixel(600, 200), 0xFF0000u);

    // Status text is seeded here so that the right press can be seen clearing it.
    window->set_status_text(3, "Range: 1.00 km.");
    press_map(50, 50, Qt::RightButton);
    EXPECT_FALSE(state().frmMain.rangecheck_mode);
    EXPECT_FALSE(toggle_button::is_pressed(window->button("cmdRangecheck")));
    EXPECT_EQ(window->status_text(3), "");
    EXPECT_FALSE(locked_out("cmdPathRange"));
    EXPECT_EQ(pixel(600, 200), 0xFFFFFFu);
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(MeasureWindow, PathButtonDrawsThePathUntilARightPressClearsIt) {
    click("cmdPathRange");
    EXPECT_TRUE(toggle_button::is_pressed(window->button("cmdPathRange")));
    EXPECT_TRUE(locked_out("cmdRangecheck"));
    press_map(100, 100);
    press_map(400, 100);
    press_map(400, 300);
    // The path points exist only while a path is being drawn, and each left press adds one.
    ASSERT_TRUE(state().colPathPoints);
    EXPECT_EQ(state().colPathPoints->count(), 3);
    EXPECT_EQ(pixel(250, 100), 0u);  // the first leg, black
    EXPECT_EQ(pixel(400, 200), 0u);
    EXPECT_EQ(pixel(400, 300), 0xFF0000u);  // the last point's mark

    // The right press drops the path but leaves the tool on, so the next presses start a new path.
    press_map(700, 700, Qt::RightButton);
    EXPECT_FALSE(state().colPathPoints);
    EXPECT_TRUE(state().frmMain.pathrange_mode);
    EXPECT_EQ(pixel(250, 100), 0xFFFFFFu);
    EXPECT_EQ(pixel(400, 300), 0xFFFFFFu);

    press_map(100, 100);
    press_map(400, 100);
    // Clicking Path again ends the tool, erases the unfinished path and frees Range.
    click("cmdPathRange");
    EXPECT_FALSE(state().frmMain.pathrange_mode);
    EXPECT_FALSE(toggle_button::is_pressed(window->button("cmdPathRange")));
    EXPECT_FALSE(locked_out("cmdRangecheck"));
    EXPECT_EQ(pixel(250, 100), 0xFFFFFFu);
    EXPECT_EQ(pixel(100, 100), 0xFFFFFFu);
}

TEST_F(MeasureWindow, FindCentresTheMapAndTheMarkerBlinksToHidden) {
    answer_coordinate("10", "10");
    QElapsedTimer since_find;
    since_find.start();
    click("cmdFindCoord");
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
    // Only the x that the answer "10", "10" leads to is checked by value; the y goes through the
    // same centring check below.
    const int x = state().coord_x, y = state().coord_y;
    EXPECT_EQ(x, 1500);
    const QWidget *view = window->picMapwindow();
    EXPECT_EQ(window->scrlHMap()->value(), centred(x, view->width(), 3000, window->scrlHMap()->maximum()));
    EXPECT_EQ(window->scrlVMap()->value(), centred(y, view->height(), 3000, window->scrlVMap()->maximum()));
    // Greater than 0 proves the view really scrolled rather than sitting pinned at the left end.
    EXPECT_GT(window->scrlHMap()->value(), 0);

    QTimer *timer = measure_commands::tmrTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->objectName(), "tmrTimer");
    EXPECT_EQ(timer->interval(), 300);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(pixel(x + 20, y), 0xFF0000u);  // the red cross
    EXPECT_EQ(pixel(x + 11, y - 11), 0u);    // the ring
    EXPECT_EQ(pixel(x + 5, y - 5), 0xFFFFFFu);  // not filled
    EXPECT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 30000)) << "the marker blinks on";
    // The start is taken before the click, so the lower bound sits one 300 ms tick below seven
    // full intervals to allow for the time the click itself takes.
    EXPECT_GE(since_find.elapsed(), 1800);  // seven ticks of 300 ms, no sooner
    EXPECT_EQ(state().find_blink_count, 0);
    EXPECT_EQ(pixel(x + 20, y), 0xFFFFFFu);
}

TEST_F(MeasureWindow, FindCancelledChangesNothingAndALeftEdgePointIsFound) {
    // Empty answers make the scripted dialog cancel, so neither the scroll, the marker nor the
    // timer may change.
    answer_coordinate("", "");
    click("cmdFindCoord");
    EXPECT_EQ(window->scrlHMap()->value(), 0);
    EXPECT_FALSE(state().frmMain.shpFindgrid.visible);
    EXPECT_FALSE(measure_commands::tmrTimer()->isActive());

    answer_coordinate("00", "10");  // map x 0: a point like any other
    click("cmdFindCoord");
    EXPECT_EQ(state().coord_x, 0);
    EXPECT_TRUE(state().frmMain.shpFindgrid.visible);
    // With x 0 the marker begins 16 px left of the map's edge; it is still shown and blinks like
    // any other.
    EXPECT_EQ(state().frmMain.shpFindgrid.left, -16);
    EXPECT_TRUE(measure_commands::tmrTimer()->isActive());
    // Driving the timer's tick by hand.
    for (int i = 0; i < 7; ++i) QMetaObject::invokeMethod(measure_commands::tmrTimer(), "timeout");
    EXPECT_FALSE(measure_commands::tmrTimer()->isActive());
    EXPECT_FALSE(state().frmMain.shpFindgrid.visible);
}

TEST_F(MeasureWindow, CentringRoundsHalvesToEven) {
    // An odd width makes half the view 400.5, so x minus half lands on halves: 402 gives 1.5,
    // rounded to 2; 403 gives 2.5, also 2; 1000 gives 599.5, rounded to 600.
    window->picMapwindow()->resize(801, 601);  // h = 400.5
    const int max = window->scrlHMap()->maximum();
    struct Case {
        int x, value;
    };
    for (const Case c : {Case{0, 0}, Case{400, 0}, Case{401, 0}, Case{402, 2}, Case{403, 2}, Case{1000, 600},
                         Case{2999, max}}) {
        window->scroll_into_view(QPoint(c.x, 1000));
        // Clamped to the scrollbar's maximum, because the expected value may be larger than the
        // range the resized view allows.
        EXPECT_EQ(window->scrlHMap()->value(), std::min(c.value, max)) << c.x;
    }
}

TEST_F(MeasureWindow, AreaOfOperationByRealPresses) {
    auto u = std::make_shared<oUnits>();
    u->ID = "U";
    u->xcoord = 450;
    u->ycoord = 420;
    state().colUnits.add(u, u->ID);
    // The area is drawn for the current unit, and its points are kept relative to that unit's
    // position.
    state().current_unit = u;
    state().frmMain.draw_aoo_mode = true;
    press_map(500, 400);
    press_map(560, 400);
    // A middle press adds no point, so three left presses give exactly three points.
    press_map(560, 460, Qt::MiddleButton);  // nothing
    press_map(500, 460);
    ASSERT_EQ(u->area_of_opeartion.count(), 3);
    // The third point comes from the press at 500, 460 less the unit's 450, 420, giving 50, 40.
    EXPECT_EQ(u->area_of_opeartion.item(3)->x_cor, 50);
    EXPECT_EQ(u->area_of_opeartion.item(3)->y_cor, 40);
    press_map(10, 10, Qt::RightButton);
    EXPECT_FALSE(state().frmMain.draw_aoo_mode);
    EXPECT_FALSE(state().frmMain.aoo_new);  // set by the right press, read and cleared by its release
    EXPECT_FALSE(state().frmMain.pan_armed);  // the ending press does not pan
    EXPECT_EQ(pixel(510, 420), 0u);  // filled now; the unit colour 0 masks to black
    EXPECT_EQ(pixel(540, 450), 0xFFFFFFu);
}

// No window is opened here: the click orders are run directly against a recording shell and the
// shared state.
TEST(MeasureClickOrders, IconAndLabelPressesMeasureFromTheirPoints) {
    RecordingShell sh;
    auto &icon = state().frmMain.imgUnit.load(2);
    icon.left = 100;
    icon.top = 200;
    // The icon's unit: the presses go on to select and show it.
    auto u = std::make_shared<oUnits>();
    u->ID = "U";
    u->img_index = 2;
    icon.tag = u->ID;
    state().colUnits.add(u, u->ID);
    auto &m = state().frmMain;
    m.rangecheck_mode = true;
    auto r = map_click::run(map_click::icon_order(), {map_click::kLeft, 0, 101, 201, 2});
    // The anchor is taken from the icon's own place, not from the press at 101, 201.
    EXPECT_EQ(QPointF(m.linTempLine.X1, m.linTempLine.Y1), QPointF(114.5, 215.5));
    EXPECT_TRUE(r.repaint);
    // A right press on an icon does not end the range check; on the map it does.
    map_click::run(map_click::icon_order(), {map_click::kRight, 0, 101, 201, 2});
    EXPECT_TRUE(m.rangecheck_mode);
    map_click::run(map_click::label_order(), {map_click::kRight, 0, 101, 201, 2});
    EXPECT_TRUE(m.rangecheck_mode);
    // A right press on the bare map ends the range check, and its last step is 38.
    r = map_click::picMap_MouseDown(map_click::kRight, 10, 10);
    EXPECT_FALSE(m.rangecheck_mode);
    EXPECT_EQ(r.steps.back(), "38");

    m.pathrange_mode = true;
    // The label press stores its own point, so 10.5, 20.5 is stored as 10, 20.
    map_click::run(map_click::label_order(), {map_click::kLeft, 0, 10.5, 20.5, 1});
    map_click::run(map_click::icon_order(), {map_click::kLeft, 0, 105, 205, 2});
    std::vector<std::pair<int, int>> pts;
    for (const auto &p : *state().colPathPoints) pts.emplace_back(p->x_cor, p->y_cor);
    EXPECT_EQ(pts, (std::vector<std::pair<int, int>>{{10, 20}, {105, 205}}));  // the icon's point is the press
    r = map_click::picMap_MouseDown(map_click::kRight, 10, 10);
    EXPECT_FALSE(state().colPathPoints);
    EXPECT_TRUE(m.pathrange_mode);
    EXPECT_EQ(r.steps.front(), "14");  // and the press goes on
    map_click::run(map_click::icon_order(), {map_click::kLeft, 0, 105, 205, 2});
    // 114 is the icon's centre x as a whole number, unlike the earlier icon press, which kept its
    // own point.
    EXPECT_EQ(state().colPathPoints->item(1)->x_cor, 114);  // a new path starts at the centre
}

TEST_F(MeasureWindow, LeaveAooInPlaceKeepsTheAreaWhereItWasOnTheMap) {
    auto u = std::make_shared<oUnits>();
    u->ID = "U";
    u->xcoord = 200;
    u->ycoord = 200;
    u->color = 0xFF;
    u->img_index = 1;
    // Four corners 20 px either side of the unit make a square from 180 to 220 around 200, 200.
    for (auto [x, y] : {std::pair{-20, -20}, {20, -20}, {20, 20}, {-20, 20}})
        u->area_of_opeartion.add(std::make_shared<oCoordinates>(oCoordinates{x, y}));
    state().colUnits.add(u, u->ID);
    state().frmMain.imgUnit.load(1).tag = "U";
    state().frmMain.shpUnit.load(1).tag = "U";
    state().unit_icon_count = 2;

    QAction *leave = window->menu_action("mnuLeaveAOO");
    ASSERT_TRUE(leave->isEnabled());
    // Each trigger toggles the menu entry's checked state.
    leave->trigger();
    EXPECT_TRUE(state().frmMain.mnuLeaveAOO_checked);
    unit_icons::move_unit_to_coord(1, 600, 200);
    // 190, 190 lies inside the old square; the unit colour 0xFF reads back as red 0xFF0000.
    EXPECT_EQ(pixel(190, 190), 0xFF0000u);  // the area stayed
    // 612, 182 would lie inside a square around the new place 600, 200, which runs from 580 to 620
    // and 180 to 220.
    EXPECT_EQ(pixel(612, 182), 0xFFFFFFu);  // beside the icon, not under it

    leave->trigger();
    EXPECT_FALSE(state().frmMain.mnuLeaveAOO_checked);
    unit_icons::move_unit_to_coord(1, 1000, 200);
    EXPECT_EQ(pixel(190, 190), 0xFFFFFFu);  // it moves with the unit now
    EXPECT_EQ(pixel(612, 182), 0xFF0000u);
}
