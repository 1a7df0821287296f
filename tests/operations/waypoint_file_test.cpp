/*
 * Writes the whole campaign state to bytes with campaign_bytes, parses them back with
 * read_campaign, and checks that a one-unit, three-waypoint route comes back intact, including
 * IDs, speeds, derived times, notes, positions and ranges.
 */
#include <gtest/gtest.h>

#include "files/campaign_reader.h"
#include "files/campaign_writer.h"
#include "operations/waypoint_route.h"
#include "waypoint_fixture.h"

// Routes entered and re-timed here come back from the campaign file field
// for field, in route order, and still re-time alike.
TEST(WaypointFile, RoutesSurviveSaveAndLoad) {
    state().frmMain.file_version = "1.0";
    auto u = wpfix::unit_at(100, 100, "{11111111-1111-1111-1111-111111111111}");
    u->symbol = "\\data\\forces\\allied forces\\x.gif";
    // The notes hold quotes and a comma, and the second waypoint has speed 0 and an empty note, so
    // the round trip must carry these texts and that speed through unchanged.
    wpfix::add_wp(*u, 250, 100, 12.5, "Recce \"north\", then hold");
    wpfix::add_wp(*u, 400.0f, 250.0f, 0, "");
    wpfix::add_wp(*u, 700, 250, 3.3, "last");
    // Re-timing first fills start, end and range from the leg lengths, so the saved route holds
    // derived values rather than the fixture's equal 07:00 times.
    waypoints::retime_unit(*u, 1);
    const auto before = waypoints::copy_route(*u);

    const auto file = campaign_file::read_campaign(campaign_file::campaign_bytes(state()));
    ASSERT_EQ(file.units.size(), 1u);
    const auto &back = *file.units[0];
    ASSERT_EQ(back.waypoints.count(), 3);
    const auto after = waypoints::copy_route(back);
    for (size_t i = 0; i < before.size(); ++i) {
        const oWaypoint &a = before[i], &b = after[i];
        EXPECT_EQ(b.ID, a.ID);
        EXPECT_TRUE(back.waypoints.contains(a.ID));
        EXPECT_EQ(b.speed, a.speed);
        EXPECT_EQ(waypoints::start_of(b), waypoints::start_of(a));
        EXPECT_EQ(waypoints::end_of(b), waypoints::end_of(a));
        EXPECT_EQ(b.start_year, "1942");
        EXPECT_EQ(b.end_year, "1942");
        EXPECT_EQ(b.notes, a.notes);
        EXPECT_EQ(b.X, a.X);
        EXPECT_EQ(b.Y, a.Y);
        EXPECT_EQ(b.range, a.range);
    }
    // Re-timing the loaded route changes nothing.
    auto copy = after;
    // retime takes the loaded unit's own position as the route origin, so matching end times also
    // show that xcoord and ycoord were kept.
    waypoints::retime(copy, QPoint(back.xcoord, back.ycoord), 1);
    for (size_t i = 0; i < copy.size(); ++i) EXPECT_EQ(waypoints::end_of(copy[i]), waypoints::end_of(after[i]));
}
