#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/players.h"
#include "core/players_editor.h"
#include "core/reference_commands_fixture.h"
#include "support/error_of.h"
#include "support/scripted_ui.h"

using namespace players_editor;

namespace {
class PlayersEditor : public ::testing::Test {
protected:
    void SetUp() override {
        state().app_path = folder.path();
        folder.mkdir("data");
        ASSERT_TRUE(add(AlliedPlayers, "Ivanov", "ivanov@example.org"));
        ASSERT_TRUE(add(AxisPlayers, "Brenner", ""));
        scripted_ui().clear();
    }
    TempFolder folder;
};
QStringList lines(int kind) {
    QStringList out;
    for (const auto &r : rows(kind)) out << r.line;
    return out;
}
}  // namespace

TEST_F(PlayersEditor, AddRefusesWithTheRightMessage) {
    struct Case {
        int kind;
        const char *name, *email;
        bool added;
        const char *message;
        int icon;
    };
    const Case cases[] = {
        {NoKind, "", "x", false, "Please enter GM/player's name!", ui::Exclamation},
        {NoKind, "Petrov", "x", false, "Please select GM or one of the player classes!", ui::Exclamation},
        {AlliedPlayers, "IVANOV", "", false, "A GM/player with that name allready exist. Please use update.",
         ui::Exclamation},
        {AlliedPlayers, "Say \"Hi\"", "", false, nullptr, ui::Exclamation},
        {AlliedPlayers, "Petrov", "p\u00F7@example.org", true, "", 0},
        {AlliedPlayers, "Smirnov", "\u4E2D@example.org", false, nullptr, ui::Exclamation},
        {GameMasters, "Ivanov", "umpire@example.org", true, "", 0},  // same name, other class
        {AxisPlayers, "Meyer, Hans", "meyer@example.org", true, "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        scripted_ui().clear();
        EXPECT_EQ(add(c.kind, c.name, c.email), c.added);
        const QStringList texts = scripted_ui().message_texts();
        if (c.added) {
            EXPECT_TRUE(texts.isEmpty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1);
        if (c.message)
            EXPECT_EQ(texts[0], c.message);
        else
            EXPECT_TRUE(texts[0].contains("cannot be stored")) << texts[0].toStdString();
        EXPECT_EQ(scripted_ui().calls()[0].icon, c.icon);
    }
    EXPECT_EQ(lines(AlliedPlayers), (QStringList{"Ivanov, ivanov@example.org", "Petrov, p\u00F7@example.org"}));
    EXPECT_EQ(lines(GameMasters), QStringList{"Ivanov, umpire@example.org"});
    EXPECT_EQ(lines(AxisPlayers), (QStringList{"Brenner, ", "Meyer, Hans, meyer@example.org"}));
    EXPECT_EQ(rows(AxisPlayers)[1].key, "Meyer, Hans");
    EXPECT_TRUE(rows(NoKind).empty());
    EXPECT_EQ(lines(7), lines(AxisPlayers));  // any other index lists the Axis players
}

TEST_F(PlayersEditor, UpdateChangesOnlyTheAddressAndDeleteByKey) {
    EXPECT_TRUE(update(AlliedPlayers, "ivanov", "new@example.org"));
    EXPECT_EQ(lookup(AlliedPlayers, "IVANOV").name, "Ivanov");
    EXPECT_EQ(lookup(AlliedPlayers, "Ivanov").email, "new@example.org");

    EXPECT_FALSE(update(AlliedPlayers, "Ivanoff", "x@example.org"));
    EXPECT_EQ(scripted_ui().message_texts(),
              QStringList{"You can only update the email address.\nPlease use Delete and Add new to change a name."});
    EXPECT_EQ(scripted_ui().calls()[0].icon, ui::NoIcon);
    EXPECT_EQ(scripted_ui().calls()[0].title, ui::kProgramTitle);

    scripted_ui().clear();
    EXPECT_FALSE(update(AlliedPlayers, "Ivanov", "a\"b"));  // the file could not hold it
    EXPECT_EQ(lookup(AlliedPlayers, "Ivanov").email, "new@example.org");

    ASSERT_TRUE(add(AlliedPlayers, "Orlov, Pyotr", ""));
    remove(AlliedPlayers, "Orlov, Pyotr");
    EXPECT_EQ(lines(AlliedPlayers), QStringList{"Ivanov, new@example.org"});
    EXPECT_EQ(error_of([] { remove(AlliedPlayers, "Nobody"); }), 5);
    EXPECT_EQ(error_of([] { lookup(GameMasters, "Ivanov"); }), 5);
}

TEST_F(PlayersEditor, SaveWritesAllThreeFiles) {
    ASSERT_TRUE(add(AlliedPlayers, "Orlov, Pyotr", "orlov@example.org"));
    ASSERT_TRUE(add(AxisPlayers, "M\u00FCller", "mueller@example.org"));
    folder.write("data/game masters.txt", "\"Old\",\"old@example.org\"\r\n");
    save();
    EXPECT_EQ(folder.read("data/allied players.txt"),
              QByteArray("\"Ivanov\",\"ivanov@example.org\"\r\n\"Orlov, Pyotr\",\"orlov@example.org\"\r\n"));
    EXPECT_EQ(folder.read("data/axis players.txt"),
              QByteArray("\"Brenner\",\"\"\r\n\"M\xFCller\",\"mueller@example.org\"\r\n"));
    EXPECT_TRUE(QFileInfo::exists(folder.file("data/game masters.txt")));
    EXPECT_EQ(folder.read("data/game masters.txt"), QByteArray());  // an empty class: an empty file

    // What was written reads back the same.
    reset_state();
    state().app_path = folder.path();
    refdata::load_user_data();
    EXPECT_EQ(lines(AlliedPlayers),
              (QStringList{"Ivanov, ivanov@example.org", "Orlov, Pyotr, orlov@example.org"}));
    EXPECT_EQ(lookup(AxisPlayers, "m\u00FCller").email, "mueller@example.org");
}

TEST_F(PlayersEditor, FailedSaveKeepsTheOldFiles) {
    folder.write("data/game masters.txt", "\"Old\",\"\"\r\n");
    ReadOnlyFolder ro(folder.file("data"));
    if (!ro.works()) GTEST_SKIP() << "cannot make a folder read-only here";
    EXPECT_NE(error_of([] { save(); }), 0);
    EXPECT_EQ(folder.read("data/game masters.txt"), QByteArray("\"Old\",\"\"\r\n"));
    EXPECT_FALSE(QFileInfo::exists(folder.file("data/allied players.txt")));
}

TEST_F(PlayersEditor, ABadFileDoesNotStopTheOthers) {
    reset_state();
    state().app_path = folder.path();
    folder.write("data/axis players.txt", "\"A\",\"a@example.org\"\r\n\"B\"\r\n\"C\",\"c@example.org\"\r\n");
    folder.write("data/allied players.txt", "\"D\",\"d@example.org\"\r\n\"E\",\"e\r\n");
    folder.write("data/game masters.txt", "\"Umpire\",\"u@example.org\"\r\n");
    refdata::load_user_data();
    EXPECT_EQ(state().colGermanPlayers.count(), 1);
    EXPECT_EQ(state().colRussianPlayers.count(), 1);
    EXPECT_EQ(state().colGameMasters.count(), 1);
    const QStringList texts = scripted_ui().message_texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].startsWith("Error 13 when user data.\n")) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].contains(" when user data.\n")) << texts[1].toStdString();
    EXPECT_EQ(scripted_ui().calls()[0].title, ui::kTitle);
}
