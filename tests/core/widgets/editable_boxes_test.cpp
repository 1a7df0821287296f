// Editable list boxes keep what the user types, key by key, when the focus
// leaves them and after Enter; an entry replaces the text only when it is
// picked. First one box made by combo_text on a small dialog, then every
// editable box of the program's dialogs and panels in its shown window.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "annotations/line_tools.h"
#include "annotations/widgets/lines_panel.h"
#include "core/campaign_state.h"
#include "core/force_element_catalogue.h"
#include "core/players.h"
#include "core/unit_types.h"
#include "core/widgets/combo_text.h"
#include "core/widgets/set_date_time.h"
#include "core/widgets/towns_dialog.h"
#include "operations/widgets/fire_missions_dialog.h"
#include "operations/widgets/waypoint_data_dialog.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "support/typing.h"
#include "units/widgets/edit_fe_dialog.h"
#include "units/widgets/unit_dialog.h"

namespace {

void activate(QWidget *w) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// The first entry with a letter in it, in lower case, so that the typed
// text reads as that entry only when letter case is ignored.
QString lower_case_entry(const QComboBox *box) {
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).toLower() != box->itemText(i)) return box->itemText(i).toLower();
    return {};
}

}  // namespace

TEST(EditableBoxes, TypedTextStandsUntilAnEntryIsPicked) {
    QDialog d;
    auto *lay = new QVBoxLayout(&d);
    auto *box = new QComboBox(&d);
    combo_text::make_editable(box);
    box->addItems({"Brigade", "Battalion", "Company"});
    auto *other = new QLineEdit(&d);
    lay->addWidget(box);
    lay->addWidget(other);
    activate(&d);

    // "b" and "ba" begin listed entries: nothing is written after them.
    typing::retype(box, "bat");
    EXPECT_FALSE(box->lineEdit()->hasSelectedText());
    QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_EQ(box->currentText(), "bat");

    // The whole entry in other letter case stays so when the editing ends,
    // by Enter or by the focus leaving.
    typing::retype(box, "battalion");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(box->currentText(), "battalion");
    QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(box->currentText(), "battalion");
    EXPECT_EQ(box->count(), 3);  // nothing typed joins the list

    // Stepping to an entry with the keys picks it.
    box->lineEdit()->setFocus();
    QTest::keyClick(box->lineEdit(), Qt::Key_Down);
    EXPECT_EQ(box->currentText(), box->itemText(box->currentIndex()));
    EXPECT_GE(box->currentIndex(), 0);
}

namespace {

class EveryEditableBox : public ::testing::Test {
protected:
    void SetUp() override {
        frmWaypointdata::release();  // a window of an earlier test, with its state
        UnitDialog::release_create();
        UnitDialog::release_edit();
        state().app_path = TARVO_PROGRAM_DIR;
        refdata::load_unit_types();
        refdata::load_force_element_types();
        refdata::load_user_data();
        auto town = std::make_shared<oTowns>();
        town->axis_name = "Aue";
        town->allied_name = "Berezovka";
        town->ID = "T1";
        state().colTowns.add(town, town->ID);
        scripted_ui().clear();
    }
    void TearDown() override {
        UnitDialog::release_create();
        UnitDialog::release_edit();
        frmWaypointdata::release();
        lines::discard_panel();
        state().colTowns.clear();
    }
    // Types the lower-case form of an entry into every editable box of the
    // shown window and moves the focus on; returns how many boxes were typed
    // into. A box that the window's state keeps disabled is enabled for it.
    static int check_boxes_of(QWidget *window) {
        activate(window);
        int typed = 0;
        for (QComboBox *box : window->findChildren<QComboBox *>()) {
            if (!box->isEditable() || !box->isVisibleTo(window)) continue;
            const QString text = lower_case_entry(box);
            if (text.isEmpty()) continue;
            SCOPED_TRACE(box->objectName().toStdString());
            box->setEnabled(true);
            typing::retype(box, text);
            QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
            EXPECT_EQ(box->currentText(), text);
            ++typed;
        }
        return typed;
    }
};

}  // namespace

TEST_F(EveryEditableBox, KeepsTheTypedTextWhenTheFocusLeaves) {
    const struct {
        const char *name;
        int boxes;  // editable boxes with an entry in letters
        bool owned;  // made for the test alone
        std::function<QWidget *()> open;
    } windows[] = {
        {"frmSetDateTime", 1, true, [] { return new frmSetDateTime; }},
        {"frmTownsData", 2, true, [] { return new frmTownsData; }},
        {"frmWaypointdata", 2, false, [] { return &frmWaypointdata::instance(); }},
        {"frmFireMissions", 2, true, [] { return new frmFireMissions; }},
        {"frmEditFE", 1, true, [] { return new frmEditFE; }},
        {"frmCreateUnits", 9, false, [] { return &UnitDialog::create_window(); }},
        {"frmEditUnit", 7, false, [] { return &UnitDialog::edit_window(); }},
    };
    for (const auto &w : windows) {
        SCOPED_TRACE(w.name);
        QPointer<QWidget> win = w.open();
        EXPECT_EQ(check_boxes_of(win), w.boxes);
        win->hide();
        if (w.owned) delete win.data();
    }

    // The lines panel's size box, enabled by "Unit boundry".
    RecordingShell sh;
    lines::install(sh);
    sh.click("cmdDrawLines");
    QWidget *panel = &lines::panel(sh);
    activate(panel);
    QTest::mouseClick(panel->findChild<QCheckBox *>("chkBoundry"), Qt::LeftButton);
    EXPECT_EQ(check_boxes_of(panel), 1);
}
