// Polygons drawn and edited with the tools come back field for field from a
// saved campaign file.
#include <gtest/gtest.h>

#include "annotations/polygon_tools.h"
#include "core/campaign_state.h"
#include "files/campaign_load.h"
#include "files/campaign_save.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

// Two polygons are drawn with different panel settings, the first is moved, then the campaign is
// saved, the state is reset and the file loaded again, and every stored field and vertex of each
// polygon is compared in collection order.
TEST(PolygonFile, DrawnPolygonsSurviveSaveAndLoad) {
    RecordingShell shell;
    auto press = [](double x, double y, int b = polygons::kLeft) { polygons::dispatch_press(b, x, y); };
    polygons::panel_settings() = {0x00FFFF, 0xFF, 4, false, 0xFF00, "Marsh \"B\", wet"};
    polygons::cmdDrawPolygons_Click();
    // The first press at (10.5, 10.5) is stored as (10, 10) by half-to-even rounding, and the
    // vertex at x = -20 puts a negative coordinate through the file.
    for (auto [x, y] : {std::pair{10.5, 10.5}, {200.0, 10.0}, {200.0, 150.0}, {-20.0, 150.0}}) press(x, y);
    // The right press finishes the first polygon and leaves the tool on, so the next three presses
    // begin the second polygon under the new, semi-transparent settings with empty notes.
    press(0, 0, polygons::kRight);
    polygons::panel_settings() = {0xFFFFFF, 0, 1, true, 0, ""};
    for (auto [x, y] : {std::pair{1000, 1000}, {1100, 1000}, {1050, 1100}}) press(x, y);
    // Switching Draw off stores the second polygon because it already has three vertices.
    polygons::cmdDrawPolygons_Click();
    // An edit: the first polygon moved as a whole.
    polygons::cmdMovePolygon_Click();
    // Move whole picks the vertex (200, 10); the press at (230.4, 0.6) rounds to (230, 1), which
    // shifts every vertex by (+30, -9).
    press(200, 10);
    press(230.4, 0.6);
    polygons::cmdMovePolygon_Click();
    ASSERT_EQ(state().colPolygons.count(), 2);

    TempFolder folder;
    scripted_ui().answer_save(folder.file("areas.cct"));
    campaign_save::cmdSave_Click();
    ASSERT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join("|").toStdString();

    // The saved polygons are held across reset_state so they can be compared field for field with
    // the loaded ones.
    const auto saved = state().colPolygons.items();
    reset_state();
    ASSERT_TRUE(campaign_load::load_file(folder.file("areas.cct")));
    ASSERT_EQ(state().colPolygons.count(), 2);
    for (int i = 1; i <= 2; ++i) {
        const auto &a = *saved[i - 1];
        const auto &b = *state().colPolygons.item(i);
        EXPECT_EQ(b.ID, a.ID);
        EXPECT_EQ(b.bordercolor, a.bordercolor);
        EXPECT_EQ(b.borderwidth, a.borderwidth);
        EXPECT_EQ(b.fillcolor, a.fillcolor);
        EXPECT_EQ(b.drawmode, a.drawmode);
        EXPECT_EQ(b.notes, a.notes);
        EXPECT_EQ(b.fontcolor, a.fontcolor);
        ASSERT_EQ(b.coordinates.count(), a.coordinates.count()) << i;
        for (int k = 1; k <= a.coordinates.count(); ++k) {
            EXPECT_EQ(b.coordinates.item(k)->x_cor, a.coordinates.item(k)->x_cor);
            EXPECT_EQ(b.coordinates.item(k)->y_cor, a.coordinates.item(k)->y_cor);
        }
    }
    const auto &first = *state().colPolygons.item(1);
    EXPECT_EQ(first.notes, "Marsh \"B\", wet");
    EXPECT_EQ(first.drawmode, 13);
    EXPECT_EQ(first.coordinates.item(1)->x_cor, 40);  // (10, 10) moved by (+30, -9)
    // The fourth vertex (-20, 150) moved by (+30, -9) gives y = 141.
    EXPECT_EQ(first.coordinates.item(4)->y_cor, 141);
    EXPECT_EQ(state().colPolygons.item(2)->drawmode, 9);
}
