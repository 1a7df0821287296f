/*
 * Drives the main window's scroll bars, overview map and map press handlers directly on a 6300 by
 * 7000 map in a temporary folder, then checks widget positions, status text, scroll values, the
 * overview popup's entries and the range-circle list. Each test gets a fresh window from SetUp, so
 * no test relies on another's state.
 */
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "map/widgets/map_picture_box.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {
class Navigation : public MainWindowTest {
protected:
    void SetUp() override { open_window({6300, 7000}, folder.path()); }
    TempFolder folder;
};
}  // namespace

TEST_F(Navigation, ScrollingMovesTheMapRulersAndBox) {
    window->scrlHMap()->setValue(1000);
    window->scrlVMap()->setValue(2000);
    // The map widget moves by minus each scroll value, and each ruler follows only its own axis.
    EXPECT_EQ(window->picMap()->pos(), QPoint(-1000, -2000));
    EXPECT_EQ(window->findChild<QWidget *>("picHcoord")->x(), -1000);
    EXPECT_EQ(window->findChild<QWidget *>("picVcoord")->y(), -2000);
    // 1000 x 228 / 6300 = 36.19 -> 36; 2000 x 254 / 7000 - 3 = 69.57 (inside the 2-pixel border).
    EXPECT_EQ(window->shpOverviewbox()->pos(), QPoint(36 + 2, 69 + 2));
}

TEST_F(Navigation, OverviewPointerShowsTheGridReferenceAndCentresTheView) {
    // Button 0 means no button is held, so this move only updates the status text.
    window->picOverviewmap_MouseMove(0, 112, 125);
    QString e, n;
    EXPECT_EQ(window->status_text(1), "Eastern: 21.00 - Northern: 23.35");
    window->picOverviewmap_MouseMove(3, 112, 125);  // both buttons: no scrolling
    EXPECT_EQ(window->scrlHMap()->value(), 0);
    window->picOverviewmap_MouseUp(1, 112, 125);
    const int box_w = window->shpOverviewbox()->width();
    // Expected: the pointer's overview x less half the box width, times 28, plus 0.5 and
    // truncated, so the box centres on the pointer.
    EXPECT_EQ(window->scrlHMap()->value(), int((112 - box_w / 2.0) * 28 + 0.5) / 1);
    EXPECT_GT(window->scrlVMap()->value(), 0);
}

TEST_F(Navigation, RightPressOpensTheOverviewPopup) {
    window->show();
    window->picOverviewmap_MouseDown(2, 10, 10);
    EXPECT_TRUE(window->mnuOverviewPopup()->isVisible());
    window->mnuOverviewPopup()->hide();
    QStringList entries;
    for (QAction *a : window->mnuOverviewPopup()->actions()) entries << a->text();
    EXPECT_EQ(entries, (QStringList{"Show firefans", "Show lines", "Show units"}));
}

TEST_F(Navigation, RangeCirclesFollowTheMenuAndPresses) {
    QAction *menu = window->menu_action("mnuRangeCircles");
    ASSERT_TRUE(menu->isEnabled());
    // This press comes before the menu turns circles on, so it must add nothing.
    window->picMap_MouseDown(1, 10.5, 20.5);
    EXPECT_EQ(state().colRangeCircles.count(), 0);  // off: presses add nothing
    menu->trigger();
    EXPECT_TRUE(state().frmMain.rangecircles_on);
    window->picMap_MouseDown(1, 10.5, 20.5);
    window->picMap_MouseDown(1, 300, 400);
    ASSERT_EQ(state().colRangeCircles.count(), 2);
    EXPECT_EQ(state().colRangeCircles.item(1)->x_cor, 10);  // halves to even
    EXPECT_EQ(state().colRangeCircles.item(1)->y_cor, 20);
    // Renders a 10 by 10 square centred 150 pixels right of the centre pressed at (300, 400),
    // where that circle's ring should pass.
    const QImage with = window->picMap()->render(QRect(300 + 150 - 5, 400 - 5, 10, 10));
    bool ink = false;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ink |= (with.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_TRUE(ink);  // the 1 km circle
    // A right press clears every centre, whatever its position.
    window->picMap_MouseDown(2, 0, 0);
    EXPECT_EQ(state().colRangeCircles.count(), 0);
    // Adds one centre again, so the following toggle-off is seen to clear it.
    window->picMap_MouseDown(1, 300, 400);
    menu->trigger();
    EXPECT_FALSE(state().frmMain.rangecircles_on);
    EXPECT_EQ(state().colRangeCircles.count(), 0);
    menu->trigger();
    EXPECT_EQ(state().colRangeCircles.count(), 0);  // on again with no centres
}
