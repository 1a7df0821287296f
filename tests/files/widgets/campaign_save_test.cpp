// The save flow: its questions and messages, the file dialog, the unit tray,
// the tool bar, the hierarchy repair, the "Select objects to save" dialog and
// what reaches the disk.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTest>

#include "app/widgets/main_window.h"
#include "core/campaign_state.h"
#include "core/file_dialogs.h"
#include "files/campaign_save.h"
#include "files/widgets/files_commands.h"
#include "files/widgets/save_select_dialog.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

using campaign_save::cmdSave_Click;
using campaign_save::mnuSave_Click;
using files::mnuSaveSelected_Click;

namespace {

const QByteArray kEmptyFile = "\"1.0\"\r\n\"1942\",\"November\",\"25\",\"07\",\"00\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n";

// Records what the save does to the tool bar.
struct ToolBarLog : RecordingShell {
    // Reference member bound to the recorder's own log, so clearing enabled_log (as the tray test
    // does) also empties what tests read through enabled.
    const QStringList &enabled = enabled_log;
};
// The order in which a save that is not blocked is expected to switch the tool bar buttons on, as
// compared against the whole log.
const QStringList kFourButtons = {"cmdCreateShapes", "cmdDrawLines", "cmdCreateUnits", "cmdLabel"};

class CampaignSave : public ::testing::Test {
protected:
    void SetUp() override {
        state().set_start_values();
        state().app_path = folder.path();
    }

    // A unit with its icon; `tag` empty means the unit's ID.
    std::shared_ptr<oUnits> add_unit(const QString &id, const QString &name, bool in_tray = false,
                                     const QString &tag = {}) {
        auto &s = state();
        auto u = std::make_shared<oUnits>();
        u->ID = id;
        u->name = name;
        // The icon slot is the count before it is raised, so units get slots 0, 1, 2… in the order
        // they are added. The same index is used to load the icon below.
        u->img_index = s.unit_icon_count;
        s.colUnits.add(u, id);
        auto &icon = s.frmMain.imgUnit.load(u->img_index);
        // A tag other than the unit's ID does not belong to any unit; the tray test shows such an
        // icon does not block the save even while in_tray is set.
        icon.tag = tag.isEmpty() ? id : tag;
        icon.in_tray = in_tray;
        ++s.unit_icon_count;
        return u;
    }
    void add_line() {
        auto l = std::make_shared<oLines>();
        // One coordinate makes the line count as content, so saves in these tests skip the
        // "Nothing to save" question and go straight to the file dialog.
        l->colCoords.add(std::make_shared<oCoordinates>());
        state().colLines.add(l);
    }
    // Hidden files are listed too, so a leftover temporary file would break checks that expect
    // exactly one saved file.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
    // The kinds of the scripted UI calls in the order they happened, for example {"message",
    // "save"}. Tests compare these lists to prove which steps ran and which were skipped.
    QStringList call_kinds() const {
        QStringList k;
        for (const auto &c : scripted_ui().calls()) k << c.kind;
        return k;
    }

    // A fresh folder for each test instance, so every test starts with no files on disk.
    TempFolder folder;
    ToolBarLog tool_bar;
};

// The dialog handlers of scripted_ui().answer_modal.
frmSaveSelect *as_select(QWidget *w) {
    // If the modal widget is not the save-select dialog, the failure is recorded but null is still
    // returned. Callers that go on to use it would then crash instead of failing softly.
    auto *d = qobject_cast<frmSaveSelect *>(w);
    EXPECT_NE(d, nullptr);
    return d;
}
// The returned handler unticks boxes by object name and then clicks cmdOK. Its return value, the
// dialog's result(), is what the save receives as the modal answer. A name that is not found makes
// findChild return null.
std::function<int(QWidget *)> press_ok_with(QStringList untick) {
    return [untick](QWidget *w) {
        auto *d = as_select(w);
        for (const QString &name : untick) d->findChild<QCheckBox *>(name)->setChecked(false);
        QTest::mouseClick(d->findChild<QPushButton *>("cmdOK"), Qt::LeftButton);
        return d->result();
    };
}

}  // namespace

// The first round answers No: only the question appears, with no file dialog, no tool bar change
// and no file. The second round answers Yes and expects the file dialog next, then the bytes of
// kEmptyFile.
TEST_F(CampaignSave, EmptyCampaignAsksBeforeAnythingElse) {
    scripted_ui().answer_message(ui::No);
    cmdSave_Click();
    ASSERT_EQ(call_kinds(), QStringList{"message"});
    const UiCall &q = scripted_ui().calls()[0];
    EXPECT_EQ(q.text, "Nothing to save. Do you want to save this as an empty file?");
    EXPECT_EQ(q.buttons, ui::YesNo);
    EXPECT_EQ(q.icon, ui::Question);
    EXPECT_EQ(q.title, ui::kTitle);
    EXPECT_TRUE(tool_bar.enabled.isEmpty());
    EXPECT_TRUE(files().isEmpty());

    scripted_ui().clear();
    scripted_ui().answer_message(ui::Yes);
    scripted_ui().answer_save(folder.file("empty.cct"));
    cmdSave_Click();
    EXPECT_EQ(call_kinds(), (QStringList{"message", "save"}));
    EXPECT_EQ(folder.read("empty.cct"), kEmptyFile);
}

TEST_F(CampaignSave, FileDialogSettingsAndTheCctExtension) {
    add_line();
    // The dialog returns a name without an extension; the save must write campaign.cct, not
    // campaign.
    scripted_ui().answer_save(folder.file("campaign"));
    mnuSave_Click();
    ASSERT_EQ(call_kinds(), QStringList{"save"});
    const ui::FileRequest &r = scripted_ui().calls()[0].file;
    EXPECT_EQ(r.file_name, "tarvo ii data");
    EXPECT_EQ(r.initial_dir, folder.path());
    EXPECT_EQ(r.filter, "cct|*.cct");
    EXPECT_EQ(r.filter_index, 1);
    EXPECT_TRUE(r.overwrite_prompt);
    EXPECT_TRUE(r.hide_read_only);
    EXPECT_EQ(files(), QStringList{"campaign.cct"});
    EXPECT_TRUE(folder.read("campaign.cct").startsWith("\"1.0\"\r\n"));
}

// Only the last path component decides. A trailing dot counts as no extension ("/d/camp." becomes
// "/d/camp.cct"), a dot in a folder name is ignored, and an existing ".txt" is kept.
TEST(CampaignSaveNames, CctIsAddedOnlyWhenTheNameHasNoExtension) {
    const struct {
        const char *in, *out;
    } cases[] = {
        {"/d/camp", "/d/camp.cct"},       {"/d/camp.cct", "/d/camp.cct"}, {"/d/camp.txt", "/d/camp.txt"},
        {"/d/camp.", "/d/camp.cct"},      {"/d.old/camp", "/d.old/camp.cct"},
        {"/d/tarvo ii data", "/d/tarvo ii data.cct"},
    };
    for (const auto &c : cases) EXPECT_EQ(file_dialogs::with_extension(c.in, "cct"), c.out) << c.in;
}

// The dialog asked about replacing the name it returned; the completed name
// is asked about by the save.
TEST_F(CampaignSave, ReplacingTheCompletedNameIsAsked) {
    add_line();
    folder.write("camp.cct", "old");

    // The three answers are used in order. The dialog returns "camp", the question about camp.cct
    // is answered No, and the dialog reopens with "camp" and is cancelled, so the old file stays.
    scripted_ui().answer_save(folder.file("camp"));
    scripted_ui().answer_message(ui::No);
    scripted_ui().answer_save(std::nullopt);
    cmdSave_Click();
    ASSERT_EQ(call_kinds(), (QStringList{"save", "message", "save"}));
    EXPECT_EQ(scripted_ui().calls()[1].text, "camp.cct already exists.\nDo you want to replace it?");
    EXPECT_EQ(scripted_ui().calls()[1].buttons, ui::YesNo);
    EXPECT_EQ(scripted_ui().calls()[2].file.file_name, "camp");  // back where the user was
    EXPECT_EQ(folder.read("camp.cct"), "old");

    scripted_ui().clear();
    scripted_ui().answer_save(folder.file("camp"));
    scripted_ui().answer_message(ui::Yes);
    cmdSave_Click();
    EXPECT_TRUE(folder.read("camp.cct").startsWith("\"1.0\""));
    EXPECT_EQ(files(), QStringList{"camp.cct"});
}

TEST_F(CampaignSave, CancelWritesAndRepairsNothingButSwitchesTheFourButtonsOn) {
    add_unit("{A}", "HQ");
    // The child names its parent, but the HQ's children list stays empty. After a cancel the count
    // is still 0, which shows the repair runs only once a file has been chosen.
    add_unit("{B}", "Coy")->parent_ID = "{A}";  // the HQ does not list it yet
    scripted_ui().answer_save(std::nullopt);
    cmdSave_Click();
    EXPECT_EQ(call_kinds(), QStringList{"save"});
    EXPECT_EQ(state().colUnits.item("{A}")->children.count(), 0);
    EXPECT_EQ(scripted_ui().wait_cursor_shown(), 0);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(tool_bar.enabled, kFourButtons);
}

TEST_F(CampaignSave, ARunningToolKeepsItsToolBarLock) {
    add_line();
    // With the shell locked, the save leaves the enabled log empty, yet the file is still written.
    tool_bar.locked = true;
    scripted_ui().answer_save(folder.file("a.cct"));
    cmdSave_Click();
    EXPECT_TRUE(tool_bar.enabled.isEmpty());
    EXPECT_EQ(files(), QStringList{"a.cct"});
}

TEST_F(CampaignSave, UnitsInTheTrayBlockEverySave) {
    const struct {
        const char *name;
        bool in_tray;
        const char *tag;
        bool blocked;
    } cases[] = {
        {"on the map", false, "", false},
        {"in the tray", true, "", true},
        {"deleted, left in the tray", true, "deleted", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The state is reset in every round. The scripted UI, the tool bar log and t.cct from the
        // last round are cleared by hand, since they live outside the state.
        reset_state();
        SetUp();
        scripted_ui().clear();
        tool_bar.enabled_log.clear();
        QFile::remove(folder.file("t.cct"));
        add_unit("{M}", "Map unit");
        add_unit("{T}", "Tray unit", c.in_tray, c.tag);
        // A blocked case scripts no file answer, because the dialog must never open; an unexpected
        // "save" call would show up in call_kinds.
        if (!c.blocked) scripted_ui().answer_save(folder.file("t.cct"));
        cmdSave_Click();
        if (c.blocked) {
            ASSERT_EQ(call_kinds(), QStringList{"message"});
            const UiCall &m = scripted_ui().calls()[0];
            EXPECT_EQ(m.text, "You have units left in the unit tray. Please move them to the map first!");
            EXPECT_EQ(m.icon, ui::Exclamation);
            EXPECT_EQ(m.title, ui::kTitle);
            EXPECT_TRUE(tool_bar.enabled.isEmpty());
            EXPECT_TRUE(files().isEmpty());
        } else {
            EXPECT_EQ(call_kinds(), QStringList{"save"});
            EXPECT_EQ(files(), QStringList{"t.cct"});
        }
    }
}

TEST_F(CampaignSave, TrayBlocksAPartialSaveWithoutUnitsToo) {
    add_unit("{T}", "Tray unit", true);
    // Even with the units box unticked, a unit in the tray stops the save after the select dialog,
    // and save_selected_only is back to false afterwards.
    scripted_ui().answer_modal(press_ok_with({"chkSaveUnits"}));
    mnuSaveSelected_Click();
    EXPECT_EQ(call_kinds(), (QStringList{"modal", "message"}));
    EXPECT_EQ(scripted_ui().message_texts().value(0),
              "You have units left in the unit tray. Please move them to the map first!");
    EXPECT_FALSE(state().frmMain.save_selected_only);
}

TEST_F(CampaignSave, LinksAreRepairedUnderTheHourglassBeforeWriting) {
    add_unit("{A}", "HQ");
    auto b = add_unit("{B}", "Coy");
    // B points to A, but A does not list B. The repair adds the link and reports one fix, and the
    // written block for A ends with a count of 1 followed by B's ID and name.
    b->parent_ID = "{A}";
    b->parent_name = "HQ";
    scripted_ui().answer_save(folder.file("h.cct"));
    cmdSave_Click();
    EXPECT_EQ(scripted_ui().message_texts(),
              QStringList{"Found and fixed a total of 1 errors in the unit hierarchy."});
    EXPECT_EQ(scripted_ui().wait_cursor_shown(), 1);
    // The HQ's block carries the link the repair added.
    EXPECT_TRUE(folder.read("h.cct").contains(
        "\"\",0,\"\",\"\",\"\",\"{A}\",\"HQ\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",0,0,0,0,\"\",\"\",\"\",0\r\n"
        "1\r\n\"{B}\",\"Coy\"\r\n"));
}

TEST_F(CampaignSave, AFailedSaveLeavesTheOldFileAndSaysNothingWasSaved) {
    add_line();
    // A name so long that no temporary file can stand beside it: the write
    // fails after the user chose an existing file.
    const QString name = QString(248, QLatin1Char('c')) + ".cct";
    folder.write(name, "old");
    ASSERT_EQ(folder.read(name), "old");
    scripted_ui().answer_save(folder.file(name));
    cmdSave_Click();
    ASSERT_EQ(scripted_ui().message_texts().size(), 1);
    const QStringList lines = scripted_ui().message_texts()[0].split('\n');
    ASSERT_EQ(lines.size(), 2);
    // A failure message has exactly two lines: the fixed error text, then the full path, a colon
    // and the system's reason.
    EXPECT_EQ(lines[0], "Error 75 when saving data. Nothing was saved.");
    EXPECT_TRUE(lines[1].startsWith(folder.file(name) + ": ")) << lines[1].toStdString();
    EXPECT_EQ(scripted_ui().calls().back().icon, ui::Exclamation);
    EXPECT_EQ(scripted_ui().calls().back().title, ui::kTitle);
    EXPECT_EQ(folder.read(name), "old");
    EXPECT_EQ(files(), QStringList{name});
}

// Failures of different causes say which: the text users know, then the
// path and the system's reason.
TEST_F(CampaignSave, AFailedSaveNamesPathAndCause) {
    add_line();
    // A folder with a .cct name cannot be written as a file. Its reason must differ from the long
    // name's, which the test checks after the loop.
    folder.mkdir("a folder.cct");
    const QString long_name = QString(248, QLatin1Char('c')) + ".cct";
    folder.write(long_name, "old");  // beside it no temporary file fits
    QStringList reasons;
    for (const QString &file : {long_name, QStringLiteral("a folder.cct")}) {
        SCOPED_TRACE(file.toStdString());
        scripted_ui().clear();
        scripted_ui().answer_save(folder.file(file));
        cmdSave_Click();
        ASSERT_EQ(scripted_ui().message_texts().size(), 1);
        const QStringList lines = scripted_ui().message_texts()[0].split('\n');
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], "Error 75 when saving data. Nothing was saved.");
        const QString prefix = folder.file(file) + ": ";
        ASSERT_TRUE(lines[1].startsWith(prefix)) << lines[1].toStdString();
        reasons << lines[1].mid(prefix.size());
        EXPECT_FALSE(reasons.back().isEmpty());
    }
    EXPECT_NE(reasons[0], reasons[1]);

    // A missing folder is 53, with its path.
    scripted_ui().clear();
    // The folder "nowhere" does not exist, so the message carries error 53 and a fixed reason
    // instead of the system's.
    scripted_ui().answer_save(folder.file("nowhere/x.cct"));
    cmdSave_Click();
    EXPECT_EQ(scripted_ui().message_texts(),
              QStringList{"Error 53 when saving data. Nothing was saved.\n" + folder.file("nowhere/x.cct") +
                          ": the folder does not exist"});
}

TEST_F(CampaignSave, AListTooLongForTheFileIsRefusedBeforeTheFileIsTouched) {
    auto u = add_unit("{U}", "Long march");
    // 32768 waypoints is one more than the 32767 entries the message names. The refusal comes
    // before any write, so w.cct keeps "old".
    for (int i = 0; i < 32768; ++i) u->waypoints.add(std::make_shared<oWaypoint>());
    folder.write("w.cct", "old");
    scripted_ui().answer_save(folder.file("w.cct"));
    cmdSave_Click();
    ASSERT_EQ(scripted_ui().message_texts(),
              QStringList{"Cannot save the campaign: a campaign file holds at most 32767 entries in one list.\n"
                          "The waypoints of unit \"Long march\": 32768 entries.\nNothing was saved."});
    EXPECT_EQ(scripted_ui().calls().back().icon, ui::Exclamation);
    EXPECT_EQ(folder.read("w.cct"), "old");

    // Without the units section the file can be written.
    scripted_ui().clear();
    // With the units section left out, nothing else in this campaign has content, so the file
    // written is exactly kEmptyFile.
    scripted_ui().answer_modal(press_ok_with({"chkSaveUnits"}));
    scripted_ui().answer_save(folder.file("w.cct"));
    mnuSaveSelected_Click();
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
    EXPECT_EQ(folder.read("w.cct"), kEmptyFile);
}

TEST_F(CampaignSave, SelectDialogIsFreshAndOkSavesTheChosenSections) {
    add_line();
    auto p = std::make_shared<oPolygons>();
    p->ID = "{P}";
    state().colPolygons.add(p, p->ID);

    // Two rounds prove each opening is new: lines are unticked in round 0, yet round 1 again finds
    // all six boxes ticked.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        scripted_ui().clear();
        QStringList ticked, captions;
        scripted_ui().answer_modal([&](QWidget *w) {
            auto *d = as_select(w);
            EXPECT_EQ(d->objectName(), "frmSaveSelect");
            EXPECT_EQ(d->windowTitle(), ui::kTitle);
            for (auto *b : {d->chkSaveUnits(), d->chkSaveShapes(), d->chkSaveLabels(), d->chkSavePolygons(),
                            d->chkSaveLines(), d->chkSaveFmissions()}) {
                captions << b->objectName() + "=" + b->text();
                if (b->isChecked()) ticked << b->objectName();
            }
            EXPECT_EQ(d->cmdOK()->text(), "&OK");
            return press_ok_with({"chkSaveLines"})(w);
        });
        scripted_ui().answer_save(folder.file("sel.cct"));
        mnuSaveSelected_Click();

        EXPECT_EQ(captions, (QStringList{"chkSaveUnits=Units", "chkSaveShapes=Shapes", "chkSaveLabels=Labels",
                                         "chkSavePolygons=Polygons", "chkSaveLines=Lines",
                                         "chkSaveFmissions=Firemissions"}));
        EXPECT_EQ(ticked.size(), 6);  // every opening starts with all ticked
        const QByteArray head = "\"1.0\"\r\n\"1942\",\"November\",\"25\",\"07\",\"00\"\r\n";
        // The second-to-last count is 0 because lines were unticked. The polygon appears as a
        // count of 1 followed by its record carrying "{P}".
        EXPECT_EQ(folder.read("sel.cct"), head + "0\r\n0\r\n0\r\n0\r\n1\r\n0,0,0,0,0,\"{P}\",\"\"\r\n0\r\n0\r\n");
        // After the save, the select-only flag is off again. The section choices stay as saved:
        // only save_lines is false.
        EXPECT_FALSE(state().frmMain.save_selected_only);
        EXPECT_FALSE(state().save_lines);
        EXPECT_TRUE(state().save_polygons && state().save_units && state().save_labels && state().save_shapes &&
                    state().save_fire_missions);
    }

    // A plain save afterwards writes every section again.
    scripted_ui().clear();
    scripted_ui().answer_save(folder.file("all.cct"));
    cmdSave_Click();
    // This plain save runs right after a selected save that left lines out, yet the written file
    // holds the line's section again.
    EXPECT_TRUE(folder.read("all.cct").contains("\r\n1\r\n0,0,0,0,\"\",#FALSE#,#FALSE#,#FALSE#,0,0,0\r\n1\r\n0,0\r\n"));
}

TEST_F(CampaignSave, ClosingTheSelectDialogWithoutOkSavesNothing) {
    add_line();
    // The earlier choice must survive a dialog that is closed without OK. The ticks set inside the
    // dialog must not be copied into the state.
    state().save_units = false;  // an earlier choice
    const struct {
        const char *name;
        std::function<void(QDialog *)> close;
    } cases[] = {
        {"window frame", [](QDialog *d) { d->close(); }},
        // No Cancel button: Esc leaves the dialog open; its frame closes it.
        {"Esc, then the window frame",
         [](QDialog *d) {
             QTest::keyClick(d, Qt::Key_Escape);
             EXPECT_TRUE(d->isVisible());
             d->close();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        scripted_ui().clear();
        // Lines are unticked inside the dialog before it closes. save_lines staying true
        // afterwards shows that a close without OK copies nothing back.
        scripted_ui().answer_modal([&](QWidget *w) {
            auto *d = as_select(w);
            d->chkSaveLines()->setChecked(false);
            d->show();
            c.close(d);
            EXPECT_FALSE(d->isVisible());
            return d->result();
        });
        mnuSaveSelected_Click();
        EXPECT_EQ(call_kinds(), QStringList{"modal"});
        EXPECT_TRUE(files().isEmpty());
        EXPECT_FALSE(state().save_units);  // the earlier choice stays
        EXPECT_TRUE(state().save_lines);
        EXPECT_FALSE(state().frmMain.save_selected_only);
        EXPECT_TRUE(tool_bar.enabled.isEmpty());
    }
}

TEST_F(CampaignSave, SaveSelectedOnAnEmptyCampaignShowsTheDialogFirst) {
    // No box is unticked. The select dialog comes first, and only then the empty-campaign
    // question, whose No answer clears save_selected_only.
    scripted_ui().answer_modal(press_ok_with({}));
    scripted_ui().answer_message(ui::No);
    mnuSaveSelected_Click();
    EXPECT_EQ(call_kinds(), (QStringList{"modal", "message"}));
    EXPECT_EQ(scripted_ui().calls()[1].text, "Nothing to save. Do you want to save this as an empty file?");
    EXPECT_FALSE(state().frmMain.save_selected_only);
}

// With the main window: while the lock is held its buttons are off; the
// save then leaves the buttons alone.
TEST_F(CampaignSave, MainWindowToolBarLockIsKept) {
    // Once a frmMain exists, the save works on its real buttons instead of the fixture's recorder.
    frmMain w;  // the window is the shell now
    add_line();

    // While this tool holds the lock, a cancelled save must leave all four buttons disabled.
    w.disable_all("lines");  // a tool runs
    scripted_ui().answer_save(std::nullopt);
    cmdSave_Click();
    for (const QString &name : kFourButtons) EXPECT_FALSE(w.button(name)->isEnabled()) << name.toStdString();

    w.enable_all("lines");
    // With the lock released, the buttons are disabled by hand, so only the save can have switched
    // them back on.
    for (const QString &name : kFourButtons) w.button(name)->setEnabled(false);
    scripted_ui().answer_save(std::nullopt);
    cmdSave_Click();
    for (const QString &name : kFourButtons) EXPECT_TRUE(w.button(name)->isEnabled()) << name.toStdString();
}
