/*
 * Drives the players editor dialog with mouse clicks and keys against three seeded entries: two in
 * the allied class, one of them with a comma in its name, and one game master. The fixture points
 * the program folder at a temporary one, seeds the entries through players_editor before the
 * dialog is shown, and gives helpers that click class buttons, list rows and named buttons. The
 * tests cover listing per class, picking and deleting, the add, update and clear messages, the
 * save question on exit or close, the files a save writes, and the refusal of text the files
 * cannot hold.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/players_editor.h"
#include "core/reference_commands_fixture.h"
#include "core/widgets/edit_players.h"
#include "support/scripted_ui.h"
#include "support/typing.h"

namespace {
class EditPlayersDialog : public ::testing::Test {
protected:
    // app_path is set first so that every save in a test lands in the temporary folder's data
    // subfolder and not in the program's own.
    void SetUp() override {
        state().app_path = folder.path();
        folder.mkdir("data");
        players_editor::add(players_editor::AlliedPlayers, "Ivanov", "ivanov@example.org");
        players_editor::add(players_editor::AlliedPlayers, "Orlov, Pyotr", "orlov@example.org");
        players_editor::add(players_editor::GameMasters, "Umpire", "");
        d.show();
    }
    void press(const char *button) { QTest::mouseClick(d.findChild<QPushButton *>(button), Qt::LeftButton); }
    // The click goes to (5, 5), near the radio button's top-left corner, rather than to its
    // centre.
    void choose_kind(int i) { QTest::mouseClick(d.optEditType(i), Qt::LeftButton, {}, QPoint(5, 5)); }
    // Clicks the centre of the row's rectangle in the viewport, so the pick reaches the dialog the
    // way a user's mouse click does.
    void click_row(int row) {
        QListWidget *l = d.lstAll();
        const QRect r = l->visualItemRect(l->item(row));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Clears the field first so that the key clicks replace its text instead of adding to it.
    void type(QLineEdit *e, const QString &text) {
        e->clear();
        QTest::keyClicks(e, text);
    }
    // Each row reads "name, email", so an empty address still leaves the separator, as in "Umpire,
    // ".
    QStringList listed() const {
        QStringList out;
        for (int i = 0; i < d.lstAll()->count(); ++i) out << d.lstAll()->item(i)->text();
        return out;
    }
    // The folder is declared before the dialog, so the dialog is destroyed first and the folder is
    // still there while it goes.
    TempFolder folder;
    frmEditGmPlayers d;
};
}  // namespace

// Class 0 lists the game masters and class 1 the allied players; class 2 is the axis class, which
// has no seeded entries.
TEST_F(EditPlayersDialog, ChoosingAClassListsItsEntries) {
    EXPECT_EQ(d.windowTitle(), "Tarvo ][");
    EXPECT_TRUE(listed().isEmpty());  // no class chosen yet
    choose_kind(1);
    EXPECT_EQ(listed(), (QStringList{"Ivanov, ivanov@example.org", "Orlov, Pyotr, orlov@example.org"}));
    choose_kind(0);
    EXPECT_EQ(listed(), QStringList{"Umpire, "});
    choose_kind(2);
    EXPECT_TRUE(listed().isEmpty());
}

TEST_F(EditPlayersDialog, ANameWithACommaCanBePickedAndDeleted) {
    choose_kind(1);
    click_row(0);
    EXPECT_EQ(d.txtName()->text(), "Ivanov");
    QTest::keyClick(d.lstAll(), Qt::Key_Down);
    EXPECT_EQ(d.txtName()->text(), "Orlov, Pyotr");
    EXPECT_EQ(d.txtEmail()->text(), "orlov@example.org");
    EXPECT_TRUE(scripted_ui().calls().empty());
    press("cmdDelete");
    EXPECT_EQ(listed(), QStringList{"Ivanov, ivanov@example.org"});
    EXPECT_TRUE(d.txtName()->text().isEmpty());
    EXPECT_FALSE(d.data_saved);
    EXPECT_FALSE(state().colRussianPlayers.contains("Orlov, Pyotr"));
    // Delete with no line selected does nothing.
    d.lstAll()->clearSelection();
    press("cmdDelete");
    EXPECT_EQ(state().colRussianPlayers.count(), 1);
}

// With no class chosen, Add only warns: the typed name stays and data_saved stays true. The name
// check ignores letter case, so "IVANOV" is refused as a new entry, while Update with it changes
// the existing entry and keeps the spelling "Ivanov".
TEST_F(EditPlayersDialog, AddUpdateClearAndTheirMessages) {
    type(d.txtName(), "Petrov");
    press("cmdAddNew");
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Please select GM or one of the player classes!"});
    EXPECT_EQ(scripted_ui().calls()[0].title, ui::kProgramTitle);
    EXPECT_EQ(d.txtName()->text(), "Petrov");  // kept
    EXPECT_TRUE(d.data_saved);

    choose_kind(1);
    type(d.txtEmail(), "petrov@example.org");
    press("cmdAddNew");
    EXPECT_EQ(listed().last(), "Petrov, petrov@example.org");
    EXPECT_TRUE(d.txtName()->text().isEmpty());
    EXPECT_TRUE(d.txtEmail()->text().isEmpty());
    EXPECT_FALSE(d.data_saved);

    scripted_ui().clear();
    type(d.txtName(), "IVANOV");
    press("cmdAddNew");
    EXPECT_EQ(scripted_ui().message_texts(),
              QStringList{"A GM/player with that name allready exist. Please use update."});
    EXPECT_EQ(d.txtName()->text(), "IVANOV");

    type(d.txtEmail(), "iv@example.org");
    press("cmdUpdate");
    EXPECT_EQ(listed().first(), "Ivanov, iv@example.org");
    EXPECT_TRUE(d.txtName()->text().isEmpty());

    type(d.txtName(), "x");
    type(d.txtEmail(), "y");
    press("cmdClear");
    EXPECT_TRUE(d.txtName()->text().isEmpty());
    EXPECT_TRUE(d.txtEmail()->text().isEmpty());
}

// Exit with nothing changed hides the dialog without asking. After a delete, answering No to "Save
// changes?" closes it without writing any file.
TEST_F(EditPlayersDialog, ExitAndTheCloseBoxAskOnlyAfterAChange) {
    press("cmdExit");
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(scripted_ui().calls().empty());

    d.show();
    choose_kind(0);
    click_row(0);
    press("cmdDelete");
    scripted_ui().answer_message(ui::No);
    d.close();  // the close box
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Save changes?"});
    EXPECT_EQ(scripted_ui().calls()[0].buttons, ui::YesNo);
    EXPECT_EQ(scripted_ui().calls()[0].icon, ui::Question);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(QFileInfo::exists(folder.file("data/game masters.txt")));
    EXPECT_EQ(state().colGameMasters.count(), 0);  // the edit stays in memory
}

TEST_F(EditPlayersDialog, SaveWritesTheFilesAndAFailedSaveSaysSo) {
    choose_kind(2);
    type(d.txtName(), "Brenner");
    press("cmdAddNew");
    // The queued Yes answers "Save changes?" when Exit is pressed inside the read-only block.
    // Where the folder cannot be made read-only, that answer is dropped unused.
    scripted_ui().answer_message(ui::Yes);
    {
        ReadOnlyFolder ro(folder.file("data"));
        if (ro.works()) {
            press("cmdExit");
            const QStringList texts = scripted_ui().message_texts();
            ASSERT_EQ(texts.size(), 2);
            EXPECT_EQ(texts[0], "Save changes?");
            EXPECT_TRUE(texts[1].section('\n', 0, 0).endsWith(" when saving GM/Player data."))
                << texts[1].toStdString();
            // The second line of the failure message begins with the path of the file that could
            // not be written.
            EXPECT_TRUE(texts[1].section('\n', 1).startsWith(folder.file("data/game masters.txt") + ": "));
            EXPECT_TRUE(d.isVisible());  // nothing lost unasked
            EXPECT_FALSE(d.data_saved);
        } else {
            scripted_ui().clear();
        }
    }
    // Clears the messages of the read-only branch so that the checks below see only what Save and
    // the last Exit produce.
    scripted_ui().clear();
    press("cmdSave");
    EXPECT_TRUE(scripted_ui().calls().empty());
    EXPECT_TRUE(d.data_saved);
    // Each file holds one line per entry, with name and address quoted, separated by a comma and
    // ending in CR LF.
    EXPECT_EQ(folder.read("data/axis players.txt"), QByteArray("\"Brenner\",\"\"\r\n"));
    EXPECT_EQ(folder.read("data/allied players.txt"),
              QByteArray("\"Ivanov\",\"ivanov@example.org\"\r\n\"Orlov, Pyotr\",\"orlov@example.org\"\r\n"));
    EXPECT_EQ(folder.read("data/game masters.txt"), QByteArray("\"Umpire\",\"\"\r\n"));
    press("cmdExit");
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(scripted_ui().calls().empty());
}

// Both refusals leave the list as it was and data_saved true, so nothing counts as changed.
TEST_F(EditPlayersDialog, ATextTheFilesCannotHoldIsRefusedInABoxTitledAsTheOthers) {
    choose_kind(1);
    type(d.txtName(), "Say \"Hi\"");
    press("cmdAddNew");
    type(d.txtName(), "Ivanov");
    d.txtEmail()->clear();
    typing::type_keys(d.txtEmail(), "iv\u4E2D@example.org");
    press("cmdUpdate");
    const auto &calls = scripted_ui().calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text,
              "The name cannot be stored: it holds the character '\"' (U+0022); use an apostrophe instead.");
    EXPECT_EQ(calls[1].text, "The email address cannot be stored: it holds the character '\u4E2D' (U+4E2D), which "
                             "the file cannot hold.");
    for (const auto &c : calls) {
        EXPECT_EQ(c.title, ui::kProgramTitle);  // as the editor's other boxes, "Tarvo II"
        EXPECT_EQ(c.icon, ui::Exclamation);
    }
    EXPECT_EQ(listed(), (QStringList{"Ivanov, ivanov@example.org", "Orlov, Pyotr, orlov@example.org"}));
    EXPECT_TRUE(d.data_saved);
}
