// The map's mouse in the real window: a band dragged with the left button
// selects, a right-drag pans, the Edge button scrolls at the edges, a
// failing release is reported once, and the lock counts its holders.
#include <QAction>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "annotations/shape_tools.h"
#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "interaction/selection.h"
#include "interaction/selection_fixture.h"
#include "map/widgets/map_picture_box.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"

using namespace selection_fixture;

namespace {
class MapMouse : public MainWindowTest {
protected:
    void SetUp() override {
        open_window({3000, 3000}, TARVO_PROGRAM_DIR);
        window->show();
        map = window->picMap();
    }
    // Map pixels to the map widget's own (the same: the widget is the map).
    void press(Qt::MouseButton b, QPoint p, Qt::KeyboardModifiers k = {}) { QTest::mousePress(map, b, k, p); }
    void move(QPoint p) { QTest::mouseMove(map, p); }
    void release(Qt::MouseButton b, QPoint p) { QTest::mouseRelease(map, b, {}, p); }
    MapPictureBox *map = nullptr;
};
}  // namespace

TEST_F(MapMouse, ALeftDragSelectsTheUnitsInsideTheBand) {
    unit_at("A", 120, 120);
    unit_at("B", 170, 130);
    unit_at("C", 400, 400);
    press(Qt::LeftButton, {100, 100});
    EXPECT_TRUE(state().frmMain.shpRubberband.visible);
    move({150, 150});
    move({250, 250});
    const auto band = state().frmMain.shpRubberband;
    EXPECT_DOUBLE_EQ(band.width, 150);
    EXPECT_DOUBLE_EQ(band.height, 150);
    // The band is drawn over the map: its dotted edge darkens the white map.
    const QImage part = map->render(QRect(100, 100, 1, 151));
    int dark = 0;
    for (int y = 0; y < part.height(); ++y) dark += (part.pixel(0, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(dark, 30);
    release(Qt::LeftButton, {250, 250});
    EXPECT_FALSE(state().frmMain.shpRubberband.visible);
    EXPECT_EQ(selected_ids(), (QStringList{"A", "B"}));
    EXPECT_EQ(marked_ids(), (QStringList{"A", "B"}));
    EXPECT_EQ(state().frmMain.selection_menu_state, selection::kMulti);

    // With several selected a left press changes nothing; a right press
    // drops them and its release does not pan.
    window->scrlHMap()->setValue(500);
    press(Qt::LeftButton, {600, 600});
    release(Qt::LeftButton, {600, 600});
    EXPECT_EQ(selected_ids().size(), 2);
    press(Qt::RightButton, {700, 600});
    move({650, 600});
    release(Qt::RightButton, {600, 600});
    EXPECT_TRUE(selected_ids().isEmpty());
    EXPECT_TRUE(marked_ids().isEmpty());
    EXPECT_EQ(window->scrlHMap()->value(), 500);
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(MapMouse, ARightDragPansTheMapWithThePointer) {
    window->scrlHMap()->setValue(500);
    window->scrlVMap()->setValue(400);
    press(Qt::RightButton, {900, 800});
    release(Qt::RightButton, {1000, 750});  // 100 right, 50 up
    EXPECT_EQ(window->scrlHMap()->value(), 400);
    EXPECT_EQ(window->scrlVMap()->value(), 450);
    EXPECT_EQ(map->x(), -400);
    // Far beyond the map: the view stops at its ends.
    press(Qt::RightButton, {500, 500});
    release(Qt::RightButton, {9000, 9000});
    EXPECT_EQ(window->scrlHMap()->value(), 0);
    EXPECT_EQ(window->scrlVMap()->value(), 0);
    // A right press a tool ends (the line tool's) does not pan.
    window->scrlHMap()->setValue(500);
    state().frmMain.draw_lines_mode = true;
    press(Qt::RightButton, {900, 800});
    release(Qt::RightButton, {1000, 800});
    EXPECT_EQ(window->scrlHMap()->value(), 500);
}

TEST_F(MapMouse, TheEdgeButtonScrollsAtTheEdgesOnly) {
    QPushButton *edge = window->button("cmdEdgescroll");
    ASSERT_TRUE(edge->isEnabled());
    window->scrlHMap()->setValue(500);
    window->scrlVMap()->setValue(500);
    move({502, 800});  // within 5 px of the left edge
    EXPECT_EQ(window->scrlHMap()->value(), 500);
    QTest::mouseClick(edge, Qt::LeftButton);
    EXPECT_TRUE(state().frmMain.edgescroll_on);
    EXPECT_TRUE(window->pressed("cmdEdgescroll"));
    window->disable_all("a tool");  // the Edge button is outside the lock
    EXPECT_TRUE(edge->isEnabled());
    move({503, 800});
    EXPECT_EQ(window->scrlHMap()->value(), 490);
    move({700, 800});  // away from the edges
    EXPECT_EQ(window->scrlHMap()->value(), 490);
    window->enable_all("a tool");
}

TEST_F(MapMouse, AFailingReleaseIsReportedOnce) {
    unit_at("A", 120, 120);
    state().colUnits.remove("A");  // the icon's unit is gone
    press(Qt::LeftButton, {100, 100});
    move({200, 200});
    release(Qt::LeftButton, {200, 200});
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 5 when releasing the mousebutton on the map."});
    EXPECT_EQ(scripted_ui().calls()[0].icon, ui::Exclamation);
}

TEST_F(MapMouse, TheLockComesBackWhenItsLastHolderLetsGo) {
    const QStringList with_command = frmMain::lock_buttons();
    window->disable_all("waypoints");
    window->disable_all("area");
    for (const QString &n : with_command) EXPECT_FALSE(window->enabled(n)) << n.toStdString();
    window->enable_all("area");
    EXPECT_TRUE(window->tool_bar_locked());
    for (const QString &n : with_command) EXPECT_FALSE(window->enabled(n)) << n.toStdString();
    window->enable_all("waypoints");
    for (const QString &n : with_command) EXPECT_TRUE(window->enabled(n)) << n.toStdString();
    for (const char *free : {"cmdLoad", "cmdSave", "cmdGrid", "cmdLegend", "cmdEdgescroll", "cmdSetDateTime"})
        EXPECT_TRUE(window->enabled(free)) << free;
}

TEST_F(MapMouse, CtrlHidesTheIconsOnlyWhenHeldAloneForAMoment) {
    unit_at("A", 120, 120);
    auto &icon = state().frmMain.imgUnit[1];
    // Ctrl and a press at once (a Ctrl+click): the icons never hide.
    // The delay Ctrl held alone waits out: the window's single-shot timer.
    QTimer *delay = nullptr;
    for (QTimer *t : window->findChildren<QTimer *>(Qt::FindDirectChildrenOnly))
        if (t->isSingleShot() && t->interval() == 400) delay = t;
    ASSERT_NE(delay, nullptr) << "no delay of 0.4 s";
    window->Form_KeyDown(17);
    press(Qt::LeftButton, {500, 500}, Qt::ControlModifier);
    release(Qt::LeftButton, {500, 500});
    // Whether the press ended the delay or it ran out, the icons show.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !delay->isActive(); }, 10000));
    EXPECT_TRUE(icon.visible);
    window->Form_KeyUp(17);
    // Held alone: hidden after a moment (not at once, well inside the
    // delay); a press shows them again at once.
    window->Form_KeyDown(17);
    EXPECT_TRUE(icon.visible);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !icon.visible; }, 10000)) << "never hidden";
    press(Qt::LeftButton, {500, 500}, Qt::ControlModifier);
    EXPECT_TRUE(icon.visible);
    release(Qt::LeftButton, {500, 500});
    window->Form_KeyUp(17);
    EXPECT_TRUE(icon.visible);
}

TEST_F(MapMouse, PanAndEdgeScrollLandOnTheExactPixelWithAnOddView) {
    open_window({3000, 3000}, TARVO_PROGRAM_DIR, {1201, 901});
    window->show();
    map = window->picMap();
    ASSERT_EQ(window->picMapwindow()->width() % 2, 1);
    ASSERT_EQ(window->picMapwindow()->height() % 2, 1);
    auto *h = window->scrlHMap();
    auto *v = window->scrlVMap();
    h->setValue(500);
    v->setValue(400);
    press(Qt::RightButton, {900, 800});
    release(Qt::RightButton, {999, 749});  // 99 right, 51 up
    EXPECT_EQ(h->value(), 401);
    EXPECT_EQ(v->value(), 451);
    EXPECT_EQ(map->x(), -401);
    EXPECT_EQ(map->y(), -451);

    // Edge scrolling steps by exactly 10 from odd values too.
    QTest::mouseClick(window->button("cmdEdgescroll"), Qt::LeftButton);
    move({h->value() + 3, v->value() + 300});  // at the left edge
    EXPECT_EQ(h->value(), 391);
    EXPECT_EQ(v->value(), 451);
    move({h->value() + 300, v->value() + 2});  // at the top edge
    EXPECT_EQ(h->value(), 391);
    EXPECT_EQ(v->value(), 441);
    EXPECT_EQ(map->x(), -391);
}

TEST_F(MapMouse, ADragMovesTheIconExactlyAsFarAsThePointerTravelled) {
    const auto a = unit_at("A", 400, 400);
    state().frmMain.shpUnit.load(a->img_index).tag = "A";  // its overview marker
    const auto &icon = state().frmMain.imgUnit[a->img_index];
    const QPoint grab(410, 410);  // 10 px inside the icon
    move(grab);
    press(Qt::LeftButton, grab, Qt::ShiftModifier);
    // Small moves under the drag threshold, then the drag.
    QTest::mouseMove(map, grab + QPoint(1, 0));
    QTest::mouseMove(map, grab + QPoint(2, 0));
    QTest::mouseMove(map, grab + QPoint(3, 0));
    QTest::mouseMove(map, grab + QPoint(20, 0));
    QTest::mouseMove(map, grab + QPoint(40, 0));
    QTest::mouseRelease(map, Qt::LeftButton, Qt::ShiftModifier, grab + QPoint(40, 0));
    EXPECT_EQ(QPoint(icon.left, icon.top), QPoint(440, 400));
    // On the screen: the icon's old place is bare, its new one marked.
    EXPECT_EQ(map->render(QRect(405, 400, 1, 1)).pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(map->render(QRect(445, 400, 1, 1)).pixel(0, 0) & 0xFFFFFF, 0u);  // the selection mark's top edge
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(MapMouse, ANotePressWithSeveralSelectedClearsTheSelectionAndItsMenuEntry) {
    unit_at("A", 120, 120);
    unit_at("B", 170, 130);
    press(Qt::LeftButton, {100, 100});
    move({250, 250});
    release(Qt::LeftButton, {250, 250});
    ASSERT_EQ(selected_ids(), (QStringList{"A", "B"}));
    QAction *delete_selected = window->menu_action("mnuDeleteSelected");
    ASSERT_TRUE(delete_selected->isEnabled());
    ASSERT_EQ(map->render(QRect(130, 120, 1, 1)).pixel(0, 0) & 0xFFFFFF, 0u);  // A's mark

    shapes::lay_out_sample();
    shapes::place_shape(600, 600);
    const auto &note = state().frmMain.lblShapeLabel[1];
    ASSERT_TRUE(note.visible);
    const QPoint on_note(static_cast<int>(note.left) + note.width / 2, static_cast<int>(note.top) + note.height / 2);
    press(Qt::LeftButton, on_note);
    release(Qt::LeftButton, on_note);
    EXPECT_TRUE(selected_ids().isEmpty());
    EXPECT_TRUE(marked_ids().isEmpty());
    EXPECT_FALSE(delete_selected->isEnabled());
    EXPECT_EQ(state().frmMain.selection_menu_state, selection::kSingle);
    EXPECT_EQ(map->render(QRect(130, 120, 1, 1)).pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_TRUE(scripted_ui().calls().empty());
}
