/*
 * Drives the frmSetDateTime dialog against the campaign clock held in state(). The dialog opens
 * with the clock's month, day, hour and minute selected in combo boxes of fixed entries. OK writes
 * back only values that match an entry; otherwise it shows a message through scripted_ui and stays
 * open. campaign_clock::cmdSetDateTime_Click opens the dialog through scripted_ui's modal seam
 * and, however the dialog closes, writes the date to status text 2 of the RecordingShell. Most
 * tests call reset_state first, which gives 25 November 1942, 07:00.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/widgets/set_date_time.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"

namespace {
// Selecting all and deleting first makes the typed text replace the box's current entry instead of
// joining it.
void type_into(QComboBox *box, const QString &text) {
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(box->lineEdit(), text);
}
// A real mouse click, so the button's click handling runs as it would for a user.
void press(QDialog &d, const char *button) { QTest::mouseClick(d.findChild<QPushButton *>(button), Qt::LeftButton); }
}  // namespace

TEST(SetDateTimeDialog, FilledFromTheClockWithItsLists) {
    state().campaign_day = "07";
    frmSetDateTime d;
    EXPECT_EQ(d.windowTitle(), "Tarvo ][");
    EXPECT_EQ(d.cboMonth()->currentText(), "November");
    EXPECT_EQ(d.cboDay()->currentText(), "07");
    EXPECT_EQ(d.cboHour()->currentText(), "07");
    EXPECT_EQ(d.cboMin()->currentText(), "00");
    EXPECT_EQ(d.findChild<QLabel *>("lblYear")->text(), "1942");
    // Only two months are offered, while the days list 01 to 31 whatever the month, so November 31
    // is refused at OK and not by the list.
    EXPECT_EQ(d.cboMonth()->count(), 2);
    EXPECT_EQ(d.cboDay()->count(), 31);
    EXPECT_EQ(d.cboHour()->count(), 24);
    EXPECT_EQ(d.cboMin()->count(), 60);
}

TEST(SetDateTimeDialog, OkTakesOnlyListValues) {
    struct Case {
        const char *month, *day, *hour, *minute;
        const char *message;  // "" when accepted
    };
    // Each refused case breaks one field: the month must match exactly, case included; 31 lies
    // outside November; and 7 and 5 lack the leading zero the entries carry.
    const Case cases[] = {
        {"December", "31", "23", "59", ""},
        {"november", "25", "07", "00", "Month must either be November or December"},
        {"November", "31", "07", "00", "Day must be one of 01 to 30 in November"},
        {"November", "25", "7", "00", "Hour must be one of 00 to 23"},
        {"November", "25", "07", "5", "Minute must be one of 00 to 59"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.month) + " " + c.day + " " + c.hour + ":" + c.minute);
        // A fresh clock and message log for each case, so calls()[0] is this case's message and
        // the unchanged clock can be compared with 25 November, 07:00.
        reset_state();
        scripted_ui().clear();
        frmSetDateTime d;
        d.show();
        type_into(d.cboMonth(), c.month);
        type_into(d.cboDay(), c.day);
        type_into(d.cboHour(), c.hour);
        type_into(d.cboMin(), c.minute);
        press(d, "cmdOK");
        if (!*c.message) {
            EXPECT_EQ(d.result(), QDialog::Accepted);
            EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
            EXPECT_EQ(state().campaign_month, c.month);
            EXPECT_EQ(state().campaign_day, c.day);
            EXPECT_EQ(state().campaign_hour, c.hour);
            EXPECT_EQ(state().campaign_minute, c.minute);
            continue;
        }
        EXPECT_TRUE(d.isVisible());  // stays open with what was typed
        EXPECT_EQ(d.cboMonth()->currentText(), c.month);
        EXPECT_EQ(scripted_ui().message_texts(), QStringList{c.message});
        EXPECT_EQ(scripted_ui().calls()[0].title, "Tarvo ][");
        EXPECT_EQ(scripted_ui().calls()[0].icon, ui::NoIcon);
        EXPECT_EQ(state().campaign_month, "November");
        EXPECT_EQ(state().campaign_day, "25");
        EXPECT_EQ(state().campaign_hour, "07");
    }
}

TEST(SetDateTimeDialog, ClockButtonWritesTheStatusBarHoweverItCloses) {
    RecordingShell shell;
    // December chosen from the list, then OK.
    scripted_ui().answer_modal([](QWidget *w) {
        // The modal call hands the dialog to this answer, which plays the user: Down on the month
        // box steps November to December.
        auto *d = static_cast<frmSetDateTime *>(w);
        d->show();
        d->cboMonth()->setFocus();
        QTest::keyClick(d->cboMonth(), Qt::Key_Down);
        EXPECT_EQ(d->cboMonth()->currentText(), "December");
        press(*d, "cmdOK");
        return d->result();
    });
    campaign_clock::cmdSetDateTime_Click();
    EXPECT_EQ(scripted_ui().calls()[0].text, "frmSetDateTime");
    EXPECT_EQ(shell.status_text(2), "Current date/time: December 25, 1942 - 07:00");

    // Cancel, Esc and the close box leave the clock and rewrite the same text.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        // Emptied first, so the later check proves the text was written again and not left over;
        // the clock keeps December from the first run, because nothing resets it between runs.
        shell.status.clear();
        scripted_ui().answer_modal([way](QWidget *w) {
            auto *d = static_cast<frmSetDateTime *>(w);
            d->show();
            type_into(d->cboMonth(), "November");
            if (way == 0) press(*d, "cmdCancel");
            if (way == 1) QTest::keyClick(d, Qt::Key_Escape);
            if (way == 2) d->close();
            EXPECT_FALSE(d->isVisible());
            return d->result();
        });
        campaign_clock::cmdSetDateTime_Click();
        EXPECT_EQ(state().campaign_month, "December");
        EXPECT_EQ(shell.status_text(2), "Current date/time: December 25, 1942 - 07:00");
    }
}

namespace {
// One notch of the wheel over the box, away from the user (up) or towards
// the user (down).
void wheel(QComboBox *box, bool down) {
    // The centre of the box; 120 is one notch of angle delta, positive away from the user, so a
    // step down sends -120.
    const QPoint at(box->width() / 2, box->height() / 2);
    QWheelEvent e(at, box->mapToGlobal(at), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &e);
}
}  // namespace

// Each box shows the clock's value as its current entry: Down and the wheel
// step to the entry after it, Up to the one before; a value outside the list
// has no entry, and Down gives the first one.
TEST(SetDateTimeDialog, KeysAndTheWheelStepOnFromTheClocksValue) {
    struct Case {
        QString CampaignState::*field;
        const char *box;
        const char *value, *after, *before;
    };
    // At a list end the step stays put (01 up, 31 down, 23 down, 00 up, December down); a value
    // with no entry steps Down to the first entry and stays put on Up.
    const Case cases[] = {
        {&CampaignState::campaign_day, "cboDay", "25", "26", "24"},
        {&CampaignState::campaign_day, "cboDay", "01", "02", "01"},
        {&CampaignState::campaign_day, "cboDay", "31", "31", "30"},
        {&CampaignState::campaign_hour, "cboHour", "07", "08", "06"},
        {&CampaignState::campaign_hour, "cboHour", "23", "23", "22"},
        {&CampaignState::campaign_minute, "cboMin", "00", "01", "00"},
        {&CampaignState::campaign_minute, "cboMin", "45", "46", "44"},
        {&CampaignState::campaign_month, "cboMonth", "December", "December", "November"},
        {&CampaignState::campaign_hour, "cboHour", "7", "00", "7"},  // typed once, not an entry
    };
    for (const auto &c : cases) {
        // how runs key down, key up, wheel down and wheel up, in that order.
        for (int how = 0; how < 4; ++how) {
            const bool down = how % 2 == 0, by_wheel = how >= 2;
            SCOPED_TRACE(std::string(c.box) + " " + c.value + (down ? " down" : " up") + (by_wheel ? " wheel" : " key"));
            reset_state();
            // Sets the one clock field through the member pointer before the dialog reads it.
            state().*c.field = c.value;
            frmSetDateTime d;
            d.show();
            auto *box = d.findChild<QComboBox *>(c.box);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->currentText(), c.value);
            box->setFocus();
            if (by_wheel)
                wheel(box, down);
            else
                QTest::keyClick(box, down ? Qt::Key_Down : Qt::Key_Up);
            EXPECT_EQ(box->currentText(), down ? c.after : c.before);
        }
    }
}

// Tab to the day, Down, Enter: the clock takes the day after the one shown.
TEST(SetDateTimeDialog, DownThenEnterTakesTheNextDay) {
    reset_state();  // 25 November, 07:00
    frmSetDateTime d;
    d.show();
    // Key clicks go to the focus widget, which only takes keys once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.cboMonth()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Focus may land on the editable box's line edit child rather than on the box itself.
    ASSERT_TRUE(d.cboDay()->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == d.cboDay());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(d.cboDay()->currentText(), "26");
    // Return accepts the dialog with the stepped day, and that day reaches the clock.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(state().campaign_month, "November");
    EXPECT_EQ(state().campaign_day, "26");
    EXPECT_EQ(state().campaign_hour, "07");
}
