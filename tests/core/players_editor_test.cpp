/*
 * Checks the players editor over three lists held in the campaign state: game masters, Allied
 * players and Axis players. It exercises add, update, remove and lookup, rows() for display, and
 * save(), which writes three data files that refdata can load back. The fixture points the app
 * path at a temporary folder with a data subfolder and seeds one Allied and one Axis entry. put()
 * inserts entries past the editor's checks, as a hand-made file could, so that save's own refusal
 * can be tested. Message boxes are captured by scripted_ui and checked for text, icon and title.
 */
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
        // Clearing after the two seed adds leaves each test with only its own messages.
        scripted_ui().clear();
    }
    TempFolder folder;
};
// An entry put into a list as it is, past the editor's checks.
void put(int kind, const QString &name, const QString &email) {
    // The record type comes from the collection's Ptr, so one lambda can fill any of the three
    // lists, keyed by name.
    auto add_to = [&](auto &col) {
        using Record = typename std::remove_reference_t<decltype(col)>::Ptr::element_type;
        auto p = std::make_shared<Record>();
        p->name = name;
        p->email = email;
        col.add(p, name);
    };
    auto &s = state();
    // Allied goes to colRussianPlayers, and any kind other than game masters or Allied goes to
    // colGermanPlayers.
    if (kind == GameMasters) add_to(s.colGameMasters);
    else if (kind == AlliedPlayers) add_to(s.colRussianPlayers);
    else add_to(s.colGermanPlayers);
}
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
    // The name is checked before the class. Duplicates are matched case-insensitively within one
    // class only. A double quote in a name, or a character above U+00FF in an address, is refused
    // with a "cannot be stored" message, while U+00F7 and a comma in a name are accepted.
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
        // A refused add shows exactly one box, with the exclamation icon and the program title.
        ASSERT_EQ(texts.size(), 1);
        if (c.message)
            EXPECT_EQ(texts[0], c.message);
        else
            EXPECT_TRUE(texts[0].contains("cannot be stored")) << texts[0].toStdString();
        EXPECT_EQ(scripted_ui().calls()[0].icon, c.icon);
        EXPECT_EQ(scripted_ui().calls()[0].title, ui::kProgramTitle);  // every box of the editor
    }
    // Each line is name, a comma and a space, then the address, so an empty address leaves a
    // trailing "Brenner, ".
    EXPECT_EQ(lines(AlliedPlayers), (QStringList{"Ivanov, ivanov@example.org", "Petrov, p\u00F7@example.org"}));
    EXPECT_EQ(lines(GameMasters), QStringList{"Ivanov, umpire@example.org"});
    EXPECT_EQ(lines(AxisPlayers), (QStringList{"Brenner, ", "Meyer, Hans, meyer@example.org"}));
    // The key is the name unchanged, comma included, so "Meyer, Hans" is one entry.
    EXPECT_EQ(rows(AxisPlayers)[1].key, "Meyer, Hans");
    EXPECT_TRUE(rows(NoKind).empty());
    EXPECT_EQ(lines(7), lines(AxisPlayers));  // any other index lists the Axis players
}

TEST_F(PlayersEditor, UpdateChangesOnlyTheAddressAndDeleteByKey) {
    // update finds the entry case-insensitively and changes only the address; the name keeps its
    // stored case.
    EXPECT_TRUE(update(AlliedPlayers, "ivanov", "new@example.org"));
    EXPECT_EQ(lookup(AlliedPlayers, "IVANOV").name, "Ivanov");
    EXPECT_EQ(lookup(AlliedPlayers, "Ivanov").email, "new@example.org");

    // A name that is not in the list counts as an attempt to rename. It is refused with an
    // information box that has no icon.
    EXPECT_FALSE(update(AlliedPlayers, "Ivanoff", "x@example.org"));
    EXPECT_EQ(scripted_ui().message_texts(),
              QStringList{"You can only update the email address.\nPlease use Delete and Add new to change a name."});
    EXPECT_EQ(scripted_ui().calls()[0].icon, ui::NoIcon);
    EXPECT_EQ(scripted_ui().calls()[0].title, ui::kProgramTitle);

    scripted_ui().clear();
    // An address with a quote is refused, and the previous address stays.
    EXPECT_FALSE(update(AlliedPlayers, "Ivanov", "a\"b"));  // the file could not hold it
    EXPECT_EQ(lookup(AlliedPlayers, "Ivanov").email, "new@example.org");

    ASSERT_TRUE(add(AlliedPlayers, "Orlov, Pyotr", ""));
    remove(AlliedPlayers, "Orlov, Pyotr");
    EXPECT_EQ(lines(AlliedPlayers), QStringList{"Ivanov, new@example.org"});
    // Removing an unknown key, or looking up a name that is absent from that class, raises error
    // 5.
    EXPECT_EQ(error_of([] { remove(AlliedPlayers, "Nobody"); }), 5);
    EXPECT_EQ(error_of([] { lookup(GameMasters, "Ivanov"); }), 5);
}

TEST_F(PlayersEditor, SaveWritesAllThreeFiles) {
    ASSERT_TRUE(add(AlliedPlayers, "Orlov, Pyotr", "orlov@example.org"));
    ASSERT_TRUE(add(AxisPlayers, "M\u00FCller", "mueller@example.org"));
    folder.write("data/game masters.txt", "\"Old\",\"old@example.org\"\r\n");
    save();
    // Each entry is written as two quoted fields ending in CRLF, and the seeded entries come
    // first.
    EXPECT_EQ(folder.read("data/allied players.txt"),
              QByteArray("\"Ivanov\",\"ivanov@example.org\"\r\n\"Orlov, Pyotr\",\"orlov@example.org\"\r\n"));
    EXPECT_EQ(folder.read("data/axis players.txt"),
              QByteArray("\"Brenner\",\"\"\r\n\"M\xFCller\",\"mueller@example.org\"\r\n"));
    EXPECT_TRUE(QFileInfo::exists(folder.file("data/game masters.txt")));
    // An empty class still replaces an older file, leaving an empty file behind.
    EXPECT_EQ(folder.read("data/game masters.txt"), QByteArray());  // an empty class: an empty file

    // What was written reads back the same.
    reset_state();
    state().app_path = folder.path();
    refdata::load_user_data();
    EXPECT_EQ(lines(AlliedPlayers),
              (QStringList{"Ivanov, ivanov@example.org", "Orlov, Pyotr, orlov@example.org"}));
    // After a reload, lookup finds the Axis entry in lower case, so keys compare
    // case-insensitively across the round trip.
    EXPECT_EQ(lookup(AxisPlayers, "m\u00FCller").email, "mueller@example.org");
}

TEST_F(PlayersEditor, FailedSaveKeepsTheOldFiles) {
    folder.write("data/game masters.txt", "\"Old\",\"\"\r\n");
    ReadOnlyFolder ro(folder.file("data"));
    // The test skips where the folder cannot be made read-only.
    if (!ro.works()) GTEST_SKIP() << "cannot make a folder read-only here";
    EXPECT_NE(error_of([] { save(); }), 0);
    EXPECT_EQ(folder.read("data/game masters.txt"), QByteArray("\"Old\",\"\"\r\n"));
    // The failed save raises a non-zero error, leaves the existing file intact and creates no
    // Allied file.
    EXPECT_FALSE(QFileInfo::exists(folder.file("data/allied players.txt")));
}

TEST_F(PlayersEditor, ABadFileDoesNotStopTheOthers) {
    reset_state();
    state().app_path = folder.path();
    // In the Axis file "B" has only one field; in the Allied file the last address has no closing
    // quote.
    folder.write("data/axis players.txt", "\"A\",\"a@example.org\"\r\n\"B\"\r\n\"C\",\"c@example.org\"\r\n");
    folder.write("data/allied players.txt", "\"D\",\"d@example.org\"\r\n\"E\",\"e\r\n");
    folder.write("data/game masters.txt", "\"Umpire\",\"u@example.org\"\r\n");
    refdata::load_user_data();
    // Each file keeps the entries before its bad line and loses the rest, so "C" after the bad
    // line is gone. The game masters file loads whole.
    EXPECT_EQ(state().colGermanPlayers.count(), 1);
    EXPECT_EQ(state().colRussianPlayers.count(), 1);
    EXPECT_EQ(state().colGameMasters.count(), 1);
    const QStringList texts = scripted_ui().message_texts();
    ASSERT_EQ(texts.size(), 2);
    // There is one box per bad file: the first reports error 13, and both carry kTitle rather than
    // the program title.
    EXPECT_TRUE(texts[0].startsWith("Error 13 when user data.\n")) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].contains(" when user data.\n")) << texts[1].toStdString();
    EXPECT_EQ(scripted_ui().calls()[0].title, ui::kTitle);
}

TEST_F(PlayersEditor, AHandMadeNameWithAQuoteIsRefusedBeforeAnyFileIsWritten) {
    // A name without quotes may hold a double quote; a text field cannot,
    // and would write it as an apostrophe: two names would become one.
    const QByteArray allied = "x\"y,\"a@example.org\"\r\n\"x'y\",\"b@example.org\"\r\n";
    const QByteArray masters = "\"Umpire\",\"u@example.org\"\r\n";
    reset_state();
    state().app_path = folder.path();
    folder.write("data/allied players.txt", allied);
    folder.write("data/game masters.txt", masters);
    refdata::load_user_data();
    // The unquoted name reads as x"y, distinct from the quoted x'y.
    EXPECT_EQ(lines(AlliedPlayers), (QStringList{"x\"y, a@example.org", "x'y, b@example.org"}));
    ASSERT_TRUE(add(AlliedPlayers, "Zed", ""));

    scripted_ui().clear();
    // save refuses before writing anything. The game masters file keeps its old bytes and the Axis
    // file is still absent.
    EXPECT_FALSE(save());
    ASSERT_EQ(scripted_ui().message_texts(),
              QStringList{"The name of the Allied player 'x\"y' cannot be saved: it holds the character '\"' "
                          "(U+0022); use an apostrophe instead.\nDelete the entry and add it again under a name "
                          "the file can hold. Nothing was saved."});
    EXPECT_EQ(scripted_ui().calls()[0].icon, ui::Exclamation);
    EXPECT_EQ(scripted_ui().calls()[0].title, ui::kProgramTitle);
    // Nothing written, not even the files before it.
    EXPECT_EQ(folder.read("data/allied players.txt"), allied);
    EXPECT_EQ(folder.read("data/game masters.txt"), masters);
    EXPECT_FALSE(QFileInfo::exists(folder.file("data/axis players.txt")));
    // The writer itself never makes the file that reads back as one name.
    EXPECT_EQ(error_of([] { refdata::allied_players_file(); }), 13);
    EXPECT_EQ(error_of([] { refdata::save_user_data(); }), 13);
    EXPECT_EQ(folder.read("data/allied players.txt"), allied);

    // Given a name the file can hold, every entry reads back as itself.
    remove(AlliedPlayers, "x\"y");
    ASSERT_TRUE(add(AlliedPlayers, "x`y", "a@example.org"));
    scripted_ui().clear();
    EXPECT_TRUE(save());
    EXPECT_TRUE(scripted_ui().calls().empty());
    reset_state();
    state().app_path = folder.path();
    refdata::load_user_data();
    // Once the name can be written, save is silent and the reload returns the entries in list
    // order, including Zed.
    EXPECT_EQ(lines(AlliedPlayers), (QStringList{"x'y, b@example.org", "Zed, ", "x`y, a@example.org"}));
    EXPECT_EQ(lines(GameMasters), QStringList{"Umpire, u@example.org"});
}

TEST_F(PlayersEditor, SaveNamesTheFirstEntryNoFileCanHold) {
    // Put in the lists as a hand-made file or a caller past the editor's
    // check could leave them; the first in the order Save writes names it.
    struct Case {
        const char *trace;
        int kind;
        QString name, email;
        QString message;  // empty: saved
    };
    const QString quote = "it holds the character '\"' (U+0022); use an apostrophe instead.\n";
    const QString rename = "Delete the entry and add it again under a name the file can hold. Nothing was saved.";
    const QString readdress = "Give it a new address with \"Update email\". Nothing was saved.";
    // Each message names the kind and the field, and advises a rename for a name or an update for
    // an address. The Cyrillic letter U+041E is refused as a character the file cannot hold, while
    // ü, ÷ and apostrophes are saved.
    const Case cases[] = {
        {"a game master's name", GameMasters, "U\"1", "",
         "The name of the game master 'U\"1' cannot be saved: " + quote + rename},
        {"an Allied address", AlliedPlayers, "Orlov", "o\"@example.org",
         "The email address of the Allied player 'Orlov' cannot be saved: " + quote + readdress},
        {"an Axis name in Cyrillic", AxisPlayers, "\u041Erlov", "",
         "The name of the Axis player '\u041Erlov' cannot be saved: it holds the character '\u041E' (U+041E), which "
         "the file cannot hold.\n" + rename},
        {"texts the file holds", AxisPlayers, "M\u00FCller, \u00F7 'Hans'", "m@example.org", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.trace);
        reset_state();
        state().app_path = folder.path();
        put(c.kind, c.name, c.email);
        // The Axis entry "Z\"" is a second bad entry after the case's own. The expected messages
        // name the case's entry instead, so game masters and Allied are checked before Axis, and
        // entries within a list are checked in order.
        put(AxisPlayers, "Z\"", "");  // named after it, if at all
        // In the saving case the bad Axis entry is removed again, so nothing blocks the save.
        if (c.message.isEmpty()) state().colGermanPlayers.remove("Z\"");
        // The "old" file shows that a refused save leaves it untouched.
        folder.write("data/game masters.txt", "old");
        scripted_ui().clear();
        // unsaved_entry returns the same text that save shows, and an empty string when every
        // entry can be written.
        EXPECT_EQ(refdata::unsaved_entry(), c.message);
        EXPECT_EQ(save(), c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
            reset_state();
            state().app_path = folder.path();
            refdata::load_user_data();
            EXPECT_EQ(lines(c.kind), QStringList{c.name + ", " + c.email});
        } else {
            EXPECT_EQ(scripted_ui().message_texts(), QStringList{c.message});
            EXPECT_EQ(folder.read("data/game masters.txt"), QByteArray("old"));
        }
    }
}
