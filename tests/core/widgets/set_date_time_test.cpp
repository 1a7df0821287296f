#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/widgets/set_date_time.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"

namespace {
void type_into(QComboBox *box, const QString &text) {
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(box->lineEdit(), text);
}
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
    const Case cases[] = {
        {"December", "31", "23", "59", ""},
        {"november", "25", "07", "00", "Month must either be November or December"},
        {"November", "31", "07", "00", "Day must be one of 01 to 30 in November"},
        {"November", "25", "7", "00", "Hour must be one of 00 to 23"},
        {"November", "25", "07", "5", "Minute must be one of 00 to 59"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.month) + " " + c.day + " " + c.hour + ":" + c.minute);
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
