// Enter and Esc in every dialog and tool window, as a user presses them: the
// key goes to the control that has the focus when the window opens. Enter
// presses the dialog's OK or main button where it has one; Esc is the Cancel
// or Exit button where the dialog has one, and does nothing where it has
// none (the display options, the save-map layers, the save selection, the
// full-screen overview, the map's About window).
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

#include "annotations/widgets/label_dialog.h"
#include "core/campaign_state.h"
#include "core/force_element_catalogue.h"
#include "core/players.h"
#include "core/unit_types.h"
#include "core/widgets/about.h"
#include "core/widgets/edit_players.h"
#include "core/widgets/edit_town.h"
#include "core/widgets/enter_coord_dialog.h"
#include "core/widgets/legend.h"
#include "core/widgets/set_date_time.h"
#include "core/widgets/towns_dialog.h"
#include "display/widgets/display_options_dialog.h"
#include "files/widgets/save_select_dialog.h"
#include "map/widgets/fullscreen_overview_window.h"
#include "map/widgets/save_map_dialog.h"
#include "operations/widgets/fire_missions_dialog.h"
#include "operations/widgets/waypoint_data_dialog.h"
#include "operations/widgets/waypoint_list_dialog.h"
#include "support/every_dialog.h"
#include "support/main_window_fixture.h"
#include "support/scripted_ui.h"
#include "units/widgets/edit_fe_dialog.h"
#include "units/widgets/total_oob_window.h"
#include "units/widgets/unit_color_list.h"
#include "units/widgets/unit_dialog.h"

namespace {

class DialogKeys : public MainWindowTest {
protected:
    void SetUp() override {
        state().app_path = TARVO_PROGRAM_DIR;
        refdata::load_unit_types();
        refdata::load_force_element_types();
        refdata::load_user_data();
        open_window({2000, 2000}, TARVO_PROGRAM_DIR);
    }
    void TearDown() override {
        UnitDialog::release_create();
        UnitDialog::release_edit();
        frmWaypointdata::release();
        fire_missions::destroy_dialog();
    }
};

struct Row {
    const char *dialog;
    Qt::Key key;
    const char *presses;  // the button the key presses, "" for none
    bool closes;          // the window is gone afterwards
};

}  // namespace

TEST_F(DialogKeys, EnterAndEscInEveryDialog) {
    QWidget *main = window.get();
    auto fe = std::make_shared<oUnitForceElements>();
    fe->quantity = 3;
    const Row rows[] = {
        // The unit dialog: no default button; Esc is Exit.
        {"frmCreateUnits", Qt::Key_Return, "", false},
        {"frmCreateUnits", Qt::Key_Escape, "", true},
        {"frmEditUnit", Qt::Key_Return, "", false},
        {"frmEditUnit", Qt::Key_Escape, "", true},
        {"frmEditFE", Qt::Key_Return, "cmdUpdate", true},
        {"frmEditFE", Qt::Key_Escape, "", true},
        {"frmTotalOOB", Qt::Key_Return, "cmdExit", true},
        {"frmTotalOOB", Qt::Key_Escape, "", true},
        {"frmListAllUnits", Qt::Key_Return, "cmdExit", true},
        {"frmListAllUnits", Qt::Key_Escape, "", true},
        {"frmDisplay", Qt::Key_Return, "cmdOK", true},
        {"frmDisplay", Qt::Key_Escape, "", false},
        {"frmFullscreenOverview", Qt::Key_Return, "", false},
        {"frmFullscreenOverview", Qt::Key_Escape, "", false},
        {"frmSaveMapInfo", Qt::Key_Return, "cmdOK", true},
        {"frmSaveMapInfo", Qt::Key_Escape, "", false},
        {"frmSaveSelect", Qt::Key_Return, "cmdOK", true},
        {"frmSaveSelect", Qt::Key_Escape, "", false},
        {"frmLabel", Qt::Key_Return, "", false},  // a new line of the label's text
        {"frmLabel", Qt::Key_Escape, "", true},
        {"frmWaypointdata", Qt::Key_Return, "cmdOK", false},  // no leg being entered: nothing to store
        {"frmWaypointdata", Qt::Key_Escape, "", true},         // "Stop drawing waypoints?" No: hidden
        {"frmEditWaypoint", Qt::Key_Return, "cmdEdit", false},  // no waypoint picked: nothing to edit
        {"frmEditWaypoint", Qt::Key_Escape, "", true},
        {"frmFireMissions", Qt::Key_Return, "", false},
        {"frmFireMissions", Qt::Key_Escape, "cmdFireMissionExit", true},
        {"frmSetDateTime", Qt::Key_Return, "cmdOK", true},
        {"frmSetDateTime", Qt::Key_Escape, "", true},
        {"frmEnterCoord", Qt::Key_Return, "cmdOK", false},  // refused: no coordinate typed
        {"frmEnterCoord", Qt::Key_Escape, "", true},
        {"frmEditTown", Qt::Key_Return, "cmdOK", false},  // refused: no coordinate typed
        {"frmEditTown", Qt::Key_Escape, "", true},
        {"frmTownsData", Qt::Key_Return, "cmdLocate", true},
        {"frmTownsData", Qt::Key_Escape, "", true},
        {"frmEditGmPlayers", Qt::Key_Return, "", false},
        {"frmEditGmPlayers", Qt::Key_Escape, "", true},
        {"frmAboutTarvoII", Qt::Key_Return, "cmdOK", true},
        {"frmAboutTarvoII", Qt::Key_Escape, "", true},
        {"frmAboutMap", Qt::Key_Return, "cmdExit", true},
        {"frmAboutMap", Qt::Key_Escape, "", false},  // only "Exit" closes it
        {"frmMapLegend", Qt::Key_Return, "cmdExit", true},
        {"frmMapLegend", Qt::Key_Escape, "", true},
    };
    for (const every_dialog::Dialog &known : every_dialog::all())  // every dialog has its rows
        EXPECT_TRUE(std::any_of(std::begin(rows), std::end(rows),
                                [&](const Row &r) { return std::string(r.dialog) == known.name; }))
            << known.name;
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.dialog) + (r.key == Qt::Key_Return ? " Enter" : " Esc"));
        scripted_ui().clear();
        if (std::string(r.dialog) == "frmWaypointdata" && r.key == Qt::Key_Escape) scripted_ui().answer_message(ui::No);
        const every_dialog::Dialog *row = every_dialog::find(r.dialog);
        ASSERT_NE(row, nullptr) << "no such dialog";
        if (std::string(r.dialog) == "frmEditFE") state().current_unit_fe = fe;
        QPointer<QDialog> d = row->make(main);
        d->show();
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        QStringList pressed;
        for (QPushButton *b : d->findChildren<QPushButton *>())
            QObject::connect(b, &QPushButton::clicked, d, [&pressed, b] { pressed << b->objectName(); });
        const bool fe_editor = std::string(r.dialog) == "frmEditFE";
        if (fe_editor) static_cast<frmEditFE *>(d.data())->txtFEQty->setText(r.key == Qt::Key_Return ? "7" : "9");
        QWidget *focus = QApplication::focusWidget();
        if (!focus || !d->isAncestorOf(focus)) focus = d;
        // A combo box's text opens selected where the focus reaches it as a
        // window's activation does: the case its completion took Enter.
        if (auto *c = qobject_cast<QComboBox *>(focus); c && c->lineEdit()) c->lineEdit()->selectAll();
        QTest::keyClick(focus, r.key);
        EXPECT_EQ(pressed.join(","), QString::fromLatin1(r.presses)) << "focus on " << focus->objectName().toStdString();
        EXPECT_EQ(!d || !d->isVisible(), r.closes);
        if (fe_editor) {
            EXPECT_EQ(fe->quantity, 7);  // stored by Enter, kept by Esc
        }
        every_dialog::discard(*row, d);
    }
}
