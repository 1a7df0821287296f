// The towns window and the waypoint window under a real window manager
// (ctest runs *UnderAWindowManager.* in Xvfb with openbox at 1600 x 1000,
// 1280 x 800 and 1024 x 768): whatever they show, their frames keep one
// size and place and every button stays where the pointer left it, all on
// the screen. The windows are driven as a user drives them: the tool bar,
// the unit panel, the map and the list boxes by real clicks.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "core/towns.h"
#include "core/widgets/bounded_label.h"
#include "core/widgets/towns_dialog.h"
#include "interaction/selection_fixture.h"
#include "map/widgets/map_picture_box.h"
#include "operations/widgets/waypoint_data_dialog.h"
#include "operations/widgets/waypoint_list_dialog.h"
#include "support/scripted_ui.h"
#include "support/window_checks.h"
#include "support/window_manager.h"

namespace {

using namespace window_manager;

using window_checks::text_of;

// What must hold still: the window's frame and every button's box on the
// screen, by name.
struct Places {
    QRect frame;
    std::map<QString, QRect> buttons;
};

Places places_of(QWidget *window) {
    Places p{frame_of(window), {}};
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(window)) p.buttons[b->objectName()] = QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
    return p;
}

void expect_same_places(const Places &was, const Places &now, const std::string &step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(text_of(now.frame), text_of(was.frame));
    EXPECT_EQ(now.buttons.size(), was.buttons.size());
    for (const auto &[name, box] : was.buttons) {
        const auto it = now.buttons.find(name);
        ASSERT_NE(it, now.buttons.end()) << name.toStdString();
        EXPECT_EQ(text_of(it->second), text_of(box)) << name.toStdString();
    }
}

void expect_on_screen(const Places &p, const std::string &step) {
    SCOPED_TRACE(step);
    const QRect area = work_area();
    EXPECT_TRUE(area.contains(p.frame)) << text_of(p.frame) << " in " << text_of(area);
    for (const auto &[name, box] : p.buttons)
        EXPECT_TRUE(p.frame.contains(box)) << name.toStdString() << " at " << text_of(box);
}

// Opens the list of an editable list box with a click on its arrow and
// picks the entry at `row` with a click on it.
void pick(QComboBox *box, int row) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 8, box->height() / 2));
    QAbstractItemView *list = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window())) << "the list did not open";
    // The list takes no release sooner than a double click's time after it
    // opened (Qt's own rule, on a clock that ran from before this wait), nor
    // while its own timer of that length has not been served: the time, then
    // the events due, then a move over the list as a user's pointer makes.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QCoreApplication::processEvents();
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    const QPoint at(8, list->visualRect(index).center().y());
    QTest::mouseMove(list->viewport(), at);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 5000)) << "the list stayed open";
}

using OneWindowUnderAWindowManager = MainWindowUnderAWindowManager;

}  // namespace

TEST_F(OneWindowUnderAWindowManager, TheTownsWindowHoldsStillWhateverTownItShows) {
    // The longest text the town editor's boxes take (32767 characters) as
    // both names; a note of 255 characters in words, and one without a
    // blank; a population of six characters.
    const QString name_a(32767, QLatin1Char('W')), name_b(32767, QLatin1Char('M'));
    QString words;
    while (words.size() < 255) words += QStringLiteral("bridge over the Tellya, ");
    words.truncate(255);
    const QString unbroken(255, QLatin1Char('x'));
    struct Row {
        QString axis, allied, note;
        int16_t population;
    };
    const std::vector<Row> rows = {
        {"Wachsburg", "Voskovo", "District town, on the main road, rail station, bridge over the Tellya", 11800},
        {"Rabenfeld", "Voronyevo", "Town", 2100},
        {"Langnotiz", "Dlinnoye", words, 940},
        {name_a, name_b, "Village", 3},
        {"Ohnenotiz", "Pustoye", "", -32768},
        {"Wortlang", "Slovo", unbroken, 12},
    };
    auto load = [&](int first) {
        auto &towns = state().colTowns;
        towns.clear();
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row &r = rows[(i + static_cast<size_t>(first)) % rows.size()];
            auto t = std::make_shared<oTowns>();
            t->axis_name = r.axis;
            t->allied_name = r.allied;
            t->xcoord = "2165";
            t->ycoord = "2387";
            t->notes = r.note;
            t->population = r.population;
            t->ID = QStringLiteral("{T%1}").arg(i);
            towns.add(t, t->ID);
        }
    };

    // Opened from the tool bar; every town picked from a list box, by
    // either name in turn.
    load(0);
    std::optional<Places> first;
    QSize inner;
    bool shown = false;
    scripted_ui().answer_modal([&](QWidget *w) {
        auto *d = static_cast<frmTownsData *>(w);
        d->show();
        settle(d);
        first = places_of(d);
        inner = d->size();
        expect_on_screen(*first, rows[0].axis.toStdString());
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string step = "town " + std::to_string(i) + " by its " + (i % 2 ? "Soviet" : "German") + " name";
            pick(i % 2 ? d->cboSovietName() : d->cboGermanName(), static_cast<int>(i));
            settle(d);  // a resize the pick asked for has reached the frame
            EXPECT_EQ(d->lblNotes()->text(), rows[i].note) << step;
            EXPECT_EQ(d->cboGermanName()->currentText(), rows[i].axis) << step;
            const Places now = places_of(d);
            expect_same_places(*first, now, step);
            expect_on_screen(now, step);
            // The note stays inside its box: wrapped, a long one cut short
            // with "..." and whole in its tool tip.
            const QRect note(d->lblNotes()->mapToGlobal(QPoint(0, 0)), d->lblNotes()->size());
            EXPECT_TRUE(now.frame.contains(note)) << step << ": note at " << text_of(note);
            EXPECT_EQ(d->lblNotes()->is_cut(), rows[i].note.size() >= 255) << step;
        }
        shown = true;
        QTest::mouseClick(d->findChild<QPushButton *>("cmdExit"), Qt::LeftButton);
        return d->result();
    });
    QTest::mouseClick(window->button("cmdTownsData"), Qt::LeftButton);
    ASSERT_TRUE(shown);

    // Loaded afresh with the longest names and the long note first: the
    // first showing takes the same size.
    frmTownsData::unload();
    load(2);
    shown = false;
    scripted_ui().answer_modal([&](QWidget *w) {
        auto *d = static_cast<frmTownsData *>(w);
        d->show();
        settle(d);
        EXPECT_EQ(d->lblNotes()->text(), words);
        EXPECT_EQ(d->size(), inner);
        EXPECT_EQ(frame_of(d).size(), first->frame.size())
            << text_of(frame_of(d)) << " against " << text_of(first->frame);
        expect_on_screen(places_of(d), "loaded with the long note first");
        shown = true;
        QTest::mouseClick(d->findChild<QPushButton *>("cmdExit"), Qt::LeftButton);
        return d->result();
    });
    QTest::mouseClick(window->button("cmdTownsData"), Qt::LeftButton);
    EXPECT_TRUE(shown);
    frmTownsData::unload();
}

TEST_F(OneWindowUnderAWindowManager, TheWaypointWindowHasOneSizeForEveryLegAndForAnEdit) {
    frmWaypointdata::release();
    MapPictureBox *map = window->picMap();
    const QRect view = window->visible_map_rect();
    const QPoint origin = view.topLeft();
    auto unit = selection_fixture::unit_at("{U1}", origin.x() + 100, origin.y() + 100);
    window->refresh_map();
    // The unit picked on the map, "Add waypt." in its panel.
    QTest::mouseClick(map, Qt::LeftButton, {}, origin + QPoint(114, 115));
    ASSERT_EQ(state().current_unit, unit);
    auto *add = window->picUnitInfo()->findChild<QPushButton *>("cmdUnitWaypoints");
    ASSERT_NE(add, nullptr);
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(state().frmMain.set_waypoints);

    // Each click on the map opens the window for the next leg; OK stores it.
    std::vector<Places> seen;
    auto answer = [&](const char *expect_caller) {
        scripted_ui().answer_modal([&seen, expect_caller](QWidget *w) {
            auto *d = static_cast<frmWaypointdata *>(w);
            d->show();
            settle(d);
            EXPECT_EQ(d->caller, expect_caller);
            seen.push_back(places_of(d));
            QTest::mouseClick(d->cmdOK, Qt::LeftButton);
            return d->result();
        });
    };
    for (QPoint p : {QPoint(300, 200), QPoint(420, 260), QPoint(200, 330)}) {
        answer("main");
        QTest::mouseClick(map, Qt::LeftButton, {}, origin + p);
    }
    QTest::mouseClick(map, Qt::RightButton, {}, origin + QPoint(250, 250));  // entry ends
    ASSERT_EQ(unit->waypoints.count(), 3);
    ASSERT_EQ(seen.size(), 3u);

    // "Edit waypt." of the unit picked again: the list, its first line, Edit.
    QTest::mouseClick(map, Qt::LeftButton, {}, origin + QPoint(114, 115));
    auto *edit = window->picUnitInfo()->findChild<QPushButton *>("cmdEditWaypt");
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isEnabled());
    bool listed = false;
    scripted_ui().answer_modal([&](QWidget *w) {
        listed = true;
        auto *list = static_cast<frmEditWaypoint *>(w);
        list->show();
        settle(list);
        QListWidgetItem *item = list->lstWaypt->item(0);
        QTest::mouseClick(list->lstWaypt->viewport(), Qt::LeftButton, {}, list->lstWaypt->visualItemRect(item).center());
        answer("editwpt");
        QTest::mouseClick(list->cmdEdit, Qt::LeftButton);
        QTest::mouseClick(list->cmdExit, Qt::LeftButton);
        return list->result();
    });
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(listed) << scripted_ui().message_texts().join(" | ").toStdString();
    ASSERT_EQ(seen.size(), 4u) << scripted_ui().message_texts().join(" | ").toStdString();

    const char *steps[] = {"first leg", "second leg", "third leg", "edit of the first"};
    expect_on_screen(seen[0], steps[0]);
    for (size_t i = 1; i < seen.size(); ++i) expect_same_places(seen[0], seen[i], steps[i]);
    frmWaypointdata::release();
}
