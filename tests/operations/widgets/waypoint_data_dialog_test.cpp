#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "../waypoint_fixture.h"
#include "operations/waypoint_tools.h"
#include "operations/widgets/waypoint_commands.h"
#include "operations/widgets/waypoint_data_dialog.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"

using namespace waypoints;

namespace {

class WaypointDialog : public ::testing::Test {
protected:
    void SetUp() override {
        frmWaypointdata::release();
        state().grid_north_origin = 46;
        state().frmMain.picMap_height = 7000;
        unit = wpfix::unit_at(100, 100, "{U1}", 0xFF);
        state().current_unit = unit;
        cmdUnitWaypoints_Click();
    }
    void TearDown() override { frmWaypointdata::release(); }

    // Answers the next modal dialog: shows it, lets `act` work on it with
    // real events, and returns its result.
    void on_dialog(std::function<void(frmWaypointdata &)> act) {
        scripted_ui().answer_modal([act](QWidget *w) {
            auto *d = static_cast<frmWaypointdata *>(w);
            d->show();
            act(*d);
            const int r = d->result();
            return r;
        });
    }
    static void click(QAbstractButton *b, int times = 1) {
        for (int i = 0; i < times; ++i) QTest::mouseClick(b, Qt::LeftButton);
    }
    static QString end_text(frmWaypointdata &d) {
        const auto t = d.to_texts();
        return t.month + " " + t.day + " " + t.hour + ":" + t.minute;
    }

    RecordingShell sh;
    std::shared_ptr<oUnits> unit;
};

// A button as the screen shows it.
QImage on_screen(QWidget *b) {
    QWidget *top = b->window();
    const QPoint at = b->mapTo(top, QPoint(0, 0));
    return top->screen()->grabWindow(top->winId(), at.x(), at.y(), b->width(), b->height()).toImage();
}

// What a speed button's picture shows, read from its pixels: how many
// arrow heads stand one above the other, and whether the first points up
// (its rows of ink grow wider downwards).
struct Heads {
    int count = 0;
    bool up = false;
};
Heads heads_in(const QImage &img) {
    constexpr int kMargin = 3;  // the button's frame
    std::vector<int> ink;       // dark pixels in each row
    for (int y = kMargin; y < img.height() - kMargin; ++y) {
        int n = 0;
        for (int x = kMargin; x < img.width() - kMargin; ++x) n += qGray(img.pixel(x, y)) < 96;
        ink.push_back(n);
    }
    Heads h;
    std::vector<int> first_run;
    for (size_t i = 0; i < ink.size(); ++i) {
        if (ink[i] && (i == 0 || !ink[i - 1])) ++h.count;
        if (ink[i] && h.count == 1) first_run.push_back(ink[i]);
    }
    h.up = !first_run.empty() && first_run.front() < first_run.back();
    return h;
}

}  // namespace

TEST_F(WaypointDialog, EnteringAThreeLegRoute) {
    // Leg 1: the start is the campaign clock and can be changed; twelve
    // presses of "Add 1 km/h" make 12.0 km/h and propose 07:05.
    on_dialog([](frmWaypointdata &d) {
        EXPECT_EQ(d.windowTitle(), "Tarvo ][");
        EXPECT_EQ(d.from_texts(), (DateTexts{"November", "25", "07", "00"}));
        EXPECT_TRUE(d.cboDayFrom->isEnabled());
        EXPECT_EQ(d.lblWaypointRange->text(), "1.00");
        EXPECT_EQ(end_text(d), "November 25 07:00");  // no speed yet
        EXPECT_EQ(d.lblSpeed->text(), "0.0");
        click(d.cmdSpeedUp10, 12);
        EXPECT_EQ(d.lblSpeed->text(), "12.0");
        EXPECT_EQ(end_text(d), "November 25 07:05");
        click(d.cmdOK);
        EXPECT_FALSE(d.isVisible());
    });
    add_waypoint_at(1, 250.7, 100.4);
    ASSERT_EQ(unit->waypoints.count(), 1);
    auto w1 = unit->waypoints.item(1);
    EXPECT_EQ(w1->X, 250);
    EXPECT_EQ(w1->Y, 100);
    EXPECT_EQ(w1->range, 1000);
    EXPECT_EQ(w1->speed, 12);
    EXPECT_EQ(w1->ID.size(), 38);
    EXPECT_EQ(w1->start_year, "1942");
    EXPECT_EQ(wpfix::end_hm(*w1), "07:05");
    EXPECT_EQ(state().frmMain.linTempLine.X1, 250);
    EXPECT_TRUE(state().frmMain.linTempLine.Visible);

    // Leg 2: starts at leg 1's end, fixed; the speed is kept and proposes
    // the end at once.
    on_dialog([](frmWaypointdata &d) {
        EXPECT_EQ(d.from_texts(), (DateTexts{"November", "25", "07", "05"}));
        EXPECT_FALSE(d.cboDayFrom->isEnabled());
        EXPECT_EQ(d.lblSpeed->text(), "12.0");
        EXPECT_EQ(end_text(d), "November 25 07:10");
        QTest::keyClicks(d.txtWaypointNotes, "Bridge");
        click(d.cmdOK);
    });
    add_waypoint_at(1, 400, 100);

    // Leg 3: picking an end minute from the list computes the speed.
    on_dialog([](frmWaypointdata &d) {
        EXPECT_EQ(d.txtWaypointNotes->text(), "Bridge");  // kept while hidden
        d.txtWaypointNotes->clear();
        EXPECT_EQ(end_text(d), "November 25 07:15");
        d.cboMinuteTo->setFocus();
        QTest::keyClick(d.cboMinuteTo, Qt::Key_Down);  // 07:16: 1 km in 6 minutes
        EXPECT_EQ(d.lblSpeed->text(), "10.0");
        click(d.cmdOK);
    });
    add_waypoint_at(1, 400, 250);

    // A right press ends the entry without a question.
    add_waypoint_at(2, 500, 500);
    EXPECT_FALSE(state().frmMain.set_waypoints);
    EXPECT_FALSE(state().frmMain.linTempLine.Visible);
    EXPECT_FALSE(sh.locked);
    EXPECT_FALSE(sh.pressed("cmdUnitWaypoints"));

    ASSERT_EQ(unit->waypoints.count(), 3);
    EXPECT_EQ(wpfix::starts(*unit), (QStringList{"November 25 07:00", "November 25 07:05", "November 25 07:10"}));
    EXPECT_EQ(wpfix::ends(*unit), (QStringList{"November 25 07:05", "November 25 07:10", "November 25 07:16"}));
    EXPECT_EQ(unit->waypoints.item(2)->notes, "Bridge");
    EXPECT_EQ(unit->waypoints.item(3)->speed, 10);
    EXPECT_EQ(unit->waypoints.item(3)->notes, "");
    EXPECT_EQ(unit->waypoints.item(3)->range, 1000);
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
}

TEST_F(WaypointDialog, OneEnterConfirmsEveryLeg) {
    // From the second leg on, the end month is the first control that takes
    // the focus; reached as a window's activation reaches it, its text opens
    // selected, and its list's completion is ready. One Enter is OK.
    for (int leg = 1; leg <= 3; ++leg) {
        SCOPED_TRACE(leg);
        on_dialog([&](frmWaypointdata &d) {
            if (leg == 1) click(d.cmdSpeedUp10, 12);
            d.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
            d.txtWaypointNotes->setFocus();
            d.cboMonthTo->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(d.cboMonthTo->lineEdit()->hasSelectedText());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_FALSE(d.isVisible()) << "one Enter did not confirm the leg";
        });
        add_waypoint_at(1, 100 + 150 * leg, 100);
        EXPECT_EQ(unit->waypoints.count(), leg);
    }
    EXPECT_EQ(wpfix::ends(*unit), (QStringList{"November 25 07:05", "November 25 07:10", "November 25 07:15"}));
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
}

TEST_F(WaypointDialog, SpeedButtonsAndPickedEnds) {
    on_dialog([](frmWaypointdata &d) {
        click(d.cmdSpeedUp1);
        EXPECT_EQ(d.lblSpeed->text(), "0.1");
        const QString end = end_text(d);
        click(d.cmdSpedDown1);  // 0.1 - 0.1: 0.0, the end stays
        EXPECT_EQ(d.lblSpeed->text(), "0.0");
        EXPECT_EQ(d.speed, 0.0f);
        EXPECT_EQ(end_text(d), end);
        click(d.cmdSpeedUp1, 5);
        click(d.cmdSpeedDown10);  // 0.5 - 1: 0.0
        EXPECT_EQ(d.lblSpeed->text(), "0.0");
        // An end before the start shows 0.0, and OK stores speed 0.
        click(d.cmdSpeedUp10, 3);
        d.cboHourTo->setFocus();
        QTest::keyClick(d.cboHourTo, Qt::Key_Up);  // 06:20
        EXPECT_EQ(d.lblSpeed->text(), "0.0");
        EXPECT_EQ(d.speed, 3.0f);  // the hidden speed stays
        click(d.cmdOK);
    });
    add_waypoint_at(1, 250, 100);
    ASSERT_EQ(unit->waypoints.count(), 1);
    EXPECT_EQ(unit->waypoints.item(1)->speed, 0);
}

TEST_F(WaypointDialog, CancelAsksWhetherToStop) {
    struct Case {
        ui::Answer answer;
        bool open_after, entry_after;
    };
    // No: hidden, entry goes on, contents kept; Cancel: stays open; Yes:
    // entry ends and the dialog starts afresh, speed included.
    for (const auto &c : {Case{ui::No, false, true}, Case{ui::Cancel, true, true}, Case{ui::Yes, false, false}}) {
        scripted_ui().clear();
        scripted_ui().answer_message(c.answer);
        on_dialog([&](frmWaypointdata &d) {
            click(d.cmdSpeedUp10, 2);
            d.txtWaypointNotes->setText("note");
            click(d.cmdCancel);
            EXPECT_EQ(d.isVisible(), c.open_after) << c.answer;
            if (d.isVisible()) d.hide_dialog();
        });
        add_waypoint_at(1, 250, 100);
        EXPECT_TRUE(unit->waypoints.isEmpty());
        EXPECT_EQ(state().frmMain.set_waypoints, c.entry_after) << c.answer;
        const UiCall &q = scripted_ui().calls()[1];
        EXPECT_EQ(q.text, "Stop drawing waypoints?");
        EXPECT_EQ(q.buttons, ui::YesNoCancel);
        EXPECT_EQ(q.icon, ui::Question);
        auto &d = frmWaypointdata::instance();
        if (c.answer == ui::Yes) {
            EXPECT_EQ(d.speed, 0.0f);
            EXPECT_EQ(d.lblSpeed->text(), "0.0");
            EXPECT_EQ(d.txtWaypointNotes->text(), "");
            EXPECT_FALSE(sh.locked);
        } else {
            EXPECT_EQ(d.txtWaypointNotes->text(), "note");
        }
        frmWaypointdata::release();
    }
}

TEST_F(WaypointDialog, OkRefusesWhatCannotBeStored) {
    struct Case {
        const char *what;
        double x;
        std::function<void(frmWaypointdata &)> spoil;
        const char *message;
    };
    const Case cases[] = {
        {"31 November", 250, [](frmWaypointdata &d) { d.cboDayTo->setCurrentText("31"); },
         "End: November has no day 31."},
        {"typed hour", 250, [](frmWaypointdata &d) { d.cboHourFrom->setCurrentText("x7"); },
         "Start: Day, hour and minute must be numbers."},
        {"leg too long", 100 + 4915,
         [](frmWaypointdata &) {},
         "The leg is 32.77 km long; a waypoint can be at most 32.76 km from the point before it."},
    };
    for (const auto &c : cases) {
        scripted_ui().clear();
        on_dialog([&](frmWaypointdata &d) {
            c.spoil(d);
            click(d.cmdOK);
            EXPECT_TRUE(d.isVisible()) << c.what;
            d.hide_dialog();
        });
        add_waypoint_at(1, c.x, 100);
        EXPECT_EQ(scripted_ui().message_texts(), QStringList{c.message}) << c.what;
        EXPECT_TRUE(unit->waypoints.isEmpty()) << c.what;
        frmWaypointdata::release();
    }
}

TEST_F(WaypointDialog, NoArrivalAfter1942AndNoCrashOnA31November) {
    auto &s = state();
    s.campaign_month = "December";
    s.campaign_day = "31";
    s.campaign_hour = "23";
    s.campaign_minute = "50";
    on_dialog([](frmWaypointdata &d) {
        click(d.cmdSpeedUp10);  // 1 km at 1 km/h: 60 minutes, into 1943
        EXPECT_EQ(end_text(d), "December 31 23:50");
        d.hide_dialog();
    });
    add_waypoint_at(1, 250, 100);
    EXPECT_EQ(scripted_ui().message_texts(),
              QStringList{"The arrival would fall after 31 December 1942, outside the campaign calendar."});

    // A clock of 31 November with a speed set: the dialog still opens.
    scripted_ui().clear();
    s.campaign_month = "November";
    on_dialog([](frmWaypointdata &d) {
        EXPECT_EQ(d.from_texts().day, "31");
        d.hide_dialog();
    });
    add_waypoint_at(1, 250, 100);
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
}

TEST_F(WaypointDialog, WindowFrameCountsAsCancel) {
    scripted_ui().answer_message(ui::No);
    on_dialog([](frmWaypointdata &d) {
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    add_waypoint_at(1, 250, 100);
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Stop drawing waypoints?"});
    EXPECT_TRUE(state().frmMain.set_waypoints);
}

// OK checks the arrival that the start, the distance and the speed give:
// one past the calendar is refused (the dialog stays, nothing is added),
// the same leg at a speed that arrives in time is stored.
TEST_F(WaypointDialog, OkRefusesAnArrivalPastTheCalendar) {
    auto &s = state();
    s.campaign_month = "December";
    s.campaign_day = "31";
    s.campaign_hour = "22";
    s.campaign_minute = "00";
    const double x = 100 + 751;  // 5.01 km east of the unit
    on_dialog([](frmWaypointdata &d) {
        EXPECT_EQ(d.lblWaypointRange->text(), "5.01");
        click(d.cmdSpeedUp10);  // 1 km/h: five hours, into 1943
        EXPECT_EQ(end_text(d), "December 31 22:00");
        click(d.cmdOK);
        EXPECT_TRUE(d.isVisible());
        d.hide_dialog();
    });
    add_waypoint_at(1, x, 100);
    EXPECT_EQ(scripted_ui().message_texts(), QStringList(2, kBeyondCalendarMessage));
    EXPECT_TRUE(unit->waypoints.isEmpty());

    scripted_ui().clear();
    frmWaypointdata::release();
    on_dialog([](frmWaypointdata &d) {
        d.speed = 59;
        click(d.cmdSpeedUp10);  // 60 km/h: five minutes
        EXPECT_EQ(end_text(d), "December 31 22:05");
        click(d.cmdOK);
        EXPECT_FALSE(d.isVisible());
    });
    add_waypoint_at(1, x, 100);
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join("|").toStdString();
    ASSERT_EQ(unit->waypoints.count(), 1);
    const auto w = unit->waypoints.item(1);
    EXPECT_EQ(w->end_month + " " + w->end_day + " " + w->end_hour + ":" + w->end_minute, "December 31 22:05");
    EXPECT_FLOAT_EQ(w->speed, 60.0f);
    EXPECT_EQ(w->range, 5010);
}

TEST_F(WaypointDialog, EachSpeedButtonShowsItsStepInItsPicture) {
    on_dialog([](frmWaypointdata &d) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        struct Case {
            QToolButton *button;
            const char *tip;
            int heads;  // two for a step of 1 km/h, one for 0.1 km/h
            bool up;
        };
        const Case cases[] = {
            {d.cmdSpeedUp10, "Add 1 km/h", 2, true},
            {d.cmdSpeedUp1, "Add 0.1 km/h", 1, true},
            {d.cmdSpeedDown10, "Subtract 1 km/h", 2, false},
            {d.cmdSpedDown1, "Subtract 0.1 km/h", 1, false},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.tip);
            EXPECT_EQ(c.button->toolTip(), c.tip);
            EXPECT_TRUE(c.button->text().isEmpty());  // a picture, no caption
            const Heads h = heads_in(on_screen(c.button));
            EXPECT_EQ(h.count, c.heads);
            EXPECT_EQ(h.up, c.up);
        }
        EXPECT_NE(on_screen(d.cmdSpeedUp10), on_screen(d.cmdSpeedUp1));
        EXPECT_NE(on_screen(d.cmdSpeedDown10), on_screen(d.cmdSpedDown1));
        // Each still takes its own step.
        click(d.cmdSpeedUp10);
        click(d.cmdSpeedUp1);
        EXPECT_EQ(d.lblSpeed->text(), "1.1");
        click(d.cmdSpedDown1);
        click(d.cmdSpeedDown10);
        EXPECT_EQ(d.lblSpeed->text(), "0.0");
        click(d.cmdOK);
    });
    add_waypoint_at(1, 250, 100);
    EXPECT_EQ(unit->waypoints.count(), 1);
}
