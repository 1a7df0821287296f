// Lines drawn with the tools come back field for field from the campaign file.
#include <gtest/gtest.h>

#include "annotations/line_tools.h"
#include "core/campaign_state.h"
#include "files/campaign_reader.h"
#include "files/campaign_writer.h"
#include "support/recording_shell.h"

// Draws three lines through the draw tool's own click and press entry points, changing the panel
// before each, then writes the whole state to bytes and parses them back, comparing every stored
// field and coordinate line by line.
TEST(LineFile, DrawnLinesSurviveSaveAndLoad) {
    RecordingShell shell;
    auto &m = state().frmMain;
    // Each call switches drawing on, lays each left press as a point, ends the line with a right
    // press, then switches drawing off again.
    auto draw = [&](std::initializer_list<std::pair<double, double>> points) {
        lines::cmdStartDrawLines_Click();
        for (auto [x, y] : points) lines::dispatch_press(lines::kLeft, x, y);
        lines::dispatch_press(lines::kRight, 0, 0);
        lines::cmdStartDrawLines_Click();
    };
    // The three settings differ in most fields, so a field dropped or swapped on save would
    // surface in at least one line.
    lines::panel_settings() = {true, true, false, "Battalion", 0x00FF00, 4, 1};
    // 60.5 is not stored as given; the comparison is against whatever the draw tool rounded it to,
    // so rounding must agree on both sides of the file.
    draw({{10, 10}, {60.5, 10}, {60, 80}});
    lines::panel_settings() = {true, false, true, "Corps", 0x0000FF, 2, 3};
    draw({{100, 100}, {400, 100}, {400, 400}});
    lines::panel_settings() = {false, false, false, "Company", 0xFFFFFF, 5, 50};
    draw({{7, 7}, {9, 9}});
    ASSERT_EQ(state().colLines.count(), 3);
    m.file_version = "1.0";

    // The bytes go straight from the live state back into the reader, with no file in between.
    const auto file = campaign_file::read_campaign(campaign_file::campaign_bytes(state()));
    ASSERT_EQ(file.lines.size(), 3u);
    // State collections are 1-based through item(), while the file's lines form a 0-based vector,
    // hence i - 1.
    for (int i = 1; i <= 3; ++i) {
        const auto &a = *state().colLines.item(i);
        const auto &b = *file.lines[i - 1];
        EXPECT_EQ(b.linecolor, a.linecolor) << i;
        EXPECT_EQ(b.linestyle, a.linestyle) << i;
        EXPECT_EQ(b.linewidth, a.linewidth) << i;
        EXPECT_EQ(b.is_arrow, a.is_arrow) << i;
        EXPECT_EQ(b.is_polyline, a.is_polyline) << i;
        EXPECT_EQ(b.is_boundry, a.is_boundry) << i;
        EXPECT_EQ(b.boundry_size, a.boundry_size) << i;
        EXPECT_EQ(b.arrow1_x, a.arrow1_x) << i;
        EXPECT_EQ(b.arrow1_y, a.arrow1_y) << i;
        EXPECT_EQ(b.arrow2_x, a.arrow2_x) << i;
        EXPECT_EQ(b.arrow2_y, a.arrow2_y) << i;
        ASSERT_EQ(b.colCoords.count(), a.colCoords.count()) << i;
        for (int k = 1; k <= a.colCoords.count(); ++k) {
            EXPECT_EQ(b.colCoords.item(k)->x_cor, a.colCoords.item(k)->x_cor);
            EXPECT_EQ(b.colCoords.item(k)->y_cor, a.colCoords.item(k)->y_cor);
        }
    }
    // The arrow got its head when it ended, and it is stored.
    EXPECT_NE(file.lines[0]->arrow1_x, 0);
    EXPECT_EQ(file.lines[1]->boundry_size, "Corps");
    EXPECT_FALSE(file.lines[2]->is_polyline);
}
