/*
 * Tests for the waypoint list dialog, opened through cmdEditWaypt_Click over a unit with three
 * waypoints. Each test hands its checks to with_list, which answers the list's modal run. A check
 * that opens the waypoint data dialog from the list first registers its own modal answer for it,
 * since that answer must already be waiting when Edit is clicked. Outcomes are read back from the
 * unit's route, the scripted messages and the shell's map refresh count.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "../waypoint_fixture.h"
#include "operations/waypoint_tools.h"
#include "operations/widgets/waypoint_commands.h"
#include "operations/widgets/waypoint_data_dialog.h"
#include "operations/widgets/waypoint_list_dialog.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"

using namespace waypoints;

namespace {

class WaypointList : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops the data dialog instance left by an earlier test, so speed and notes start empty
        // here.
        frmWaypointdata::release();
        state().grid_north_origin = 46;
        state().frmMain.picMap_height = 7000;
        // Unit at (100, 100); legs of 1000 m at 12 km/h from 07:00.
        unit = wpfix::unit_at(100, 100, "{U1}", 0xFF);
        // 150 map units make 1.00 km, so each waypoint lies 1000 m beyond the point before it.
        for (int x : {250, 400, 550}) wpfix::add_wp(*unit, x, 100);
        state().current_unit = unit;
        // At 12 km/h a 1 km leg takes 5 minutes, so the legs run 07:00–07:05, 07:05–07:10 and
        // 07:10–07:15.
        update_waypoint_times();
    }
    void TearDown() override { frmWaypointdata::release(); }

    // Opens the list through the panel's button; `act` works on it with
    // real events.
    void with_list(std::function<void(frmEditWaypoint &)> act) {
        // The answer is registered before the click below, which starts the modal run it answers.
        scripted_ui().answer_modal([act](QWidget *w) {
            auto *d = static_cast<frmEditWaypoint *>(w);
            d->show();
            act(*d);
            // Exit ends the modal run, so every act needs no closing step of its own.
            QTest::mouseClick(d->cmdExit, Qt::LeftButton);
            EXPECT_FALSE(d->isVisible());
            return d->result();
        });
        cmdEditWaypt_Click();
    }
    static void select(frmEditWaypoint &d, int row) {
        auto *item = d.lstWaypt->item(row);
        const QRect r = d.lstWaypt->visualItemRect(item);
        // Clicks the centre of the row inside the viewport, so selection goes through the real
        // mouse handling; the assert only leaves this helper, not the test.
        QTest::mouseClick(d.lstWaypt->viewport(), Qt::LeftButton, {}, r.center());
        ASSERT_TRUE(item->isSelected());
    }

    RecordingShell sh;
    std::shared_ptr<oUnits> unit;
};

}  // namespace

TEST_F(WaypointList, LinesEndWithTheIdAfterTheBlanks) {
    auto w = unit->waypoints.item(1);
    w->notes = "Recce";
    w->speed = 4.5;
    // 1851 / 150 = 12.34 km.
    w->X = 12 * 150 + 51;  // 12.34 east
    const QString line = list_line(*w);
    EXPECT_TRUE(line.startsWith("East: 12.34 - North: ")) << line.toStdString();
    // The notes are padded with 125 blanks before the ID.
    EXPECT_TRUE(line.contains(", From: November 25, 07:00 To: November 25, 07:05. Speed: 4.5 km/h. Recce" +
                              QString(125, ' ') + w->ID));
    EXPECT_TRUE(line.endsWith(w->ID));
    with_list([&](frmEditWaypoint &d) {
        EXPECT_EQ(d.windowTitle(), "Tarvo ][");
        ASSERT_EQ(d.lstWaypt->count(), 3);
        // The last 38 characters of each line are that waypoint's ID.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(d.lstWaypt->item(i)->text().right(38), unit->waypoints.item(i + 1)->ID);
        // Without a selection Edit and Delete do nothing.
        QTest::mouseClick(d.cmdEdit, Qt::LeftButton);
        QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
        EXPECT_EQ(d.lstWaypt->count(), 3);
    });
    EXPECT_EQ(unit->waypoints.count(), 3);
    // Nothing changed, so the map was not redrawn.
    EXPECT_EQ(sh.map_refreshes, 0);
}

TEST_F(WaypointList, EditShowsTheLegAndRetimesTheLaterWaypoints) {
    with_list([&](frmEditWaypoint &d) {
        select(d, 1);
        // Answers the data dialog that Edit opens on top of the list.
        scripted_ui().answer_modal([](QWidget *w) {
            auto &dd = *static_cast<frmWaypointdata *>(w);
            dd.show();
            EXPECT_EQ(dd.caller, "editwpt");
            EXPECT_EQ(dd.lblWaypointRange->text(), "1.00");  // from waypoint 1
            EXPECT_EQ(dd.lblSpeed->text(), "12.0");
            EXPECT_TRUE(dd.cboDayFrom->isEnabled());
            // Row 1 is waypoint 2, which ends at 07:10.
            EXPECT_EQ(dd.to_texts(), (DateTexts{"November", "25", "07", "10"}));
            dd.cboMinuteTo->setFocus();
            // Arriving at 07:11 instead of 07:10 makes the leg 1 km in 6 minutes, so 10 km/h.
            QTest::keyClick(dd.cboMinuteTo, Qt::Key_Down);  // arrive 07:11
            dd.txtWaypointNotes->setText("ford");
            QTest::mouseClick(dd.cmdOK, Qt::LeftButton);
            EXPECT_FALSE(dd.isVisible());
            return dd.result();
        });
        QTest::mouseClick(d.cmdEdit, Qt::LeftButton);
        EXPECT_EQ(d.lstWaypt->count(), 3);
        // The list is refilled after the edit, which clears the selection.
        EXPECT_TRUE(d.lstWaypt->selectedItems().isEmpty());  // rebuilt
        EXPECT_TRUE(d.lstWaypt->item(1)->text().contains("ford"));
    });
    auto w2 = unit->waypoints.item(2);
    EXPECT_EQ(state().current_waypoint, w2);
    EXPECT_EQ(w2->notes, "ford");
    EXPECT_EQ(w2->speed, 10);  // 1 km in 6 minutes
    // Waypoint 3 now starts at 07:11 and keeps 12 km/h, so it ends 5 minutes later at 07:16.
    EXPECT_EQ(wpfix::ends(*unit), (QStringList{"November 25 07:05", "November 25 07:11", "November 25 07:16"}));
    EXPECT_EQ(wpfix::start_hm(*unit->waypoints.item(3)), "07:11");
    EXPECT_EQ(unit->waypoints.item(3)->speed, 12);
    EXPECT_EQ(sh.map_refreshes, 1);
}

TEST_F(WaypointList, EditOfTheFirstMeasuresFromTheUnitAndCancelChangesNothing) {
    const auto before = copy_route(*unit);
    // Any re-timing would overwrite this minute, so finding it still 33 after Cancel shows none
    // ran.
    unit->waypoints.item(2)->start_minute = "33";  // out of step: a re-timing would mend it
    with_list([&](frmEditWaypoint &d) {
        select(d, 0);
        scripted_ui().answer_modal([](QWidget *w) {
            auto &dd = *static_cast<frmWaypointdata *>(w);
            dd.show();
            EXPECT_EQ(dd.lblWaypointRange->text(), "1.00");
            dd.txtWaypointNotes->setText("never stored");
            QTest::mouseClick(dd.cmdCancel, Qt::LeftButton);
            return dd.result();
        });
        QTest::mouseClick(d.cmdEdit, Qt::LeftButton);
    });
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());  // no question in edit mode
    EXPECT_EQ(unit->waypoints.item(1)->notes, "");
    EXPECT_EQ(unit->waypoints.item(2)->start_minute, "33");
    EXPECT_EQ(unit->waypoints.item(3)->end_minute, before[2].end_minute);
    // The map is refreshed once even though Cancel stored nothing.
    EXPECT_EQ(sh.map_refreshes, 1);
    // The dialog starts afresh next time, speed included.
    EXPECT_EQ(frmWaypointdata::instance().speed, 0.0f);
    EXPECT_EQ(frmWaypointdata::instance().txtWaypointNotes->text(), "");
}

TEST_F(WaypointList, DeleteJoinsTheLegsAndRefreshes) {
    const QString gone = unit->waypoints.item(1)->ID;
    with_list([&](frmEditWaypoint &d) {
        select(d, 0);
        QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
        ASSERT_EQ(d.lstWaypt->count(), 2);
        EXPECT_FALSE(d.lstWaypt->item(0)->text().endsWith(gone));
    });
    ASSERT_EQ(unit->waypoints.count(), 2);
    EXPECT_FALSE(unit->waypoints.contains(gone));
    // Waypoint 2 is now first and is measured from the unit: 400 − 100 = 300 units, 2000 m, 10
    // minutes at 12 km/h.
    EXPECT_EQ(unit->waypoints.item(1)->range, 2000);
    EXPECT_EQ(wpfix::ends(*unit), (QStringList{"November 25 07:10", "November 25 07:15"}));
    EXPECT_EQ(sh.map_refreshes, 1);
}

TEST_F(WaypointList, ErrorsAreReportedAndChangeNothing) {
    // Joining waypoint 3 to the unit would make a leg of more than 32,767 m.
    unit->waypoints.item(2)->X = 250 + 4915;
    // Editing waypoint 2 measures 250 to 5165, 4915 units, about 32.77 km, which is also over the
    // limit.
    unit->waypoints.item(3)->X = 250 + 4915;
    with_list([&](frmEditWaypoint &d) {
        select(d, 0);
        QTest::mouseClick(d.cmdDelete, Qt::LeftButton);
        EXPECT_EQ(d.lstWaypt->count(), 3);
        // Editing the middle one cannot measure its leg: reported, list kept.
        select(d, 1);
        QTest::mouseClick(d.cmdEdit, Qt::LeftButton);
        EXPECT_EQ(d.lstWaypt->count(), 3);
    });
    EXPECT_EQ(scripted_ui().message_texts(),
              (QStringList{"Error 6 when deleting a waypoint.", "Error 6 when editing a waypoint."}));
    EXPECT_EQ(scripted_ui().calls()[1].icon, ui::Exclamation);
    EXPECT_EQ(unit->waypoints.count(), 3);
}
