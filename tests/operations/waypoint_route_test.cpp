/*
 * Tests the route timing helpers. leg_metres turns pixel legs into metres. arrival_time adds
 * travel minutes. read_time and write_time convert between the four month/day/hour/minute texts
 * and a 1942 UTC date-time, and date_problem and normalised check texts typed in the dialog.
 * retime_unit and delete_waypoint build on these: each waypoint starts at the previous end, takes
 * the leg length as its range and ends at the arrival time, and a failure leaves the route as it
 * was. Most worked numbers use 150 px legs, which are 1000 m, at 12 km/h, which is 5 minutes.
 */
#include <QTimeZone>
#include <functional>
#include <gtest/gtest.h>

#include "core/grid.h"
#include "operations/waypoint_route.h"
#include "support/error_of.h"
#include "waypoint_fixture.h"

using namespace waypoints;

namespace {
// Builds a UTC date-time in 1942, the only year the texts can express.
QDateTime at(int month, int day, int hour, int minute) {
    return QDateTime(QDate(1942, month, day), QTime(hour, minute), QTimeZone::utc());
}
}  // namespace

TEST(WaypointTiming, LegLengthsAtEntryAndWhenRetimed) {
    struct Case {
        int x1, y1, x2, y2;
        int metres;          // re-timing (distance_m)
        const char *km;      // entry (pixel_distance / 100, "0.00")
    };
    const Case cases[] = {
        {100, 100, 250, 100, 1000, "1.00"},
        {0, 0, 3, 4, 36, "0.04"},
        {0, 0, 150, 150, 1414, "1.41"},
        {0, 0, 15, 0, 100, "0.10"},
    };
    for (const auto &c : cases) {
        // Worked values: 150 px is 1000 m, 15 px is 100 m, and a 150-by-150 diagonal is 1414 whole
        // metres, while the entry path via pixel_distance gives 1.00, 0.10 and 1.41 km.
        EXPECT_EQ(leg_metres({c.x1, c.y1}, {c.x2, c.y2}), c.metres) << c.x2 << "," << c.y2;
        float d = 0;
        grid::pixel_distance(c.x1, c.y1, c.x2, c.y2, d);
        EXPECT_EQ(fixed(d / 100.0, 2), c.km);
    }
    // 4915 pixels are 32,770 m: more than the 16-bit range holds.
    EXPECT_EQ(error_of([] { leg_metres({0, 0}, {4915, 0}); }), err::Overflow);
}

TEST(WaypointTiming, ArrivalTimesOfTheWorkedExamples) {
    struct Case {
        double speed;
        int metres;
        DateTexts start, end;
    };
    // Minutes are metres / 1000 / speed * 60. So 1000 m at 12 km/h is 5, 500 m is 2.5 and rounds
    // to 2, and 1500 m is 7.5 and rounds to 8. Speed 0 adds nothing. 1000 m at 3 km/h is 20
    // minutes, which crosses from 30 November 23:50 to 1 December 00:10.
    const Case cases[] = {
        {12, 1000, {"November", "25", "07", "00"}, {"November", "25", "07", "05"}},
        {12, 500, {"November", "25", "07", "00"}, {"November", "25", "07", "02"}},   // 2.5 -> 2
        {12, 1500, {"November", "25", "07", "00"}, {"November", "25", "07", "08"}},  // 7.5 -> 8
        {0, 30000, {"November", "25", "07", "00"}, {"November", "25", "07", "00"}},
        {3, 1000, {"November", "30", "23", "50"}, {"December", "01", "00", "10"}},
    };
    for (const auto &c : cases) {
        const QDateTime e = waypoints::arrival_time(c.speed, static_cast<int16_t>(c.metres), read_time(c.start));
        EXPECT_EQ(write_time(e), c.end) << c.speed << " " << c.metres;
    }
}

TEST(WaypointTiming, ReadingTheTexts) {
    EXPECT_EQ(read_time({"November", "25", "07", "00"}), at(11, 25, 7, 0));
    EXPECT_EQ(read_time({"December", "03", "14", "30"}), at(12, 3, 14, 30));
    // Only exactly "November" is month 11.
    EXPECT_EQ(read_time({"Nov", "03", "14", "30"}), at(12, 3, 14, 30));
    EXPECT_EQ(read_time({"november", "03", "14", "30"}), at(12, 3, 14, 30));
    // Texts that name no date.
    for (const DateTexts &t : {DateTexts{"November", "31", "07", "00"}, DateTexts{"November", "x", "07", "00"},
                               DateTexts{"November", "25", "24", "00"}, DateTexts{"November", "25", "07", "60"}})
        EXPECT_EQ(error_of([&] { read_time(t); }), err::TypeMismatch) << t.day.toStdString();
}

TEST(WaypointTiming, WritingTheTextsStopsAtTheEndOf1942) {
    // Day, hour and minute are written with two digits, as in "05".
    EXPECT_EQ(write_time(at(12, 31, 23, 59)), (DateTexts{"December", "31", "23", "59"}));
    EXPECT_EQ(write_time(at(11, 5, 4, 3)), (DateTexts{"November", "05", "04", "03"}));
    const QDateTime next_year(QDate(1943, 1, 1), QTime(0, 0), QTimeZone::utc());
    // write_time throws BeyondCalendar rather than writing a 1943 date.
    EXPECT_THROW(write_time(next_year), BeyondCalendar);
}

TEST(WaypointTiming, DialogChecksOfTypedTexts) {
    // date_problem returns an empty text for a valid date, and otherwise a message for the user.
    EXPECT_EQ(date_problem({"November", "30", "23", "59"}), "");
    EXPECT_EQ(date_problem({"December", "31", "00", "00"}), "");
    EXPECT_NE(date_problem({"Nov", "25", "07", "00"}), "");
    EXPECT_EQ(date_problem({"November", "31", "07", "00"}), "November has no day 31.");
    EXPECT_NE(date_problem({"November", "2a", "07", "00"}), "");
    EXPECT_NE(date_problem({"November", "25", "25", "00"}), "");
    // normalised trims spaces and pads to two digits: "5" becomes "05" and " 7" becomes "07".
    EXPECT_EQ(normalised({"November", "5", " 7", "00"}), (DateTexts{"November", "05", "07", "00"}));
}

TEST(WaypointTiming, SpeedAndMinutesOfTheDialog) {
    // 1000 m at 12 km/h is 1/12 hour, which is 5 minutes.
    EXPECT_EQ(travel_minutes(1000, 12.0f), 5);
    // 1 km in 5 minutes gives 12 km/h. An interval of zero or less gives no speed at all.
    EXPECT_EQ(*speed_between(1.0, at(11, 25, 7, 0), at(11, 25, 7, 5)), 12.0f);
    EXPECT_FALSE(speed_between(1.0, at(11, 25, 7, 0), at(11, 25, 7, 0)));
    EXPECT_FALSE(speed_between(1.0, at(11, 25, 7, 5), at(11, 25, 7, 0)));
    // speed_text drops a zero fraction.
    EXPECT_EQ(speed_text(12.5), "12.5");
    EXPECT_EQ(speed_text(10), "10");
    EXPECT_EQ(fixed(32767 / 1000.0, 2), "32.77");
}

TEST(WaypointRoute, RetimingFromTheFirstWaypoint) {
    auto u = wpfix::unit_at(100, 100);
    auto w1 = wpfix::add_wp(*u, 250, 100);
    auto w2 = wpfix::add_wp(*u, 400, 100);
    auto w3 = wpfix::add_wp(*u, 550, 100);
    // Ranges entered as multiples of 10 m, starts out of step.
    w1->range = w2->range = w3->range = 990;
    // The ranges above are wrong and these starts are out of step, so retime_unit must rewrite
    // both, chaining from waypoint 1's start.
    w2->start_hour = "11";
    w3->start_day = "30";
    retime_unit(*u, 1);
    EXPECT_EQ(wpfix::starts(*u),
              (QStringList{"November 25 07:00", "November 25 07:05", "November 25 07:10"}));
    EXPECT_EQ(wpfix::ends(*u), (QStringList{"November 25 07:05", "November 25 07:10", "November 25 07:15"}));
    // Every leg is 150 px, so every range becomes 1000 m.
    for (const auto &w : u->waypoints) EXPECT_EQ(w->range, 1000);
    // A diagonal leg ends in whole metres.
    w3->X = 550;
    w3->Y = 250;
    retime_unit(*u, 1);
    EXPECT_EQ(w3->range, 1414);
    // Speed, notes and positions are never changed.
    EXPECT_EQ(w3->speed, 12);
    EXPECT_EQ(w3->X, 550);
}

TEST(WaypointRoute, SpeedZeroEndsWhenItStarts) {
    auto u = wpfix::unit_at(0, 0);
    // A 1500 px leg at speed 0 ends when it starts. The next leg is 150 px at 12 km/h, which takes
    // 5 minutes.
    wpfix::add_wp(*u, 1500, 0, 0);
    wpfix::add_wp(*u, 1650, 0, 12);
    retime_unit(*u, 1);
    EXPECT_EQ(wpfix::ends(*u), (QStringList{"November 25 07:00", "November 25 07:05"}));
}

TEST(WaypointRoute, RetimingIsAllOrNothing) {
    struct Case {
        const char *what;
        std::function<void(oUnits &)> spoil;
        bool calendar;
    };
    // Each case spoils one waypoint of a route whose ranges are all 7, so any partial write would
    // show. Leg too long moves waypoint 3 4915 px beyond waypoint 2, so leg_metres overflows.
    const Case cases[] = {
        {"leg too long", [](oUnits &u) { u.waypoints.item(3)->X = 400 + 4915; }, false},
        {"no such date", [](oUnits &u) { u.waypoints.item(1)->start_day = "31"; }, false},
        {"after 1942",
         [](oUnits &u) {
             // Starting at 31 December 23:58, the first 5-minute leg arrives in 1943, which
             // write_time refuses.
             u.waypoints.item(1)->start_month = "December";
             u.waypoints.item(1)->start_day = "31";
             u.waypoints.item(1)->start_hour = "23";
             u.waypoints.item(1)->start_minute = "58";
         },
         true},
    };
    for (const auto &c : cases) {
        // Each case adds a unit to the shared state, so that state is cleared first.
        reset_state();
        auto u = wpfix::unit_at(100, 100);
        for (int x : {250, 400, 550}) wpfix::add_wp(*u, x, 100)->range = 7;
        c.spoil(*u);
        const auto before = copy_route(*u);
        if (c.calendar)
            EXPECT_THROW(retime_unit(*u, 1), BeyondCalendar) << c.what;
        else
            EXPECT_NE(error_of([&] { retime_unit(*u, 1); }), 0) << c.what;
        const auto after = copy_route(*u);
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].range, before[i].range) << c.what;
            EXPECT_EQ(after[i].end_minute, before[i].end_minute) << c.what;
            EXPECT_EQ(after[i].start_minute, before[i].start_minute) << c.what;
        }
    }
}

TEST(WaypointRoute, DeletingJoinsTheNeighboursAndKeepsTheirSpeeds) {
    // Unit at (100, 100); legs of 1000 m each.
    auto make = [](std::vector<double> speeds) {
        // Builds a fresh route of 150 px legs, 1000 m each, at the given speeds, re-timed from
        // 07:00.
        reset_state();
        auto u = wpfix::unit_at(100, 100);
        int x = 250;
        for (double s : speeds) {
            wpfix::add_wp(*u, x, 100, s);
            x += 150;
        }
        retime_unit(*u, 1);
        return u;
    };

    // The first of three (speeds 6, 12, 20): the second starts when the
    // first started, measured from the unit (2000 m at 12 km/h: 10 min).
    auto u = make({6, 12, 20});
    const QString second = u->waypoints.item(2)->ID;
    delete_waypoint(*u, 1);
    ASSERT_EQ(u->waypoints.count(), 2);
    EXPECT_EQ(u->waypoints.item(1)->ID, second);
    EXPECT_EQ(u->waypoints.item(1)->speed, 12);
    // The joined leg runs from the unit at x 100 to x 400: 300 px, which is 2000 m.
    EXPECT_EQ(u->waypoints.item(1)->range, 2000);
    EXPECT_EQ(wpfix::starts(*u), (QStringList{"November 25 07:00", "November 25 07:10"}));
    EXPECT_EQ(wpfix::ends(*u), (QStringList{"November 25 07:10", "November 25 07:13"}));  // 1000 m at 20: 3 min
    EXPECT_EQ(u->waypoints.item(2)->speed, 20);

    // Waypoint 2 of 4 (all 12 km/h): waypoint 3 starts at 2's start (07:05),
    // 2000 m from waypoint 1.
    u = make({12, 12, 12, 12});
    delete_waypoint(*u, 2);
    EXPECT_EQ(wpfix::starts(*u), (QStringList{"November 25 07:00", "November 25 07:05", "November 25 07:15"}));
    EXPECT_EQ(wpfix::ends(*u), (QStringList{"November 25 07:05", "November 25 07:15", "November 25 07:20"}));
    // The old waypoint 3 is now measured from waypoint 1 at x 250 to x 550, which is 2000 m.
    EXPECT_EQ(u->waypoints.item(2)->range, 2000);

    // A deleted waypoint with speed 0 passes on its start, not its speed.
    u = make({12, 0, 12});
    delete_waypoint(*u, 2);
    // The old waypoint 3 starts at 07:05, the deleted waypoint's start, and covers 2000 m at its
    // own 12 km/h. That is 10 minutes, ending at 07:15.
    EXPECT_EQ(wpfix::ends(*u), (QStringList{"November 25 07:05", "November 25 07:15"}));

    // The last one, and the only one: nothing else changes.
    u = make({12, 12});
    u->waypoints.item(1)->notes = "kept";
    const auto before = copy_route(*u);
    delete_waypoint(*u, 2);
    ASSERT_EQ(u->waypoints.count(), 1);
    // Removing the last waypoint re-times nothing, so the first waypoint's end and notes stay as
    // they were.
    EXPECT_EQ(u->waypoints.item(1)->end_minute, before[0].end_minute);
    EXPECT_EQ(u->waypoints.item(1)->notes, "kept");
    delete_waypoint(*u, 1);
    EXPECT_TRUE(u->waypoints.isEmpty());
}

TEST(WaypointRoute, AFailedDeleteChangesNothing) {
    auto u = wpfix::unit_at(100, 100);
    wpfix::add_wp(*u, 250, 100);
    wpfix::add_wp(*u, 250 + 4915, 100);  // beyond 32767 m from the unit once joined
    wpfix::add_wp(*u, 250 + 4915, 250);
    // Deleting waypoint 1 would join the unit at x 100 to x 5165, a leg of 5065 px, so the leg
    // overflows and the delete is undone.
    EXPECT_EQ(error_of([&] { delete_waypoint(*u, 1); }), err::Overflow);
    EXPECT_EQ(u->waypoints.count(), 3);
    // Waypoint 2's start is still the fixture's untouched 07:00 text.
    EXPECT_EQ(u->waypoints.item(2)->start_hour, "07");
}

TEST(ArrivalTime, WholeMinutesHalvesToEven) {
    const QDateTime start(QDate(1942, 11, 30), QTime(23, 50), Qt::UTC);
    struct Case {
        double speed;
        int dist;
        int minutes;
    };
    // Results are whole minutes, with halves rounded to even. 25 m at 3 km/h is 0.5 minutes, which
    // gives 0; 75 m is 1.5, which gives 2. 1000 m at 4 km/h is 15 minutes, and a negative speed
    // gives -15. 20000 m at 60 km/h is 20 minutes.
    const Case cases[] = {{4, 1000, 15}, {3, 25, 0}, {3, 75, 2}, {0, 30000, 0}, {-4, 1000, -15}, {60, 20000, 20}};
    for (const auto &c : cases)
        EXPECT_EQ(waypoints::arrival_time(c.speed, static_cast<int16_t>(c.dist), start), start.addSecs(c.minutes * 60))
            << c.speed << " km/h " << c.dist << " m";
    // Those 20 minutes cross midnight, from 30 November 23:50 to 1 December 00:10.
    EXPECT_EQ(waypoints::arrival_time(60, 20000, start), QDateTime(QDate(1942, 12, 1), QTime(0, 10), Qt::UTC));
    // 10000 m at 0.01 km/h is 60,000 minutes, and the call fails with error 6 instead of returning
    // a time.
    EXPECT_EQ(error_of([&] { waypoints::arrival_time(0.01, 10000, start); }), 6);
}
