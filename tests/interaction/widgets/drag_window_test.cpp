// Drags, clicks and the unit pop-up on the real window with real mouse
// events: a single and a group drag, Ctrl+click, the pop-up and "Move to...",
// drops on a control and on the overview, a label and a note dragged, and
// the grid reference under the pointer.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "annotations/shape_tools.h"
#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "core/grid.h"
#include "core/widgets/enter_coord_dialog.h"
#include "interaction/selection.h"
#include "interaction/selection_fixture.h"
#include "interaction/widgets/map_pointer.h"
#include "map/widgets/map_picture_box.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"

using namespace selection_fixture;

namespace {

QString grid_text(int16_t x, int16_t y) {
    QString e, n;
    grid::pixel_to_grid(x, y, e, n);
    return "Eastern: " + e + " - Northern: " + n;
}

class DragWindow : public MainWindowTest {
protected:
    void SetUp() override {
        open_window({2240, 2500}, TARVO_PROGRAM_DIR);
        window->show();
        map = window->picMap();
    }
    // A unit whose icon's top-left is at (left, top), with its marker.
    std::shared_ptr<oUnits> unit(const QString &id, int left, int top) {
        auto u = unit_at(id, left, top);
        auto &marker = state().frmMain.shpUnit.load(u->img_index);
        marker.tag = id;
        state().frmMain.imgUnit[u->img_index].z = state().frmMain.bring_to_front();
        return u;
    }
    // A press, moves along the way and a release, as a hand does it.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers k = {}) {
        QTest::mouseMove(map, from);
        QTest::mousePress(map, Qt::LeftButton, k, from);
        QTest::mouseMove(map, from + QPoint(3, 3));
        QTest::mouseMove(map, (from + to) / 2);
        QTest::mouseMove(map, to);
        QTest::mouseRelease(map, Qt::LeftButton, k, to);
    }
    void click(QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers k = {}) {
        QTest::mouseMove(map, p);
        QTest::mousePress(map, b, k, p);
        QTest::mouseRelease(map, b, k, p);
    }
    const UnitIconControl &icon(const char *id) {
        return state().frmMain.imgUnit[state().colUnits.item(id)->img_index];
    }
    QMenu *unit_popup() const { return window->findChild<QMenu *>("mnuUnitPopup"); }
    MapPictureBox *map = nullptr;
};

}  // namespace

TEST_F(DragWindow, AShiftDragMovesOneUnitAndAClickOnlySelects) {
    unit("A", 100, 100);
    // A plain press and release selects and shows; it drags nothing.
    click({110, 112});
    EXPECT_EQ(selected_ids(), QStringList{"A"});
    EXPECT_EQ(state().current_unit->ID, "A");
    EXPECT_EQ(icon("A").left, 100);
    // Shift+drag: the grab point lands on the release point.
    drag({110, 112}, {300, 400}, Qt::ShiftModifier);
    EXPECT_EQ(icon("A").left, 290);
    EXPECT_EQ(icon("A").top, 388);
    EXPECT_EQ(state().colUnits.item("A")->xcoord, 304);
    EXPECT_EQ(map_pointer::dragging(), drag_drop::Source{});
    EXPECT_FALSE(state().frmMain.drag_outline.visible);
    // The panel shows the unit again after the drop.
    EXPECT_TRUE(state().frmMain.unit_info_shown);
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(DragWindow, CtrlClicksBuildASelectionThatAShiftDragMovesTogether) {
    unit("A", 100, 100);
    unit("B", 200, 150);
    unit("C", 600, 600);
    click({110, 110}, Qt::LeftButton, Qt::ControlModifier);
    click({210, 160}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(selected_ids(), (QStringList{"A", "B"}));
    EXPECT_EQ(marked_ids(), (QStringList{"A", "B"}));
    EXPECT_EQ(state().frmMain.selection_menu_state, selection::kMulti);
    EXPECT_FALSE(state().frmMain.unit_info_shown);

    drag({110, 112}, {310, 412}, Qt::ShiftModifier);  // 200 right, 300 down
    EXPECT_EQ(icon("A").left, 300);
    EXPECT_EQ(icon("A").top, 400);
    EXPECT_EQ(icon("B").left, 400);
    EXPECT_EQ(icon("B").top, 450);
    EXPECT_EQ(icon("C").left, 600);
    EXPECT_EQ(selected_ids(), (QStringList{"A", "B"}));

    // Ctrl+click on a marked icon takes it out again.
    click({305, 405}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(selected_ids(), QStringList{"B"});
    EXPECT_EQ(marked_ids(), QStringList{"B"});
    EXPECT_EQ(state().frmMain.selection_menu_state, selection::kSingle);
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(DragWindow, ARightClickOpensThePopupAndMoveToCentresTheUnit) {
    unit("A", 100, 100);
    click({110, 110}, Qt::RightButton);
    QMenu *menu = unit_popup();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    QStringList shown;
    for (QAction *a : menu->actions())
        if (a->isVisible()) shown << a->text();
    EXPECT_EQ(shown, (QStringList{"Delete...", "Edit unit", "Move to..."}));
    EXPECT_TRUE(window->enabled("mnuUP_edit"));  // both have their commands
    EXPECT_TRUE(window->enabled("mnuUP_moveto"));
    EXPECT_EQ(state().current_unit->ID, "A");

    QAction *move_to = nullptr;
    for (QAction *a : menu->actions())
        if (a->objectName() == "mnuUP_moveto") move_to = a;
    ASSERT_NE(move_to, nullptr);
    menu->close();
    // Cancel moves nothing; OK centres the icon on the typed point.
    scripted_ui().answer_modal([](QWidget *w) {
        static_cast<frmEnterCoord *>(w)->findChild<QPushButton *>("cmdCancel")->click();
        return 0;
    });
    move_to->trigger();
    EXPECT_EQ(icon("A").left, 100);
    scripted_ui().answer_modal([](QWidget *w) {
        auto *d = static_cast<frmEnterCoord *>(w);
        d->txtLongdata()->setText("0200");
        d->txtLatdata()->setText("1200");
        d->findChild<QPushButton *>("cmdOK")->click();
        return 1;
    });
    move_to->trigger();
    const auto u = state().colUnits.item("A");
    EXPECT_EQ(u->xcoord, state().coord_x);
    EXPECT_EQ(u->ycoord, state().coord_y);
    EXPECT_EQ(u->xcoord, 300);  // 2 km east
    EXPECT_EQ(icon("A").left, 300 - 14);  // 300 - 29 / 2, halves to even
    // The panel shows the new grid reference.
    QString east, north;
    grid::pixel_to_grid(u->xcoord, u->ycoord, east, north);
    auto *east_label = window->picUnitInfo()->findChild<QLabel *>("lblUIeastcoord");
    ASSERT_NE(east_label, nullptr);
    EXPECT_EQ(east_label->text(), east);
    EXPECT_EQ(scripted_ui().calls().size(), 2u);
}

TEST_F(DragWindow, DropsOnAnotherIconAndOnTheOverview) {
    unit("A", 100, 100);
    unit("B", 500, 500);
    // On B: a drop on the map at that point; B does not move.
    drag({110, 112}, {510, 515}, Qt::ShiftModifier);
    EXPECT_EQ(icon("A").left, 500);
    EXPECT_EQ(icon("A").top, 503);
    EXPECT_EQ(icon("B").left, 500);

    // On the overview (ten map pixels to one): the pointer over the
    // overview's inner point (30, 40) is the map point (300, 400).
    QWidget *ov = window->picOverviewmap();
    const QPoint over = map->mapFromGlobal(ov->mapToGlobal(QPoint(32, 42)));
    drag({510, 515}, over, Qt::ShiftModifier);
    EXPECT_EQ(icon("A").left, 290);
    EXPECT_EQ(icon("A").top, 388);
    EXPECT_EQ(window->status_text(1), grid_text(304, 404));  // the drag-over's readout
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(DragWindow, ALabelAndANoteAreDraggedByAnyPress) {
    auto &s = state();
    auto l = std::make_shared<oLabels>();
    l->ID = "L1";
    l->xcoord = l->ycoord = 300;
    s.colLabels.add(l, "L1");
    auto &c = s.frmMain.lblUser.load(1);
    c.tag = "L1";
    c.visible = true;
    c.left = c.top = 300;
    c.width = 80;
    c.height = 20;
    c.z = s.frmMain.bring_to_front();
    s.label_count = 2;
    drag({305, 308}, {505, 608});  // within the map window
    EXPECT_EQ(c.left, 500);
    EXPECT_EQ(c.top, 600);
    EXPECT_EQ(l->xcoord, 500);

    // A note: its shape goes where the note's centre lands; a press on it
    // empties the unit selection.
    unit("A", 100, 100);
    click({110, 110});
    shapes::lay_out_sample();
    shapes::place_shape(500, 300);
    const auto &note = s.frmMain.lblShapeLabel[1];
    const QPoint grab(static_cast<int>(note.left) + 2, static_cast<int>(note.top) + 2);
    drag(grab, grab + QPoint(100, 50));
    EXPECT_TRUE(selected_ids().isEmpty());
    EXPECT_EQ(s.colShapes.item(1)->xcoord, 600);
    EXPECT_EQ(s.colShapes.item(1)->ycoord, 350);
    EXPECT_EQ(s.current_shape, nullptr);  // the move ends the shape's selection
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(DragWindow, ThePointerShowsItsGridReference) {
    QTest::mouseMove(map, {300, 450});
    EXPECT_EQ(window->status_text(1), grid_text(300, 450));
    EXPECT_EQ(state().frmMain.current_x, 300);
    EXPECT_EQ(state().frmMain.current_y, 450);
    unit("A", 500, 300);
    QTest::mouseMove(map, {510, 320});  // over an icon: its point, rounded down
    EXPECT_EQ(window->status_text(1), grid_text(510, 320));
    EXPECT_EQ(state().frmMain.img_grab_x, 10);
    EXPECT_EQ(state().frmMain.img_grab_y, 20);
    EXPECT_EQ(state().frmMain.current_x, 300);  // an icon leaves the pointer position
}
