// Shapes placed with the tools come back from the campaign file field for
// field, on controls of their own, and work with the tools again.
#include <gtest/gtest.h>

#include "annotations/shape_tools.h"
#include "core/campaign_state.h"
#include "files/campaign_load.h"
#include "files/campaign_writer.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

TEST(ShapeFile, PlacedShapesSurviveSaveAndLoad) {
    RecordingShell shell;
    shapes::lay_out_sample();
    // A semi-transparent circle with the first values (its border in the
    // system's window-text colour), an opaque wide rectangle with a red
    // border and a bold note, one shape deleted, one moved.
    shapes::place_shape(1000, 500);
    shapes::optShapeType_Click(4);
    shapes::set_width_bar(120);
    shapes::set_height_bar(40);
    shapes::optTransp_Click(0);
    shapes::set_border_bar(6);
    scripted_ui().answer_color(0x0000FF);
    shapes::cmdShapeBorderColor_Click();
    scripted_ui().answer_font(ui::FontChoice{"Arial", 12, true, true});
    shapes::cmdShapeFont_Click();
    shapes::txtNotes_Change("Objective \"Hill\" 112");
    shapes::place_shape(300.5, 200);
    shapes::place_shape(700, 700);
    shapes::select_shape_at(700, 700);
    shapes::cmdDeleteShape_Click();
    shapes::select_shape_at(300, 200);
    shapes::move_selected_shape(310, 220);
    ASSERT_EQ(state().colShapes.count(), 2);

    std::vector<oShapes> before;
    for (const auto &sh : state().colShapes) before.push_back(*sh);
    state().frmMain.file_version = "1.0";
    TempFolder dir;
    dir.write("shapes.cct", campaign_file::campaign_bytes(state()));

    reset_state();
    ASSERT_TRUE(campaign_load::load_file(dir.file("shapes.cct")));
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join("; ").toStdString();
    ASSERT_EQ(state().colShapes.count(), 2);
    EXPECT_EQ(state().shape_count, 3);
    for (int i = 1; i <= 2; ++i) {
        const oShapes &a = before[i - 1];
        const oShapes &b = *state().colShapes.item(i);
        EXPECT_EQ(b.ID, a.ID);
        EXPECT_EQ(b.shape_index, i);  // the next free index, not the saved one
        EXPECT_EQ(b.xcoord, a.xcoord);
        EXPECT_EQ(b.ycoord, a.ycoord);
        EXPECT_EQ(b.bordercolor, a.bordercolor);
        EXPECT_EQ(b.borderwidth, a.borderwidth);
        EXPECT_EQ(b.fillcolor, a.fillcolor);
        EXPECT_EQ(b.width, a.width);
        EXPECT_EQ(b.height, a.height);
        EXPECT_EQ(b.notes, a.notes);
        EXPECT_EQ(b.notescolor, a.notescolor);
        EXPECT_EQ(b.notesfont, a.notesfont);
        EXPECT_EQ(b.notesfontsize, a.notesfontsize);
        EXPECT_EQ(b.notesfontbold, a.notesfontbold);
        EXPECT_EQ(b.notesfontitalic, a.notesfontitalic);
        EXPECT_EQ(b.drawmode, a.drawmode);
        EXPECT_EQ(b.shape, a.shape);
        const ShapeControl &c = state().frmMain.shpShape[i];
        EXPECT_TRUE(c.visible);
        EXPECT_DOUBLE_EQ(c.left, a.xcoord - a.width / 2.0);
        EXPECT_EQ(state().frmMain.lblShapeLabel[i].tag, a.ID);
    }
    EXPECT_EQ(before[0].bordercolor, static_cast<int32_t>(0x80000008u));
    EXPECT_EQ(before[1].notes, "Objective \"Hill\" 112");
    EXPECT_EQ(before[1].xcoord, 310);

    // The loaded shapes are the tools' again.
    shapes::select_shape_at(310, 220);
    EXPECT_EQ(state().current_shape, state().colShapes.item(2));
    EXPECT_EQ(shapes::panel_values().type_option, 4);
    shapes::move_selected_shape(50, 60);
    EXPECT_EQ(state().colShapes.item(2)->xcoord, 50);
    EXPECT_EQ(state().frmMain.shpShape[2].left, 50 - 60);
}
