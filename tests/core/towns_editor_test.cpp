/*
 * Tests the towns editor's field checks and commands and the towns file they write. Tests add
 * towns to the shared state through the fixture helpers and call sort_towns, check, apply, shown
 * and position. They read back the collection, the current town and the boxes the scripted UI
 * recorded, and error_of returns the error number a call raises. The file tests round-trip
 * towns_file through save_towns and load_towns in a temporary program folder. They also check that
 * a town the file cannot hold stops save before any byte is written.
 */
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/reference_commands_fixture.h"
#include "core/towns.h"
#include "core/towns_editor.h"
#include "support/error_of.h"
#include "support/scripted_ui.h"

using towns_editor::Fields;

// Sorting compares character codes, not dictionary order: capitals come before small letters, so
// "bad Name" follows "Zell", and "Ä" comes after every plain letter. Equal names keep their
// arrival order, told apart by allied_name. Keys stay with their towns. An empty collection and a
// single town sort without error.
TEST(TownsEditor, SortIsByCharacterCodeAndStable) {
    add_town("bad Name", "1", "{A}");
    add_town("Zell", "2", "{B}");
    add_town("Aue", "3", "{C}");
    add_town("Zell", "4", "{D}");
    add_town("\u00C4ltdorf", "5", "{E}");  // beyond every plain letter
    add_town("Berg", "6", "{F}");
    towns_editor::sort_towns();
    EXPECT_EQ(town_names(), (QStringList{"Aue", "Berg", "Zell", "Zell", "bad Name", "\u00C4ltdorf"}));
    EXPECT_EQ(state().colTowns.item(3)->allied_name, "2");  // equal names keep their order
    EXPECT_EQ(state().colTowns.item(4)->allied_name, "4");
    // The keys stay with their towns.
    EXPECT_EQ(state().colTowns.item("{c}")->axis_name, "Aue");
    reset_state();
    towns_editor::sort_towns();  // none
    add_town("Solo", "S", "{S}");
    towns_editor::sort_towns();
    EXPECT_EQ(town_names(), QStringList{"Solo"});
}

// check tests every field and shows one exclamation box for the first failure, before anything
// changes. Coordinates take NN.NN or four digits. Population must be digits only, so "" and "-5"
// fail the digit check, and it must be at most 32,767; a 23-digit number also gets the range
// message. A quote in the name or a CJK character in the notes fails the entry check.
TEST(TownsEditor, FieldChecksComeBeforeAnyChange) {
    struct Case {
        const char *east, *north, *population, *name, *notes;
        const char *message;  // nullptr: the entry check's own message
    };
    const char *format = "Please enter town coordinates using the format NN.NN!";
    const char *digits = "Please use only digits in the population field!";
    const char *range = "The population must be a number from 0 to 32,767.";
    const Case cases[] = {
        {"12.34", "05.60", "100", "Ort", "", ""},
        {"1234", "0560", "0012", "Ort", "", ""},
        {"12.3", "05.60", "1", "Ort", "", format},
        {"1", "05.60", "1", "Ort", "", format},
        {"12.34", "", "1", "Ort", "", format},
        {"ab.cd", "05.60", "1", "Ort", "", format},
        {"12.34", "05.60", "12a", "Ort", "", digits},
        {"12.34", "05.60", "", "Ort", "", digits},
        {"12.34", "05.60", "-5", "Ort", "", digits},
        {"12.34", "05.60", "32767", "Ort", "", ""},
        {"12.34", "05.60", "32768", "Ort", "", range},
        {"12.34", "05.60", "99999999999999999999999", "Ort", "", range},
        {"12.34", "05.60", "1", "Say \"Ort\"", "", nullptr},
        {"12.34", "05.60", "1", "Ort", "\u4E2D", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.east) + " " + c.north + " " + c.population + " " + c.name);
        scripted_ui().clear();
        const bool ok = towns_editor::check({c.name, "Gorod", c.east, c.north, c.notes, c.population});
        const QStringList texts = scripted_ui().message_texts();
        // An empty message marks a valid entry: check returns true and shows nothing.
        if (c.message && !*c.message) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(texts.isEmpty());
            continue;
        }
        EXPECT_FALSE(ok);
        ASSERT_EQ(texts.size(), 1);
        if (c.message)
            EXPECT_EQ(texts[0], c.message);
        else
            EXPECT_TRUE(texts[0].contains("cannot be stored"));
        EXPECT_EQ(scripted_ui().calls()[0].icon, ui::Exclamation);
        EXPECT_EQ(scripted_ui().calls()[0].title, ui::kProgramTitle);  // every box of the editor
    }
}

// apply("new") appends a town, makes it current and keys it under a new 38-character ID. It stores
// coordinates without the dot ("12.34" becomes "1234") and reads population "0012" as 12.
// apply("edit") rewrites the current town in place, keeping its ID and the count. With no current
// town, edit raises error 91 and adds nothing.
TEST(TownsEditor, ApplyAddsANewTownOrWritesTheCurrentOne) {
    add_town("Aue", "Luga", "{A}");
    towns_editor::apply("new", {"Zell", "Selo", "12.34", "05.60", "Bridge", "0012"});
    ASSERT_EQ(state().colTowns.count(), 2);
    const auto t = state().colTowns.item(2);
    EXPECT_EQ(state().current_town, t);
    EXPECT_EQ(t->axis_name, "Zell");
    EXPECT_EQ(t->allied_name, "Selo");
    EXPECT_EQ(t->xcoord, "1234");
    EXPECT_EQ(t->ycoord, "0560");
    EXPECT_EQ(t->notes, "Bridge");
    EXPECT_EQ(t->population, 12);
    EXPECT_EQ(t->ID.size(), 38);
    EXPECT_EQ(state().colTowns.item(t->ID), t);

    state().current_town = state().colTowns.item(1);
    towns_editor::apply("edit", {"Auen", "Luga", "0100", "0200", "", "32767"});
    EXPECT_EQ(state().colTowns.item(1)->axis_name, "Auen");
    EXPECT_EQ(state().colTowns.item(1)->xcoord, "0100");
    EXPECT_EQ(state().colTowns.item(1)->population, 32767);
    EXPECT_EQ(state().colTowns.item(1)->ID, "{A}");
    EXPECT_EQ(state().colTowns.count(), 2);

    state().current_town.reset();
    EXPECT_EQ(error_of([] { towns_editor::apply("edit", {"X", "Y", "0100", "0200", "", "1"}); }), 91);
}

// shown puts a dot after the second character: "0568" becomes "05.68", and "" becomes ".".
// position uses 150 px per km. Easting 05.68 gives x = 5*150 + 102 = 852. With origin 46 and
// northing 40.12, y = (47 - 40)*150 - 48 - 18 = 984, where 18 is 0.12 km. A non-digit coordinate
// raises error 13.
TEST(TownsEditor, ShownAndPosition) {
    EXPECT_EQ(towns_editor::shown("0568"), "05.68");
    EXPECT_EQ(towns_editor::shown(""), ".");
    state().grid_north_origin = 46;
    state().frmMain.picMap_height = 7000;
    const auto t = make_town("A", "B", "{A}", "0568", "4012");
    const QPoint p = towns_editor::position(*t);
    EXPECT_EQ(p.x(), 5 * 150 + 102);                    // 0.68 km = 102 px
    EXPECT_EQ(p.y(), (47 - 40) * 150 - 48 - 18);        // 40.12 km north
    EXPECT_EQ(towns_editor::position(*make_town("A", "B", "{A}", "0000", "4600")).x(), 0);
    EXPECT_EQ(error_of([] { towns_editor::position(*make_town("A", "B", "{A}", "05x8", "4012")); }), 13);
    EXPECT_EQ(towns_editor::town_at(1), nullptr);
}

// Each town is one CRLF line: five quoted text fields, the unquoted population, then the quoted
// ID, with "ü" as a single byte. Loading the saved file and rendering it again gives the same
// bytes. With the data folder read-only, save_towns raises an error and the old file stays
// unchanged.
TEST(TownsFile, GoldenBytesAndAtomicSave) {
    TempFolder folder;
    state().app_path = folder.path();
    folder.mkdir("data");
    add_town("Altdorf", "Staroye", "{T1}", "0568", "4012", 1200, "Bridge, rail");
    add_town("M\u00FChlen", "Mel'nitsy", "{T2}", "1000", "3000", 0, "");
    const QByteArray golden = "\"Altdorf\",\"Staroye\",\"0568\",\"4012\",\"Bridge, rail\",1200,\"{T1}\"\r\n"
                              "\"M\xFChlen\",\"Mel'nitsy\",\"1000\",\"3000\",\"\",0,\"{T2}\"\r\n";
    EXPECT_EQ(refdata::towns_file(), golden);
    refdata::save_towns();
    EXPECT_EQ(folder.read("data/towns.txt"), golden);

    reset_state();
    state().app_path = folder.path();
    refdata::load_towns();
    EXPECT_EQ(refdata::towns_file(), golden);  // reads back the same

    state().colTowns.item(1)->population = 5;
    ReadOnlyFolder ro(folder.file("data"));
    if (!ro.works()) GTEST_SKIP() << "cannot make a folder read-only here";
    EXPECT_NE(error_of([] { refdata::save_towns(); }), 0);
    EXPECT_EQ(folder.read("data/towns.txt"), golden);
}

// The loader accepts an unquoted field holding a double quote, so Aue's ID reads as x"y, which
// cannot be written back quoted. In each case, save refuses with one box naming the field and the
// town. towns_file raises error 13 and the file on disk keeps its bytes.
TEST(TownsFile, ATownTheFileCannotHoldIsRefusedBeforeAnythingIsWritten) {
    TempFolder folder;
    state().app_path = folder.path();
    // Two IDs that a text field would make one: the next start would drop
    // the second town. A field without quotes may hold a double quote.
    const QByteArray file = "\"Aue\",\"Luga\",\"1000\",\"3000\",\"\",300,x\"y\r\n"
                            "\"Zell\",\"Selo\",\"2000\",\"2000\",\"\",50,\"x'y\"\r\n";
    folder.write("data/towns.txt", file);
    refdata::load_towns();
    ASSERT_EQ(town_names(), (QStringList{"Aue", "Zell"}));
    EXPECT_EQ(state().colTowns.item(1)->ID, "x\"y");

    const QString quote = "it holds the character '\"' (U+0022); use an apostrophe instead.\n";
    const QString edit = "Edit the town so that the file can hold it. Nothing was saved.";
    struct Case {
        const char *field;
        QString oTowns::*member;
        QString message;
    };
    const Case cases[] = {
        {"ID", &oTowns::ID, "The ID of the town 'Aue' cannot be saved: " + quote +
                                "Delete the town and add it again. Nothing was saved."},
        {"German name", &oTowns::axis_name, "The German name of the town 'A\"ue' cannot be saved: " + quote + edit},
        {"Soviet name", &oTowns::allied_name, "The Soviet name of the town 'Aue' cannot be saved: " + quote + edit},
        {"easting", &oTowns::xcoord, "The easting of the town 'Aue' cannot be saved: " + quote + edit},
        {"northing", &oTowns::ycoord, "The northing of the town 'Aue' cannot be saved: " + quote + edit},
        {"notes", &oTowns::notes, "The notes of the town 'Aue' cannot be saved: " + quote + edit},
    };
    auto &aue = *state().colTowns.item(1);
    aue.ID = "{A}";  // the ID stands again for a field made bad below
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        QString &field = aue.*c.member;
        const QString was = field;
        // The ID is given the whole bad value, and the other fields get a quote after their first
        // character. That is why the German-name message shows 'A"ue'.
        if (c.member == &oTowns::ID)
            field = "x\"y";
        else
            field.insert(1, u'"');
        scripted_ui().clear();
        EXPECT_FALSE(towns_editor::save());
        EXPECT_EQ(scripted_ui().message_texts(), QStringList{c.message});
        EXPECT_EQ(scripted_ui().calls()[0].icon, ui::Exclamation);
        EXPECT_EQ(scripted_ui().calls()[0].title, ui::kProgramTitle);
        EXPECT_EQ(error_of([] { refdata::towns_file(); }), 13);
        EXPECT_EQ(folder.read("data/towns.txt"), file);  // nothing written
        // Restored so that only one field is bad in each case.
        field = was;
    }

    // Every town the file holds reads back as itself.
    scripted_ui().clear();
    // With every field storable, including the ID x'y with an apostrophe, save succeeds silently,
    // and loading the result gives the same two towns and bytes.
    EXPECT_TRUE(towns_editor::save());
    EXPECT_TRUE(scripted_ui().calls().empty());
    const QByteArray saved = folder.read("data/towns.txt");
    reset_state();
    state().app_path = folder.path();
    refdata::load_towns();
    EXPECT_EQ(state().colTowns.count(), 2);
    EXPECT_EQ(state().colTowns.item(2)->ID, "x'y");
    EXPECT_EQ(refdata::towns_file(), saved);
}
