/*
 * Checks the loaders that fill the shared campaign state with reference data, and the resolver
 * that turns a stored symbol path into a file on disk. The data covers unit types from the allied
 * and axis symbol folders, the force element catalogue, the player and game master lists, and the
 * towns. Each fixture test points app_path at its own temporary folder and writes only the files
 * its case needs. It then calls a loader and reads back the collections and the message boxes the
 * scripted UI recorded. Where a file has an error, the loader is expected to keep the records read
 * before it and show one message.
 */
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/force_element_catalogue.h"
#include "core/players.h"
#include "core/program_paths.h"
#include "core/towns.h"
#include "core/unit_types.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {
// Each test gets a fresh fixture and so its own folder as the program folder; files written for
// one case are not seen by the next.
class ReferenceData : public ::testing::Test {
protected:
    // app_path must be set before any loader runs, since every path the loaders open is taken
    // under it.
    void SetUp() override { state().app_path = folder.path(); }
    TempFolder folder;
};
// Lists each type as nationality, type name, '=' and echelon in collection order, e.g.
// "AlliedRifle Company=Company", so one comparison checks the side prefix, the echelon and the
// loading order together.
QStringList keys_of_types() {
    QStringList out;
    for (const auto &t : state().colUnitTypes) out << t->nationality + t->unittype + "=" + t->echelon;
    return out;
}
}  // namespace

// The expected results show that the table's order, not the word's place in the name, picks
// between two echelon words: "Battalion" wins both before and after "Company". Parts of words also
// match, as "Squadron" gives "Squad".
TEST(EchelonOfFileName, TheTableOrderDecides) {
    struct Case {
        const char *name, *echelon;
    };
    const Case cases[] = {
        {"Rifle Company Battalion.gif", "Battalion"},     {"Battalion of Company.gif", "Battalion"},
        {"Team Battery.gif", "Team"},                     {"Horse Squadron.gif", "Squad"},
        {"ARMY GROUP.gif", ""},                           {"tank army.gif", "Army"},
        {"Field Gun Artillery Battery.gif", "Battery"},   {"Steamboat.gif", "Team"},
    };
    // The file name tags each failure, because all cases report under one test.
    for (const auto &c : cases) EXPECT_EQ(refdata::echelon_of_file_name(c.name), c.echelon) << c.name;
}

// Only .gif files become types, so notes.txt adds nothing. The same file name in both folders
// gives two types, kept apart by the Allied/Axis prefix of the key.
TEST_F(ReferenceData, UnitTypesFromBothFolders) {
    folder.write("data/forces/allied forces/Rifle Company.gif", "x");
    folder.write("data/forces/allied forces/Tank Brigade.gif", "x");
    folder.write("data/forces/allied forces/notes.txt", "x");
    folder.write("data/forces/axis forces/Rifle Company.gif", "x");
    refdata::load_unit_types();
    EXPECT_EQ(keys_of_types(),
              (QStringList{"AlliedRifle Company=Company", "AlliedTank Brigade=Brigade", "AxisRifle Company=Company"}));
    // A lower-case key still finds the type. fullname is kept as a backslash path under the
    // program folder, the form resolve_symbol accepts below.
    const auto &t = state().colUnitTypes.item("axisrifle company");
    EXPECT_EQ(t->fullname, "\\data\\forces\\axis forces\\Rifle Company.gif");
    EXPECT_TRUE(scripted_ui().calls().empty());
}

// Both spellings would give one key: the first read is kept, the second is dropped without a
// message, and the axis folder still loads.
TEST_F(ReferenceData, SymbolNamesDifferingOnlyInCaseKeepTheFirstAndTheOtherSide) {
    folder.write("data/forces/allied forces/Tank Brigade.gif", "x");
    folder.write("data/forces/allied forces/tank brigade.gif", "x");
    folder.write("data/forces/axis forces/Rifle Company.gif", "x");
    refdata::load_unit_types();
    EXPECT_EQ(keys_of_types(), (QStringList{"AlliedTank Brigade=Brigade", "AxisRifle Company=Company"}));
    EXPECT_TRUE(scripted_ui().calls().empty());
}

// An allied folder that exists but holds no symbols gives one error naming that folder, and
// loading goes on to the axis folder.
TEST_F(ReferenceData, EmptyAlliedFolderDoesNotStopTheAxisFolder) {
    folder.mkdir("data/forces/allied forces");
    folder.write("data/forces/axis forces/Rifle Company.gif", "x");
    refdata::load_unit_types();
    EXPECT_EQ(keys_of_types(), QStringList{"AxisRifle Company=Company"});
    const QStringList texts = scripted_ui().message_texts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("Error! No Allied forces found in ")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].endsWith("allied forces/"));
}

// With no axis folder at all, the one allied type stays loaded and a single message names the axis
// side.
TEST_F(ReferenceData, MissingAxisFolderKeepsTheAlliedTypes) {
    folder.write("data/forces/allied forces/Rifle Company.gif", "x");
    refdata::load_unit_types();
    EXPECT_EQ(state().colUnitTypes.count(), 1);
    ASSERT_EQ(scripted_ui().message_texts().size(), 1);
    EXPECT_TRUE(scripted_ui().message_texts()[0].startsWith("Error! No Axis forces found in "));
}

// Keys are the ID with a leading blank, so " 2" finds the record and "2" does not. item also takes
// a 1-based position: position 3 is the record with ID 4, as the IDs skip 3. A quoted description
// may hold a comma, and #TRUE# reads as true.
TEST_F(ReferenceData, ForceElementCatalogueKeysHaveALeadingBlank) {
    folder.write("data/forces/elements.txt",
                 "1,0,0,\"Rifle squad\",#FALSE#,0,400,10,500,0\r\n"
                 "2,1,4,\"Field howitzer, 105mm\",#TRUE#,500,10600,4,80,0\r\n"
                 "4,1,4,\"Mortar\",#FALSE#,100,3000,12,60,0\r\n");
    refdata::load_force_element_types();
    const auto &cat = state().colForceElements;
    ASSERT_EQ(cat.count(), 3);
    EXPECT_TRUE(scripted_ui().calls().empty());
    EXPECT_EQ(cat.item(" 2")->description, "Field howitzer, 105mm");
    EXPECT_TRUE(cat.item(" 2")->firefan);
    EXPECT_EQ(cat.item(" 2")->max_range, 10600);
    EXPECT_FALSE(cat.contains("2"));
    EXPECT_EQ(cat.item(" 4")->description, "Mortar");  // by key
    EXPECT_EQ(cat.item(3)->ID, 4);                      // by position
}

TEST_F(ReferenceData, ForceElementErrorsKeepTheRecordsBefore) {
    struct Case {
        const char *what;
        QByteArray third;
        int loaded;
        int error;
        const char *why;  // the second line: file, line and cause
    };
    const QByteArray two = "1,0,0,\"A\",#FALSE#,0,400,10,500,0\r\n2,0,0,\"B\",#FALSE#,0,400,10,500,0\r\n";
    const Case cases[] = {
        {"bad number", "x,0,0,\"C\",#FALSE#,0,400,10,500,0\r\n4,0,0,\"D\",#FALSE#,0,1,1,1,0\r\n", 2, 13,
         "not a number"},
        {"too large", "3,0,0,\"C\",#FALSE#,0,40000,10,500,0\r\n", 2, 6, "a number out of range"},
        {"repeated number", "2,0,0,\"C\",#FALSE#,0,400,10,500,0\r\n", 2, 457, "the number 2 is listed twice"},
        {"cut short", "3,0,0,\"C\",#FALSE#", 2, 62, "the file ends too early"},
        {"extra field", "3,0,0,\"C\",#FALSE#,0,400,10,500,0,9\r\n", 2, 13, "fields left over"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared each round so that the count and the single expected call belong to this case
        // alone.
        state().colForceElements.clear();
        scripted_ui().clear();
        folder.write("data/forces/elements.txt", two + c.third);
        refdata::load_force_element_types();
        EXPECT_EQ(state().colForceElements.count(), c.loaded);
        ASSERT_EQ(scripted_ui().calls().size(), 1u);
        EXPECT_EQ(scripted_ui().calls()[0].text, QString("Error %1 when loading force element types.\n%2, line 3: %3")
                                                     .arg(c.error)
                                                     .arg(folder.file("data/forces/elements.txt"), c.why));
        EXPECT_EQ(scripted_ui().calls()[0].icon, 48);
    }
    // A missing file gives a message with the path and "no such file" but no line number.
    state().colForceElements.clear();
    scripted_ui().clear();
    QFile::remove(folder.file("data/forces/elements.txt"));
    refdata::load_force_element_types();
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 53 when loading force element types.\n" +
                                                         folder.file("data/forces/elements.txt") + ": no such file"});
}

// Player names are keyed without regard to case: "BRENNER" repeats "Brenner" and is dropped,
// keeping the first e-mail. With no allied players file the Russian list stays empty without a
// message. A game master with an empty e-mail field still loads.
TEST_F(ReferenceData, PlayersAndGameMasters) {
    folder.write("data/axis players.txt", "\"Brenner\",\"brenner@example.org\"\r\n\"BRENNER\",\"other@example.org\"\r\n");
    folder.write("data/game masters.txt", "\"Umpire\",\"\"\r\n");
    refdata::load_user_data();
    const auto &s = state();
    ASSERT_EQ(s.colGermanPlayers.count(), 1);
    EXPECT_EQ(s.colGermanPlayers.item("brenner")->email, "brenner@example.org");
    EXPECT_EQ(s.colRussianPlayers.count(), 0);
    EXPECT_EQ(s.colGameMasters.item(1)->name, "Umpire");
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(ReferenceData, PlayersErrorKeepsTheRecordsBeforeAndTheOtherFiles) {
    folder.write("data/axis players.txt", "\"A\",\"a@example.org\"\r\n\"B\"\r\n\"C\",\"c@example.org\"\r\n");
    folder.write("data/allied players.txt", "\"C\",\"c@example.org\"\r\n");
    refdata::load_user_data();
    EXPECT_EQ(state().colGermanPlayers.count(), 1);
    EXPECT_EQ(state().colRussianPlayers.count(), 1);
    EXPECT_EQ(scripted_ui().message_texts(),
              QStringList{"Error 13 when user data.\n" + folder.file("data/axis players.txt") + ", line 2: field missing"});
}

// "{t1}" repeats "{T1}" regardless of case, so the copy is skipped without a message. Coordinates
// stay text with their leading zeros, and a quoted note may hold a comma.
TEST_F(ReferenceData, TownsSkipRepeatedIdsAndReportErrors) {
    folder.write("data/towns.txt",
                 "\"Altdorf\",\"Staroye\",\"0568\",\"4012\",\"Bridge, rail\",1200,\"{T1}\"\r\n"
                 "\"Copy\",\"Copy\",\"0000\",\"0000\",\"\",1,\"{t1}\"\r\n"
                 "\"Neudorf\",\"Novoye\",\"1000\",\"3000\",\"\",300,\"{T2}\"\r\n");
    refdata::load_towns();
    ASSERT_EQ(state().colTowns.count(), 2);
    const auto &t = state().colTowns.item(1);
    EXPECT_EQ(t->axis_name, "Altdorf");
    EXPECT_EQ(t->allied_name, "Staroye");
    EXPECT_EQ(t->xcoord, "0568");
    EXPECT_EQ(t->notes, "Bridge, rail");
    EXPECT_EQ(t->population, 1200);
    EXPECT_TRUE(scripted_ui().calls().empty());

    state().colTowns.clear();
    QFile::remove(folder.file("data/towns.txt"));
    refdata::load_towns();
    EXPECT_EQ(scripted_ui().message_texts(),
              QStringList{"Error 53 when loading towns data.\n" + folder.file("data/towns.txt") + ": no such file"});
    // The towns error box uses a different icon value from the force element errors above.
    EXPECT_EQ(scripted_ui().calls().back().icon, 0);
}

// resolve_symbol gives a canonical path only for an existing file inside data/forces. It refuses
// other data files, ".." that climbs out, missing files, drive-letter paths, the empty string, the
// forces folder itself and absolute paths.
TEST_F(ReferenceData, SymbolPathsOpenOnlyInsideTheForcesFolder) {
    folder.write("data/forces/allied forces/Rifle Company.gif", "x");
    folder.write("data/towns.txt", "x");
    folder.write("secret.txt", "x");
    const QString rifle = QFileInfo(folder.file("data/forces/allied forces/Rifle Company.gif")).canonicalFilePath();
    EXPECT_EQ(program_paths::resolve_symbol("\\data\\forces\\allied forces\\Rifle Company.gif"), rifle);
    // Names match whatever their letter case, as where the stored paths come from.
    EXPECT_EQ(program_paths::resolve_symbol("\\Data\\FORCES\\Allied Forces\\rifle company.GIF"), rifle);
    // Matching without regard to case does not let ".." leave the folder.
    EXPECT_EQ(program_paths::resolve_symbol("\\DATA\\forces\\..\\..\\SECRET.TXT"), std::nullopt);
    for (const char *bad : {"\\data\\towns.txt", "\\data\\forces\\..\\..\\secret.txt", "\\data\\forces\\missing.gif",
                            "C:\\data\\forces\\allied forces\\Rifle Company.gif", "", "\\data\\forces"})
        EXPECT_EQ(program_paths::resolve_symbol(bad), std::nullopt) << bad;
    const QString outside = folder.file("secret.txt");
    EXPECT_EQ(program_paths::resolve_symbol(outside), std::nullopt);
    // A link inside the forces folder that points outside is refused, so the check is made on
    // where the path resolves to, not on how it is written.
    ASSERT_TRUE(QFile::link(outside, folder.file("data/forces/link.gif")));
    EXPECT_EQ(program_paths::resolve_symbol("\\data\\forces\\link.gif"), std::nullopt);
}
