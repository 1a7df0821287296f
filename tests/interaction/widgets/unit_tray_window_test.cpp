// The unit tray in the real window, driven by real mouse events: opened and
// closed by its tool bar button and "Hide", a group parked in it and drawn
// there (not on the map), its own band, a press on a parked icon going to
// the icon's click order, a Shift-drag back onto the map, and the save that
// is refused while a unit lies in it.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "interaction/selection_fixture.h"
#include "interaction/widgets/unit_tray_box.h"
#include "map/widgets/map_picture_box.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"

using namespace selection_fixture;
using unit_tray::UnitTrayBox;

namespace {

const QRgb kRed = qRgb(255, 0, 0);

class TrayWindow : public MainWindowTest {
protected:
    void SetUp() override {
        open_window({3000, 3000}, TARVO_PROGRAM_DIR);
        window->show();
    }
    UnitTrayBox *click_tray_button() {
        QTest::mouseClick(window->button("cmdUnitTray"), Qt::LeftButton);
        return window->findChild<UnitTrayBox *>("picUnitTray");
    }
    // A unit on the map whose icon is a red block.
    std::shared_ptr<oUnits> unit(const QString &id, int left, int top) {
        auto u = unit_at(id, left, top);
        state().frmMain.shpUnit.load(u->img_index);
        QImage red(29, 31, QImage::Format_RGB32);
        red.fill(kRed);
        state().frmMain.imgUnit[u->img_index].picture = red;
        return u;
    }
    UnitIconControl &icon(const std::shared_ptr<oUnits> &u) { return state().frmMain.imgUnit[u->img_index]; }
    // The icon's centre in the tray widget's own pixels.
    QPoint centre_in(UnitTrayBox *t, const std::shared_ptr<oUnits> &u) {
        return t->widget_point({icon(u).left + 14.0, icon(u).top + 15.0});
    }
    // Parks the selected units as a drag from the map dropped at tray point p.
    void park(UnitTrayBox *t, const std::shared_ptr<oUnits> &dragged, QPoint tray_point) {
        auto &m = state().frmMain;
        m.clicked_img_index = dragged->img_index;
        m.img_grab_x = 10;
        m.img_grab_y = 12;
        t->drop_global(true, dragged->img_index, t->mapToGlobal(t->widget_point(tray_point)));
    }
};

}  // namespace

TEST_F(TrayWindow, TheButtonAndHideOpenAndCloseTheTrayOverTheUnitPanel) {
    UnitTrayBox *t = click_tray_button();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->isVisible());
    EXPECT_TRUE(window->pressed("cmdUnitTray"));
    EXPECT_EQ(t->geometry(), window->picUnitInfo()->geometry());
    EXPECT_EQ(t->parentWidget(), window->picUnitInfo()->parentWidget());
    const auto siblings = t->parentWidget()->children();
    EXPECT_GT(siblings.indexOf(t), siblings.indexOf(window->picUnitInfo()));  // in front of the panel
    EXPECT_EQ(state().frmMain.picUnitTray_width, t->contentsRect().width());
    // The title centred 3 pixels from the top, "Hide" 4 pixels from the corner.
    const QRect inner = t->contentsRect();
    EXPECT_EQ(t->lblUnitTray()->text(), "Unit tray");
    EXPECT_EQ(t->lblUnitTray()->y(), inner.top() + 3);
    EXPECT_LE(std::abs(t->lblUnitTray()->geometry().center().x() - inner.center().x()), 1);
    EXPECT_EQ(t->cmdUTClose()->text(), "Hide");
    EXPECT_EQ(t->cmdUTClose()->geometry().bottomRight(), inner.bottomRight() - QPoint(4, 4));

    QTest::mouseClick(t->cmdUTClose(), Qt::LeftButton);
    EXPECT_FALSE(t->isVisible());
    EXPECT_FALSE(window->pressed("cmdUnitTray"));
    EXPECT_EQ(click_tray_button(), t);
    EXPECT_TRUE(t->isVisible());
    click_tray_button();
    EXPECT_FALSE(t->isVisible());
    EXPECT_FALSE(window->pressed("cmdUnitTray"));
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(TrayWindow, OpeningClosesTheLinesPanelAndItsToolsButKeepsTheLock) {
    QTest::mouseClick(window->button("cmdDrawLines"), Qt::LeftButton);
    QWidget *lines = window->shown_panel();
    ASSERT_NE(lines, nullptr);
    EXPECT_FALSE(window->enabled("cmdUnitTray"));  // the lock holds the tray's button
    auto &m = state().frmMain;
    m.draw_lines_mode = m.del_line_mode = true;
    unit_tray::tray(*window)->cmdUnitTray_Click();
    EXPECT_EQ(window->shown_panel(), nullptr);
    EXPECT_FALSE(lines->isVisible());
    EXPECT_FALSE(m.draw_lines_mode || m.del_line_mode);
    EXPECT_TRUE(m.line_new);
    EXPECT_TRUE(window->tool_bar_locked());
    EXPECT_TRUE(unit_tray::tray(*window)->isVisible());
}

TEST_F(TrayWindow, AGroupIsParkedSelectedByTheTrayBandAndDraggedBackOntoTheMap) {
    auto a = unit("A", 300, 400);
    auto b = unit("B", 340, 420);
    for (const auto &u : {a, b}) {
        state().colSelectedUnits.add(u, u->ID);
        icon(u).border = true;
    }
    UnitTrayBox *t = click_tray_button();
    park(t, a, {50, 60});
    EXPECT_TRUE(icon(a).in_tray && icon(b).in_tray);
    EXPECT_EQ(QPoint(icon(a).left, icon(a).top), QPoint(40, 48));
    EXPECT_EQ(QPoint(icon(b).left, icon(b).top), QPoint(80, 68));
    // The tray draws them; the map no longer does.
    const QImage tray_pixels = t->grab().toImage();
    EXPECT_EQ(tray_pixels.pixel(centre_in(t, a)), kRed);
    EXPECT_EQ(tray_pixels.pixel(centre_in(t, b)), kRed);
    EXPECT_NE(window->picMap()->grab(QRect(310, 410, 5, 5)).toImage().pixel(2, 2), kRed);

    // A right press in the tray drops the group; its release does nothing more.
    QTest::mousePress(t, Qt::RightButton, {}, t->widget_point({150, 120}));
    QTest::mouseRelease(t, Qt::RightButton, {}, t->widget_point({150, 120}));
    EXPECT_TRUE(selected_ids().isEmpty());
    EXPECT_FALSE(state().frmMain.button_down);

    // The tray's band around A alone shows A in the panel; the tray stays in front.
    QTest::mousePress(t, Qt::LeftButton, {}, t->widget_point({35, 45}));
    QTest::mouseMove(t, t->widget_point({60, 70}));
    QTest::mouseMove(t, t->widget_point({75, 85}));
    EXPECT_TRUE(state().frmMain.shpTrayRubberband.visible);
    EXPECT_EQ(state().frmMain.shpTrayRubberband.width, 40);
    QTest::mouseRelease(t, Qt::LeftButton, {}, t->widget_point({75, 85}));
    EXPECT_EQ(selected_ids(), QStringList{"A"});
    EXPECT_EQ(marked_ids(), QStringList{"A"});
    ASSERT_TRUE(state().current_unit);
    EXPECT_EQ(state().current_unit->ID, "A");
    EXPECT_TRUE(state().frmMain.unit_info_shown);
    EXPECT_TRUE(t->isVisible());
    EXPECT_FALSE(state().frmMain.shpTrayRubberband.visible);

    // Shift-drag A out of the tray onto map point (400, 300): it comes back
    // into the map with the point where it was held at the drop point.
    const QPoint press_at = centre_in(t, a);
    const QPoint drop_at = t->mapFromGlobal(window->picMap()->mapToGlobal(QPoint(400, 300)));
    QTest::mousePress(t, Qt::LeftButton, Qt::ShiftModifier, press_at);
    EXPECT_EQ(QPoint(state().frmMain.img_grab_x, state().frmMain.img_grab_y), QPoint(14, 15));
    QTest::mouseMove(t, press_at + QPoint(6, 0));
    QTest::mouseMove(t, drop_at);
    QTest::mouseRelease(t, Qt::LeftButton, Qt::ShiftModifier, drop_at);
    EXPECT_FALSE(icon(a).in_tray);
    EXPECT_EQ(QPoint(icon(a).left, icon(a).top), QPoint(386, 285));
    EXPECT_EQ(QPoint(a->xcoord, a->ycoord), QPoint(400, 300));  // 400.5 and 300.5 to even
    EXPECT_TRUE(icon(b).in_tray);  // not selected: it stays parked
    EXPECT_EQ(window->picMap()->grab(QRect(395, 295, 5, 5)).toImage().pixel(2, 2), kRed);
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(TrayWindow, APressOnAParkedIconRunsTheIconsOwnStepsButNoTool) {
    auto a = unit("A", 300, 400);
    auto b = unit("B", 340, 420);
    state().colSelectedUnits.add(a, a->ID);
    UnitTrayBox *t = click_tray_button();
    park(t, a, {50, 60});
    park(t, b, {120, 60});
    // A tool that works at map points (range circles) is left out: tray
    // pixels are no map point. The icon's own steps select the unit.
    state().frmMain.rangecircles_on = true;
    QTest::mouseClick(t, Qt::LeftButton, {}, t->widget_point({115, 52}));
    EXPECT_EQ(state().colRangeCircles.count(), 0);
    EXPECT_EQ(selected_ids(), QStringList{"B"});
    ASSERT_TRUE(state().current_unit);
    EXPECT_EQ(state().current_unit->ID, "B");
    EXPECT_FALSE(state().frmMain.shpTrayRubberband.visible);  // the icon took the press, not the tray
    // Ctrl+click adds A (step C).
    QTest::mouseClick(t, Qt::LeftButton, Qt::ControlModifier, t->widget_point({45, 52}));
    EXPECT_EQ(selected_ids(), (QStringList{"B", "A"}));
    // A press beside them is the tray's own: a right press drops the group.
    QTest::mousePress(t, Qt::RightButton, {}, t->widget_point({150, 120}));
    QTest::mouseRelease(t, Qt::RightButton, {}, t->widget_point({150, 120}));
    EXPECT_TRUE(selected_ids().isEmpty());
    EXPECT_EQ(state().colRangeCircles.count(), 0);
}

TEST_F(TrayWindow, APressWhileCtrlHidesTheIconsShowsThemAndReachesTheIconUnderIt) {
    auto a = unit("A", 300, 400);
    auto b = unit("B", 340, 420);
    state().colSelectedUnits.add(a, a->ID);
    UnitTrayBox *t = click_tray_button();
    park(t, a, {50, 60});
    park(t, b, {120, 60});
    QTest::mouseClick(t, Qt::LeftButton, {}, t->widget_point({115, 52}));
    ASSERT_EQ(selected_ids(), QStringList{"B"});

    // Ctrl held alone hides every icon after a moment, the parked ones too.
    QTest::keyPress(window.get(), Qt::Key_Control);
    EXPECT_TRUE(icon(a).visible);  // checked at once, well inside the delay
    ASSERT_TRUE(QTest::qWaitFor([&] { return !icon(a).visible; }, 10000)) << "never hidden";
    EXPECT_NE(t->grab().toImage().pixel(centre_in(t, a)), kRed);

    // A Ctrl+click on A in the tray shows them again and adds A (step C).
    QTest::mouseClick(t, Qt::LeftButton, Qt::ControlModifier, centre_in(t, a));
    EXPECT_TRUE(icon(a).visible && icon(b).visible);
    EXPECT_EQ(selected_ids(), (QStringList{"B", "A"}));
    EXPECT_EQ(marked_ids(), (QStringList{"A", "B"}));
    EXPECT_TRUE(window->menu_action("mnuDeleteSelected")->isEnabled());
    EXPECT_EQ(t->grab().toImage().pixel(centre_in(t, a)), kRed);
    QTest::keyRelease(window.get(), Qt::Key_Control);
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(TrayWindow, ADragInTheTrayMovesTheIconExactlyAsFarAsThePointerTravelled) {
    auto a = unit("A", 300, 400);
    state().colSelectedUnits.add(a, a->ID);
    UnitTrayBox *t = click_tray_button();
    park(t, a, {50, 60});
    const QPoint before(icon(a).left, icon(a).top);
    const QPoint grab = t->widget_point({before.x() + 10.0, before.y() + 10.0});
    QTest::mousePress(t, Qt::LeftButton, Qt::ShiftModifier, grab);
    for (int dx : {1, 2, 3, 20, 40}) QTest::mouseMove(t, grab + QPoint(dx, 0));
    QTest::mouseRelease(t, Qt::LeftButton, Qt::ShiftModifier, grab + QPoint(40, 0));
    EXPECT_TRUE(icon(a).in_tray);
    EXPECT_EQ(QPoint(icon(a).left, icon(a).top), before + QPoint(40, 0));
    EXPECT_EQ(t->grab().toImage().pixel(t->widget_point({before.x() + 45.0, before.y() + 15.0})), kRed);
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(TrayWindow, SavingIsRefusedWhileAUnitLiesInTheTray) {
    auto a = unit("A", 300, 400);
    state().colSelectedUnits.add(a, a->ID);
    UnitTrayBox *t = click_tray_button();
    park(t, a, {50, 60});
    QTest::mouseClick(t->cmdUTClose(), Qt::LeftButton);
    EXPECT_TRUE(icon(a).in_tray);  // hiding the tray keeps its icons
    scripted_ui().answer_message(ui::Ok);
    QTest::mouseClick(window->button("cmdSave"), Qt::LeftButton);
    EXPECT_EQ(scripted_ui().message_texts(),
              QStringList{"You have units left in the unit tray. Please move them to the map first!"});
    // Reopened, the tray shows the icon where it was.
    click_tray_button();
    EXPECT_EQ(QPoint(icon(a).left, icon(a).top), QPoint(40, 48));
    EXPECT_EQ(t->grab().toImage().pixel(centre_in(t, a)), kRed);
}

TEST_F(TrayWindow, AShiftDragFromTheMapParksTheIconWhereItIsDropped) {
    auto a = unit("A", 300, 400);
    state().frmMain.imgUnit[a->img_index].z = state().frmMain.bring_to_front();
    UnitTrayBox *t = click_tray_button();
    MapPictureBox *map = window->picMap();
    // Held at (10, 12) inside the icon, released over tray point (80, 90).
    const QPoint from(310, 412);
    const QPoint to = map->mapFromGlobal(t->mapToGlobal(t->widget_point({80, 90})));
    QTest::mouseMove(map, from);
    QTest::mousePress(map, Qt::LeftButton, Qt::ShiftModifier, from);
    QTest::mouseMove(map, from + QPoint(5, 5));
    QTest::mouseMove(map, to);
    QTest::mouseRelease(map, Qt::LeftButton, Qt::ShiftModifier, to);
    EXPECT_TRUE(icon(a).in_tray);
    EXPECT_EQ(QPoint(icon(a).left, icon(a).top), QPoint(70, 78));
    EXPECT_EQ(t->grab().toImage().pixel(centre_in(t, a)), kRed);
    EXPECT_TRUE(scripted_ui().calls().empty());
}
