/*
 * Drives the fire-mission dialog against a recording shell instead of the real main window. Each
 * test starts from one Allied unit, installs the dialog into the shell and opens it with the
 * shell's "cmdFireMissions" click, then works its controls with simulated clicks and keys. Map
 * presses go straight to fire_missions::map_press, and results are read back from the shared
 * campaign state, from fire_missions::form() and from the shell's lock and refresh counters.
 * Message boxes are answered ahead of time through scripted_ui, and TearDown destroys the dialog
 * and resets the form so each test reopens a fresh one.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/widgets/toggle_button.h"
#include "files/campaign_load.h"
#include "files/campaign_writer.h"
#include "operations/fire_missions.h"
#include "operations/widgets/fire_missions_dialog.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "support/typing.h"

namespace {

// SetUp order matters: the form is reset and the map size and unit set before the click, because
// the dialog reads them as it opens; the ASSERT ends the test when no dialog was created.
class FireMissionDialog : public ::testing::Test {
protected:
    void SetUp() override {
        fire_missions::reset_form();
        state().frmMain.picMap_width = 1000;
        state().frmMain.picMap_height = 1000;
        state().grid_north_origin = 6;
        auto u = std::make_shared<oUnits>();
        u->ID = "{G}";
        u->name = "1st Guns";
        u->affiliation = "Allied";
        u->symbol = "\\data\\forces\\allied forces\\Artillery Battalion.gif";
        // The only unit, Allied, so it is the default assignee "1st Guns" under Artillery and the
        // side's only listed battery, and it disappears from the list when the side or arm
        // changes.
        state().colUnits.add(u, u->ID);
        fire_missions::install(sh);
        sh.click("cmdFireMissions");
        d = fire_missions::dialog();
        ASSERT_NE(d, nullptr);
    }
    void TearDown() override {
        fire_missions::destroy_dialog();
        fire_missions::reset_form();
    }

    // Looks a child up by object name; a missing name records a non-fatal failure naming it and
    // yields null.
    template <typename T>
    T *child(const QString &name) {
        auto *w = d->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // A plain click at the widget's centre, used for push buttons; options go through click_option
    // instead.
    void click(const QString &name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }
    // On the option's round button (the caption may be shorter than the widget).
    void click_option(const QString &name, int i) {
        // option(name, i) picks the i-th control of a named group of options.
        auto *o = d->option(name, i);
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
    }
    // Clears by select-all and Delete, so the box sees key edits rather than a set text and its
    // number check runs as when typed.
    void type(const QString &name, const QString &text) {
        auto *box = child<QLineEdit>(name);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    // Reads the toggle helper's pressed state, which the dialog uses for Place, Select and Move.
    bool pressed(const QString &name) { return toggle_button::is_pressed(child<QAbstractButton>(name)); }
    bool enabled(const QString &name) { return child<QWidget>(name)->isEnabled(); }

    // Records what the dialog asks of the main window: whether its tool bar is locked, how often
    // the map is refreshed, and the clicks routed to installed handlers.
    RecordingShell sh;
    frmFireMissions *d = nullptr;
};

}  // namespace

TEST_F(FireMissionDialog, OpensBesideTheMapWithItsControls) {
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    // Opening locks the shell's tool bar; Exit and closing by the frame unlock it, as
    // ExitAndCloseFreeTheToolBar checks.
    EXPECT_TRUE(sh.locked);
    EXPECT_EQ(d->windowTitle(), ui::kTitle);
    EXPECT_TRUE(d->option("optFiremissionFor", 0)->isChecked());
    EXPECT_TRUE(d->option("optFiremissiontype", 1)->isChecked());
    EXPECT_TRUE(d->option("optNat", 0)->isChecked());
    EXPECT_TRUE(d->option("optPattern", 0)->isChecked());
    EXPECT_EQ(d->option("optFiremissiontype", 0)->text(), "Barrage (pre-planned bombardment)");
    EXPECT_EQ(child<QComboBox>("cboFireMissionAssignement")->currentText(), "1st Guns");
    EXPECT_EQ(child<QComboBox>("cboMonthFrom")->currentText(), "November");
    EXPECT_EQ(child<QComboBox>("cboDayTo")->currentText(), "25");
    EXPECT_EQ(child<QComboBox>("cboHourTo")->count(), 24);
    EXPECT_EQ(child<QLabel>("lblYearFrom")->text(), "1942");
    EXPECT_EQ(child<QLabel>("lblEastcoord")->text(), "00.00");
    EXPECT_EQ(child<QLineEdit>("txtRate")->text(), "0");
    // Both boxes stay disabled until the numbered-target type or the Line pattern is chosen.
    EXPECT_FALSE(enabled("txtNumberedTargetID"));
    EXPECT_FALSE(enabled("txtLength"));
    // With no mission selected, Move, Update and Delete have nothing to act on.
    for (const char *b : {"cmdMoveFireMission", "cmdUpdateFireMission", "cmdDeleteFireMission"})
        EXPECT_FALSE(enabled(b)) << b;
    for (const char *b : {"cmdPlaceFireMission", "cmdSelectFireMission", "cmdClear", "cmdFireMissionExit"})
        EXPECT_TRUE(enabled(b)) << b;
    EXPECT_EQ(child<QPushButton>("cmdPlaceFireMission")->text(), "Place new");
    // Without a parent window the dialog keeps its design position of 5,304.
    EXPECT_EQ(child<QPushButton>("cmdFireMissionExit")->text(), "Exit");
    // Over the unit information panel (no window here: its design size).
    EXPECT_EQ(d->pos(), QPoint(5, 304));
}

TEST_F(FireMissionDialog, OptionCascadesByClicks) {
    // Airforce relabels the type options, hides the third, empties the assignment (the only unit
    // is artillery) and disables patterns and rate.
    click_option("optFiremissionFor", 1);  // Airforce
    EXPECT_TRUE(d->option("optFiremissiontype", 0)->isChecked());
    EXPECT_EQ(d->option("optFiremissiontype", 0)->text(), "Pre-planned airstrike");
    EXPECT_EQ(d->option("optFiremissiontype", 1)->text(), "Close Air Support");
    EXPECT_TRUE(d->option("optFiremissiontype", 2)->isHidden());
    EXPECT_TRUE(child<QComboBox>("cboFireMissionAssignement")->currentText().isEmpty());
    EXPECT_FALSE(d->option("optPattern", 0)->isEnabled());
    EXPECT_FALSE(enabled("txtRate"));
    click_option("optFiremissiontype", 1);  // Close Air Support: still no pattern
    EXPECT_FALSE(d->option("optPattern", 0)->isEnabled());

    // Switching back keeps the type index chosen under Airforce, so index 1 stays checked.
    click_option("optFiremissionFor", 0);  // Artillery: the type kept
    EXPECT_TRUE(d->option("optFiremissiontype", 1)->isChecked());
    EXPECT_FALSE(d->option("optFiremissiontype", 2)->isHidden());
    EXPECT_EQ(child<QComboBox>("cboFireMissionAssignement")->currentText(), "1st Guns");

    click_option("optFiremissiontype", 3);  // numbered target
    EXPECT_TRUE(enabled("txtNumberedTargetID"));
    EXPECT_FALSE(d->option("optPattern", 4)->isEnabled());
    // Axis has no units here, so the assignment empties, while the type's enabling of the ID box
    // survives; shells stay disabled under a numbered target.
    click_option("optNat", 1);  // the side keeps the type's enabling
    EXPECT_TRUE(enabled("txtNumberedTargetID"));
    EXPECT_FALSE(enabled("txtShells"));
    EXPECT_TRUE(child<QComboBox>("cboFireMissionAssignement")->currentText().isEmpty());

    click_option("optFiremissiontype", 0);
    click_option("optPattern", 4);  // Line
    EXPECT_TRUE(enabled("txtLength"));
    EXPECT_TRUE(d->option("optAngle", 1)->isEnabled());
    click_option("optPattern", 1);
    EXPECT_FALSE(enabled("txtLength"));
}

TEST_F(FireMissionDialog, NumberBoxesRefuseText) {
    // Answered in advance: "12a" triggers one message box, which empties the box.
    scripted_ui().answer_message(ui::Ok);
    type("txtRate", "12a");
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Only numbers please!"});
    EXPECT_EQ(scripted_ui().calls()[0].title, ui::kProgramTitle);
    EXPECT_TRUE(child<QLineEdit>("txtRate")->text().isEmpty());
    type("txtRate", "2.5");
    // The form keeps the raw text "2.5"; only placing converts it to a number.
    EXPECT_EQ(fire_missions::form().rate, "2.5");
    EXPECT_EQ(scripted_ui().message_texts().size(), 1);
}

TEST_F(FireMissionDialog, PlaceSelectMoveUpdateDelete) {
    auto &s = state();
    type("txtRate", "3.5");
    QTest::keyClicks(child<QPlainTextEdit>("txtFireMissionNotes"), "hold");
    click("cmdPlaceFireMission");
    EXPECT_TRUE(s.placing_fire_mission);
    EXPECT_TRUE(pressed("cmdPlaceFireMission"));
    // 300.9,450.2 is stored as 300,450, so coordinates are truncated, whereas the rate text "3.5"
    // becomes 4.
    ASSERT_TRUE(fire_missions::map_press(300.9, 450.2));
    // Place is one-shot: a single map press releases the button.
    EXPECT_FALSE(pressed("cmdPlaceFireMission"));
    ASSERT_EQ(s.colFireMissions.count(), 1);
    const auto m = s.colFireMissions.item(1);
    EXPECT_EQ(m->xcoord, 300);
    EXPECT_EQ(m->ycoord, 450);
    EXPECT_EQ(m->rate, 4);
    EXPECT_EQ(m->notes, "hold");

    click("cmdClear");
    EXPECT_TRUE(child<QPlainTextEdit>("txtFireMissionNotes")->toPlainText().isEmpty());
    click("cmdSelectFireMission");
    EXPECT_TRUE(pressed("cmdSelectFireMission"));
    // A press at 302,447, within three pixels of the mission at 300,450, still selects it.
    fire_missions::map_press(302, 447);
    EXPECT_EQ(s.current_fire_mission, m);
    EXPECT_EQ(child<QPlainTextEdit>("txtFireMissionNotes")->toPlainText(), "hold");
    // Selecting refills the boxes from the mission, so the rate reads back as the stored integer
    // 4.
    EXPECT_EQ(child<QLineEdit>("txtRate")->text(), "4");
    EXPECT_EQ(child<QLabel>("lblEastcoord")->text(), "02.00");
    for (const char *b : {"cmdMoveFireMission", "cmdUpdateFireMission", "cmdDeleteFireMission"})
        EXPECT_TRUE(enabled(b)) << b;

    // Update from the boxes; the position stays.
    click_option("optPattern", 4);
    type("txtLength", "800");
    click_option("optAngle", 1);
    type("txtShells", "60");
    click("cmdUpdateFireMission");
    // The Line pattern is index 4, and the second angle option stores a line_angle of 0.
    EXPECT_EQ(m->pattern, 4);
    EXPECT_EQ(m->line_length, 800);
    EXPECT_EQ(m->line_angle, 0);
    EXPECT_EQ(m->shells, 60);
    // Update writes the boxes only; the position is changed only by Move.
    EXPECT_EQ(m->xcoord, 300);
    // Update asks the shell to redraw the map at least once.
    EXPECT_GE(sh.map_refreshes, 1);

    // Move: one press, then released.
    click("cmdMoveFireMission");
    // Move and Select are exclusive: pressing Move releases Select.
    EXPECT_TRUE(pressed("cmdMoveFireMission"));
    EXPECT_FALSE(pressed("cmdSelectFireMission"));
    // 10.5,20.5 becomes 10,20 by the same truncation as placing.
    fire_missions::map_press(10.5, 20.5);
    EXPECT_EQ(m->xcoord, 10);
    EXPECT_EQ(m->ycoord, 20);
    EXPECT_FALSE(pressed("cmdMoveFireMission"));
    // The mission stays selected after moving, so Delete remains available.
    EXPECT_TRUE(enabled("cmdDeleteFireMission"));

    // Delete: No keeps it, Yes removes it.
    scripted_ui().answer_message(ui::No);
    // The scripted No is consumed by the delete confirmation, so the mission stays.
    click("cmdDeleteFireMission");
    EXPECT_EQ(s.colFireMissions.count(), 1);
    scripted_ui().answer_message(ui::Yes);
    click("cmdDeleteFireMission");
    EXPECT_EQ(s.colFireMissions.count(), 0);
    // Once deleted, the selection is gone and the buttons that need one are disabled again.
    EXPECT_FALSE(enabled("cmdDeleteFireMission"));
    EXPECT_FALSE(enabled("cmdMoveFireMission"));
}

TEST_F(FireMissionDialog, SelectMissEndsTheSelection) {
    // Built directly with the dialog's default side, so Select can pick it without placing it
    // through the form.
    auto m = std::make_shared<oFireMission>();
    m->ID = "{M}";
    m->xcoord = 100;
    m->ycoord = 100;
    m->affiliation = "Allied";
    m->missiontype = 1;
    state().colFireMissions.add(m, m->ID);
    click("cmdSelectFireMission");
    fire_missions::map_press(100, 100);
    EXPECT_TRUE(enabled("cmdUpdateFireMission"));
    // A press 300 pixels away finds nothing, clears current_fire_mission and disables Update.
    fire_missions::map_press(400, 400);
    EXPECT_FALSE(enabled("cmdUpdateFireMission"));
    EXPECT_EQ(state().current_fire_mission, nullptr);
}

TEST_F(FireMissionDialog, ExitAndCloseFreeTheToolBar) {
    auto &s = state();
    // A selection made by hand; sync() makes the dialog show it so Move is enabled.
    s.current_fire_mission = std::make_shared<oFireMission>();
    fire_missions::form().selection = true;
    d->sync();
    click("cmdMoveFireMission");
    type("txtShells", "9");
    click_option("optPattern", 2);
    // Exit hides the dialog, unlocks the tool bar and ends a pending move.
    click("cmdFireMissionExit");
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(sh.locked);
    EXPECT_FALSE(s.moving_fire_mission);

    sh.click("cmdFireMissions");
    // Reopening shows the same object: typed text and pressed buttons are cleared, while option
    // choices survive.
    EXPECT_EQ(fire_missions::dialog(), d);  // the same dialog
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(sh.locked);
    EXPECT_FALSE(pressed("cmdMoveFireMission"));
    EXPECT_TRUE(child<QLineEdit>("txtShells")->text().isEmpty());
    EXPECT_TRUE(d->option("optPattern", 2)->isChecked());  // selections survive

    // Closing by the frame unlocks the tool bar just as Exit does.
    d->close();  // by the frame
    EXPECT_FALSE(sh.locked);
    EXPECT_FALSE(d->isVisible());
}

// Missions placed through the dialog and fans aimed are kept by the
// campaign file.
TEST_F(FireMissionDialog, SaveAndLoadKeepMissionsAndFans) {
    auto &s = state();
    type("txtRate", "7");
    type("txtShells", "12");
    click_option("optPattern", 4);
    type("txtLength", "650");
    click_option("optAngle", 1);
    QTest::keyClicks(child<QPlainTextEdit>("txtFireMissionNotes"), "say \"now\"");
    // Sets the editable day box by text rather than picking an entry, so the saved end_day is that
    // text.
    child<QComboBox>("cboDayTo")->setEditText("31");
    click("cmdPlaceFireMission");
    fire_missions::map_press(123, 456);
    ASSERT_EQ(s.colFireMissions.count(), 1);
    // A copy, taken before reset_state replaces the campaign state, so the loaded values can be
    // compared.
    const oFireMission before = *s.colFireMissions.item(1);

    // A fire fan angle on the unit's force element, to check that units' fans are written and read
    // with the missions.
    auto fe = std::make_shared<oUnitForceElements>();
    fe->ID = "{FE}";
    fe->Index = 10;
    fe->FireFanAngle = 273;
    s.colUnits.item("{G}")->force_elements.add(fe, fe->ID);

    const QByteArray bytes = campaign_file::campaign_bytes(s);
    TempFolder folder;
    folder.write("c.cct", bytes);
    // The dialog is destroyed and the state reset, so the load starts from nothing but the file.
    fire_missions::destroy_dialog();
    reset_state();
    scripted_ui().clear();
    // The load asks whether to take the file's date; No keeps the current clock.
    scripted_ui().answer_message(ui::No);  // keep the clock
    ASSERT_TRUE(campaign_load::load_file(folder.file("c.cct")));
    ASSERT_EQ(state().colFireMissions.count(), 1);
    const auto &after = *state().colFireMissions.item(1);
    EXPECT_EQ(after.ID, before.ID);
    EXPECT_EQ(after.xcoord, 123);
    EXPECT_EQ(after.ycoord, 456);
    EXPECT_EQ(after.pattern, 4);
    EXPECT_EQ(after.line_length, 650);
    // The second angle option saves and loads as 0, as it is stored.
    EXPECT_EQ(after.line_angle, 0);
    EXPECT_EQ(after.rate, 7);
    EXPECT_EQ(after.shells, 12);
    EXPECT_EQ(after.notes, "say \"now\"");
    EXPECT_EQ(after.end_day, "31");
    EXPECT_EQ(after.assigned_to, "1st Guns");
    EXPECT_EQ(after.affiliation, "Allied");
    EXPECT_EQ(state().colUnits.item("{G}")->force_elements.item("{FE}")->FireFanAngle, 273);
}

// Without the fixture: a real parent window with a "picUnitInfo" panel, to check that the dialog
// takes the panel's place.
TEST(FireMissionDialogPlace, TakesThePlaceOfTheUnitPanel) {
    fire_missions::reset_form();
    RecordingShell sh;
    QWidget window;
    window.setGeometry(40, 30, 1200, 900);
    auto *panel = new QWidget(&window);
    panel->setObjectName("picUnitInfo");
    panel->setGeometry(2, 257, 335, 640);
    sh.parent = &window;
    // The dialog is placed relative to the parent window's origin, so the expected position is
    // that origin plus 5,304.
    const QPoint origin = window.pos();
    fire_missions::install(sh);
    sh.click("cmdFireMissions");
    auto *d = fire_missions::dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->parentWidget(), &window);
    EXPECT_EQ(d->pos(), origin + QPoint(5, 304));
    EXPECT_LE(d->minimumSizeHint().width(), 335);
    // The width equals the panel's 335, and the minimum size hint must fit within it.
    EXPECT_EQ(d->size(), QSize(335, 643));
    fire_missions::destroy_dialog();
}

// The start and end boxes show their values as the current entries, as the
// dialog opens and as a selected mission fills them: Down steps to the entry
// after the value, Up to the one before, and Update stores what they show.
TEST_F(FireMissionDialog, DateBoxesStepOnFromTheValueShown) {
    // Each case names a box, the mission field it fills, the value shown, and what Down and Up
    // give from it.
    struct Case {
        const char *box;
        QString oFireMission::*field;
        const char *value, *after, *before;
    };
    // At the ends the step stays put: December and 23 give themselves on Down; "5" is not an
    // entry, so Down gives the first entry "00" and Up leaves "5".
    const Case cases[] = {
        {"cboMonthFrom", &oFireMission::start_month, "November", "December", "November"},
        {"cboDayFrom", &oFireMission::start_day, "03", "04", "02"},
        {"cboHourFrom", &oFireMission::start_hour, "09", "10", "08"},
        {"cboMinuteFrom", &oFireMission::start_minute, "15", "16", "14"},
        {"cboMonthTo", &oFireMission::end_month, "December", "December", "November"},
        {"cboDayTo", &oFireMission::end_day, "30", "31", "29"},
        {"cboHourTo", &oFireMission::end_hour, "23", "23", "22"},
        {"cboMinuteTo", &oFireMission::end_minute, "5", "00", "5"},  // not an entry: Down gives the first
    };
    // Focus first so the key reaches the combo box; returns the text it shows after the step.
    auto key = [&](const char *box, Qt::Key k) {
        auto *c = child<QComboBox>(box);
        c->setFocus();
        QTest::keyClick(c, k);
        return c->currentText();
    };
    // As the dialog opens: November 25, 07:00.
    EXPECT_EQ(key("cboDayFrom", Qt::Key_Down), "26");
    EXPECT_EQ(key("cboHourTo", Qt::Key_Down), "08");
    EXPECT_EQ(key("cboHourFrom", Qt::Key_Up), "06");
    click("cmdClear");
    // After Clear the day box still steps from 25.
    EXPECT_EQ(key("cboDayTo", Qt::Key_Up), "24");

    auto m = std::make_shared<oFireMission>();
    m->ID = "{M}";
    m->xcoord = m->ycoord = 100;
    m->affiliation = "Allied";
    m->missiontype = 1;
    // Sets each case's field through its member pointer before the mission is added.
    for (const auto &c : cases) (*m).*c.field = c.value;
    state().colFireMissions.add(m, m->ID);
    click("cmdSelectFireMission");
    // Two passes, Down then Up; after each Update the fields are restored to the start values, so
    // the next press on the mission shows them again.
    for (const bool down : {true, false}) {
        // Pressing the mission again reselects it and refills every date box from its fields.
        fire_missions::map_press(100, 100);  // shows the mission's dates
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.box) + (down ? " down" : " up"));
            EXPECT_EQ(child<QComboBox>(c.box)->currentText(), c.value);
            EXPECT_EQ(key(c.box, down ? Qt::Key_Down : Qt::Key_Up), down ? c.after : c.before);
        }
        click("cmdUpdateFireMission");
        for (const auto &c : cases) EXPECT_EQ((*m).*c.field, down ? c.after : c.before) << c.box;
        for (const auto &c : cases) (*m).*c.field = c.value;
    }
}

// The notes, the numbered target ID and the unit a mission is assigned to
// go through the entry check at "Place new" and at Update: a text the file
// cannot hold is refused with its message and nothing changes.
TEST_F(FireMissionDialog, TextsTheFileCannotHoldAreRefused) {
    // Each case puts a text into one box and expects its message both at Place new and at Update.
    auto &s = state();
    const struct {
        const char *what;
        const char *box;
        QString text;
        QString message_start;
    } cases[] = {
        {"Cyrillic in the notes", "txtFireMissionNotes", QStringLiteral("Ogon \u041E\u0433\u043E\u043D\u044C"),
         "The notes cannot be stored: "},
        {"the quote escape in the notes", "txtFireMissionNotes", QStringLiteral("Ogon \u00F7 now"),
         "The notes cannot be stored: "},
        {"a quote in the target ID", "txtNumberedTargetID", QStringLiteral("T\"7"),
         "The numbered target ID cannot be stored: "},
        {"a quote in the assigned unit", "cboFireMissionAssignement", QStringLiteral("Gun \"A\""),
         "The assigned unit cannot be stored: "},
    };
    // Typed key by key, each key carrying its character.
    auto put = [this](const char *box, const QString &text) {
        // Chooses the widget by type: the notes editor, a combo box's line edit, or a plain line
        // edit.
        QWidget *target = nullptr;
        if (auto *notes = d->findChild<QPlainTextEdit *>(box)) {
            notes->clear();
            target = notes;
        } else if (auto *combo = d->findChild<QComboBox *>(box)) {
            combo->lineEdit()->clear();
            target = combo->lineEdit();
        } else {
            auto *line = child<QLineEdit>(box);
            line->clear();
            target = line;
        }
        // Sends one key per character, each carrying its text, so non-Latin characters arrive as
        // typed rather than set.
        typing::type_keys(target, text);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        click("cmdClear");
        // The numbered-target type (index 3) is needed to enable the ID box; index 1 otherwise.
        click_option("optFiremissiontype", QString(c.box) == "txtNumberedTargetID" ? 3 : 1);
        scripted_ui().clear();
        put(c.box, c.text);
        click("cmdPlaceFireMission");
        ASSERT_EQ(scripted_ui().message_texts().size(), 1);
        EXPECT_TRUE(scripted_ui().message_texts()[0].startsWith(c.message_start))
            << scripted_ui().message_texts()[0].toStdString();
        // A refused text leaves placing off and adds no mission.
        EXPECT_FALSE(s.placing_fire_mission);
        EXPECT_EQ(s.colFireMissions.count(), 0);

        // A mission placed with plain texts keeps them when Update is refused.
        put(c.box, QStringLiteral("plain"));
        click("cmdPlaceFireMission");
        ASSERT_TRUE(s.placing_fire_mission);
        fire_missions::map_press(300, 450);
        ASSERT_EQ(s.colFireMissions.count(), 1);
        // Missions are numbered from 1, so item(1) is the first one.
        const auto m = s.colFireMissions.item(1);
        // A copy, so the fields can be compared after Update is refused.
        const oFireMission before = *m;
        click("cmdSelectFireMission");
        fire_missions::map_press(300, 450);
        ASSERT_EQ(s.current_fire_mission, m);
        scripted_ui().clear();
        put(c.box, c.text);
        click("cmdUpdateFireMission");
        ASSERT_EQ(scripted_ui().message_texts().size(), 1);
        EXPECT_TRUE(scripted_ui().message_texts()[0].startsWith(c.message_start));
        EXPECT_EQ(m->notes, before.notes);
        EXPECT_EQ(m->numbtarget_id, before.numbtarget_id);
        EXPECT_EQ(m->assigned_to, before.assigned_to);
        // The fixture resets only once per test, so each case clears the missions, the selection
        // and the mode flags before the next.
        s.colFireMissions.clear();
        s.current_fire_mission.reset();
        s.selecting_fire_mission = s.placing_fire_mission = s.moving_fire_mission = false;
    }
}
