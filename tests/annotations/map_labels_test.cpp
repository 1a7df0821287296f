// Map labels against state(): the label dialog's procedures, placing a
// waiting label, restyling after an edit, the label under a point.
#include <gtest/gtest.h>

#include "annotations/map_labels.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "interaction/map_hit.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"

namespace {

using map_labels::Close;

map_labels::LabelDialogVars &dlg() { return map_labels::dialog_vars(); }

class MapLabels : public ::testing::Test {
protected:
    void SetUp() override {
        state().default_font_name = QStringLiteral("Arial");
        map_labels::Form_Load();
    }
    // Makes a label from the dialog and leaves it waiting.
    std::shared_ptr<oLabels> create(const QString &text) {
        map_labels::txtLabeltext_Change(text);
        EXPECT_EQ(map_labels::cmdOK_Click(), Close::Hide);
        return state().current_label;
    }
    RecordingShell shell;
};

}  // namespace

TEST_F(MapLabels, LoadingStartsFromTheInitialContents) {
    const map_labels::LabelDialogVars &d = dlg();
    EXPECT_TRUE(d.loaded);
    EXPECT_TRUE(d.txtLabeltext.isEmpty());
    EXPECT_TRUE(d.chkBorder);
    EXPECT_FALSE(d.chkTransp);
    EXPECT_TRUE(d.cmdBackcolor_enabled);
    EXPECT_FALSE(d.cmdDelete_enabled);
    EXPECT_EQ(d.cmdOK_caption, "&Create");
    EXPECT_FALSE(map_labels::update_mode());
    EXPECT_EQ(d.lblPreview.border_style, 1);
    EXPECT_EQ(d.lblPreview.back_style, 1);
    EXPECT_EQ(d.lblPreview.fore_color, map_labels::kWindowText);
    EXPECT_EQ(d.lblPreview.back_color, map_labels::kWindowBackground);
    EXPECT_EQ(d.lblPreview.font_name, "Arial");
    EXPECT_EQ(d.preview_font_size, 14);

    // Changed contents stay while loaded and go when it is loaded again;
    // the public variables are reset by the loading only.
    map_labels::txtLabeltext_Change("abc");
    map_labels::chkTransp_Click(true);
    dlg().deleted = true;
    map_labels::unload();
    map_labels::ensure_loaded();
    EXPECT_TRUE(dlg().txtLabeltext.isEmpty());
    EXPECT_FALSE(dlg().chkTransp);
    EXPECT_FALSE(dlg().deleted);
}

TEST_F(MapLabels, ControlsSetThePreview) {
    map_labels::txtLabeltext_Change("one\r\ntwo");
    const int two_lines = dlg().lblPreview.height;
    map_labels::txtLabeltext_Change("one");
    EXPECT_GT(two_lines, dlg().lblPreview.height);

    map_labels::chkBorder_Click(false);
    EXPECT_EQ(dlg().lblPreview.border_style, 0);
    map_labels::chkTransp_Click(true);
    EXPECT_EQ(dlg().lblPreview.back_style, 0);
    EXPECT_FALSE(dlg().cmdBackcolor_enabled);
    map_labels::chkTransp_Click(false);
    EXPECT_EQ(dlg().lblPreview.back_style, 1);
    EXPECT_TRUE(dlg().cmdBackcolor_enabled);

    // Colours: the choice is taken, Cancel changes nothing.
    scripted_ui().answer_color(0x00FF00);
    map_labels::cmdBackcolor_Click();
    scripted_ui().answer_color(std::nullopt);
    map_labels::cmdBackcolor_Click();
    EXPECT_EQ(dlg().lblPreview.back_color, 0x00FF00);
    scripted_ui().answer_color(0x0000FF);
    map_labels::cmdFontcolor_Click();
    EXPECT_EQ(dlg().lblPreview.fore_color, 0x0000FF);

    // The font dialog gets the preview's name and size and its own last
    // styles; Cancel changes nothing.
    scripted_ui().answer_font(ui::FontChoice{"Arial", 20, true, true, true, true});
    map_labels::cmdFont_Click();
    scripted_ui().answer_font(std::nullopt);
    map_labels::cmdFont_Click();
    const auto &p = dlg().lblPreview;
    EXPECT_TRUE(p.bold && p.italic && p.underline && p.strikethru);
    EXPECT_EQ(dlg().preview_font_size, 20);
    EXPECT_EQ(p.font_size, 20);
}

TEST_F(MapLabels, CreateLeavesTheLabelWaitingOutsideTheCollection) {
    map_labels::chkBorder_Click(false);
    map_labels::chkTransp_Click(true);
    dlg().labelcancel = true;
    auto l = create("Hill 204");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->ID.size(), 38);
    EXPECT_EQ(l->text, "Hill 204");
    EXPECT_EQ(l->borderstyle, 0);
    EXPECT_EQ(l->backstyle, 0);
    EXPECT_EQ(l->font_color, map_labels::kWindowText);
    EXPECT_EQ(l->backcolor, map_labels::kWindowBackground);
    EXPECT_EQ(l->font_size, 14);
    EXPECT_EQ(l->font_name, "Arial");
    EXPECT_TRUE(state().placing_label);
    EXPECT_FALSE(dlg().labelcancel);
    EXPECT_TRUE(state().colLabels.isEmpty());  // it enters the collection when placed
    // The dialog keeps its contents for the next label.
    EXPECT_EQ(dlg().txtLabeltext, "Hill 204");

    // An empty text makes an empty bordered label.
    map_labels::chkBorder_Click(true);
    auto empty = create("");
    EXPECT_TRUE(empty->text.isEmpty());
    EXPECT_EQ(empty->borderstyle, 1);
}

TEST_F(MapLabels, TextTheFileCannotHoldIsRefused) {
    map_labels::txtLabeltext_Change(QString::fromUtf8("a \xc3\xb7 b"));  // the quote escape
    scripted_ui().answer_message(ui::Ok);
    EXPECT_EQ(map_labels::cmdOK_Click(), Close::Stay);
    EXPECT_FALSE(state().placing_label);
    EXPECT_EQ(state().current_label, nullptr);
    EXPECT_EQ(scripted_ui().message_texts().size(), 1);
}

TEST_F(MapLabels, PlacingCentresTheLabelOnThePress) {
    auto l = create("Kalach");
    const LabelControl probe = dlg().lblPreview;  // same look as the control will have
    ASSERT_EQ(probe.border_style, 1);
    // Presses at half pixels of the centre: halves go to the even neighbour.
    state().label_count = 3;
    const double x = 469.5 + probe.width / 2.0, y = 290.5 + probe.height / 2.0;
    map_labels::place_label(x, y);
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
    EXPECT_EQ(l->xcoord, 470);
    EXPECT_EQ(l->ycoord, 290);
    const LabelControl &c = state().frmMain.lblUser[3];
    EXPECT_EQ(c.left, 470);
    EXPECT_EQ(c.top, 290);
    EXPECT_EQ(c.width, probe.width);
    EXPECT_EQ(c.tag, l->ID);
    EXPECT_TRUE(c.visible);
    EXPECT_EQ(c.z, state().frmMain.z_front);  // in front of every control
    EXPECT_EQ(state().colLabels.item(l->ID), l);
    EXPECT_EQ(state().label_count, 4);
    EXPECT_FALSE(state().placing_label);
}

TEST_F(MapLabels, FailedPlacingLeavesNothingBehind) {
    // Table: the slot is taken (360), the position does not fit (6), nothing waits (91).
    struct Case {
        const char *name;
        double x;
        bool slot_taken;
        bool waiting;
        int error;
    };
    const Case cases[] = {{"slot taken", 100, true, true, 360},
                          {"overflow", 40000, false, true, 6},
                          {"nothing waits", 100, false, false, 91}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        reset_state();
        scripted_ui().clear();
        map_labels::Form_Load();
        if (k.waiting) create("x");
        if (k.slot_taken) state().frmMain.lblUser.load(1).tag = "other";
        scripted_ui().answer_message(ui::Ok);
        map_labels::place_label(k.x, 100);
        ASSERT_EQ(scripted_ui().calls().size(), 1u);
        const UiCall &box = scripted_ui().calls()[0];
        EXPECT_EQ(box.text, QString("Error %1 when placing a label on the map.").arg(k.error));
        EXPECT_EQ(box.icon, ui::Exclamation);
        EXPECT_EQ(box.title, ui::kTitle);
        EXPECT_EQ(state().placing_label, k.waiting);
        EXPECT_EQ(state().label_count, 1);
        EXPECT_TRUE(state().colLabels.isEmpty());
        // No control without its record: only the control that was there before.
        EXPECT_EQ(state().frmMain.lblUser.exists(1), k.slot_taken);
        if (k.slot_taken) { EXPECT_EQ(state().frmMain.lblUser[1].tag, "other"); }
    }
}

TEST_F(MapLabels, UpdateDeleteAndExit) {
    auto l = create("Old");
    map_labels::place_label(300, 300);
    map_labels::unload();

    // Update mode: the dialog shows the label, its boxes included.
    l->borderstyle = 0;
    l->backstyle = 0;
    l->font_bold = true;
    map_labels::ensure_loaded();
    state().current_label = l;
    map_labels::fill_for_update(*l);
    EXPECT_TRUE(map_labels::update_mode());
    EXPECT_TRUE(dlg().cmdDelete_enabled);
    EXPECT_FALSE(dlg().chkBorder);
    EXPECT_TRUE(dlg().chkTransp);
    EXPECT_FALSE(dlg().cmdBackcolor_enabled);
    EXPECT_EQ(dlg().txtLabeltext, "Old");
    EXPECT_TRUE(dlg().lblPreview.bold);

    map_labels::txtLabeltext_Change("Much longer text");
    EXPECT_EQ(map_labels::cmdOK_Click(), Close::Unload);
    EXPECT_EQ(l->text, "Much longer text");
    EXPECT_TRUE(l->font_bold);
    EXPECT_EQ(l->backstyle, 0);
    EXPECT_EQ(dlg().cmdOK_caption, "Create");
    EXPECT_FALSE(state().placing_label);  // an update places nothing

    // The control keeps its corner and grows to the right.
    const LabelControl before = state().frmMain.lblUser[1];
    map_labels::apply_to_control(1, *l);
    const LabelControl &c = state().frmMain.lblUser[1];
    EXPECT_EQ(c.caption, "Much longer text");
    EXPECT_EQ(c.left, before.left);
    EXPECT_EQ(c.top, before.top);
    EXPECT_GT(c.width, before.width);
    EXPECT_EQ(c.back_style, 0);
    EXPECT_EQ(l->xcoord, before.left);

    // Delete: No keeps everything, Yes removes the record.
    scripted_ui().answer_message(ui::No);
    EXPECT_EQ(map_labels::cmdDelete_Click(), Close::Stay);
    EXPECT_EQ(state().colLabels.count(), 1);
    scripted_ui().answer_message(ui::Yes);
    EXPECT_EQ(map_labels::cmdDelete_Click(), Close::Unload);
    EXPECT_TRUE(state().colLabels.isEmpty());
    EXPECT_TRUE(dlg().deleted);
    const UiCall &q = scripted_ui().calls().back();
    EXPECT_EQ(q.text, "Delete this label?");
    EXPECT_EQ(q.buttons, ui::YesNo);
    EXPECT_EQ(q.icon, ui::Question);
    EXPECT_EQ(q.title, ui::kTitle);

    // Exit frees the label tool's hold of the tool bar, not another's.
    shell.disable_all("label");
    shell.disable_all("lines");
    EXPECT_EQ(map_labels::cmdCancel_Click(), Close::Unload);
    EXPECT_TRUE(dlg().labelcancel);
    EXPECT_TRUE(shell.tool_bar_locked());
    EXPECT_EQ(shell.lock.holders(), QStringList{"lines"});
}

TEST_F(MapLabels, ExitAfterAFailedPlacingDropsTheWaitingLabel) {
    create("x");
    shell.disable_all("label");
    EXPECT_EQ(map_labels::cmdCancel_Click(), Close::Unload);
    EXPECT_FALSE(state().placing_label);
    EXPECT_EQ(state().current_label, nullptr);
    EXPECT_FALSE(shell.tool_bar_locked());
}

TEST_F(MapLabels, LabelUnderAPointIsTheFrontmostShownOne) {
    // The label a press or a double click finds: the control in front.
    auto label_at = [](double x, double y) {
        const MapControlRef hit = map_hit::at(x, y);
        return hit.kind == MapControlKind::MapLabel ? hit.index : 0;
    };
    auto make = [](int i, int left, int top, int64_t z, bool visible = true) {
        auto &c = state().frmMain.lblUser.load(i);
        c.left = left;
        c.top = top;
        c.width = 50;
        c.height = 20;
        c.z = z;
        c.visible = visible;
    };
    state().label_count = 5;
    make(1, 100, 100, 0);
    make(2, 120, 110, 0);  // same z: the later index lies in front
    make(3, 100, 100, 0, false);
    make(4, 300, 300, 9);
    EXPECT_EQ(label_at(105, 105), 1);
    EXPECT_EQ(label_at(125, 115), 2);
    EXPECT_EQ(label_at(149.9, 119.9), 2);
    EXPECT_EQ(label_at(150, 105), 0);  // right edge is outside
    EXPECT_EQ(label_at(99.9, 105), 0);
    state().frmMain.lblUser[1].z = 3;  // brought to the front
    EXPECT_EQ(label_at(125, 115), 1);
    EXPECT_EQ(label_at(310, 310), 4);
    state().show_labels = false;
    EXPECT_EQ(label_at(310, 310), 0);
    state().show_labels = true;

    // A double click on it clears what its first press armed.
    auto &m = state().frmMain;
    m.shpRubberband.visible = true;
    m.pan_armed = true;
    map_labels::forget_press_before_double_click();
    EXPECT_FALSE(m.shpRubberband.visible);
    EXPECT_FALSE(m.pan_armed);
}

TEST_F(MapLabels, FontSizeIsStoredRoundedHalvesToEven) {
    const std::pair<double, int> cases[] = {{10.5, 10}, {11.5, 12}, {14, 14}, {8.25, 8}};
    for (const auto &[size, stored] : cases) {
        dlg().preview_font_size = size;
        oLabels l;
        map_labels::copy_preview(l);
        EXPECT_EQ(l.font_size, stored) << size;
    }
}
