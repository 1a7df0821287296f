// The load flow: the open dialog, the questions and messages, what a bad
// file leaves (nothing), the merge rules of every section, the controls a
// load makes, the duplicate-ID question both ways, the stand-ins for missing
// symbols and fonts, and save -> load -> save.
#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>

#include "../../bench/campaign_fixture.h"
#include "cct_fixture.h"
#include "core/campaign_state.h"
#include "core/program_paths.h"
#include "files/campaign_load.h"
#include "files/campaign_writer.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"
#include "units/symbol_picture.h"

using campaign_load::cmdLoad_Click;

namespace {

const QString kErrorTail = " when loading data!";

// An installed font family, so that labels need no font recovery.
QString installed_font() {
    const QStringList families = QFontDatabase::families();
    return families.isEmpty() ? QString() : families.first();
}

QByteArray label(const char *id, const char *text, int x = 100, int y = 200) {
    return cct::label(id, text, x, y, installed_font().toLatin1().constData());
}

// Everything a load could change.
struct Snapshot {
    QByteArray bytes;
    int16_t label_count, unit_icon_count, shape_count;
    int labels, icons, markers, shapes, notes;
    bool operator==(const Snapshot &) const = default;
};

template <typename T>
int loaded(ControlArray<T> &a) {
    int n = 0;
    a.for_each_loaded([&](int, T &) { ++n; });
    return n;
}

Snapshot snapshot() {
    auto &s = state();
    auto &m = s.frmMain;
    return {campaign_file::campaign_bytes(s), s.label_count, s.unit_icon_count, s.shape_count,
            loaded(m.lblUser), loaded(m.imgUnit), loaded(m.shpUnit), loaded(m.shpShape), loaded(m.lblShapeLabel)};
}

class CampaignLoad : public ::testing::Test {
protected:
    void SetUp() override {
        auto &s = state();
        s.set_start_values();
        s.app_path = TARVO_PROGRAM_DIR;
        s.frmMain.picMap_width = 6300;
        s.frmMain.picMap_height = 7000;
    }

    // Runs "Load main file" on the bytes, answering the dialog with their file.
    bool load(const QByteArray &bytes, const QString &name = "campaign.cct") {
        folder.write(name, bytes);
        scripted_ui().answer_open(folder.file(name));
        const int before = refreshes;
        cmdLoad_Click();
        return refreshes > before;
    }
    // A minimal current file around the given sections.
    static QByteArray campaign(std::initializer_list<QByteArray> sections) { return cct::file(sections); }

    QStringList messages() const { return scripted_ui().message_texts(); }
    const UiCall &last_message() const {
        for (auto it = scripted_ui().calls().rbegin(); it != scripted_ui().calls().rend(); ++it)
            if (it->kind == "message") return *it;
        static UiCall none;
        ADD_FAILURE() << "no message";
        return none;
    }

    TempFolder folder;
    RecordingShell window;
    const QStringList &enabled = window.enabled_log;
    const int &refreshes = window.map_refreshes;
    QStringList clock_texts() const { return window.status_texts(2); }
};

const QStringList kFourButtons = {"cmdCreateShapes", "cmdDrawLines", "cmdCreateUnits", "cmdLabel"};

// A small campaign of every kind, used as "what was open before".
QByteArray open_campaign() {
    return cct::file({"\"1.0\"", cct::clock(), "1", label("{L1}", "old"), "1", cct::line(255, {"1,1", "2,2"}), "2",
                      cct::unit("{HQ}", "Old HQ"), cct::children_only({{"{SUB}", "Old sub"}}),
                      cct::unit("{SUB}", "Old sub", "{HQ}", "Old HQ"), cct::no_lists(), "1",
                      cct::shape("{S1}", "old"), "1", cct::polygon("{P1}", "old"), "1", cct::fire_mission("{M1}")});
}

}  // namespace

TEST_F(CampaignLoad, CancelOnlySwitchesTheFourButtonsOn) {
    scripted_ui().answer_open(std::nullopt);
    const Snapshot before = snapshot();
    cmdLoad_Click();
    EXPECT_EQ(enabled, kFourButtons);
    ASSERT_EQ(scripted_ui().calls().size(), 1u);
    const auto &req = scripted_ui().calls()[0].file;
    EXPECT_EQ(req.file_name, "tarvo ii data");
    EXPECT_EQ(req.initial_dir, TARVO_PROGRAM_DIR);
    EXPECT_EQ(req.filter, "cct|*.cct");
    EXPECT_EQ(req.filter_index, 1);
    EXPECT_FALSE(req.overwrite_prompt);
    EXPECT_EQ(scripted_ui().wait_cursor_shown(), 0);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CampaignLoad, AFileThatIsNotThereIsSequenceZero) {
    ASSERT_TRUE(load(open_campaign()));
    scripted_ui().clear();
    const Snapshot before = snapshot();
    scripted_ui().answer_open(folder.file("typed name.cct"));
    cmdLoad_Click();
    EXPECT_EQ(messages(), QStringList{"Error loading data. Sequence ID = 0"});
    EXPECT_EQ(last_message().icon, ui::Exclamation);
    EXPECT_EQ(last_message().title, ui::kTitle);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(refreshes, 2);  // the good load, and the ending for errors
}

// Whatever is wrong in a file, the open campaign stays as it was: no record,
// no control, no counter, no clock; no question is asked.
TEST_F(CampaignLoad, ABadFileChangesNothing) {
    ASSERT_TRUE(load(open_campaign()));
    struct Case {
        const char *name;
        QByteArray bytes;
        int error;
    };
    const QByteArray head = cct::file({"\"1.0\"", cct::clock("1943", "May")});
    const Case cases[] = {
        {"ends in the middle of its units",
         head + cct::file({"1", label("{L9}", "new"), "0", "2", cct::unit("{U1}", "a"), cct::no_lists(),
                           cct::unit("{U2}", "b"), "0", "0"}),
         62},
        {"a shape line too short",
         head + cct::file({"1", label("{L9}", "new"), "0", "0", "1", "0,2,9,65535,40,\"{S9}\"", "0", "0"}), 13},
        {"a word in a number field",
         head + cct::file({"1", "blue,1,1,#TRUE#,255,#FALSE#,\"Arial\",12,#FALSE#,#TRUE#,\"{L9}\",\"x\",1,2"}), 13},
        {"a count above 32767", head + cct::file({"0", "40000"}), 6},
        {"a label back style the control refuses",
         head + cct::file({"1", "16777215,7,1,#TRUE#,255,#FALSE#,\"Arial\",12,#FALSE#,#TRUE#,\"{L9}\",\"x\",1,2", "0",
                           "0", "0", "0", "0"}),
         380},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scripted_ui().clear();
        const Snapshot before = snapshot();
        EXPECT_TRUE(load(c.bytes));  // the ending for errors refreshes the map
        // The message as users know it, then where in which file.
        ASSERT_EQ(messages().size(), 1);
        const QStringList lines = messages()[0].split('\n');
        EXPECT_EQ(lines[0], QStringLiteral("Error %1").arg(c.error) + kErrorTail);
        // What the reader refused, it locates; the icon check after reading has no line.
        if (QByteArray(c.name) != "an icon position out of range") {
            ASSERT_EQ(lines.size(), 2) << messages()[0].toStdString();
            EXPECT_TRUE(lines[1].startsWith(folder.file("campaign.cct") + ", line ")) << lines[1].toStdString();
        }
        EXPECT_EQ(last_message().icon, ui::Exclamation);
        EXPECT_EQ(last_message().title, ui::kTitle);
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(clock_texts().isEmpty());
    }
}

TEST_F(CampaignLoad, TheClockQuestion) {
    struct Case {
        const char *name;
        QByteArray clock;
        std::optional<ui::Answer> answer;  // nothing: no question
        QStringList after;                 // year, month, day, hour, minute
        QString panel;
    };
    const QStringList start = {"1942", "November", "25", "07", "00"};
    const Case cases[] = {
        {"same clock", cct::clock(), std::nullopt, start, {}},
        {"other clock, No", cct::clock("1942", "December", "1", "18", "30"), ui::No, start, {}},
        {"other clock, Yes", cct::clock("1943", "December", "1", "18", "30"), ui::Yes,
         {"1943", "December", "1", "18", "30"}, "Current date/time: December 1, 1943 - 18:30"},
        {"month differs in case only", cct::clock("1942", "november"), ui::Yes, {"1942", "november", "25", "07", "00"},
         "Current date/time: november 25, 1942 - 07:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reset_state();
        SetUp();
        scripted_ui().clear();
        window.status_log.clear();
        if (c.answer) scripted_ui().answer_message(*c.answer);
        ASSERT_TRUE(load(cct::file({"\"1.0\"", c.clock, "0", "0", "0", "0", "0", "0"})));
        auto &s = state();
        EXPECT_EQ(QStringList({s.campaign_year, s.campaign_month, s.campaign_day, s.campaign_hour, s.campaign_minute}),
                  c.after);
        EXPECT_EQ(clock_texts(), c.panel.isEmpty() ? QStringList() : QStringList{c.panel});
        if (!c.answer) {
            EXPECT_TRUE(messages().isEmpty());
            continue;
        }
        ASSERT_EQ(messages().size(), 1);
        EXPECT_TRUE(messages()[0].startsWith("Current date/time is November 25, 1942. 07:00\nIn this file the date/time "));
        EXPECT_TRUE(messages()[0].endsWith("\nDo you want to update current date/time?"));
        EXPECT_EQ(last_message().buttons, ui::YesNo);
        EXPECT_EQ(last_message().icon, ui::Question);
        EXPECT_EQ(last_message().title, ui::kTitle);
    }
    EXPECT_EQ(campaign_load::clock_text("1943", "December", "1", "18", "30"), "December 1, 1943. 18:30");
}

// Labels, shapes, polygons and fire missions by ID (letter case ignored,
// also within the file); lines by their points alone.
TEST_F(CampaignLoad, MergeRulesOfEverySection) {
    ASSERT_TRUE(load(open_campaign()));
    scripted_ui().clear();
    auto &s = state();
    const int16_t labels0 = s.label_count, shapes0 = s.shape_count;
    ASSERT_TRUE(load(cct::file({
        "\"1.0\"", cct::clock(),
        "3", label("{l1}", "present"), label("{L2}", "new"), label("{L2}", "twice"),
        "5", cct::line(65280, {"1,1", "2,2"}),             // the open line in another colour
        cct::line(0, {"5,5", "6,6"}), cct::line(0, {"5,5", "6,6"}),  // twice in the file
        cct::line(0, {}), cct::line(0, {}),                // without points: never equal
        "0",
        "2", cct::shape("{s1}", "present"), cct::shape("{S2}", "new", 100, 100, 51, 40, 1),
        "2", cct::polygon("{p1}", "present"), cct::polygon("{P2}", "new"),
        "2", cct::fire_mission("{m1}"), cct::fire_mission("{M2}"),
    })));
    EXPECT_TRUE(messages().isEmpty());

    EXPECT_EQ(s.colLabels.count(), 2);
    EXPECT_EQ(s.colLabels.item("{L2}")->text, "new");
    EXPECT_EQ(s.colLabels.item("{L1}")->text, "old");
    EXPECT_EQ(s.label_count, labels0 + 1);
    EXPECT_EQ(s.frmMain.lblUser[labels0].tag, "{L2}");

    ASSERT_EQ(s.colLines.count(), 4);
    EXPECT_EQ(s.colLines.item(1)->linecolor, 255);
    EXPECT_EQ(s.colLines.item(2)->colCoords.item(1)->x_cor, 5);
    EXPECT_TRUE(s.colLines.item(3)->colCoords.isEmpty());
    EXPECT_TRUE(s.colLines.item(4)->colCoords.isEmpty());

    ASSERT_EQ(s.colShapes.count(), 2);
    const auto added = s.colShapes.item("{S2}");
    EXPECT_EQ(added->shape_index, shapes0);  // its own controls, not the file's index 1
    EXPECT_EQ(s.colShapes.item("{S1}")->notes, "old");
    EXPECT_EQ(s.shape_count, shapes0 + 1);

    EXPECT_EQ(s.colPolygons.count(), 2);
    EXPECT_EQ(s.colPolygons.item("{P1}")->notes, "old");
    EXPECT_EQ(s.colFireMissions.count(), 2);
    EXPECT_TRUE(s.colFireMissions.contains("{M2}"));
}

TEST_F(CampaignLoad, ControlsOfLabelsShapesAndUnits) {
    auto &s = state();
    s.overview_show_units = false;
    ASSERT_TRUE(load(cct::file({
        "\"1.0\"", cct::clock(),
        "1", label("{L1}", "Hill &1\r\nnorth", 300, 400),
        "0",
        "1", cct::unit("{U1}", "Bn", "", "", "\\data\\forces\\allied forces\\Rifle Company.gif", 1000, 2000),
        cct::no_lists(),
        "1", cct::shape("{S1}", "Depot", 100, 200, 51, 41),
        "0", "0",
    })));
    EXPECT_TRUE(messages().isEmpty());

    const auto &lab = s.frmMain.lblUser[1];
    EXPECT_TRUE(lab.visible);
    EXPECT_EQ(lab.tag, "{L1}");
    EXPECT_EQ(lab.caption, "Hill &1\r\nnorth");
    EXPECT_EQ(lab.left, 300);
    EXPECT_EQ(lab.top, 400);
    EXPECT_EQ(lab.fore_color, 255);
    EXPECT_EQ(lab.back_color, 16777215);
    EXPECT_EQ(lab.back_style, 1);
    EXPECT_EQ(lab.border_style, 1);
    EXPECT_TRUE(lab.bold);
    EXPECT_TRUE(lab.underline);
    EXPECT_EQ(lab.font_name, installed_font());
    EXPECT_EQ(lab.font_size, 12);
    EXPECT_GT(lab.width, 0);
    EXPECT_GT(lab.height, 0);

    const auto &shp = s.frmMain.shpShape[1];
    EXPECT_TRUE(shp.visible);
    EXPECT_DOUBLE_EQ(shp.left, 74.5);  // 100 - 51 / 2, the fraction kept
    EXPECT_DOUBLE_EQ(shp.top, 179.5);
    EXPECT_EQ(shp.width, 51);
    EXPECT_EQ(shp.draw_mode, 9);
    EXPECT_EQ(shp.shape, 2);
    EXPECT_EQ(shp.fill_color, 65535);
    EXPECT_EQ(shp.border_width, 2);
    const auto &note = s.frmMain.lblShapeLabel[1];
    EXPECT_EQ(note.tag, "{S1}");
    EXPECT_EQ(note.caption, "Depot");
    EXPECT_TRUE(note.visible);
    EXPECT_GT(note.width, 0);
    EXPECT_DOUBLE_EQ(note.left + note.width / 2.0, 100);  // centred on the shape
    EXPECT_DOUBLE_EQ(note.top + note.height / 2.0, 200);

    const auto u = s.colUnits.item("{U1}");
    EXPECT_EQ(u->img_index, 1);
    EXPECT_EQ(s.unit_icon_count, 2);
    const auto &icon = s.frmMain.imgUnit[1];
    EXPECT_EQ(icon.tag, "{U1}");
    EXPECT_EQ(icon.left, 986);
    EXPECT_EQ(icon.top, 1985);
    EXPECT_TRUE(icon.visible);
    EXPECT_FALSE(icon.picture.isNull());
    EXPECT_EQ(s.frmMain.shpUnit[1].tag, "{U1}");
    EXPECT_FALSE(s.frmMain.shpUnit[1].visible);  // "Show units" of the overview is off

    // Stacking: the shape above the icon, its note above it, the label on top.
    EXPECT_LT(icon.z, shp.z);
    EXPECT_LT(shp.z, note.z);
    EXPECT_LT(note.z, lab.z);
}

// At the end every map label, old and new, lies in front of what the load
// made; the slot of a deleted label is passed over.
TEST_F(CampaignLoad, AllLabelsEndInFront) {
    auto &s = state();
    ASSERT_TRUE(load(campaign({"\"1.0\"", cct::clock(), "2", label("{L1}", "a"), label("{L2}", "b"), "0", "0", "0",
                               "0", "0"})));
    s.colLabels.remove("{L1}");  // a deleted label: record and control gone
    s.frmMain.lblUser.unload(1);
    ASSERT_TRUE(load(campaign({"\"1.0\"", cct::clock(), "0", "0", "1", cct::unit("{U1}", "a"), cct::no_lists(), "1",
                               cct::shape("{S1}", "s"), "0", "0"})));
    const int64_t top_of_made = std::max(s.frmMain.imgUnit[1].z, s.frmMain.lblShapeLabel[1].z);
    EXPECT_GT(s.frmMain.lblUser[2].z, top_of_made);
    EXPECT_FALSE(s.frmMain.lblUser.exists(1));
}

TEST_F(CampaignLoad, LoadingTheSameFileTwiceAnsweredNo) {
    ASSERT_TRUE(load(open_campaign()));
    scripted_ui().clear();
    const Snapshot before = snapshot();
    scripted_ui().answer_message(ui::No);
    scripted_ui().answer_message(ui::No);
    ASSERT_TRUE(load(open_campaign()));
    // No clock question; one question per unit, nothing else changes.
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages()[0],
              "A unit with the same unique ID allready exist (unit Old HQ).\n"
              "Do you want to load the new unit? If so, all existing units will be\n"
              "assigned a new unique ID number, and you will not get this question\n"
              "again while loading this file.");
    EXPECT_TRUE(messages()[1].startsWith("A unit with the same unique ID allready exist (unit Old sub)."));
    EXPECT_EQ(last_message().buttons, ui::YesNo);
    EXPECT_EQ(last_message().icon, ui::Question);
    EXPECT_EQ(last_message().title, ui::kProgramTitle);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CampaignLoad, LoadingTheSameFileTwiceAnsweredYes) {
    ASSERT_TRUE(load(open_campaign()));
    auto &s = state();
    const auto old_hq = s.colUnits.item("{HQ}"), old_sub = s.colUnits.item("{SUB}");
    scripted_ui().clear();
    scripted_ui().answer_message(ui::Yes);
    ASSERT_TRUE(load(open_campaign()));
    EXPECT_EQ(messages().size(), 1);  // asked once, no repairs reported

    ASSERT_EQ(s.colUnits.count(), 4);
    // The open units have new IDs, their icons follow, their link holds.
    EXPECT_NE(old_hq->ID, "{HQ}");
    EXPECT_EQ(old_hq->ID.size(), 38);
    EXPECT_EQ(s.frmMain.imgUnit[old_hq->img_index].tag, old_hq->ID);
    EXPECT_EQ(old_sub->parent_ID, old_hq->ID);
    EXPECT_EQ(old_hq->children.item(1)->ID, old_sub->ID);
    // The file's units keep the file's IDs and their own hierarchy.
    const auto hq = s.colUnits.item("{HQ}"), sub = s.colUnits.item("{SUB}");
    EXPECT_NE(hq, old_hq);
    EXPECT_EQ(sub->parent_ID, "{HQ}");
    EXPECT_EQ(hq->children.count(), 1);
    EXPECT_EQ(hq->children.item(1)->ID, "{SUB}");
    EXPECT_EQ(s.frmMain.imgUnit[hq->img_index].tag, "{HQ}");
    EXPECT_EQ(s.unit_icon_count, 5);
}

// Yes at a later unit of the file: the units read before it from the same
// file keep their IDs, so their links stay whole.
TEST_F(CampaignLoad, YesAtALaterUnitLeavesTheFilesEarlierUnitsAlone) {
    auto &s = state();
    ASSERT_TRUE(load(campaign({"\"1.0\"", cct::clock(), "0", "0", "1", cct::unit("{X}", "Old X"), cct::no_lists(),
                               "0", "0", "0"})));
    const auto old_x = s.colUnits.item("{X}");
    scripted_ui().clear();
    scripted_ui().answer_message(ui::Yes);
    ASSERT_TRUE(load(campaign({"\"1.0\"", cct::clock(), "0", "0", "3",
                               cct::unit("{H}", "HQ"), cct::children_only({{"{C}", "C"}}),
                               cct::unit("{C}", "C", "{H}", "HQ"), cct::no_lists(),
                               cct::unit("{X}", "New X"), cct::no_lists(), "0", "0", "0"})));
    EXPECT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("(unit Old X)"));
    EXPECT_NE(old_x->ID, "{X}");
    EXPECT_EQ(s.colUnits.item("{X}")->name, "New X");
    EXPECT_EQ(s.colUnits.item("{C}")->parent_ID, "{H}");
    EXPECT_EQ(s.colUnits.item("{H}")->children.item(1)->ID, "{C}");
}

TEST_F(CampaignLoad, UnitIdsDifferingInLetterCaseAreLeftOutSilently) {
    auto &s = state();
    ASSERT_TRUE(load(campaign({"\"1.0\"", cct::clock(), "0", "0", "1", cct::unit("{ab}", "a"), cct::no_lists(), "0",
                               "0", "0"})));
    scripted_ui().clear();
    ASSERT_TRUE(load(campaign({"\"1.0\"", cct::clock(), "0", "0", "3", cct::unit("{AB}", "b"), cct::no_lists(),
                               cct::unit("{CD}", "c"), cct::no_lists(), cct::unit("{cd}", "d"), cct::no_lists(), "0",
                               "0", "0"})));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(s.colUnits.count(), 2);
    EXPECT_EQ(s.colUnits.item("{AB}")->name, "a");
    EXPECT_EQ(s.colUnits.item("{CD}")->name, "c");
    EXPECT_EQ(s.unit_icon_count, 3);
}

// A file that repeats one of its own IDs asks again; Yes moves the copy
// read earlier to a new ID, with the links of the units read before it.
TEST_F(CampaignLoad, AFileRepeatingAnIdOfItsOwn) {
    auto &s = state();
    scripted_ui().answer_message(ui::Yes);
    ASSERT_TRUE(load(campaign({"\"1.0\"", cct::clock(), "0", "0", "3",
                               cct::unit("{H}", "First H"), cct::children_only({{"{C}", "C"}}),
                               cct::unit("{C}", "C", "{H}", "First H"), cct::no_lists(),
                               cct::unit("{H}", "Second H"), cct::no_lists(), "0", "0", "0"})));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("(unit First H)"));
    ASSERT_EQ(s.colUnits.count(), 3);
    const auto first = s.colUnits.item(1);
    EXPECT_EQ(first->name, "First H");
    EXPECT_NE(first->ID, "{H}");
    EXPECT_EQ(s.colUnits.item("{C}")->parent_ID, first->ID);
    EXPECT_EQ(first->children.item(1)->ID, "{C}");
    EXPECT_EQ(s.colUnits.item("{H}")->name, "Second H");
    EXPECT_EQ(s.frmMain.imgUnit[first->img_index].tag, first->ID);
}

// The units read before the repeat meant the first unit by their links, in
// whatever letter case they spell its ID: they follow it to its new ID.
TEST_F(CampaignLoad, AFileRepeatingAnIdOfItsOwnInAnotherLetterCase) {
    auto &s = state();
    scripted_ui().answer_message(ui::Yes);
    ASSERT_TRUE(load(campaign({"\"1.0\"", cct::clock(), "0", "0", "3",
                               cct::unit("{AB}", "First H"), cct::children_only({{"{C}", "C"}}),
                               cct::unit("{C}", "C", "{ab}", "First H"), cct::no_lists(),
                               cct::unit("{AB}", "Second H"), cct::no_lists(), "0", "0", "0"})));
    ASSERT_EQ(messages().size(), 1);
    ASSERT_EQ(s.colUnits.count(), 3);
    const auto first = s.colUnits.item(1);
    EXPECT_EQ(first->name, "First H");
    EXPECT_EQ(s.colUnits.item("{C}")->parent_ID, first->ID);
    EXPECT_EQ(s.colUnits.item("{AB}")->name, "Second H");
    EXPECT_TRUE(s.colUnits.item("{AB}")->children.isEmpty());
}

// A symbol that cannot be loaded shows the blank symbol on the map; the unit
// keeps its own, so a save writes what was loaded. A path outside
// data/forces is never opened: it is reported and shows blank as well.
TEST_F(CampaignLoad, MissingSymbolsShowBlankForDisplayOnly) {
    auto &s = state();
    const char *missing1 = "\\data\\forces\\allied forces\\No Such Unit.gif";
    const char *missing2 = "\\data\\forces\\axis forces\\Gone.gif";
    const char *outside = "\\..\\..\\outside.gif";
    ASSERT_TRUE(load(campaign({"\"1.0\"", cct::clock(), "0", "0", "3",
                               cct::unit("{U1}", "a", "", "", missing1), cct::no_lists(),
                               cct::unit("{U2}", "b", "", "", missing2), cct::no_lists(),
                               cct::unit("{U3}", "c", "", "", outside), cct::no_lists(), "0", "0", "0"})));
    const QString app = TARVO_PROGRAM_DIR;
    EXPECT_EQ(messages(), QStringList({"Unable to load unit image '" + app + missing1 + "'.\nSetting unit image to blank.",
                                       "Unable to load unit image '" + app + missing2 + "'.\nSetting unit image to blank.",
                                       "Unable to load unit image '" + app + outside + "'.\nSetting unit image to blank."}));
    EXPECT_EQ(last_message().icon, ui::Exclamation);
    EXPECT_EQ(last_message().title, ui::kProgramTitle);
    const QImage blank = symbol_picture::make(program_paths::kBlankSymbol, 65280);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(s.frmMain.imgUnit[i].picture, blank) << i;
    EXPECT_EQ(s.colUnits.item("{U1}")->symbol, missing1);
    EXPECT_EQ(s.colUnits.item("{U3}")->symbol, outside);
    EXPECT_TRUE(campaign_file::campaign_bytes(s).contains(QByteArray(missing2)));
}

// The label-font recovery asks once per load; the chosen font stands in on
// the map for every label whose font cannot be shown, the records keep their
// own. Cancel keeps the labels' fonts and asks no more.
TEST_F(CampaignLoad, LabelFontRecoveryOncePerLoad) {
    for (const bool choose : {true, false}) {
        SCOPED_TRACE(choose ? "a font chosen" : "cancelled");
        reset_state();
        SetUp();
        scripted_ui().clear();
        if (choose)
            scripted_ui().answer_font(ui::FontChoice{installed_font(), 14});
        else
            scripted_ui().answer_font(std::nullopt);
        ASSERT_TRUE(load(campaign({"\"1.0\"", cct::clock(), "3", cct::label("{L1}", "a", 0, 0, "No Such Font 7"),
                                   label("{L2}", "b"), cct::label("{L3}", "c", 0, 0, installed_font().toLatin1().constData(), 0),
                                   "0", "0", "1", cct::shape("{S1}", "n"), "0", "0"})));
        EXPECT_EQ(messages(), QStringList{"A label being loaded is refering to a font which doesn't exist on\n"
                                          "this computer, and/or the program is unable to set the fontsize.\n"
                                          "Please select a font and a fontsize."});
        EXPECT_EQ(last_message().icon, ui::Exclamation);
        EXPECT_EQ(last_message().title, ui::kTitle);
        int font_dialogs = 0;
        for (const auto &c : scripted_ui().calls()) font_dialogs += c.kind == "font";
        EXPECT_EQ(font_dialogs, 1);

        auto &m = state().frmMain;
        EXPECT_EQ(m.lblUser[1].font_name, choose ? installed_font() : QString("No Such Font 7"));
        EXPECT_EQ(m.lblUser[1].font_size, choose ? 14 : 12);
        EXPECT_EQ(m.lblUser[2].font_size, 12);  // its font is fine
        EXPECT_EQ(m.lblUser[3].font_size, choose ? 14 : 0);
        EXPECT_EQ(state().colLabels.item("{L1}")->font_name, "No Such Font 7");
        EXPECT_EQ(state().colLabels.item("{L3}")->font_size, 0);
    }
}

TEST_F(CampaignLoad, TheEndingRepairsTheHierarchyOfTheWholeCampaign) {
    // The HQ lists the unit, the unit names no HQ: one repair.
    ASSERT_TRUE(load(campaign({"\"1.0\"", cct::clock(), "0", "0", "2", cct::unit("{H}", "HQ"),
                               cct::children_only({{"{C}", "C"}}), cct::unit("{C}", "C"), cct::no_lists(), "0", "0",
                               "0"})));
    EXPECT_EQ(messages(), QStringList{"Found and fixed a total of 1 errors in the unit hierarchy."});
    EXPECT_EQ(state().colUnits.item("{C}")->parent_ID, "{H}");
    EXPECT_EQ(refreshes, 1);
}

// A file in the form the writer writes loads into an empty campaign and is
// written back byte for byte.
TEST_F(CampaignLoad, LoadThenSaveGivesTheSameBytes) {
    const QByteArray file = cct::file({
        "\"1.0\"", cct::clock("1943", "March", "3", "18", "45"),
        "1", "16777215,1,0,#TRUE#,255,#FALSE#,\"" + installed_font().toLatin1() +
                 "\",12,#FALSE#,#TRUE#,\"{L1}\",\"Hill ^112^, east\r\nslope \xE9\x80\",-5,300",
        "1", "10,-20,30,40,\"Battalion\",#TRUE#,#FALSE#,#TRUE#,8421504,2,3", "2", "100,200", "-1,70000",
        "2", "\"Allied\",65280,\"Battalion\",\"gm'x@y\",\"Ivan ^GM^\",\"{A}\",\"1st ^Red^ Bn\",\"Soviet\",\"\",\"\","
             "\"p@q\",\"Pete ^P^\",\"\\data\\forces\\allied forces\\Rifle Battalion.gif\",\"Rifle Battalion\",1000,-2,"
             "50,40,\"Ready\",\"Fresh\",\"Line unit\",2",
        "1", "\"{B}\",\"2nd ^Blue^ Coy\"",
        "2", "\"{F1}\",30,\"Veteran\",4,10,270,1,2,\"\"", "\"{F2}\",0,\"Green\",999,3,0,0,0,\"Mortar 'heavy'\"",
        "2", "-30,15", "0,-45",
        "3", "\"26\",\"08\",\"30\",\"November\",\"1942\",\"{W1}\",\"cross ^the^ ford\",12.5,\"25\",\"07\",\"00\","
             "\"November\",\"1942\",100.25,300,1500",
             "\"\",\"\",\"\",\"\",\"\",\"{W2}\",\"\",20,\"\",\"\",\"\",\"\",\"\",0.1,-7000.125,0",
             "\"\",\"\",\"\",\"\",\"\",\"{W3}\",\"\",0.333333333333333,\"\",\"\",\"\",\"\",\"\",0,0,0",
        "\"Allied\",0,\"Company\",\"\",\"\",\"{B}\",\"2nd ^Blue^ Coy\",\"\",\"{A}\",\"1st ^Red^ Bn\",\"\",\"\","
        "\"\\data\\forces\\allied forces\\Rifle Company.gif\",\"\",0,0,0,0,\"\",\"\",\"Rear echelon\",0",
        "0", "0", "0", "0",
        "1", "255,2,9,65535,40,\"{S}\",\"Depot ^A^\",0,\"Arial 'Narrow'\",#TRUE#,#FALSE#,8,4,1,60,500,600",
        "1", "1,1,13,2,3,\"{P}\",\"Marsh ^B^\"", "3", "1,2", "3,4", "5,-6",
        "1", "\"1st 'Red' Bn\",\"25\",\"09\",\"15\",\"November\",\"1942\",\"{FM}\",90,400,1,0,\"Target ^X^\",\"AB '1'\",4,"
             "\"25\",\"08\",\"45\",\"November\",\"1942\",2500,3100,\"Axis\",6,120",
    });
    scripted_ui().answer_message(ui::Yes);  // the file's clock
    ASSERT_TRUE(load(file));
    EXPECT_EQ(messages().size(), 1);
    EXPECT_EQ(campaign_file::campaign_bytes(state()), file);
}

// The large fixture campaign: save, load into an empty campaign, save again.
TEST_F(CampaignLoad, SaveLoadSaveOfALargeCampaignIsByteIdentical) {
    bench_fixture::CampaignSize size;
    size.units = 300;
    bench_fixture::fill_campaign(size);
    const QByteArray first = campaign_file::campaign_bytes(state());
    reset_state();
    SetUp();
    scripted_ui().clear();
    scripted_ui().answer_font(std::nullopt);  // its labels' font may not be installed here
    ASSERT_TRUE(load(first));
    EXPECT_EQ(state().colUnits.count(), 300);
    EXPECT_EQ(state().unit_icon_count, 301);
    EXPECT_EQ(state().label_count, 201);
    EXPECT_EQ(campaign_file::campaign_bytes(state()), first);
}

// Stored paths come from a file system that ignores letter case: a symbol
// is found whatever the case of its names. Every symbol that cannot be
// shown (missing, empty, outside data/forces, not a picture) is reported
// once per load, with the number of units using it, and tried only once.
TEST_F(CampaignLoad, SymbolsIgnoreLetterCaseAndEachFailureIsReportedOnce) {
    auto &s = state();
    const QString program = TARVO_PROGRAM_DIR;
    folder.mkdir("data/forces/allied forces");
    for (const char *f : {"data/forces/blank.gif", "data/forces/allied forces/Rifle Company.gif"})
        ASSERT_TRUE(QFile::copy(program + "/" + f, folder.file(f))) << f;
    folder.write("data/forces/Broken.gif", "not a picture");
    ASSERT_TRUE(QFile::copy(program + "/data/forces/blank.gif", folder.file("outside.gif")));
    s.app_path = folder.path();
    symbol_picture::clear_cache();

    const char *gone = "\\data\\forces\\Gone.gif";
    const char *outside = "\\..\\outside.gif";
    const char *broken = "\\data\\forces\\Broken.gif";
    QByteArrayList units = {cct::unit("{U1}", "a", "", "", "\\Data\\Forces\\ALLIED FORCES\\rifle company.gif")};
    units << cct::unit("{U2}", "b", "", "", gone) << cct::unit("{U3}", "c", "", "", "\\DATA\\forces\\gone.GIF")
          << cct::unit("{U4}", "d", "", "", gone) << cct::unit("{U5}", "e", "", "", "")
          << cct::unit("{U6}", "f", "", "", outside) << cct::unit("{U7}", "g", "", "", broken)
          << cct::unit("{U8}", "h", "", "", broken);
    QByteArray body;
    for (const QByteArray &u : units) body += u + "\r\n" + cct::no_lists() + "\r\n";
    ASSERT_TRUE(load(cct::file({"\"1.0\"", cct::clock(), "0", "0", "8"}) + body + cct::file({"0", "0", "0"})));

    const QString app = folder.path();
    const QString tail = "'.\nSetting unit image to blank.";
    EXPECT_EQ(messages(), QStringList({"Unable to load unit image '" + app + gone + tail + "\n3 units use this picture.",
                                       "Unable to load unit image '" + app + tail,
                                       "Unable to load unit image '" + app + outside + tail,
                                       "Unable to load unit image '" + app + broken + tail +
                                           "\n2 units use this picture."}));
    const QImage rifle = symbol_picture::make("\\data\\forces\\allied forces\\Rifle Company.gif", 65280);
    const QImage blank = symbol_picture::make(program_paths::kBlankSymbol, 65280);
    ASSERT_NE(rifle, blank);
    EXPECT_EQ(s.frmMain.imgUnit[1].picture, rifle);
    for (int i = 2; i <= 8; ++i) EXPECT_EQ(s.frmMain.imgUnit[i].picture, blank) << i;
    EXPECT_EQ(s.colUnits.item("{U3}")->symbol, "\\DATA\\forces\\gone.GIF");
    EXPECT_EQ(s.colUnits.item("{U5}")->symbol, "");
    symbol_picture::clear_cache();
}

// The room for icons is counted on the units the merge really adds: a file
// whose units are present, answered No, loads into a campaign whose icon
// counter is near its end.
TEST_F(CampaignLoad, IconRoomCountsOnlyTheUnitsAdded) {
    auto &s = state();
    ASSERT_TRUE(load(open_campaign()));
    s.unit_icon_count = 32766;  // room for one icon more
    scripted_ui().clear();
    scripted_ui().answer_message(ui::No);
    scripted_ui().answer_message(ui::No);
    ASSERT_TRUE(load(cct::file({"\"1.0\"", cct::clock(), "0", "0", "3", cct::unit("{HQ}", "Again HQ"), cct::no_lists(),
                                cct::unit("{NEW}", "West", "", "", "\\data\\forces\\blank.gif", -32754, 32767),
                                cct::no_lists(), cct::unit("{SUB}", "Again sub"), cct::no_lists(), "0", "0", "0"})));
    ASSERT_EQ(messages().size(), 2) << messages().join(" | ").toStdString();
    for (const QString &m : messages()) EXPECT_TRUE(m.startsWith("A unit with the same unique ID")) << m.toStdString();
    EXPECT_EQ(s.colUnits.count(), 3);
    const auto far = s.colUnits.item("{NEW}");
    EXPECT_EQ(far->img_index, 32766);
    EXPECT_EQ(s.frmMain.imgUnit[32766].left, -32768);
    EXPECT_EQ(s.unit_icon_count, 32767);

    // One unit more than there is room for is refused before anything changes.
    scripted_ui().clear();
    const Snapshot before = snapshot();
    ASSERT_TRUE(load(cct::file({"\"1.0\"", cct::clock(), "0", "0", "1", cct::unit("{ONE}", "One"), cct::no_lists(),
                                "0", "0", "0"})));
    EXPECT_EQ(messages(), QStringList{"Error 6" + kErrorTail});
    EXPECT_EQ(snapshot(), before);
}

// Any position the file's 16-bit fields hold is a place for a unit: one at
// x = -32768 loads with its icon's corner beyond it.
TEST_F(CampaignLoad, AUnitAtTheEndOfThe16BitRangeLoads) {
    auto &s = state();
    ASSERT_TRUE(load(cct::file({"\"1.0\"", cct::clock(), "0", "0", "2",
                                cct::unit("{FAR}", "far", "", "", "\\data\\forces\\blank.gif", -32768, -32768),
                                cct::no_lists(),
                                cct::unit("{END}", "end", "", "", "\\data\\forces\\blank.gif", 32767, 32767),
                                cct::no_lists(), "0", "0", "0"})));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();
    ASSERT_EQ(s.colUnits.count(), 2);
    const auto far = s.colUnits.item("{FAR}");
    EXPECT_EQ(far->xcoord, -32768);
    EXPECT_EQ(s.frmMain.imgUnit[far->img_index].left, -32782);
    EXPECT_EQ(s.frmMain.imgUnit[far->img_index].top, -32783);
    EXPECT_EQ(s.frmMain.imgUnit[s.colUnits.item("{END}")->img_index].left, 32753);
}

// More repairs than a 16-bit count holds are counted and reported: two HQs
// each list the same 20,000 units, none of which names an HQ.
TEST_F(CampaignLoad, HierarchyRepairsAreCountedBeyond32767) {
    const int subs = 20000;
    QByteArray kids = QByteArray::number(subs);
    QByteArray body;
    for (int i = 0; i < subs; ++i) {
        const QByteArray id = "{S" + QByteArray::number(i) + "}";
        kids += "\r\n\"" + id + "\",\"s\"";
        body += cct::unit(id.constData(), "s") + "\r\n" + cct::no_lists() + "\r\n";
    }
    kids += "\r\n0\r\n0\r\n0";
    const QByteArray bytes = cct::file({"\"1.0\"", cct::clock(), "0", "0", QByteArray::number(subs + 2),
                                        cct::unit("{H1}", "First"), kids, cct::unit("{H2}", "Second"), kids}) +
                             body + cct::file({"0", "0", "0"});
    ASSERT_TRUE(load(bytes));
    EXPECT_EQ(messages(), QStringList{"Found and fixed a total of 40000 errors in the unit hierarchy."});
    auto &s = state();
    EXPECT_EQ(s.colUnits.item("{H1}")->children.count(), subs);
    EXPECT_EQ(s.colUnits.item("{H2}")->children.count(), 0);
    EXPECT_EQ(s.colUnits.item("{S7}")->parent_ID, "{H1}");
}
