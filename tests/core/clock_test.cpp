/*
 * Checks the campaign clock. problem() validates month, day, hour and minute texts and returns an
 * empty text when they are valid, or a message otherwise. days(), hours() and minutes() supply the
 * two-digit pick lists. set() writes the texts into the shared campaign state, where status_text()
 * and show_in_status_bar() read them back.
 */
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/clock.h"
#include "support/recording_shell.h"

// Month names must match exactly, so "november" fails. Unpadded values such as "5", "7" and " 0"
// fail because only two-digit texts pass. "31" passes in December and fails in November.
TEST(CampaignClock, OnlyListValuesAndDaysTheMonthHas) {
    struct Case {
        const char *month, *day, *hour, *minute, *problem;
    };
    const Case cases[] = {
        {"November", "25", "07", "00", ""},
        {"December", "31", "23", "59", ""},
        {"November", "01", "00", "00", ""},
        {"November", "30", "12", "30", ""},
        {"november", "25", "07", "00", "Month must either be November or December"},
        {"January", "25", "07", "00", "Month must either be November or December"},
        {"", "25", "07", "00", "Month must either be November or December"},
        {"November", "31", "07", "00", "Day must be one of 01 to 30 in November"},
        {"December", "32", "07", "00", "Day must be one of 01 to 31 in December"},
        {"December", "00", "07", "00", "Day must be one of 01 to 31 in December"},
        {"December", "5", "07", "00", "Day must be one of 01 to 31 in December"},
        {"November", "25", "7", "00", "Hour must be one of 00 to 23"},
        {"November", "25", "24", "00", "Hour must be one of 00 to 23"},
        {"November", "25", "07", "60", "Minute must be one of 00 to 59"},
        {"November", "25", "07", " 0", "Minute must be one of 00 to 59"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(campaign_clock::problem(c.month, c.day, c.hour, c.minute), c.problem)
            << c.month << " " << c.day << " " << c.hour << ":" << c.minute;
}

TEST(CampaignClock, ListsAreTwoDigitTexts) {
    EXPECT_EQ(campaign_clock::days().size(), 31);
    EXPECT_EQ(campaign_clock::days().front(), "01");
    EXPECT_EQ(campaign_clock::hours().back(), "23");
    EXPECT_EQ(campaign_clock::minutes().size(), 60);
    EXPECT_EQ(campaign_clock::minutes()[7], "07");
}

TEST(CampaignClock, SetWritesTheYearAndStatusShowsTheStateYear) {
    RecordingShell shell;
    // The status text takes its year from the state, so 1943 shows here, while set() below writes
    // 1942 over it.
    state().campaign_year = "1943";  // as a loaded file may leave it
    EXPECT_EQ(campaign_clock::status_text(), "Current date/time: November 25, 1943 - 07:00");
    campaign_clock::set("December", "01", "18", "45");
    EXPECT_EQ(state().campaign_year, "1942");
    EXPECT_EQ(state().campaign_month, "December");
    EXPECT_EQ(state().campaign_day, "01");
    EXPECT_EQ(state().campaign_hour, "18");
    EXPECT_EQ(state().campaign_minute, "45");
    campaign_clock::show_in_status_bar();
    // The date goes to status panel 2, and panel 1 stays empty.
    EXPECT_EQ(shell.status_text(2), "Current date/time: December 01, 1942 - 18:45");
    EXPECT_TRUE(shell.status_text(1).isEmpty());
}
