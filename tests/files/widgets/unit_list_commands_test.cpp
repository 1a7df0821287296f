// The menu entries of the unit list files and of the report: each command
// that install attaches does its work through the window seam.
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "files/report.h"
#include "files/unit_list.h"
#include "files/widgets/unit_list_commands.h"
#include "support/error_of.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

// The six entries install must find; the fixture's shell offers exactly these, and the install
// test gives it a shell holding only the first, which must fail with ControlMissing.
const QStringList kEntries = {"mnuSaveAlliedUnits", "mnuSaveAxisUnits", "mnuSaveAllUnits",
                              "mnuSaveSelectedUnits", "mnuLoadUnits", "mnuListUnits"};

// Puts a unit into the campaign with its own icon slot tagged with its ID, which links the unit to
// its map control; the symbol, class and position are fixed so saved files can be compared byte
// for byte.
std::shared_ptr<oUnits> add_unit(const QString &id, const QString &side) {
    auto &s = state();
    auto u = std::make_shared<oUnits>();
    u->ID = id;
    u->name = "Unit " + id;
    u->affiliation = side;
    u->symbol = "\\data\\forces\\allied forces\\Rifle Company.gif";
    u->order_id = "Line unit";  // as a load normalises an empty class
    u->xcoord = 500;
    u->ycoord = 600;
    // The icon index is the counter's value before the increment, so each unit added gets a
    // different slot.
    u->img_index = s.unit_icon_count++;
    s.colUnits.add(u, id);
    s.frmMain.imgUnit.load(u->img_index).tag = id;
    return u;
}

// Reads a written file with the same reader a load uses and gives the unit IDs in file order.
QStringList ids_in(const QByteArray &file) {
    QStringList out;
    for (const auto &u : unit_lists::read_unit_list(file).units) out << u->ID;
    return out;
}

class UnitListCommands : public ::testing::Test {
protected:
    // The start values come first and the map size and program path after them, then install
    // attaches the handlers; the load test calls this again after reset_state so it runs against
    // the empty campaign.
    void SetUp() override {
        auto &s = state();
        s.set_start_values();
        s.app_path = TARVO_PROGRAM_DIR;
        s.frmMain.picMap_width = 6300;
        s.frmMain.picMap_height = 7000;
        unit_lists::install(shell);
    }
    // The file name is scripted before the click because the handler asks for it during the click;
    // the answer is the bytes the handler wrote.
    QByteArray save_through(const QString &entry, const QString &name) {
        scripted_ui().answer_save(folder.file(name));
        shell.click(entry);
        return folder.read(name);
    }

    RecordingShell shell{kEntries};
    TempFolder folder;
};

}  // namespace

TEST_F(UnitListCommands, InstallAttachesAndEnablesEveryEntry) {
    for (const QString &e : kEntries) {
        EXPECT_TRUE(shell.has_handler(e)) << e.toStdString();
        EXPECT_TRUE(shell.enabled(e)) << e.toStdString();
    }
    // A window without one of the entries is told so.
    RecordingShell lacking(QStringList{"mnuSaveAlliedUnits"});
    EXPECT_EQ(error_of([&] { unit_lists::install(lacking); }), err::ControlMissing);
}

TEST_F(UnitListCommands, EachSaveEntryWritesItsUnits) {
    add_unit("{AL}", "Allied");
    auto ax = add_unit("{AX}", "Axis");
    state().colSelectedUnits.add(ax, ax->ID);
    EXPECT_EQ(ids_in(save_through("mnuSaveAlliedUnits", "a.uni")), QStringList{"{AL}"});
    EXPECT_EQ(ids_in(save_through("mnuSaveAxisUnits", "x.uni")), QStringList{"{AX}"});
    EXPECT_EQ(ids_in(save_through("mnuSaveAllUnits", "all.uni")), (QStringList{"{AL}", "{AX}"}));
    // Only the Axis unit is selected, so the selected save holds it alone though both units exist.
    EXPECT_EQ(ids_in(save_through("mnuSaveSelectedUnits", "s.uni")), QStringList{"{AX}"});
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
    // Saving touches neither the map nor the status bar.
    EXPECT_EQ(shell.map_refreshes, 0);
    EXPECT_TRUE(shell.status.empty());
}

TEST_F(UnitListCommands, LoadUnitsMergesAndRefreshesTheMapAndTheOverview) {
    add_unit("{AL}", "Allied");
    const QByteArray file = save_through("mnuSaveAllUnits", "all.uni");
    // The load must land in an empty campaign, so the state is reset and the install repeated.
    reset_state();
    SetUp();
    scripted_ui().answer_open(folder.file("all.uni"));
    shell.click("mnuLoadUnits");
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
    ASSERT_EQ(state().colUnits.count(), 1);
    EXPECT_EQ(state().frmMain.imgUnit[1].tag, "{AL}");
    EXPECT_EQ(shell.map_refreshes, 1);
    EXPECT_EQ(shell.overview_refreshes, 1);
    // Writing all the units again gives the saved bytes, so the load changed nothing.
    EXPECT_EQ(unit_lists::unit_list_bytes("1.0", unit_lists::units_to_write(state(), unit_lists::Which::All)), file);
}

TEST_F(UnitListCommands, ListAllUnitsWritesTheReport) {
    add_unit("{AL}", "Allied");
    const QByteArray written = save_through("mnuListUnits", "report.txt");
    EXPECT_TRUE(written.startsWith("                           DETAILED OVERVIEW REPORT\r\n"));
    // Each unit line ends in a space before the CRLF.
    EXPECT_TRUE(written.contains("Unit: Allied Unit {AL} \r\n"));
    EXPECT_EQ(written, overview_report::report_bytes(state()));
}
