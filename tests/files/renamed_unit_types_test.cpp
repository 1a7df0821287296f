// Campaign and unit-list files saved while the program folder held the unit
// types under their former names: they load with the present pictures and
// no box, and their units read as the present types (the artillery is
// listed for fire missions); what the user chose beyond the type stays.
#include <gtest/gtest.h>

#include "cct_fixture.h"
#include "core/campaign_state.h"
#include "core/program_paths.h"
#include "files/campaign_load.h"
#include "files/campaign_writer.h"
#include "files/renamed_unit_types.h"
#include "files/unit_list.h"
#include "operations/fire_missions.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "units/symbol_picture.h"

namespace {

using cct::q;

struct OldUnit {
    const char *id, *name, *side, *echelon, *symbol, *type;
};

// Units as they were saved then: the stored paths and names of the former
// types (one path in another letter case, as a file system that ignores case
// gave it), and one type that kept its name.
const OldUnit kOldUnits[] = {
    {"{A1}", "1st Bty", "Allied", "Battery", "\\data\\forces\\allied forces\\Howitzer Battery.gif", "Howitzer Battery"},
    {"{A2}", "Gun Bty", "Allied", "Battery", "\\Data\\Forces\\Allied Forces\\FIELD GUN BATTERY.gif",
     "Field Gun Battery"},
    {"{A3}", "Rifles", "Allied", "Company", "\\data\\forces\\allied forces\\Rifle Company.gif", "Rifle Company"},
    {"{X1}", "Werfer", "Axis", "Battery", "\\data\\forces\\axis forces\\Rocket Launcher Battery.gif",
     "Rocket Launcher Battery"},
    {"{X2}", "Reiter", "Axis", "Squad", "\\data\\forces\\axis forces\\Cavalry Squadron.gif", "Cavalry Squadron"},
};

// What each unit reads as once loaded.
const std::pair<const char *, const char *> kRenewed[] = {
    {"\\data\\forces\\allied forces\\Howitzer Artillery Battery.gif", "Howitzer Artillery Battery"},
    {"\\data\\forces\\allied forces\\Field Gun Artillery Battery.gif", "Field Gun Artillery Battery"},
    {"\\data\\forces\\allied forces\\Rifle Company.gif", "Rifle Company"},
    {"\\data\\forces\\axis forces\\Rocket Artillery Battery.gif", "Rocket Artillery Battery"},
    {"\\data\\forces\\axis forces\\Cavalry Recon Company.gif", "Cavalry Recon Company"},
};

constexpr int32_t kColour = 0x1831D6;

// One unit block of the current layout with its four lists empty.
QByteArray block(const OldUnit &u) {
    return q(u.side) + "," + QByteArray::number(kColour) + "," + q(u.echelon) + ",\"\",\"\"," + q(u.id) + "," +
           q(u.name) + ",\"Soviet\",\"\",\"\",\"\",\"\"," + q(u.symbol) + "," + q(u.type) +
           ",1000,2000,0,0,\"Deployed\",\"100 %\",\"Line unit\",1\r\n0\r\n0\r\n0\r\n0";
}

QByteArray old_campaign() {
    QByteArray units = QByteArray::number(static_cast<int>(std::size(kOldUnits)));
    for (const auto &u : kOldUnits) units += "\r\n" + block(u);
    return cct::file({"\"1.0\"", cct::clock(), "0", "0", units, "0", "0", "0"});
}

QByteArray old_unit_list() {
    QByteArray out = "\"1.0\"\r\n" + QByteArray::number(static_cast<int>(std::size(kOldUnits)));
    for (const auto &u : kOldUnits) out += "\r\n" + block(u);
    return out + "\r\n";
}

class OldTypeNames : public ::testing::Test {
protected:
    void SetUp() override {
        auto &s = state();
        s.set_start_values();
        s.app_path = TARVO_PROGRAM_DIR;
        s.frmMain.picMap_width = 6300;
        s.frmMain.picMap_height = 7000;
    }
    // The loaded units read as the present types, each with its picture.
    void expect_renewed_with_pictures() {
        auto &s = state();
        ASSERT_EQ(s.colUnits.count(), static_cast<int>(std::size(kOldUnits)));
        const QImage blank = symbol_picture::make(program_paths::kBlankSymbol, kColour);
        for (size_t i = 0; i < std::size(kOldUnits); ++i) {
            const auto u = s.colUnits.item(QString::fromLatin1(kOldUnits[i].id));
            ASSERT_TRUE(u) << kOldUnits[i].id;
            SCOPED_TRACE(u->name.toStdString());
            EXPECT_EQ(u->symbol, kRenewed[i].first);
            EXPECT_EQ(u->unittype, kRenewed[i].second);
            EXPECT_EQ(u->echelon, kOldUnits[i].echelon);  // the unit's own choice stays
            const QImage shown = s.frmMain.imgUnit[u->img_index].picture;
            EXPECT_EQ(shown, symbol_picture::make(kRenewed[i].first, kColour));
            EXPECT_NE(shown, blank);
        }
        EXPECT_EQ(fire_missions::artillery_units("Allied"), (QStringList{"1st Bty", "Gun Bty"}));
        EXPECT_EQ(fire_missions::artillery_units("Axis"), QStringList{"Werfer"});
    }
    TempFolder folder;
    RecordingShell window;
};

}  // namespace

TEST_F(OldTypeNames, ACampaignLoadsWithThePresentPicturesAndNoBoxAndSavesTheNewNames) {
    folder.write("old.cct", old_campaign());
    scripted_ui().answer_open(folder.file("old.cct"));
    campaign_load::cmdLoad_Click();
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join(" | ").toStdString();
    expect_renewed_with_pictures();

    // Saved, the file names the present types only, and it loads back to
    // the same bytes.
    const QByteArray saved = campaign_file::campaign_bytes(state());
    for (const auto &u : kOldUnits)
        if (QByteArray(u.type) != "Rifle Company") { EXPECT_FALSE(saved.contains(u.type)) << u.type; }
    EXPECT_TRUE(saved.contains("Field Gun Artillery Battery.gif\",\"Field Gun Artillery Battery\""));
    reset_state();
    SetUp();
    folder.write("again.cct", saved);
    scripted_ui().answer_open(folder.file("again.cct"));
    campaign_load::cmdLoad_Click();
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
    EXPECT_EQ(campaign_file::campaign_bytes(state()), saved);
}

TEST_F(OldTypeNames, AUnitListLoadsWithThePresentPicturesAndNoBox) {
    folder.write("old.uni", old_unit_list());
    scripted_ui().answer_open(folder.file("old.uni"));
    unit_lists::mnuLoadUnits_Click();
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join(" | ").toStdString();
    expect_renewed_with_pictures();
}

TEST(RenamedUnitTypes, OnlyAFormerPictureThatIsGoneIsRenewed) {
    TempFolder program;
    program.write("data/forces/blank.gif", "x");
    program.write("data/forces/axis forces/Flak Battery.gif", "x");
    // A program folder that still holds one picture under its former name.
    program.write("data/forces/allied forces/Howitzer Battery.gif", "x");
    state().app_path = program.path();
    struct Case {
        const char *symbol, *type;
        const char *symbol_after, *type_after;
        bool changed;
    };
    const Case cases[] = {
        {"\\data\\forces\\axis forces\\Field Gun Battery.gif", "Field Gun Battery",
         "\\data\\forces\\axis forces\\Field Gun Artillery Battery.gif", "Field Gun Artillery Battery", true},
        // A type the user typed otherwise keeps its text.
        {"\\data\\forces\\axis forces\\field gun battery.gif", "Guns",
         "\\data\\forces\\axis forces\\Field Gun Artillery Battery.gif", "Guns", true},
        {"\\data\\forces\\allied forces\\Cavalry Squadron.gif", "cavalry squadron",
         "\\data\\forces\\allied forces\\Cavalry Recon Company.gif", "cavalry squadron", true},
        // The picture is still there: shown as stored.
        {"\\data\\forces\\allied forces\\Howitzer Battery.gif", "Howitzer Battery",
         "\\data\\forces\\allied forces\\Howitzer Battery.gif", "Howitzer Battery", false},
        // Names that were never renamed, or a path outside the side folders.
        {"\\data\\forces\\axis forces\\Flak Battery.gif", "Flak Battery", "\\data\\forces\\axis forces\\Flak Battery.gif",
         "Flak Battery", false},
        {"\\data\\forces\\Howitzer Battery.gif", "Howitzer Battery", "\\data\\forces\\Howitzer Battery.gif",
         "Howitzer Battery", false},
        {"\\data\\forces\\axis forces\\Howitzer Battery.bmp", "Howitzer Battery",
         "\\data\\forces\\axis forces\\Howitzer Battery.bmp", "Howitzer Battery", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.symbol);
        oUnits u;
        u.symbol = c.symbol;
        u.unittype = c.type;
        u.echelon = "Squad";
        EXPECT_EQ(renamed_unit_types::renew(u), c.changed);
        EXPECT_EQ(u.symbol, c.symbol_after);
        EXPECT_EQ(u.unittype, c.type_after);
        EXPECT_EQ(u.echelon, "Squad");
    }
}
