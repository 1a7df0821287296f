// A unit dragged out of the unit tray over the map, in the real window with
// real mouse events: the press in the tray, the moves over the map and the
// release. Over the map the drag shows what a drag begun on the map shows
// (the outline on the screen, the grid readout in the status bar and in the
// unit panel) and scrolls at the map's edge; after the drop the panel shows
// the unit's map position. One unit and a group.
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "core/grid.h"
#include "interaction/selection_fixture.h"
#include "interaction/widgets/map_pointer.h"
#include "interaction/widgets/unit_tray_box.h"
#include "map/widgets/map_picture_box.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"

using namespace selection_fixture;
using unit_tray::UnitTrayBox;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

struct Grid {
    QString east, north;
    bool operator==(const Grid &) const = default;
};
Grid grid_of(int16_t x, int16_t y) {
    Grid g;
    grid::pixel_to_grid(x, y, g.east, g.north);
    return g;
}
void PrintTo(const Grid &g, std::ostream *os) { *os << (g.east + " / " + g.north).toStdString(); }
QString status_of(const Grid &g) { return "Eastern: " + g.east + " - Northern: " + g.north; }

class TrayDrag : public MainWindowTest {
protected:
    void SetUp() override {
        open_window({3000, 3000}, TARVO_PROGRAM_DIR);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        map = window->picMap();
    }
    // A unit on the map whose 29 x 31 icon is a red block.
    std::shared_ptr<oUnits> unit(const QString &id, int left, int top) {
        auto u = unit_at(id, left, top);
        state().frmMain.shpUnit.load(u->img_index).tag = id;
        QImage red(29, 31, QImage::Format_RGB32);
        red.fill(kRed);
        auto &icon = state().frmMain.imgUnit[u->img_index];
        icon.picture = red;
        icon.z = state().frmMain.bring_to_front();
        return u;
    }
    UnitIconControl &icon(const std::shared_ptr<oUnits> &u) { return state().frmMain.imgUnit[u->img_index]; }
    UnitTrayBox *open_tray() {
        QTest::mouseClick(window->button("cmdUnitTray"), Qt::LeftButton);
        return window->findChild<UnitTrayBox *>("picUnitTray");
    }
    // Map point p as a point of the tray widget (the tray keeps the pointer
    // while its drag lasts, so its events carry points outside it).
    QPoint on_tray(UnitTrayBox *t, QPoint p) const { return t->mapFromGlobal(map->mapToGlobal(p)); }
    // Shift-drags the icon held at map point `from` into the tray.
    void park(UnitTrayBox *t, QPoint from, QPointF tray_point) {
        const QPoint to = map->mapFromGlobal(t->mapToGlobal(t->widget_point(tray_point)));
        QTest::mouseMove(map, from);
        QTest::mousePress(map, Qt::LeftButton, Qt::ShiftModifier, from);
        QTest::mouseMove(map, from + QPoint(5, 5));
        QTest::mouseMove(map, to);
        QTest::mouseRelease(map, Qt::LeftButton, Qt::ShiftModifier, to);
    }
    // The screen's map once the icon that lay at map point p has left it.
    QImage bare_map_without(QPoint p) {
        QImage shot;
        const bool bare = QTest::qWaitFor([&] {
            shot = shown_map();
            return shot.pixel(p - window->visible_map_rect().topLeft()) == kWhite;
        });
        EXPECT_TRUE(bare);
        return shot;
    }
    // Whether the screen shows the dragged outline as the box r (map
    // pixels): every edge of r that lies in the view drawn, and nothing
    // else changed from `bare`.
    bool outline_on_screen(const QImage &bare, QRect r) {
        const QImage now = shown_map();
        const QRect shown = window->visible_map_rect();
        const QPoint view = shown.topLeft();
        bool left = false, right = false, top = false, bottom = false;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x) {
                if (now.pixel(x, y) == bare.pixel(x, y)) continue;
                const QPoint p = QPoint(x, y) + view;
                if (!r.contains(p) || r.adjusted(1, 1, -1, -1).contains(p)) return false;
                left |= p.x() == r.left();
                right |= p.x() == r.right();
                top |= p.y() == r.top();
                bottom |= p.y() == r.bottom();
            }
        const auto in_view = [&](int x, int y) { return shown.contains(x, y); };
        return (left || !in_view(r.left(), r.top())) && (right || !in_view(r.right(), r.top())) &&
               (top || !in_view(r.left(), r.top())) && (bottom || !in_view(r.left(), r.bottom())) &&
               (left || right || top || bottom);
    }
    Grid panel_grid() const {
        auto *panel = window->picUnitInfo();
        return {panel->findChild<QLabel *>("lblUIeastcoord")->text(),
                panel->findChild<QLabel *>("lblUInorthcoord")->text()};
    }
    bool red_on_screen(QPoint p) {
        return QTest::qWaitFor([&] { return shown_map().pixel(p - window->visible_map_rect().topLeft()) == kRed; });
    }
    MapPictureBox *map = nullptr;
};

}  // namespace

TEST_F(TrayDrag, OneUnitShowsItsOutlineAndReadoutsOverTheMapScrollsAtTheEdgeAndLandsThere) {
    // The view starts 500 pixels into the map, so that its left edge can
    // scroll (it lies on the screen at every size).
    QScrollBar *h = window->scrlHMap();
    h->setValue(500);
    auto a = unit("A", 800, 400);
    QTest::mouseClick(map, Qt::LeftButton, {}, {810, 412});  // A in the panel
    ASSERT_TRUE(state().frmMain.unit_info_shown);
    QTest::mouseClick(window->button("cmdEdgescroll"), Qt::LeftButton);
    UnitTrayBox *t = open_tray();
    park(t, {810, 412}, {80, 90});
    ASSERT_TRUE(icon(a).in_tray);
    const QImage bare = bare_map_without({815, 415});

    // Pressed at the icon's centre in the tray (grab point 14, 15) and moved
    // slowly over map point (1000, 450): the icon's box is outlined where it
    // would land, and its centre's grid reference is read out.
    const QPoint press_at = t->widget_point({icon(a).left + 14.0, icon(a).top + 15.0});
    QTest::mousePress(t, Qt::LeftButton, Qt::ShiftModifier, press_at);
    QTest::mouseMove(t, press_at + QPoint(6, 0));
    const Grid landing = grid_of(1000, 450);  // 1000 - 14 + 14.5 and 450 - 15 + 15.5, halves to even
    ASSERT_NE(panel_grid(), landing);
    QTest::mouseMove(t, on_tray(t, {900, 430}));
    QTest::mouseMove(t, on_tray(t, {1000, 450}));
    EXPECT_EQ(map_pointer::dragging(), (drag_drop::Source{MapControlKind::UnitIcon, a->img_index}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return outline_on_screen(bare, QRect(986, 435, 29, 31)); }));
    EXPECT_EQ(window->status_text(1), status_of(landing));
    EXPECT_EQ(panel_grid(), landing);

    // Held at the left edge of the view, the map scrolls under the pointer
    // with every move, and the outline follows.
    QWidget *view = window->picMapwindow();
    const QPoint edge = t->mapFromGlobal(view->mapToGlobal(QPoint(2, 300)));
    QTest::mouseMove(t, edge);
    EXPECT_TRUE(QTest::qWaitFor([&] { return h->value() == 490 && map->x() == -490; }));
    QTest::mouseMove(t, edge);
    EXPECT_TRUE(QTest::qWaitFor([&] { return h->value() == 480 && map->x() == -480; }));
    const QPoint drop = map->mapFromGlobal(t->mapToGlobal(edge));
    ASSERT_EQ(drop, QPoint(482, 300));  // even: the icon's centre lands on it
    EXPECT_TRUE(QTest::qWaitFor([&] { return outline_on_screen(bare, QRect(drop - QPoint(14, 15), QSize(29, 31))); }));

    // Dropped there: the icon is back on the map with its grab point at the
    // drop point, and the panel shows its map position.
    QTest::mouseRelease(t, Qt::LeftButton, Qt::ShiftModifier, edge);
    EXPECT_EQ(map_pointer::dragging(), drag_drop::Source{});
    EXPECT_FALSE(icon(a).in_tray);
    EXPECT_EQ(QPoint(icon(a).left, icon(a).top), drop - QPoint(14, 15));
    EXPECT_EQ(QPoint(a->xcoord, a->ycoord), drop);
    EXPECT_TRUE(red_on_screen(drop));
    QTest::mouseClick(t->cmdUTClose(), Qt::LeftButton);
    EXPECT_TRUE(window->picUnitInfo()->isVisible());
    EXPECT_EQ(panel_grid(), grid_of(a->xcoord, a->ycoord));
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(TrayDrag, AGroupShowsTheDraggedIconsOutlineAndLandsTogether) {
    auto a = unit("A", 300, 400);
    auto b = unit("B", 340, 420);
    QTest::mouseClick(map, Qt::LeftButton, Qt::ControlModifier, {310, 412});
    QTest::mouseClick(map, Qt::LeftButton, Qt::ControlModifier, {350, 430});
    ASSERT_EQ(selected_ids(), (QStringList{"A", "B"}));
    UnitTrayBox *t = open_tray();
    park(t, {310, 412}, {50, 60});
    ASSERT_TRUE(icon(a).in_tray && icon(b).in_tray);
    const QPoint apart(icon(b).left - icon(a).left, icon(b).top - icon(a).top);
    const QImage bare = bare_map_without({355, 435});

    const QPoint press_at = t->widget_point({icon(a).left + 14.0, icon(a).top + 15.0});
    QTest::mousePress(t, Qt::LeftButton, Qt::ShiftModifier, press_at);
    QTest::mouseMove(t, press_at + QPoint(6, 0));
    QTest::mouseMove(t, on_tray(t, {600, 500}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return outline_on_screen(bare, QRect(586, 485, 29, 31)); }));
    EXPECT_EQ(window->status_text(1), status_of(grid_of(600, 500)));
    EXPECT_EQ(panel_grid(), grid_of(600, 500));

    QTest::mouseRelease(t, Qt::LeftButton, Qt::ShiftModifier, on_tray(t, {600, 500}));
    EXPECT_FALSE(icon(a).in_tray || icon(b).in_tray);
    EXPECT_EQ(QPoint(icon(a).left, icon(a).top), QPoint(586, 485));
    EXPECT_EQ(QPoint(icon(b).left, icon(b).top), QPoint(586, 485) + apart);
    EXPECT_EQ(selected_ids(), (QStringList{"A", "B"}));
    EXPECT_TRUE(red_on_screen({600, 500}));
    EXPECT_TRUE(red_on_screen(QPoint(600, 500) + apart));
    EXPECT_FALSE(state().frmMain.drag_outline.visible);
    EXPECT_TRUE(scripted_ui().calls().empty());
}
