// The label dialog in create and update mode through its real controls, the
// press that places a waiting label (map order step 34 and the copies on
// icons and labels), a double click on a label in the real window, and a
// placed label's way through the campaign file.
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "annotations/map_labels.h"
#include "annotations/widgets/label_dialog.h"
#include "app/widgets/main_window.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "files/campaign_load.h"
#include "files/campaign_save.h"
#include "interaction/widgets/map_click_dispatch.h"
#include "map/widgets/map_picture_box.h"
#include "support/main_window_fixture.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

// Casts the widget handed to a scripted modal answer to the label dialog; a failed cast records a
// test failure but still returns null, so the caller skips its actions instead of dereferencing.
frmLabel *as_dialog(QWidget *w) {
    auto *d = qobject_cast<frmLabel *>(w);
    EXPECT_NE(d, nullptr);
    return d;
}

void click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

// Queues a showing of the dialog that runs `act` on it.
void on_dialog(std::function<void(frmLabel &)> act) {
    // The act is moved into the queued answer, so the answer owns it after on_dialog returns;
    // callers that capture locals by reference must still be running when the dialog shows.
    // Returning 0 becomes the modal's result.
    scripted_ui().answer_modal([act = std::move(act)](QWidget *w) {
        if (auto *d = as_dialog(w)) act(*d);
        return 0;
    });
}

// The default font is set to Arial because the campaign test expects that name back on the loaded
// label; installing map_labels on the recording shell is what lets shell.click("cmdLabel") open
// the dialog.
class LabelDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        state().default_font_name = QStringLiteral("Arial");
        map_labels::install(shell);
    }
    // Creates a label through the dialog and places it by a press.
    std::shared_ptr<oLabels> create_and_place(const QString &text, double x, double y) {
        // This first answer fills the text and presses Create, and shell.click then shows the
        // dialog, so `text` is still alive when the reference-capturing lambda runs.
        on_dialog([&](frmLabel &d) {
            d.txtLabeltext->setPlainText(text);
            click(d.cmdOK);
        });
        shell.click("cmdLabel");
        // The waiting label is taken before the press, because the dialog that the press opens
        // again can put a new label in current_label.
        auto l = state().current_label;
        // Cancel in the dialog that opens again after placing ends placing, so the next test step
        // starts with no waiting label.
        on_dialog([](frmLabel &d) { click(d.cmdCancel); });
        map_click::picMap_MouseDown(map_click::kLeft, x, y);
        return l;
    }
    RecordingShell shell;
};

}  // namespace

// In create mode the dialog is titled with the program name, OK reads "&Create", Delete is off and
// the Border box is checked. A typed Return is stored as "\r\n" in the label but shown as "\n"
// when the dialog reopens. Checking Transparent disables the back colour button and gives
// backstyle 0.
TEST_F(LabelDialogTest, CreatePlaceAndCreateAgain) {
    bool opened_anew = false;
    on_dialog([&](frmLabel &d) {
        EXPECT_EQ(d.windowTitle(), "Tarvo ][");
        EXPECT_EQ(d.cmdOK->text(), "&Create");
        EXPECT_FALSE(d.cmdDelete->isEnabled());
        EXPECT_TRUE(d.chkBorder->isChecked());
        EXPECT_FALSE(d.chkTransp->isChecked());
        opened_anew = d.txtLabeltext->toPlainText().isEmpty();
        QTest::keyClicks(d.txtLabeltext, "Line one");
        QTest::keyClick(d.txtLabeltext, Qt::Key_Return);
        QTest::keyClicks(d.txtLabeltext, "two");
        QTest::mouseClick(d.chkTransp, Qt::LeftButton);
        EXPECT_FALSE(d.cmdBackcolor->isEnabled());
        click(d.cmdOK);
    });
    shell.click("cmdLabel");
    EXPECT_TRUE(opened_anew);
    EXPECT_TRUE(shell.tool_bar_locked());
    // After Create the label only waits to be placed: the tool bar is locked and colLabels stays
    // empty until a press on the map.
    ASSERT_TRUE(state().placing_label);
    auto l = state().current_label;
    EXPECT_EQ(l->text, "Line one\r\ntwo");
    EXPECT_EQ(l->backstyle, 0);
    EXPECT_TRUE(state().colLabels.isEmpty());

    // A right press places it as a left one would; the dialog opens again
    // with the last label's contents and makes the next one.
    on_dialog([](frmLabel &d) {
        EXPECT_EQ(d.txtLabeltext->toPlainText(), "Line one\ntwo");
        EXPECT_TRUE(d.chkTransp->isChecked());
        d.txtLabeltext->setPlainText("Second");
        click(d.cmdOK);
    });
    // r.steps lists which steps of the map order ran; a right press while placing runs only step
    // 34, like a left one.
    auto r = map_click::picMap_MouseDown(map_click::kRight, 500, 300);
    EXPECT_EQ(r.steps, std::vector<std::string>{"34"});
    EXPECT_EQ(state().colLabels.item(1), l);
    ASSERT_TRUE(state().frmMain.lblUser.exists(1));
    const LabelControl &c = state().frmMain.lblUser[1];
    EXPECT_GT(c.height, 0);
    // The label is centred on the press: with a control 120 wide, xcoord would be to_int16(500 -
    // 60) = 440. The height check shows the control was sized from its text.
    EXPECT_EQ(l->xcoord, rounding::to_int16(500 - c.width / 2.0));
    EXPECT_EQ(state().current_label->text, "Second");
    // OK in the reopened dialog leaves a new label "Second" waiting, so placing goes on without
    // another tool bar click.
    EXPECT_TRUE(state().placing_label);

    // A press on a unit icon or on a map label places it too; then Exit.
    on_dialog([](frmLabel &d) { click(d.cmdCancel); });
    map_click::Press on_label{map_click::kLeft, 0, 510, 310, 1, false};
    // The press is run through the label order instead of picMap_MouseDown; it still runs step 34
    // alone and places the waiting label.
    r = map_click::run(map_click::label_order(), on_label);
    EXPECT_EQ(r.steps, std::vector<std::string>{"34"});
    EXPECT_EQ(state().colLabels.count(), 2);
    // label_count runs one past the highest index used: 3 after indices 1 and 2 were placed.
    EXPECT_EQ(state().label_count, 3);
    EXPECT_FALSE(state().placing_label);
    EXPECT_FALSE(shell.tool_bar_locked());
    // Cancel in the dialog that follows placing ends placing, frees the tool bar and sets
    // labelcancel.
    EXPECT_TRUE(map_labels::dialog_vars().labelcancel);

    // The icon order has its own row 34.
    on_dialog([](frmLabel &d) {
        d.txtLabeltext->setPlainText("Third");
        click(d.cmdOK);
    });
    shell.click("cmdLabel");
    on_dialog([](frmLabel &d) { click(d.cmdCancel); });
    map_click::Press on_icon{map_click::kLeft, 0, 50, 50, 1, false};
    r = map_click::run(map_click::icon_order(), on_icon);
    // The icon order can run earlier steps before 34, so only the last step is checked.
    EXPECT_EQ(r.steps.back(), "34");
    EXPECT_EQ(state().colLabels.count(), 3);
}

// Esc and closing the shown dialog both end like Cancel: the tool bar is not left locked, and
// after a close the dialog is no longer marked loaded.
TEST_F(LabelDialogTest, EscAndTheCloseBoxActAsExit) {
    on_dialog([](frmLabel &d) { QTest::keyClick(&d, Qt::Key_Escape); });
    shell.click("cmdLabel");
    EXPECT_TRUE(map_labels::dialog_vars().labelcancel);
    EXPECT_FALSE(shell.tool_bar_locked());

    on_dialog([](frmLabel &d) {
        d.show();
        d.close();
    });
    shell.click("cmdLabel");
    EXPECT_FALSE(shell.tool_bar_locked());
    EXPECT_FALSE(map_labels::dialog_vars().loaded);
}

TEST_F(LabelDialogTest, DoubleClickUpdatesDeletesOrLeavesTheLabel) {
    auto l = create_and_place("Short", 400, 400);
    ASSERT_TRUE(state().frmMain.lblUser.exists(1));
    // A copy of the control, so its left, top and width can be compared after the update resizes
    // it.
    const LabelControl before = state().frmMain.lblUser[1];

    // Update: the dialog opens with the label, its boxes from the label.
    l->borderstyle = 0;
    state().frmMain.lblUser[1].border_style = 0;
    // The unlock count is saved to show that editing by double click neither takes nor frees the
    // tool bar lock.
    const int unlocks = shell.unlock_count;
    // The next font dialog returns Arial 18 bold; the update must copy size 18 into the record and
    // bold onto the control.
    scripted_ui().answer_font(ui::FontChoice{"Arial", 18, true, false, false, false});
    on_dialog([](frmLabel &d) {
        EXPECT_EQ(d.cmdOK->text(), "Update");
        EXPECT_TRUE(d.cmdDelete->isEnabled());
        EXPECT_FALSE(d.chkBorder->isChecked());
        EXPECT_FALSE(d.chkTransp->isChecked());
        EXPECT_EQ(d.txtLabeltext->toPlainText(), "Short");
        d.txtLabeltext->setPlainText("A much longer label");
        click(d.cmdFont);
        click(d.cmdOK);
    });
    // The update keeps the control's left and top, widens it for the longer text and clears
    // current_label.
    map_labels::lblUser_DblClick(1);
    EXPECT_EQ(shell.unlock_count, unlocks);  // no tool bar lock taken or freed
    const LabelControl &c = state().frmMain.lblUser[1];
    EXPECT_EQ(c.caption, "A much longer label");
    EXPECT_EQ(l->text, "A much longer label");
    EXPECT_EQ(l->font_size, 18);
    EXPECT_TRUE(c.bold);
    EXPECT_EQ(c.border_style, 0);
    EXPECT_EQ(c.left, before.left);
    EXPECT_EQ(c.top, before.top);
    EXPECT_GT(c.width, before.width);
    EXPECT_EQ(state().current_label, nullptr);

    // Exit: nothing changes.
    on_dialog([](frmLabel &d) {
        // Text typed before Exit is thrown away; caption and record keep the updated text.
        d.txtLabeltext->setPlainText("Never");
        click(d.cmdCancel);
    });
    map_labels::lblUser_DblClick(1);
    EXPECT_EQ(state().frmMain.lblUser[1].caption, "A much longer label");
    EXPECT_EQ(l->text, "A much longer label");
    EXPECT_EQ(state().current_label, nullptr);

    // Delete: No keeps the dialog open, Yes removes record and control.
    scripted_ui().answer_message(ui::No);
    scripted_ui().answer_message(ui::Yes);
    on_dialog([](frmLabel &d) {
        click(d.cmdDelete);
        EXPECT_FALSE(map_labels::dialog_vars().deleted);
        click(d.cmdDelete);
    });
    map_labels::lblUser_DblClick(1);
    EXPECT_FALSE(state().frmMain.lblUser.exists(1));
    EXPECT_TRUE(state().colLabels.isEmpty());
    // deleted is false again once the double click has finished, even though a label was removed.
    EXPECT_FALSE(map_labels::dialog_vars().deleted);
    EXPECT_EQ(state().current_label, nullptr);

    // The next label takes the next new index.
    create_and_place("Next", 100, 100);
    EXPECT_TRUE(state().frmMain.lblUser.exists(2));
    EXPECT_EQ(state().label_count, 3);
}

TEST_F(LabelDialogTest, APlacedLabelComesBackFromTheCampaignFile) {
    TempFolder folder;
    // The save writes under app_path, so it is pointed at a temporary folder.
    state().app_path = folder.path();
    on_dialog([](frmLabel &d) {
        d.txtLabeltext->setPlainText("Bridge\nat Kalach");
        // Border starts checked, so this click clears it and gives borderstyle 0; Transparent
        // stays unchecked, which gives backstyle 1.
        QTest::mouseClick(d.chkBorder, Qt::LeftButton);
        click(d.cmdOK);
    });
    shell.click("cmdLabel");
    // The colour answer serves the font colour button in the second dialog and is checked on
    // colLabels item 2 after loading.
    scripted_ui().answer_color(0x123456);
    on_dialog([](frmLabel &d) {
        d.txtLabeltext->setPlainText("Second");
        click(d.cmdFontcolor);
        click(d.cmdOK);
    });
    map_click::picMap_MouseDown(map_click::kLeft, 800, 700);
    // OK with the prefilled contents leaves a third label waiting, and the save must leave it out.
    on_dialog([](frmLabel &d) { click(d.cmdOK); });
    map_click::picMap_MouseDown(map_click::kLeft, 900, 900);
    // A third label waits to be placed: the save does not see it.
    ASSERT_TRUE(state().placing_label);
    ASSERT_EQ(state().colLabels.count(), 2);
    // A copy, because clear_map_objects drops the stored labels before the load.
    const oLabels saved = *state().colLabels.item(1);

    const QString path = folder.file("labels.cct");
    // The save dialog opened by cmdSave_Click gets this path as its answer.
    scripted_ui().answer_save(path);
    campaign_save::cmdSave_Click();
    state().clear_map_objects();
    ASSERT_TRUE(campaign_load::load_file(path));
    ASSERT_EQ(state().colLabels.count(), 2);
    const oLabels &back = *state().colLabels.item(1);
    EXPECT_EQ(back.ID, saved.ID);
    EXPECT_EQ(back.text, "Bridge\r\nat Kalach");
    EXPECT_EQ(back.xcoord, saved.xcoord);
    EXPECT_EQ(back.ycoord, saved.ycoord);
    EXPECT_EQ(back.font_name, "Arial");
    // Size 14 and the window colours come back even though the test never chose them, so defaults
    // survive the file.
    EXPECT_EQ(back.font_size, 14);
    EXPECT_EQ(back.font_color, map_labels::kWindowText);
    EXPECT_EQ(back.backcolor, map_labels::kWindowBackground);
    EXPECT_EQ(back.borderstyle, 0);
    EXPECT_EQ(back.backstyle, 1);
    // Loading also rebuilds control 1 at the record's coordinates, with the label ID as its tag.
    const LabelControl &c = state().frmMain.lblUser[1];
    EXPECT_EQ(c.left, saved.xcoord);
    EXPECT_EQ(c.top, saved.ycoord);
    EXPECT_EQ(c.tag, saved.ID);
    EXPECT_EQ(state().colLabels.item(2)->font_color, 0x123456);
}

namespace {
// Opens the real 2000 by 2000 main window and shows it, so the presses below go through the map
// picture widget.
class LabelWindow : public MainWindowTest {
protected:
    void SetUp() override {
        open_window({2000, 2000}, TARVO_PROGRAM_DIR);
        window->show();
        state().default_font_name = QStringLiteral("Arial");
    }
};
}  // namespace

TEST_F(LabelWindow, ADoubleClickOnALabelEditsItAndLeavesNoBand) {
    QPushButton *cmdLabel = window->findChild<QPushButton *>("cmdLabel");
    ASSERT_NE(cmdLabel, nullptr);
    ASSERT_TRUE(cmdLabel->isEnabled());
    on_dialog([](frmLabel &d) {
        d.txtLabeltext->setPlainText("Depot");
        click(d.cmdOK);
    });
    QTest::mouseClick(cmdLabel, Qt::LeftButton);
    // The tool bar's label button stays disabled while a label waits, and is enabled again once
    // the placing press and Cancel end it.
    EXPECT_FALSE(cmdLabel->isEnabled());
    MapPictureBox *map = window->picMap();
    on_dialog([](frmLabel &d) { click(d.cmdCancel); });
    QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(300, 200));
    ASSERT_TRUE(state().frmMain.lblUser.exists(1));
    EXPECT_TRUE(cmdLabel->isEnabled());
    const LabelControl placed = state().frmMain.lblUser[1];

    on_dialog([](frmLabel &d) {
        EXPECT_EQ(d.txtLabeltext->toPlainText(), "Depot");
        d.txtLabeltext->setPlainText("Fuel depot");
        click(d.cmdOK);
    });
    // The control's left and top are used as map widget coordinates, so this double click lands 3
    // pixels inside the placed label.
    QTest::mouseDClick(map, Qt::LeftButton, {}, QPoint(placed.left + 3, placed.top + 3));
    EXPECT_EQ(state().frmMain.lblUser[1].caption, "Fuel depot");
    EXPECT_EQ(state().frmMain.lblUser[1].left, placed.left);
    // The first press of the double click armed a band; nothing of it stays.
    EXPECT_FALSE(state().frmMain.shpRubberband.visible);
    EXPECT_FALSE(state().frmMain.pan_armed);
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());

    // Off the label a double click is a press like any other.
    QTest::mouseDClick(map, Qt::LeftButton, {}, QPoint(1500, 1500));
    EXPECT_EQ(state().frmMain.lblUser[1].caption, "Fuel depot");
}
