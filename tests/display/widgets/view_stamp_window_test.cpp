// The map window and the overview keep their pictures between steps and,
// in the program's own event loop, trust the view stamp instead of walking
// every unit to tell whether what they show has changed. Every kind of
// change the window makes, through its own buttons, menus, lists, dialogs
// and the pointer, must leave on the screen what a fresh paint gives; the
// steps that show only the view (a drag, the band, a scroll) take no walk.
#include <QApplication>
#include <QEventLoop>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "display/widgets/display_options_dialog.h"
#include "interaction/unit_icons.h"
#include "map/widgets/map_picture_box.h"
#include "map/widgets/overview_map.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

class ViewStampWindow : public MainWindowTest {
protected:
    void SetUp() override {
        open_window({2400, 2000}, TARVO_PROGRAM_DIR);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        map = window->picMap();
        overview = window->findChild<OverviewMap *>("picOverviewmap");
        auto &s = state();
        // An artillery element of the catalogue that draws a fan.
        for (const auto &e : s.colForceElements)
            if (e->firefan && e->force_type == 4 && e->max_range > 0) {
                fan_entry = e;
                break;
            }
        ASSERT_TRUE(fan_entry);
        hq = place("HQ", 700, 500);
        a = place("A", 420, 330);
        b = place("B", 900, 420);
        for (const auto &u : {a, b}) {
            u->parent_ID = hq->ID;
            auto link = std::make_shared<oChildren>();
            link->ID = u->ID;
            hq->children.add(link, u->ID);
        }
        a->affiliation = b->affiliation = fan_entry->affiliation == 0 ? "Allied" : "Axis";
        element(*a, "{FE1}", 40);
        element(*a, "{FE2}", 160);
        element(*b, "{FE3}", 300);
        s.show_firefans = true;
        s.firefans_all_units = true;
        s.show_unit_names = s.show_hq_names = true;
        s.overview_show_firefans = true;
        s.current_unit = nullptr;
        QApplication::processEvents();
    }
    std::shared_ptr<oUnits> place(const QString &id, int x, int y) {
        auto u = std::make_shared<oUnits>();
        u->ID = id;
        u->name = "Unit " + id;
        u->symbol = "\\data\\forces\\axis forces\\Rifle Company.gif";
        u->color = 0x2040C0;
        state().current_unit = u;
        unit_icons::place_new_unit(static_cast<int16_t>(x), static_cast<int16_t>(y));
        return u;
    }
    void element(oUnits &u, const QString &id, int16_t bearing) {
        auto fe = std::make_shared<oUnitForceElements>();
        fe->ID = id;
        fe->Index = fan_entry->ID;
        fe->quantity = 4;
        fe->experience = "Regular";
        fe->FireFanAngle = bearing;
        u.force_elements.add(fe, id);
    }

    // Runs the steps in an event loop of their own, as the program runs
    // everything: the pictures trust the view stamp only there.
    void in_program_loop(const std::function<void()> &steps) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            steps();
            loop.quit();
        });
        loop.exec();
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // Asks for a menu entry or button as a click would: in an event of its own.
    static void post_trigger(QObject *o) {
        if (auto *b = qobject_cast<QPushButton *>(o))
            QMetaObject::invokeMethod(b, "click", Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(o, "trigger", Qt::QueuedConnection);
        settle();
    }
    QPoint icon_point(const oUnits &u) const {
        const auto &icon = state().frmMain.imgUnit[u.img_index];
        return QPoint(int(icon.left) + 5, int(icon.top) + 5);
    }

    // The whole view painted again as the window paints it (where nothing
    // changed, a copy of the kept picture) is what a paint that keeps
    // nothing gives from the same drawing state; so is the overview.
    void expect_as_fresh(const char *what) {
        settle();
        const DrawState before = map->drawing_state();
        map->update();
        settle();
        const QImage shown = shown_map();
        const DrawState after = map->drawing_state();
        map->drawing_state() = before;
        const QImage fresh = map->render(window->visible_map_rect(), false);
        map->drawing_state() = after;
        EXPECT_TRUE(shown == fresh) << what << ": the map";

        OverviewMap clean(nullptr);
        clean.resize(overview->size());
        clean.setPalette(overview->palette());
        const bool panel = window->picUnitInfo()->isVisible();
        const bool lines = window->menu_action("mnuOVPU_showlines")->isChecked();
        clean.set_context_source([panel, lines] {
            RepaintContext c;
            c.unit_panel_visible = panel;
            c.overview_show_lines = lines;
            return c;
        });
        clean.set_picture(overview->picture());
        QImage reference = clean.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint at = overview->mapTo(window.get(), QPoint(0, 0));
        QImage on_screen = window->screen()
                               ->grabWindow(window->winId(), at.x(), at.y(), overview->width(), overview->height())
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
        // The viewport's frame lies over the overview on the screen.
        const QRect frame = window->findChild<QWidget *>("shpOverviewbox")->geometry();
        for (QImage *img : {&reference, &on_screen})
            for (int y = frame.top(); y <= frame.bottom(); ++y)
                for (int x = frame.left(); x <= frame.right(); ++x)
                    if (img->rect().contains(x, y)) img->setPixel(x, y, 0xFF000000);
        EXPECT_TRUE(on_screen == reference) << what << ": the overview";
    }

    MapPictureBox *map = nullptr;
    OverviewMap *overview = nullptr;
    std::shared_ptr<oForceElements> fan_entry;
    std::shared_ptr<oUnits> hq, a, b;
};

}  // namespace

TEST_F(ViewStampWindow, EveryKindOfChangeShowsAsAFreshPaint) {
    TempFolder folder;
    in_program_loop([&] {
        auto &s = state();
        expect_as_fresh("the window as opened");
        struct Change {
            const char *what;
            std::function<void()> act;
        };
        auto list = [&] { return window->picUnitInfo()->findChild<QListWidget *>("lstUIfe"); };
        const std::vector<Change> changes = {
            {"a unit selected by a click", [&] {
                 QTest::mouseClick(map, Qt::LeftButton, {}, icon_point(*a));
                 ASSERT_EQ(s.current_unit, a);
             }},
            {"an element chosen in the panel's list", [&] {
                 QListWidget *l = list();
                 ASSERT_TRUE(l && l->count() >= 2);
                 QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(20, l->visualItemRect(l->item(0)).center().y()));
                 ASSERT_TRUE(s.current_unit_fe);
                 ASSERT_EQ(s.current_unit_fe->ID, "{FE1}");
             }},
            {"an arrow key in the panel's list", [&] {
                 list()->setFocus();
                 QTest::keyClick(list(), Qt::Key_Down);
             }},
            {"a fan aimed with the pointer", [&] {
                 QPushButton *set = window->picUnitInfo()->findChild<QPushButton *>("cmdSetFirefan");
                 ASSERT_TRUE(set && set->isEnabled());
                 QTest::mouseClick(set, Qt::LeftButton);
                 const int16_t was = s.current_unit_fe->FireFanAngle;
                 QTest::mouseMove(map, QPoint(a->xcoord - 200, a->ycoord + 30));
                 settle();
                 QTest::mouseMove(map, QPoint(a->xcoord - 220, a->ycoord + 150));
                 ASSERT_NE(s.current_unit_fe->FireFanAngle, was);
             }},
            {"the fan's aim ended by a click", [&] {
                 QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(a->xcoord + 100, a->ycoord - 200));
             }},
            {"the selected unit Shift-dragged and dropped", [&] {
                 const QPoint from = icon_point(*b);
                 QTest::mousePress(map, Qt::LeftButton, Qt::ShiftModifier, from);
                 for (int i = 1; i <= 4; ++i) {
                     QTest::mouseMove(map, from + QPoint(20 * i, 12 * i));
                     settle();
                 }
                 QTest::mouseRelease(map, Qt::LeftButton, Qt::ShiftModifier, from + QPoint(80, 48));
             }},
            {"a band around two units", [&] {
                 const QPoint from(300, 250);
                 QTest::mousePress(map, Qt::LeftButton, {}, from);
                 for (int i = 1; i <= 4; ++i) {
                     QTest::mouseMove(map, from + QPoint(180 * i, 80 * i));
                     settle();
                 }
                 QTest::mouseRelease(map, Qt::LeftButton, {}, from + QPoint(720, 320));
             }},
            {"the map scrolled down and back by arrow keys", [&] {
                 window->setFocus();
                 QTest::keyClick(window.get(), Qt::Key_Down);
                 settle();
                 QTest::keyClick(window.get(), Qt::Key_Down);
                 settle();
                 QTest::keyClick(window.get(), Qt::Key_Up);
             }},
            {"the grid button", [&] { QTest::mouseClick(window->button("cmdGrid"), Qt::LeftButton); }},
            {"display options: Select all", [&] {
                 scripted_ui().answer_modal([](QWidget *w) {
                     QTest::mouseClick(w->findChild<QPushButton *>("cmdSelectAll"), Qt::LeftButton);
                     QTest::mouseClick(w->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
                     return 0;
                 });
                 post_trigger(window->menu_action("mnuSetDisplay"));
             }},
            {"overview lines off by its pop-up entry", [&] {
                 post_trigger(window->menu_action("mnuOVPU_showlines"));
             }},
            {"the campaign saved", [&] {
                 scripted_ui().answer_save(folder.file("campaign"));
                 post_trigger(window->menu_action("mnuSave"));
             }},
            {"Delete everything", [&] {
                 scripted_ui().answer_message(ui::Yes);
                 post_trigger(window->menu_action("mnuDeleteAll"));
                 ASSERT_EQ(s.colUnits.count(), 0);
             }},
            {"the campaign loaded", [&] {
                 scripted_ui().answer_open(folder.file("campaign.cct"));
                 scripted_ui().answer_message(ui::No);
                 post_trigger(window->menu_action("mnuLoad"));
                 ASSERT_EQ(s.colUnits.count(), 3);
             }},
        };
        for (const Change &c : changes) {
            SCOPED_TRACE(c.what);
            c.act();
            expect_as_fresh(c.what);
        }
    });
}

TEST_F(ViewStampWindow, StepsThatShowOnlyTheViewTakeNoWalkOfTheUnits) {
    in_program_loop([&] {
        expect_as_fresh("the window as opened");
        // A Shift-drag: the press selects (a change), its steps change
        // nothing the pictures keep but the outline.
        const QPoint from = icon_point(*a);
        QTest::mousePress(map, Qt::LeftButton, Qt::ShiftModifier, from);
        // The first steps after a change paint and fingerprint it anew (the
        // next repaint also starts from the drawing state it left).
        for (int i = 1; i <= 2; ++i) {
            QTest::mouseMove(map, from + QPoint(10 * i, 7 * i));
            settle();
        }
        int map_walks = map->layer_fingerprints(), overview_walks = overview->fingerprints();
        const int copies = map->kept_copies();
        for (int i = 3; i <= 8; ++i) {
            QTest::mouseMove(map, from + QPoint(10 * i, 7 * i));
            settle();
        }
        EXPECT_GT(map->kept_copies(), copies);  // the steps did repaint the view
        EXPECT_EQ(map->layer_fingerprints(), map_walks);
        EXPECT_EQ(overview->fingerprints(), overview_walks);
        QTest::mouseRelease(map, Qt::LeftButton, Qt::ShiftModifier, from + QPoint(80, 56));
        expect_as_fresh("after the drop");

        // The band's steps.
        const QPoint free_point(1000, 700);
        QTest::mousePress(map, Qt::LeftButton, {}, free_point);
        for (int i = 1; i <= 2; ++i) {
            QTest::mouseMove(map, free_point + QPoint(15 * i, 9 * i));
            settle();
        }
        map_walks = map->layer_fingerprints();
        overview_walks = overview->fingerprints();
        for (int i = 3; i <= 8; ++i) {
            QTest::mouseMove(map, free_point + QPoint(15 * i, 9 * i));
            settle();
        }
        EXPECT_EQ(map->layer_fingerprints(), map_walks);
        EXPECT_EQ(overview->fingerprints(), overview_walks);
        QTest::mouseRelease(map, Qt::LeftButton, {}, free_point + QPoint(120, 72));
        expect_as_fresh("after the band");

        // Scroll steps by the arrow keys (the overview's frame moves).
        window->setFocus();
        QTest::keyClick(window.get(), Qt::Key_Down);
        settle();
        overview_walks = overview->fingerprints();
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(window.get(), Qt::Key_Down);
            settle();
        }
        EXPECT_EQ(overview->fingerprints(), overview_walks);
        expect_as_fresh("after the scroll");

        // The same with the menu bar holding the focus, as a menu opened by
        // its key (Alt+V) leaves it: the arrows pass it to the window.
        window->menuBar()->setFocus();
        QTest::keyClick(window->menuBar(), Qt::Key_Up);
        settle();
        overview_walks = overview->fingerprints();
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(window->menuBar(), Qt::Key_Up);
            settle();
        }
        EXPECT_EQ(overview->fingerprints(), overview_walks);
        expect_as_fresh("after the scroll from the menu bar");

        // The Range tool's rubber line follows the pointer: the parts of the
        // view it repaints are copied from the kept layers and the line is
        // drawn over them, which the screen shows as a fresh paint would.
        QTest::mouseClick(window->button("cmdRangecheck"), Qt::LeftButton);
        const QPoint anchor(700, 420);
        QTest::mouseClick(map, Qt::LeftButton, {}, anchor);
        for (int i = 1; i <= 2; ++i) {
            QTest::mouseMove(map, anchor + QPoint(30 * i, 17 * i));
            settle();
        }
        expect_as_fresh("the Range tool's line begun");
        // (A repaint starts from the drawing state the last one left: once
        // more, so that the kept layers start from the state the steps do.)
        map->update();
        settle();
        map_walks = map->layer_fingerprints();
        const int parts = map->part_copies();
        for (int i = 3; i <= 8; ++i) {
            QTest::mouseMove(map, anchor + QPoint(30 * i, 17 * i));
            settle();
        }
        ASSERT_TRUE(state().frmMain.linTempLine.Visible);
        EXPECT_GT(map->part_copies(), parts);
        EXPECT_EQ(map->layer_fingerprints(), map_walks);
        const DrawState now = map->drawing_state();
        const QImage shown = shown_map();
        EXPECT_TRUE(shown == map->render(window->visible_map_rect(), false)) << "the rubber line's steps";
        map->drawing_state() = now;
        QTest::mouseClick(map, Qt::RightButton, {}, anchor + QPoint(300, 170));
        expect_as_fresh("after the Range tool");
    });
}
