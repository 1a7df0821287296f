// The shape tools on state(): the panel's type and size rules, placing,
// selecting, moving, updating and deleting shapes, the presses that reach
// them through the click orders, and the drag of a shape's note.
#include <gtest/gtest.h>

#include <cmath>

#include "annotations/shape_tools.h"
#include "app/delete_everything.h"
#include "core/campaign_state.h"
#include "support/error_of.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"

namespace {

using Panel = shapes::ShapePanel;

// Exercises the shape tools through the global state(): the panel's start values and size rules,
// the colour and font dialogs, and placing, selecting, updating, moving and deleting shapes. Each
// test goes through the same entry points a user's clicks reach, answers dialogs in advance
// through scripted_ui(), and then reads the panel, the shape records in colShapes and the loaded
// shpShape and lblShapeLabel controls. The fixture lays out the sample before each test. Its
// RecordingShell collects the map areas that get repainted. The helpers below are shorthands: pv()
// returns the panel values, m() the main window's variables, place() places a shape and returns
// its record, and set_panel() sets the type and size bars in a safe order. Cases that loop call
// reset_state() and lay_out_sample() again, so that no earlier case's panel values carry over.
Panel &pv() { return shapes::panel_values(); }
// Shorthand for the main window's variables, where the control arrays (shpShape, lblShapeLabel),
// the mode flags and the note-grab offsets live.
MainWindowVars &m() { return state().frmMain; }

// Places a shape with the panel's current values and answers its record.
std::shared_ptr<oShapes> place(double x, double y) {
    // Places with whatever the panel holds now; the record is then read as the last item of
    // colShapes, so this relies on placing appending to the end.
    shapes::place_shape(x, y);
    return state().colShapes.item(state().colShapes.count());
}

// Sets the panel's size bars as a user would (type first).
void set_panel(int type, int w, int h) {
    // Rectangle first, so the bars move independently; with a square or circle type still chosen,
    // setting one bar drags the other along, and the box would not become w x h.
    shapes::optShapeType_Click(0);
    shapes::set_width_bar(w);
    shapes::set_height_bar(h);
    // The wanted type comes last, so the square types then cut the box down to its smaller side
    // (80 x 30 becomes 30 x 30).
    shapes::optShapeType_Click(type);
}

// RecordingShell is a member, so every test gets a fresh one; shell.map_parts collects the
// repainted map areas.
class ShapeTools : public ::testing::Test {
protected:
    void SetUp() override { shapes::lay_out_sample(); }
    RecordingShell shell;
};

}  // namespace

TEST_F(ShapeTools, StartValuesAndSampleCentredInThePreview) {
    EXPECT_EQ(pv().type_option, 3);
    EXPECT_EQ(pv().shape, 3);
    EXPECT_EQ(pv().txtWidth, "50");
    EXPECT_EQ(pv().txtHeight, "50");
    EXPECT_EQ(pv().draw_mode, 9);
    EXPECT_EQ(pv().transp_option, 1);
    EXPECT_EQ(pv().fill_color, 0xFF0000);
    EXPECT_EQ(pv().picBorderColor, 0);
    EXPECT_EQ(pv().border_width, 1);
    EXPECT_EQ(pv().caption, "sample");
    EXPECT_FALSE(pv().shape_buttons_enabled);
    // The preview is centred at (128.5, 59.5), half of 257 by 119: a 50-wide sample gives left
    // 128.5 - 25 = 103.5.
    EXPECT_DOUBLE_EQ(pv().left, 257 / 2.0 - 25);
    EXPECT_DOUBLE_EQ(pv().top, 119 / 2.0 - 25);
    EXPECT_GT(pv().note_width, 0);
    EXPECT_DOUBLE_EQ(pv().note_left, 257 / 2.0 - pv().note_width / 2.0);
    EXPECT_DOUBLE_EQ(pv().note_top, 119 / 2.0 - pv().note_height / 2.0);
}

// The type and size rules: what the bars, boxes and sample show after a
// sequence of user changes.
TEST_F(ShapeTools, TypeAndSizeRules) {
    // One sequence of user steps and the type and box the panel must show after it.
    struct Case {
        const char *what;
        std::function<void()> steps;
        int type, w, h;
    };
    const Case cases[] = {
        {"square from 80 x 30 takes the smaller", [] { set_panel(1, 80, 30); }, 1, 30, 30},
        {"circle from 30 x 80 takes the smaller", [] { set_panel(3, 30, 80); }, 3, 30, 30},
        {"rounded square from equal sizes", [] { set_panel(5, 40, 40); }, 5, 40, 40},
        {"oval keeps 80 x 30", [] { set_panel(2, 80, 30); }, 2, 80, 30},
        {"circle: width bar drags the height",
         [] {
             set_panel(3, 50, 50);
             // On a circle the width bar moves the height with it: 120 gives 120 x 120.
             shapes::set_width_bar(120);
         },
         3, 120, 120},
        {"circle: height bar drags the width",
         [] {
             set_panel(3, 50, 50);
             shapes::set_height_bar(7);
         },
         3, 7, 7},
        {"rectangle after square keeps them equal until a bar moves",
         [] {
             set_panel(1, 80, 30);
             // Going back to rectangle keeps the 30 x 30 that the square left; nothing changes
             // until a bar is moved.
             shapes::optShapeType_Click(0);
         },
         0, 30, 30},
        {"then only the moved bar changes",
         [] {
             set_panel(1, 80, 30);
             shapes::optShapeType_Click(0);
             shapes::set_width_bar(70);
         },
         0, 70, 30},
        {"bars stop at 1 and 999",
         [] {
             // The extremes 1 and 999 are accepted on a type that leaves both sides free.
             set_panel(4, 1, 999);
         },
         4, 1, 999},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh state and sample, or the previous case's bars would carry
        // over.
        reset_state();
        shapes::lay_out_sample();
        c.steps();
        EXPECT_EQ(pv().shape, c.type) << c.what;
        EXPECT_EQ(pv().h_bar, c.w) << c.what;
        EXPECT_EQ(pv().v_bar, c.h) << c.what;
        EXPECT_EQ(pv().txtWidth, QString::number(c.w)) << c.what;
        EXPECT_EQ(pv().txtHeight, QString::number(c.h)) << c.what;
        EXPECT_DOUBLE_EQ(pv().width, c.w) << c.what;
        EXPECT_DOUBLE_EQ(pv().height, c.h) << c.what;
        // For example, w 30 puts the left edge at 128.5 - 15 = 113.5, so the sample stays centred.
        EXPECT_DOUBLE_EQ(pv().left, 128.5 - c.w / 2.0) << c.what;
        EXPECT_DOUBLE_EQ(pv().top, 59.5 - c.h / 2.0) << c.what;
    }
    // Out of range values are refused; the border bar has its own range.
    EXPECT_EQ(error_of([] { shapes::set_width_bar(0); }), 380);
    // Width 0 and height 1000 fall outside 1..999, and 16 is beyond the border bar's top of 15;
    // each is refused with error number 380.
    EXPECT_EQ(error_of([] { shapes::set_height_bar(1000); }), 380);
    EXPECT_EQ(error_of([] { shapes::set_border_bar(16); }), 380);
    shapes::set_border_bar(15);
    EXPECT_EQ(pv().border_width, 15);
    // Transparency option 0 (opaque) gives draw mode 13 and option 1 gives 9, which is also the
    // start value.
    shapes::optTransp_Click(0);
    EXPECT_EQ(pv().draw_mode, 13);
    shapes::optTransp_Click(1);
    EXPECT_EQ(pv().draw_mode, 9);
}

TEST_F(ShapeTools, ColoursAndFontFromTheDialogsCancelChangesNothing) {
    // answer_color sets what the next colour dialog returns; the colour goes into both the preview
    // box and the panel value.
    scripted_ui().answer_color(0x0000FF);
    shapes::cmdShapeBorderColor_Click();
    EXPECT_EQ(pv().picBorderColor, 0x0000FF);
    EXPECT_EQ(pv().border_color, 0x0000FF);
    // nullopt plays a cancelled dialog, so the fill keeps its start red.
    scripted_ui().answer_color(std::nullopt);
    shapes::cmdSHapeColor_Click();
    EXPECT_EQ(pv().picShapeColor, 0xFF0000);
    EXPECT_EQ(pv().fill_color, 0xFF0000);
    scripted_ui().answer_color(0x00FF00);
    shapes::cmdShapeNotesColor_Click();
    EXPECT_EQ(pv().picTextColor, 0x00FF00);
    EXPECT_EQ(pv().fore_color, 0x00FF00);

    // The note width is kept so that a larger font can be shown to widen the sample note.
    const int narrow = pv().note_width;
    scripted_ui().answer_font(ui::FontChoice{"Arial", 20, true, true, true, true});
    shapes::cmdShapeFont_Click();
    EXPECT_EQ(scripted_ui().calls().back().kind, "font");
    EXPECT_EQ(pv().font_size, 20);
    EXPECT_TRUE(pv().bold);
    EXPECT_TRUE(pv().italic);
    EXPECT_GT(pv().note_width, narrow);
    EXPECT_DOUBLE_EQ(pv().note_left, 128.5 - pv().note_width / 2.0);
    EXPECT_DOUBLE_EQ(pv().note_top, 59.5 - pv().note_height / 2.0);
    // A cancelled font dialog leaves size 20 and bold as they were.
    scripted_ui().answer_font(std::nullopt);
    shapes::cmdShapeFont_Click();
    EXPECT_EQ(pv().font_size, 20);
    EXPECT_TRUE(pv().bold);

    // A longer note keeps its centre on the preview's centre.
    shapes::txtNotes_Change("a much longer note");
    EXPECT_EQ(pv().caption, "a much longer note");
    EXPECT_DOUBLE_EQ(pv().note_left, 128.5 - pv().note_width / 2.0);
}

TEST_F(ShapeTools, PlacingWithTheFirstValues) {
    // Set by hand so the test can show that placing leaves place mode on.
    m().place_shape_mode = true;
    auto sh = place(1000, 500);
    // shape_count holds the next free index and starts at 1, so one placed shape makes it 2.
    EXPECT_EQ(state().shape_count, 2);
    ASSERT_EQ(state().colShapes.count(), 1);
    EXPECT_EQ(sh->shape_index, 1);
    // The record is also keyed by its ID in colShapes, as the next line checks.
    EXPECT_EQ(sh->ID.size(), 38);
    EXPECT_EQ(state().colShapes.item(sh->ID), sh);
    EXPECT_EQ(sh->xcoord, 1000);
    EXPECT_EQ(sh->ycoord, 500);
    EXPECT_EQ(sh->shape, 3);
    EXPECT_EQ(sh->width, 50);
    EXPECT_EQ(sh->height, 50);
    EXPECT_EQ(sh->drawmode, 9);
    EXPECT_EQ(sh->fillcolor, 0xFF0000);
    EXPECT_EQ(sh->notes, "sample");
    EXPECT_EQ(sh->notescolor, 0xFFFFFF);
    EXPECT_EQ(sh->notesfontsize, 8);

    const ShapeControl &c = m().shpShape[1];
    EXPECT_TRUE(c.visible);
    // 1000 - 50/2 = 975 and 500 - 50/2 = 475: the control's corner sits half the box away from the
    // centre.
    EXPECT_DOUBLE_EQ(c.left, 975);
    EXPECT_DOUBLE_EQ(c.top, 475);
    EXPECT_EQ(c.tag, sh->ID);
    const ShapeLabelControl &n = m().lblShapeLabel[1];
    EXPECT_TRUE(n.visible);
    EXPECT_EQ(n.caption, "sample");
    EXPECT_EQ(n.tag, sh->ID);
    EXPECT_DOUBLE_EQ(n.left + n.width / 2.0, 1000);
    EXPECT_DOUBLE_EQ(n.top + n.height / 2.0, 500);
    EXPECT_EQ(n.width, pv().note_width);
    // The note lies above its own shape.
    EXPECT_GT(n.z, c.z);

    // Place stays on; the selection ends; the next shape takes the next index.
    EXPECT_TRUE(m().place_shape_mode);
    EXPECT_EQ(state().current_shape, nullptr);
    // Coordinates are rounded half to even: 100.5 becomes 100 and 101.5 becomes 102.
    EXPECT_EQ(place(100.5, 101.5)->shape_index, 2);
    EXPECT_EQ(state().colShapes.item(2)->xcoord, 100);
    EXPECT_EQ(state().colShapes.item(2)->ycoord, 102);
    // A later shape lies above the earlier shape's note.
    EXPECT_GT(m().shpShape[2].z, m().lblShapeLabel[1].z);
    EXPECT_TRUE(scripted_ui().calls().empty());

    // A width of 51 centred on 100: the left edge keeps its half pixel.
    set_panel(0, 51, 20);
    place(100, 100);
    // 100 - 51/2 = 74.5; the control keeps the fraction even though the centre is whole.
    EXPECT_DOUBLE_EQ(m().shpShape[3].left, 74.5);
}

TEST_F(ShapeTools, PlacingEndsASelection) {
    place(100, 100);
    shapes::select_shape_at(100, 100);
    ASSERT_TRUE(pv().shape_buttons_enabled);
    // Move mode is set by hand so the test can show that placing clears it.
    m().move_shape_mode = true;
    place(300, 300);
    EXPECT_FALSE(pv().shape_buttons_enabled);
    EXPECT_FALSE(m().move_shape_mode);
    EXPECT_EQ(state().current_shape, nullptr);
}

TEST_F(ShapeTools, AFailedPlacingLeavesNeitherRecordNorControls) {
    // The slot is taken: nothing of the shape is kept.
    m().shpShape.load(1);
    // Slot 1 is already loaded, so placing fails with error 360. The record is dropped, no label
    // is loaded and shape_count stays 1, so the index is not used up.
    shapes::place_shape(100, 100);
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 360 while placing shapes."});
    // The error box's title and icon are part of the checked behaviour.
    EXPECT_EQ(scripted_ui().calls().back().title, "Tarvo ][");
    EXPECT_EQ(scripted_ui().calls().back().icon, ui::NoIcon);
    EXPECT_TRUE(state().colShapes.isEmpty());
    EXPECT_FALSE(m().lblShapeLabel.exists(1));
    EXPECT_EQ(state().shape_count, 1);
    EXPECT_EQ(state().current_shape, nullptr);

    // A point beyond 16 bits, and the last index: overflow, nothing placed.
    scripted_ui().clear();
    // The slot is freed again. 40000 does not fit in 16 bits, and after it the count is set to
    // 32767, the largest 16-bit value; both placings report error 6.
    m().shpShape.unload(1);
    shapes::place_shape(40000, 100);
    state().shape_count = 32767;
    shapes::place_shape(100, 100);
    EXPECT_EQ(scripted_ui().message_texts(),
              (QStringList{"Error 6 while placing shapes.", "Error 6 while placing shapes."}));
    EXPECT_TRUE(state().colShapes.isEmpty());
    EXPECT_FALSE(m().shpShape.exists(1));
    // Neither failure left a control loaded at its index.
    EXPECT_FALSE(m().shpShape.exists(32767));
}

TEST_F(ShapeTools, SelectingByTheBoxLatestWins) {
    // The rectangle is 120 x 40 and centred at (200, 200), so its box spans x 140..260 and y
    // 180..220.
    set_panel(0, 120, 40);
    shapes::txtNotes_Change("wide");
    scripted_ui().answer_color(0x0000FF);
    shapes::cmdShapeBorderColor_Click();
    shapes::set_border_bar(4);
    shapes::optTransp_Click(0);
    auto wide = place(200, 200);
    set_panel(3, 50, 50);
    shapes::txtNotes_Change("round");
    auto round = place(250, 200);  // overlaps the rectangle from 225 to 260

    // A click off every box changes nothing.
    shapes::select_shape_at(500, 500);
    EXPECT_EQ(state().current_shape, nullptr);
    EXPECT_FALSE(pv().shape_buttons_enabled);

    // Edges count, one pixel beyond does not; corners of a circle's box hit.
    shapes::select_shape_at(140, 220);
    // (140, 220) is the rectangle's bottom-left corner exactly, so edges count as inside.
    EXPECT_EQ(state().current_shape, wide);
    EXPECT_TRUE(pv().shape_buttons_enabled);
    EXPECT_EQ(pv().type_option, 0);
    EXPECT_EQ(pv().h_bar, 120);
    EXPECT_EQ(pv().v_bar, 40);
    EXPECT_EQ(pv().txtWidth, "120");
    EXPECT_EQ(pv().txtHeight, "40");
    EXPECT_DOUBLE_EQ(pv().width, 120);
    EXPECT_DOUBLE_EQ(pv().height, 40);
    EXPECT_EQ(pv().transp_option, 0);
    EXPECT_EQ(pv().draw_mode, 13);
    EXPECT_EQ(pv().border_bar, 4);
    EXPECT_EQ(pv().border_color, 0x0000FF);
    EXPECT_EQ(pv().picBorderColor, 0x0000FF);
    EXPECT_EQ(pv().txtNotes, "wide");
    EXPECT_EQ(pv().caption, "wide");
    EXPECT_DOUBLE_EQ(pv().note_left, 128.5 - pv().note_width / 2.0);

    // Cleared first, so the miss at 139 can be seen to select nothing rather than keep the
    // rectangle.
    state().current_shape.reset();
    shapes::select_shape_at(139, 220);
    EXPECT_EQ(state().current_shape, nullptr);
    // (275, 175) is the corner of the circle's box and lies outside the circle itself; selection
    // goes by box.
    shapes::select_shape_at(275, 175);  // the circle's box corner
    EXPECT_EQ(state().current_shape, round);
    EXPECT_EQ(pv().type_option, 3);
    EXPECT_EQ(pv().txtWidth, "50");

    // In the overlap the later one wins, even after Update brought the
    // earlier one to the front.
    shapes::select_shape_at(200, 200);
    // Updating the rectangle raises its control above the circle's.
    shapes::cmdUpdateShape_Click();
    ASSERT_GT(m().shpShape[wide->shape_index].z, m().shpShape[round->shape_index].z);
    // (240, 200) lies in both boxes; the later-placed circle still wins, so selection follows the
    // order of colShapes, not the drawing order.
    shapes::select_shape_at(240, 200);
    EXPECT_EQ(state().current_shape, round);
    // Only one dialog ran: the border colour before the first placing.
    EXPECT_EQ(scripted_ui().calls().size(), 1u);  // only the colour dialog
}

TEST_F(ShapeTools, SelectingAShapeThatCannotBeShownReportsAndKeepsWhatWasLoaded) {
    auto sh = place(100, 100);
    // Width 0 cannot be shown on a bar that runs from 1 to 999. Selecting reports error 380 with
    // an exclamation icon and keeps the shape current, but leaves the buttons off.
    sh->width = 0;  // as a damaged file could give
    shapes::select_shape_at(100, 100);
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 380 when searching for shapes."});
    EXPECT_EQ(scripted_ui().calls().back().icon, ui::Exclamation);
    EXPECT_EQ(state().current_shape, sh);
    EXPECT_FALSE(pv().shape_buttons_enabled);
}

TEST_F(ShapeTools, UpdateWritesThePanelIntoTheShape) {
    scripted_ui().answer_color(0x0000FF);
    shapes::cmdShapeBorderColor_Click();
    scripted_ui().answer_font(ui::FontChoice{"Arial", 14, true, false});
    shapes::cmdShapeFont_Click();
    auto sh = place(300, 300);
    const QString id = sh->ID;

    // Another look in the panel, then the shape selected: nothing touched,
    // Update leaves the shape as it was.
    scripted_ui().answer_color(0x000000);
    shapes::cmdShapeBorderColor_Click();
    scripted_ui().answer_font(ui::FontChoice{"Arial", 8, false, true});
    shapes::cmdShapeFont_Click();
    shapes::select_shape_at(300, 300);
    shapes::cmdUpdateShape_Click();
    EXPECT_EQ(sh->bordercolor, 0x0000FF);
    EXPECT_EQ(sh->notesfontsize, 14);
    EXPECT_TRUE(sh->notesfontbold);
    EXPECT_FALSE(sh->notesfontitalic);
    // Update ends the selection.
    EXPECT_EQ(state().current_shape, nullptr);
    EXPECT_FALSE(pv().shape_buttons_enabled);

    // Changed in the panel: record and controls follow; ID, index and
    // centre stay.
    shapes::select_shape_at(300, 300);
    // These changes come after the selection, so Update writes them into the record.
    shapes::optShapeType_Click(0);
    shapes::set_width_bar(80);
    shapes::set_height_bar(20);
    shapes::txtNotes_Change("HQ");
    scripted_ui().answer_color(0x00FFFF);
    shapes::cmdSHapeColor_Click();
    shapes::optTransp_Click(0);
    shapes::cmdUpdateShape_Click();
    EXPECT_EQ(sh->ID, id);
    EXPECT_EQ(sh->shape_index, 1);
    EXPECT_EQ(sh->xcoord, 300);
    EXPECT_EQ(sh->shape, 0);
    EXPECT_EQ(sh->width, 80);
    EXPECT_EQ(sh->height, 20);
    EXPECT_EQ(sh->notes, "HQ");
    EXPECT_EQ(sh->fillcolor, 0x00FFFF);
    EXPECT_EQ(sh->drawmode, 13);
    const ShapeControl &c = m().shpShape[1];
    // 300 - 80/2 = 260 and 300 - 20/2 = 290; the centre stays while the box changes.
    EXPECT_DOUBLE_EQ(c.left, 260);
    EXPECT_DOUBLE_EQ(c.top, 290);
    EXPECT_EQ(c.fill_color, 0x00FFFF);
    EXPECT_EQ(c.draw_mode, 13);
    const ShapeLabelControl &n = m().lblShapeLabel[1];
    EXPECT_EQ(n.caption, "HQ");
    EXPECT_DOUBLE_EQ(n.left + n.width / 2.0, 300);
    EXPECT_EQ(n.width, pv().note_width);
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{});
}

TEST_F(ShapeTools, MovingTheSelectedShape) {
    auto sh = place(100, 100);
    shapes::select_shape_at(100, 100);
    shapes::cmdMoveShape_Click();
    ASSERT_TRUE(m().move_shape_mode);
    // Rounds to (400, 202), so the control's corner goes to 400 - 25 = 375 and 202 - 25 = 177.
    shapes::move_selected_shape(400.5, 201.5);
    EXPECT_EQ(sh->xcoord, 400);
    EXPECT_EQ(sh->ycoord, 202);
    EXPECT_DOUBLE_EQ(m().shpShape[1].left, 375);
    EXPECT_DOUBLE_EQ(m().shpShape[1].top, 177);
    const auto &n = m().lblShapeLabel[1];
    EXPECT_DOUBLE_EQ(n.left + n.width / 2.0, 400);
    EXPECT_DOUBLE_EQ(n.top + n.height / 2.0, 202);
    EXPECT_FALSE(m().move_shape_mode);
    EXPECT_FALSE(pv().shape_buttons_enabled);
    EXPECT_EQ(state().current_shape, nullptr);

    // With nothing current, or after Delete everything, a move raises and
    // changes nothing.
    EXPECT_EQ(error_of([] { shapes::move_selected_shape(10, 10); }), 91);
    state().current_shape = sh;
    // 70000 does not fit in the 16-bit coordinate; error 6 is raised and the record keeps its
    // place.
    EXPECT_EQ(error_of([] { shapes::move_selected_shape(70000, 10); }), 6);
    EXPECT_EQ(sh->xcoord, 400);
    EXPECT_EQ(sh->ycoord, 202);
    // After the map objects are cleared, a stale current shape raises 340 and is not moved.
    state().clear_map_objects();
    state().current_shape = sh;
    EXPECT_EQ(error_of([] { shapes::move_selected_shape(10, 10); }), 340);
    EXPECT_EQ(sh->xcoord, 400);
}

TEST_F(ShapeTools, DeleteHidesTagsAndRemovesIndexStaysTaken) {
    auto first = place(100, 100);
    place(300, 300);
    shapes::select_shape_at(100, 100);
    const auto &c = m().shpShape[1];
    // The deleted control's box, rounded outward to whole pixels, is what the repaint must cover.
    const QRect box = QRectF(c.left, c.top, c.width, c.height).toAlignedRect();
    shapes::cmdDeleteShape_Click();
    // The map is repainted where the shape was, and only there.
    ASSERT_EQ(shell.map_parts.size(), 1u);
    EXPECT_TRUE(shell.map_parts[0].contains(box));
    EXPECT_FALSE(shell.map_parts[0].contains(QPoint(300, 300)));
    EXPECT_EQ(state().colShapes.count(), 1);
    EXPECT_FALSE(state().colShapes.contains(first->ID));
    EXPECT_FALSE(m().shpShape[1].visible);
    EXPECT_FALSE(m().lblShapeLabel[1].visible);
    // The controls stay loaded but hidden, and their tag becomes "deleted".
    EXPECT_EQ(m().shpShape[1].tag, "deleted");
    EXPECT_EQ(m().lblShapeLabel[1].tag, "deleted");
    // The deleted index 1 is not reused: the count stays 3 and the next shape takes index 3.
    EXPECT_EQ(state().shape_count, 3);
    EXPECT_EQ(place(500, 500)->shape_index, 3);
    EXPECT_FALSE(pv().shape_buttons_enabled);
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(ShapeTools, UpdateAndDeleteWithoutALiveShapeDoNothing) {
    // Placing ends any selection, so Update and Delete here find no current shape and leave the
    // note as it was.
    auto sh = place(100, 100);
    const QString look = sh->notes;
    shapes::txtNotes_Change("changed");
    shapes::cmdUpdateShape_Click();
    shapes::cmdDeleteShape_Click();
    EXPECT_EQ(state().colShapes.count(), 1);
    EXPECT_EQ(sh->notes, look);

    // Selected, then everything deleted: the buttons find nothing to do.
    shapes::select_shape_at(100, 100);
    // After everything is deleted the stale pointer names no live shape; both buttons return
    // quietly, without a repaint or a message.
    delete_everything::clear_everything();
    state().current_shape = sh;  // a stale selection
    shapes::cmdUpdateShape_Click();
    shapes::cmdDeleteShape_Click();
    EXPECT_EQ(sh->notes, look);
    EXPECT_TRUE(state().colShapes.isEmpty());
    EXPECT_TRUE(shell.map_parts.empty());  // nothing changed on the map
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
}

TEST_F(ShapeTools, PlaceAndMoveToolsToggleIndependently) {
    // The place and move tools are separate flags; toggling one leaves the other alone.
    shapes::cmdPlaceShape_Click();
    shapes::cmdMoveShape_Click();
    EXPECT_TRUE(m().place_shape_mode);
    EXPECT_TRUE(m().move_shape_mode);
    shapes::cmdPlaceShape_Click();
    EXPECT_FALSE(m().place_shape_mode);
    EXPECT_TRUE(m().move_shape_mode);
    // Closing the tools turns move mode off.
    shapes::close_tools();
    EXPECT_FALSE(m().move_shape_mode);
}

TEST_F(ShapeTools, DraggingTheNoteMovesTheShape) {
    auto sh = place(200, 200);
    auto other = place(600, 600);
    shapes::select_shape_at(600, 600);
    // Picking by note index 1 makes that note's shape current and replaces the selection of the
    // other shape.
    shapes::pick_caption_shape(1);
    EXPECT_EQ(state().current_shape, sh);

    const auto &n = m().lblShapeLabel[1];
    // The grab offsets are rounded: 3.5 becomes 4 and 2.4 becomes 2.
    shapes::caption_grab(3.5, 2.4);
    EXPECT_EQ(m().lbl_grab_x, 4);
    EXPECT_EQ(m().lbl_grab_y, 2);
    // Dropped with the pointer at (404, 302): the dragged note's corner is
    // at (400, 300), its centre there plus half its size.
    const QPointF c = shapes::caption_drop_centre(1, 404, 302);
    EXPECT_DOUBLE_EQ(c.x(), 400 + n.width / 2.0);
    EXPECT_DOUBLE_EQ(c.y(), 300 + n.height / 2.0);
    shapes::drop_caption(1, 404, 302);
    // The shape's centre becomes the note's new centre, rounded.
    EXPECT_EQ(sh->xcoord, static_cast<int>(std::nearbyint(400 + n.width / 2.0)));
    EXPECT_DOUBLE_EQ(n.left + n.width / 2.0, sh->xcoord);
    EXPECT_EQ(state().current_shape, nullptr);
    EXPECT_EQ(other->xcoord, 600);

    // Pressed and released where it lies: the shape stays, the selection ends.
    shapes::pick_caption_shape(1);
    const int16_t x0 = sh->xcoord, y0 = sh->ycoord;
    shapes::caption_grab(5, 3);
    // The pointer is dropped at the grab offset from the note's own corner, so the corner does not
    // move.
    shapes::drop_caption(1, n.left + 5, n.top + 3);
    EXPECT_EQ(sh->xcoord, x0);
    EXPECT_EQ(sh->ycoord, y0);
    EXPECT_EQ(state().current_shape, nullptr);

    // On the overview (224 pixels for a 6300 pixel map): scaled first.
    shapes::pick_caption_shape(2);
    // With zero grab offsets the scaled pointer position becomes the note's corner exactly.
    m().lbl_grab_x = 0;
    m().lbl_grab_y = 0;
    // 112 of 224 times 6300 gives 3150, and 125 of 250 times 7000 gives 3500; the note's corner
    // lands there and the centre adds half the note.
    shapes::drop_caption_on_overview(2, 112, 125, QSize(224, 250), QSize(6300, 7000));
    const auto &n2 = m().lblShapeLabel[2];
    EXPECT_EQ(other->xcoord, static_cast<int>(std::nearbyint(3150 + n2.width / 2.0)));
    EXPECT_EQ(other->ycoord, static_cast<int>(std::nearbyint(3500 + n2.height / 2.0)));

    // A note whose tag names no shape.
    m().lblShapeLabel[1].tag = "deleted";
    // A note tagged "deleted" matches no shape's ID, so picking it raises 5.
    EXPECT_EQ(error_of([] { shapes::pick_caption_shape(1); }), 5);
}
