// The icon order's own steps with their work, per button and modifier, and
// the label order's default: what a press on a unit icon, a map label or a
// shape's note does to the selection, the panel, the pop-up and the drag.
#include <gtest/gtest.h>

#include "annotations/shape_tools.h"
#include "core/campaign_state.h"
#include "interaction/object_press.h"
#include "interaction/selection.h"
#include "interaction/selection_fixture.h"
#include "interaction/widgets/map_click_dispatch.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"

using namespace map_click;
using namespace selection_fixture;

namespace {
// Joins the step names with single spaces, so steps {"D", "I", "Z"} become "D I Z", and an empty
// result gives "". The tables below compare against strings in this form.
std::string steps_of(const Result &r) {
    std::string out;
    // The space is added only once out already holds a name, so the string never starts with a
    // space.
    for (const auto &s : r.steps) out += (out.empty() ? "" : " ") + s;
    return out;
}
}  // namespace

// Each row sets which units are selected before a press on A's icon. It then runs the icon order
// with one button and modifier mix and checks five things: the steps reached, the selection and
// its marks, whether A is shown, the pop-up, and the armed drag and menu state.
TEST(IconPress, StepsPerButtonAndModifier) {
    struct Case {
        QStringList selected;  // before the press on A's icon
        int button, shift;
        const char *steps;
        QStringList selected_after;
        bool shown;  // A shown in the panel
        bool popup;
        bool armed;
        // This is compared with selection_menu_state. A row expects kSingle when only A ends
        // selected, kMulti after Ctrl adds A to B, and kStartUp when the two-unit group stays or
        // Ctrl+right replaces B.
        int menu_state;
    } cases[] = {
        {{}, kLeft, 0, "D I Z", {"A"}, true, false, false, selection::kSingle},
        {{"B"}, kRight, 0, "D I Z", {"A"}, true, true, false, selection::kSingle},
        {{}, kMiddle, 0, "D I Z", {"A"}, true, false, false, selection::kSingle},
        {{"B", "C"}, kLeft, 0, "I Z", {"B", "C"}, false, false, false, selection::kStartUp},
        {{"B", "C"}, kRight, 0, "I Z", {"B", "C"}, false, true, false, selection::kStartUp},
        {{"B"}, kLeft, kCtrl, "C", {"B", "A"}, false, false, false, selection::kMulti},
        {{"A", "B"}, kLeft, kCtrl, "C", {"B"}, false, false, false, selection::kSingle},
        {{"B"}, kLeft, kShift, "D I S Z", {"A"}, true, false, true, selection::kSingle},
        {{"B", "C"}, kLeft, kShift, "I S Z", {"B", "C"}, false, false, true, selection::kStartUp},
        {{"B"}, kLeft, kCtrl | kShift, "D I Z", {"A"}, true, false, false, selection::kSingle},
        // Ctrl with the right button: no toggle, no clearing; Z replaces the
        // selection and B loses its mark.
        {{"B"}, kRight, kCtrl, "I Z", {"A"}, true, true, false, selection::kStartUp},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected.join(",").toStdString() << " button " << c.button << " shift "
                                        << c.shift);
        // Every row starts from a reset state so the previous row's selection, marks and recorded
        // pop-ups cannot leak in.
        reset_state();
        scripted_ui().clear();
        RecordingShell sh;
        auto &s = state();
        unit_at("A", 100, 100);
        unit_at("B", 200, 100);
        unit_at("C", 300, 100);
        for (const auto &id : c.selected) {
            s.colSelectedUnits.add(s.colUnits.item(id), id);
            // The border flag is the visible mark, and the check below requires exactly one mark
            // per unit still selected.
            s.frmMain.imgUnit[s.colUnits.item(id)->img_index].border = true;
        }
        // The panel counts as shown only when exactly one unit was selected before the press.
        s.frmMain.unit_info_shown = c.selected.size() == 1;
        // The press lands at an offset from A's place at (100, 100) and carries control index 1,
        // the icon index the rows expect for A.
        const auto r = run(icon_order(), Press{c.button, c.shift, 110.5, 112.5, 1});
        EXPECT_EQ(steps_of(r), c.steps);
        EXPECT_EQ(selected_ids(), c.selected_after);
        EXPECT_EQ(marked_ids().size(), c.selected_after.size());
        EXPECT_EQ(s.current_unit && s.current_unit->ID == "A", c.shown);
        EXPECT_EQ(sh.popups, c.popup ? QStringList{"mnuUnitPopup"} : QStringList{});
        // Only Shift without Ctrl arms the drag. The Ctrl|Shift row expects an empty
        // MapControlRef, like a plain press.
        EXPECT_EQ(s.frmMain.drag_armed, (c.armed ? MapControlRef{MapControlKind::UnitIcon, 1} : MapControlRef{}));
        EXPECT_EQ(s.frmMain.selection_menu_state, c.menu_state);
        if (QString(c.steps).contains('I')) { EXPECT_EQ(s.frmMain.clicked_img_index, 1); }
        EXPECT_TRUE(scripted_ui().calls().empty());
    }
}

// While place_unit, move_point_mode and draw_lines_mode are all set, record_pressed leaves the
// earlier index 7 as it was. Clearing draw_lines_mode alone lets it store 1.
TEST(IconPress, PressedIndexKeptWhileAUnitIsPlacedWithTheLineTools) {
    reset_state();
    RecordingShell sh;
    unit_at("A", 100, 100);
    auto &m = state().frmMain;
    m.clicked_img_index = 7;
    m.place_unit = m.move_point_mode = m.draw_lines_mode = true;
    object_press::record_pressed(1);
    EXPECT_EQ(m.clicked_img_index, 7);
    m.draw_lines_mode = false;
    object_press::record_pressed(1);
    EXPECT_EQ(m.clicked_img_index, 1);
}

// A right press on map label 3 reaches only Z and leaves both units selected. On a shape's note, K
// runs first: it clears the selection and its marks and makes shape 1 current. Z then arms the
// drag on the caption.
TEST(LabelPress, TheDefaultArmsTheDragAndANoteClearsTheSelection) {
    reset_state();
    scripted_ui().clear();
    RecordingShell sh;
    shapes::lay_out_sample();
    shapes::place_shape(400, 400);
    auto &s = state();
    unit_at("A", 100, 100);
    unit_at("B", 200, 100);
    for (const char *id : {"A", "B"}) {
        s.colSelectedUnits.add(s.colUnits.item(id), id);
        s.frmMain.imgUnit[s.colUnits.item(id)->img_index].border = true;
    }
    // A right press on a map label: the selection stays.
    auto r = run(label_order(), Press{kRight, 0, 10, 10, 3});
    EXPECT_EQ(steps_of(r), "Z");
    EXPECT_EQ(selected_ids().size(), 2);
    EXPECT_EQ(s.frmMain.drag_armed, (MapControlRef{MapControlKind::MapLabel, 3}));
    EXPECT_EQ(s.current_shape, nullptr);

    // The middle button with Ctrl still takes the note path, so neither the button nor the
    // modifier changes K.
    Press note{kMiddle, kCtrl, 400, 400, 1};
    note.shape_caption = true;
    r = run(label_order(), note);
    EXPECT_EQ(steps_of(r), "K Z");
    EXPECT_TRUE(selected_ids().isEmpty());
    EXPECT_TRUE(marked_ids().isEmpty());
    EXPECT_EQ(s.current_shape, s.colShapes.item(1));
    EXPECT_EQ(s.frmMain.drag_armed, (MapControlRef{MapControlKind::ShapeCaption, 1}));
    EXPECT_TRUE(scripted_ui().calls().empty());
}
