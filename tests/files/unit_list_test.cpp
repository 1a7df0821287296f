// Unit list files: the bytes of the four saves, the tray and hierarchy
// checks, the save dialog and a failed save; loading into an empty and into
// a full campaign (the duplicate-ID question both ways), old layouts, and
// files that fail, which change nothing.
#include <gtest/gtest.h>

#include <QDir>

#include "core/campaign_state.h"
#include "core/file_dialogs.h"
#include "files/unit_list.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

using unit_lists::Which;

namespace {

// The symbol path as Latin-1 bytes. It goes into the unit line unchanged, between quotes,
// backslashes included.
const QByteArray kSymbol = "\\data\\forces\\allied forces\\Rifle Company.gif";

// A unit with every field set, as the expected unit lines below write it.
std::shared_ptr<oUnits> make_unit(const QString &id, const QString &side, const QString &name,
                                  const QString &parent = {}, const QString &parent_name = {}) {
    auto u = std::make_shared<oUnits>();
    u->ID = id;
    u->affiliation = side;
    u->name = name;
    u->parent_ID = parent;
    u->parent_name = parent_name;
    // Colour 255 comes back as the marker's fill colour after a load.
    u->color = 255;
    u->echelon = "Company";
    u->gm_email = "gm@x";
    u->gm_name = "GM";
    u->nationality = "Soviet";
    u->player_email = "p@x";
    u->player_name = "Pete";
    u->symbol = QString::fromLatin1(kSymbol);
    u->unittype = "Rifle Company";
    // Loaded icons sit at these coordinates minus 14 across and minus 15 down, as the load test
    // checks.
    u->xcoord = 1000;
    u->ycoord = 2000;
    u->supply_req = 50;
    u->current_supply = 40;
    u->op_status = "Ready";
    u->fitness = "Fresh";
    u->order_id = "Line unit";
    // The last field of the current layout; the older layout has no state field.
    u->state = 1;
    return u;
}

// Field order of a unit line: affiliation, color, echelon, GM e-mail and name, ID, name,
// nationality, parent ID and name, player e-mail and name, symbol, unit type, x, y, supply
// required, current supply, OP status, fitness, order ID, state. Texts are quoted, numbers are
// bare, and the line ends in CRLF.
QByteArray unit_line(const QByteArray &side, const QByteArray &id, const QByteArray &name,
                     const QByteArray &parent = "", const QByteArray &parent_name = "") {
    return "\"" + side + "\",255,\"Company\",\"gm@x\",\"GM\",\"" + id + "\",\"" + name + "\",\"Soviet\",\"" + parent +
           "\",\"" + parent_name + "\",\"p@x\",\"Pete\",\"" + kSymbol +
           "\",\"Rifle Company\",1000,2000,50,40,\"Ready\",\"Fresh\",\"Line unit\",1\r\n";
}
// The four count lines after a unit line, each zero. The blocks below show their order: children,
// force elements, area of operation, waypoints. Each count is followed by that many lines.
const QByteArray kNoLists = "0\r\n0\r\n0\r\n0\r\n";

// Adds the unit to colUnits with its icon (no picture needed here).
void add(const std::shared_ptr<oUnits> &u, bool in_tray = false, const QString &tag = {}) {
    auto &s = state();
    // The icon index comes from the counter, which is advanced only after the icon is loaded, so
    // indexes run 1, 2, 3 in the order of the add calls.
    u->img_index = s.unit_icon_count;
    s.colUnits.add(u, u->ID);
    auto &icon = s.frmMain.imgUnit.load(u->img_index);
    // An explicit tag lets a test give the icon a tag other than the unit's ID, as the tray test
    // does with "deleted".
    icon.tag = tag.isEmpty() ? u->ID : tag;
    icon.in_tray = in_tray;
    ++s.unit_icon_count;
}

// Records the link on the HQ's side only; the subordinate's side is its parent_ID, which make_unit
// sets. The repair test relies on giving just one side.
void link(oUnits &hq, const oUnits &sub) {
    auto c = std::make_shared<oChildren>();
    c->ID = sub.ID;
    c->name = sub.name;
    hq.children.add(c, c->ID);
}

// An Allied HQ with one subordinate that owns one entry of every list, an
// Axis unit, and two units whose side is "Allied" only to a careless eye.
struct Campaign {
    std::shared_ptr<oUnits> hq, sub, axis, lower, blank;
};
Campaign build_campaign() {
    Campaign c;
    // A name with double quotes, to show how a quote inside a text field is written.
    c.hq = make_unit("{HQ}", "Allied", "1st \"Guards\"");
    c.sub = make_unit("{SUB}", "Allied", "2nd Coy", "{HQ}", "1st \"Guards\"");
    link(*c.hq, *c.sub);
    auto fe = std::make_shared<oUnitForceElements>();
    fe->ID = "{FE}";
    fe->Index = 3;
    fe->quantity = 12;
    fe->experience = "Regular";
    fe->ammo = 40;
    // Force element line order: ID, ammo, experience, index, quantity, fire fan angle, MIA, KIA,
    // free text.
    fe->FireFanAngle = 270;
    fe->MIA = 1;
    fe->KIA = 2;
    c.sub->force_elements.add(fe, fe->ID);
    auto p = std::make_shared<oCoordinates>();
    p->x_cor = -5;
    p->y_cor = 7;
    // Area of operation points are added without a key and are written as bare "x,y" lines.
    c.sub->area_of_opeartion.add(p);
    auto w = std::make_shared<oWaypoint>();
    w->ID = "{W}";
    w->speed = 12.5;
    w->start_year = "1942", w->start_month = "November", w->start_day = "25", w->start_hour = "07",
    w->start_minute = "30";
    w->end_year = "1942", w->end_month = "November", w->end_day = "25", w->end_hour = "09", w->end_minute = "00";
    w->notes = "go";
    // A fractional X, which the file keeps as 1200.5.
    w->X = 1200.5f;
    w->Y = 2100;
    w->range = 340;
    c.sub->waypoints.add(w, w->ID);
    c.axis = make_unit("{AX}", "Axis", "Kampfgruppe");
    // "allied" in lower case and "Allied " with a trailing space are not Allied to the saves: the
    // Allied save writes only {HQ} and {SUB}.
    c.lower = make_unit("{LC}", "allied", "Lower");
    c.blank = make_unit("{TB}", "Allied ", "Blank");
    for (const auto &u : {c.hq, c.sub, c.axis, c.lower, c.blank}) add(u);
    return c;
}

// The double quotes in the HQ's name appear as the byte \xF7 in the file, both in its own line and
// in the subordinate's parent name.
const QByteArray kHqBlock = unit_line("Allied", "{HQ}", "1st \xF7Guards\xF7") + "1\r\n\"{SUB}\",\"2nd Coy\"\r\n0\r\n0\r\n0\r\n";
const QByteArray kSubBlock = unit_line("Allied", "{SUB}", "2nd Coy", "{HQ}", "1st \xF7Guards\xF7") +
                             "0\r\n1\r\n\"{FE}\",40,\"Regular\",3,12,270,1,2,\"\"\r\n1\r\n-5,7\r\n1\r\n"
                             "\"25\",\"09\",\"00\",\"November\",\"1942\",\"{W}\",\"go\",12.5,\"25\",\"07\",\"30\","
                             "\"November\",\"1942\",1200.5,2100,340\r\n";
const QByteArray kAxisBlock = unit_line("Axis", "{AX}", "Kampfgruppe") + kNoLists;
const QByteArray kLowerBlock = unit_line("allied", "{LC}", "Lower") + kNoLists;
const QByteArray kBlankBlock = unit_line("Allied ", "{TB}", "Blank") + kNoLists;

// Each save test starts from start values, with the temporary folder as the program folder and so
// as the dialog's starting directory.
class UnitListSave : public ::testing::Test {
protected:
    void SetUp() override {
        state().set_start_values();
        state().app_path = folder.path();
    }
    // Runs the save, answering the dialog with `name` in the folder.
    QByteArray save(Which which, const QString &name = "u.uni") {
        scripted_ui().answer_save(folder.file(name));
        unit_lists::save_units(which);
        return folder.read(name);
    }
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
    // The kinds of UI calls in the order they were made, so a test can tell a dialog from a
    // message box.
    QStringList call_kinds() const {
        QStringList k;
        for (const auto &c : scripted_ui().calls()) k << c.kind;
        return k;
    }

    TempFolder folder;
};

}  // namespace

TEST_F(UnitListSave, TheFourSavesWriteTheirUnitsInTheirOrder) {
    Campaign c = build_campaign();
    // Selected in another order than they were created.
    state().colSelectedUnits.add(c.sub, c.sub->ID);
    state().colSelectedUnits.add(c.hq, c.hq->ID);
    // Taken before any save, to prove at the end that saving changes nothing in the campaign.
    const QByteArray snapshot = unit_lists::unit_list_bytes("1.0", unit_lists::units_to_write(state(), Which::All));

    EXPECT_EQ(save(Which::Allied, "allied.uni"), "\"1.0\"\r\n2\r\n" + kHqBlock + kSubBlock);
    EXPECT_EQ(save(Which::Axis, "axis.uni"), "\"1.0\"\r\n1\r\n" + kAxisBlock);
    // All writes every unit in creation order, whatever its side text.
    EXPECT_EQ(save(Which::All, "all.uni"),
              "\"1.0\"\r\n5\r\n" + kHqBlock + kSubBlock + kAxisBlock + kLowerBlock + kBlankBlock);
    EXPECT_EQ(save(Which::Selected, "selected.uni"), "\"1.0\"\r\n2\r\n" + kSubBlock + kHqBlock);

    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
    // The writers change nothing in the campaign (no link repair either).
    EXPECT_EQ(unit_lists::unit_list_bytes("1.0", unit_lists::units_to_write(state(), Which::All)), snapshot);
    // The \xF7 replacement happens only in the written bytes; the unit keeps its quotes.
    EXPECT_EQ(c.hq->name, "1st \"Guards\"");
}

TEST_F(UnitListSave, ASideOrCampaignWithoutUnitsIsTwoLines) {
    // With no units, each save writes just the version line and a zero count.
    EXPECT_EQ(save(Which::All, "all.uni"), "\"1.0\"\r\n0\r\n");
    EXPECT_EQ(save(Which::Selected, "sel.uni"), "\"1.0\"\r\n0\r\n");
    add(make_unit("{AX}", "Axis", "Kampfgruppe"));
    EXPECT_EQ(save(Which::Allied, "allied.uni"), "\"1.0\"\r\n0\r\n");
}

TEST_F(UnitListSave, AUnitInTheTrayBlocksEverySave) {
    // Each case gives an icon's tray flag and tag, and whether every save must be refused.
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
        for (Which which : {Which::Allied, Which::Axis, Which::All, Which::Selected}) {
            // Every case runs through all four saves, because a tray unit blocks even a save that
            // would not write it.
            SCOPED_TRACE(testing::Message() << c.name << " / " << static_cast<int>(which));
            // Fresh state per run. The temporary folder is shared, so the file from the previous
            // run is removed next.
            reset_state();
            SetUp();
            scripted_ui().clear();
            QFile::remove(folder.file("t.uni"));
            add(make_unit("{AL}", "Allied", "Allied unit"));
            // The tray unit is Axis, yet it still blocks the Allied and Selected saves.
            add(make_unit("{AX}", "Axis", "Axis unit"), c.in_tray, c.tag);  // another side than Allied
            // Only unblocked runs answer the dialog; a blocked run must never open it.
            if (!c.blocked) scripted_ui().answer_save(folder.file("t.uni"));
            unit_lists::save_units(which);
            if (c.blocked) {
                ASSERT_EQ(call_kinds(), QStringList{"message"});
                const UiCall &m = scripted_ui().calls()[0];
                EXPECT_EQ(m.text, "You have units left in the unit tray. Please move them to the map first!");
                EXPECT_EQ(m.buttons, ui::OkOnly);
                EXPECT_EQ(m.icon, ui::Exclamation);
                EXPECT_EQ(m.title, ui::kTitle);
                EXPECT_TRUE(files().isEmpty());
            } else {
                EXPECT_EQ(call_kinds(), QStringList{"save"});
                EXPECT_EQ(files(), QStringList{"t.uni"});
            }
        }
    }
}

TEST_F(UnitListSave, OnlyWholeHierarchiesAreSavedAsASelection) {
    // div -> bn -> coy1, coy2; a loose unit; a coy that names a lost unit.
    auto div = make_unit("{DIV}", "Allied", "Div");
    auto bn = make_unit("{BN}", "Allied", "Bn", "{DIV}", "Div");
    auto coy1 = make_unit("{C1}", "Allied", "Coy 1", "{BN}", "Bn");
    auto coy2 = make_unit("{C2}", "Allied", "Coy 2", "{BN}", "Bn");
    auto loose = make_unit("{L}", "Allied", "Loose");
    auto lost = make_unit("{LOST}", "Allied", "Lost link");
    link(*div, *bn);
    link(*bn, *coy1);
    link(*bn, *coy2);
    auto ghost = std::make_shared<oChildren>();
    ghost->ID = "{GONE}";
    lost->children.add(ghost, ghost->ID);
    // A pair whose link and reference spell the IDs in another letter case:
    // keys compare without regard to case, so the pair is whole.
    auto pl = make_unit("{PL}", "Allied", "Pl");
    // The link and the reference spell the IDs in lower case.
    auto sq = make_unit("{SQ}", "Allied", "Sq", "{pl}", "Pl");
    auto sq_link = std::make_shared<oChildren>();
    sq_link->ID = "{sq}";
    pl->children.add(sq_link, sq_link->ID);
    for (const auto &u : {div, bn, coy1, coy2, loose, lost, pl, sq}) add(u);

    const struct {
        const char *name;
        std::vector<std::shared_ptr<oUnits>> selection;
        bool whole;
    } cases[] = {
        {"nothing selected", {}, true},
        {"a unit without HQ and subordinates", {loose}, true},
        {"the division and all below, in any order", {coy2, div, coy1, bn}, true},
        {"the battalion without its HQ", {bn, coy1, coy2}, false},
        {"the battalion without its HQ, not first", {coy1, coy2, bn}, false},
        {"an HQ without one subordinate", {div, bn, coy1}, false},
        {"a subordinate that is no unit", {lost}, false},
        {"links spelt in another letter case", {sq, pl}, true},
        {"a link spelt in another letter case, its unit left out", {pl}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        scripted_ui().clear();
        auto &sel = state().colSelectedUnits;
        // Each case starts from an empty selection.
        sel = Collection<oUnits>();
        for (const auto &u : c.selection) sel.add(u, u->ID);
        QFile::remove(folder.file("sel.uni"));
        if (c.whole) scripted_ui().answer_save(folder.file("sel.uni"));
        unit_lists::save_units(Which::Selected);
        if (c.whole) {
            EXPECT_EQ(call_kinds(), QStringList{"save"});
            const QByteArray bytes = folder.read("sel.uni");
            // The count line equals the number of selected units.
            EXPECT_TRUE(bytes.startsWith("\"1.0\"\r\n" + QByteArray::number(int(c.selection.size())) + "\r\n"));
            // In selection order.
            qsizetype at = 0;
            for (const auto &u : c.selection) {
                const qsizetype found = bytes.indexOf(",\"" + u->ID.toLatin1() + "\",\"" + u->name.toLatin1(), at);
                EXPECT_GT(found, at) << u->ID.toStdString();
                at = found;
            }
        } else {
            ASSERT_EQ(call_kinds(), QStringList{"message"});
            const UiCall &m = scripted_ui().calls()[0];
            EXPECT_EQ(m.text, "You must select all units in a hierarchy!");
            // The hierarchy message has no icon, while the tray message uses Exclamation.
            EXPECT_EQ(m.icon, ui::NoIcon);
            EXPECT_EQ(m.title, ui::kTitle);
            EXPECT_FALSE(QFile::exists(folder.file("sel.uni")));
        }
    }
}

TEST_F(UnitListSave, DialogSettingsAndTheUniExtension) {
    scripted_ui().answer_save(std::nullopt);
    unit_lists::save_units(Which::All);
    ASSERT_EQ(call_kinds(), QStringList{"save"});
    const auto &req = scripted_ui().calls()[0].file;
    EXPECT_EQ(req.file_name, "tarvo ii units");
    EXPECT_EQ(req.initial_dir, folder.path());
    EXPECT_EQ(req.filter, "uni|*.uni");
    EXPECT_EQ(req.filter_index, 1);
    EXPECT_TRUE(req.overwrite_prompt);
    EXPECT_TRUE(req.hide_read_only);
    // The dialog's Cancel writes nothing and never shows the wait cursor.
    EXPECT_TRUE(files().isEmpty());  // Cancel writes nothing
    EXPECT_EQ(scripted_ui().wait_cursor_shown(), 0);

    scripted_ui().clear();
    // "mine" has no extension; the save writes "mine.uni".
    scripted_ui().answer_save(folder.file("mine"));
    unit_lists::save_units(Which::All);
    EXPECT_EQ(files(), QStringList{"mine.uni"});
    // The hourglass while the list is made and written, then the pointer.
    EXPECT_EQ(scripted_ui().wait_cursor_shown(), 1);
    EXPECT_EQ(scripted_ui().wait_depth(), 0);

    // The completed name exists: asked; No goes back to the dialog.
    scripted_ui().clear();
    folder.write("mine.uni", "old");
    scripted_ui().answer_save(folder.file("mine"));
    // The dialog's own overwrite prompt only sees the typed "mine", so the existing "mine.uni" is
    // asked about separately.
    scripted_ui().answer_message(ui::No);
    // The reopened dialog is cancelled, leaving the old file in place.
    scripted_ui().answer_save(std::nullopt);
    unit_lists::save_units(Which::All);
    EXPECT_EQ(call_kinds(), (QStringList{"save", "message", "save"}));
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"mine.uni already exists.\nDo you want to replace it?"});
    EXPECT_EQ(folder.read("mine.uni"), "old");
    scripted_ui().answer_save(folder.file("mine"));
    // Yes replaces the old file with the empty campaign's two lines.
    scripted_ui().answer_message(ui::Yes);
    unit_lists::save_units(Which::All);
    EXPECT_EQ(folder.read("mine.uni"), "\"1.0\"\r\n0\r\n");
}

TEST(UnitListNames, AnExtensionIsAddedOnlyWhenTheNameHasNone) {
    EXPECT_EQ(file_dialogs::with_extension("/a/units", "uni"), "/a/units.uni");
    // A trailing dot counts as no extension, and the dot is not doubled.
    EXPECT_EQ(file_dialogs::with_extension("/a/units.", "uni"), "/a/units.uni");
    EXPECT_EQ(file_dialogs::with_extension("/a/units.txt", "uni"), "/a/units.txt");
    // A dot in a folder name does not count as the file's extension.
    EXPECT_EQ(file_dialogs::with_extension("/a.b/units", "txt"), "/a.b/units.txt");
}

TEST_F(UnitListSave, AFailedSaveLeavesTheOldFileAndSaysNothingWasSaved) {
    build_campaign();
    // No temporary file can stand beside a name this long.
    const QString name = QString(248, QLatin1Char('u')) + ".uni";
    folder.write(name, "old");
    ASSERT_EQ(folder.read(name), "old");
    // The returned bytes are not used; the checks below read the file themselves.
    save(Which::All, name);
    // The text users know, then the path and the system's reason.
    ASSERT_EQ(scripted_ui().message_texts().size(), 1);
    const QStringList lines = scripted_ui().message_texts()[0].split('\n');
    ASSERT_EQ(lines.size(), 2);
    // Error 75, the same number the report uses for a file that cannot be written.
    EXPECT_EQ(lines[0], "Error 75 when saving units. Nothing was saved.");
    EXPECT_TRUE(lines[1].startsWith(folder.file(name) + ": ")) << lines[1].toStdString();
    EXPECT_EQ(scripted_ui().calls().back().icon, ui::Exclamation);
    EXPECT_EQ(scripted_ui().calls().back().title, ui::kTitle);
    EXPECT_EQ(scripted_ui().wait_cursor_shown(), 1);
    EXPECT_FALSE(scripted_ui().calls().back().under_wait_cursor);  // the pointer is back first
    EXPECT_EQ(scripted_ui().wait_depth(), 0);
    EXPECT_EQ(folder.read(name), "old");
    // Hidden files count too, so no temporary file is left beside the old one.
    EXPECT_EQ(files(), QStringList{name});
}

TEST_F(UnitListSave, MoreUnitsThanTheCountCanHoldAreRefused) {
    // 32768 Axis units, one more than a 16-bit signed count can hold. They are added to colUnits
    // directly, without icons.
    for (int i = 0; i < 32768; ++i) state().colUnits.add(make_unit(QString::number(i), "Axis", "x"), QString::number(i));
    folder.write("big.uni", "old");
    save(Which::Allied, "big.uni");  // no Allied unit: two lines
    // The Allied save writes a count of zero, which fits.
    EXPECT_EQ(folder.read("big.uni"), "\"1.0\"\r\n0\r\n");
    save(Which::Axis, "big.uni");
    // The Axis count does not fit, so error 6 is shown and the file keeps the Allied save's two
    // lines.
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 6 when saving units. Nothing was saved."});
    EXPECT_EQ(folder.read("big.uni"), "\"1.0\"\r\n0\r\n");
}

// --- Loading -------------------------------------------------------------

namespace {

// Loading tests build on the save fixture, so they can save a campaign and then load it back.
class UnitListLoad : public UnitListSave {
protected:
    void SetUp() override {
        UnitListSave::SetUp();
        // The program folder, against which loaded symbol paths are looked up; the missing-symbol
        // message joins the two.
        state().app_path = TARVO_PROGRAM_DIR;
        state().frmMain.picMap_width = 6300;
        state().frmMain.picMap_height = 7000;
    }
    // Writes the bytes, answers the open dialog and loads them. The result says whether the load
    // refreshed the map.
    bool load(const QByteArray &bytes, const QString &name = "load.uni") {
        folder.write(name, bytes);
        scripted_ui().answer_open(folder.file(name));
        const int before = shell.map_refreshes;
        unit_lists::mnuLoadUnits_Click();
        return shell.map_refreshes > before;
    }
    // What a load could change.
    struct Snapshot {
        QByteArray units;
        int16_t unit_icon_count;
        int icons, markers;
        bool operator==(const Snapshot &) const = default;
    };
    static Snapshot snapshot() {
        auto &s = state();
        int icons = 0, markers = 0;
        s.frmMain.imgUnit.for_each_loaded([&](int, UnitIconControl &) { ++icons; });
        s.frmMain.shpUnit.for_each_loaded([&](int, MarkerControl &) { ++markers; });
        // The units are captured through the All writer, so every field, list and link of every
        // unit takes part in the comparison.
        return {unit_lists::unit_list_bytes("1.0", unit_lists::units_to_write(s, Which::All)), s.unit_icon_count,
                icons, markers};
    }
    QStringList ids() const {
        QStringList out;
        for (const auto &u : state().colUnits) out << u->ID;
        return out;
    }

    RecordingShell shell;
};

// The bytes a save of All writes for build_campaign, checked again in the round-trip test.
const QByteArray kAllFile = "\"1.0\"\r\n5\r\n" + kHqBlock + kSubBlock + kAxisBlock + kLowerBlock + kBlankBlock;

}  // namespace

TEST_F(UnitListLoad, OpenDialogSettingsAndCancel) {
    scripted_ui().answer_open(std::nullopt);
    unit_lists::mnuLoadUnits_Click();
    ASSERT_EQ(call_kinds(), QStringList{"open"});
    const auto &req = scripted_ui().calls()[0].file;
    EXPECT_EQ(req.file_name, "tarvo ii units");
    // Unlike the save dialog, the open dialog starts in the program folder.
    EXPECT_EQ(req.initial_dir, TARVO_PROGRAM_DIR);
    EXPECT_EQ(req.filter, "uni|*.uni");
    EXPECT_EQ(req.filter_index, 1);
    EXPECT_EQ(scripted_ui().wait_cursor_shown(), 0);
    // Cancel loads nothing and does not refresh the map.
    EXPECT_EQ(shell.map_refreshes, 0);
    EXPECT_TRUE(state().colUnits.isEmpty());
}

TEST_F(UnitListLoad, SaveThenLoadIntoAnEmptyCampaign) {
    build_campaign();
    const QByteArray saved = save(Which::All);
    ASSERT_EQ(saved, kAllFile);

    // Fresh state, but the same folder, so the saved file is still there to load.
    reset_state();
    SetUp();
    scripted_ui().clear();
    ASSERT_TRUE(load(saved));
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
    // A successful load refreshes the overview once besides the map.
    EXPECT_EQ(shell.overview_refreshes, 1);
    EXPECT_EQ(scripted_ui().wait_cursor_shown(), 1);
    // Every unit with every field, list and link as saved.
    EXPECT_EQ(snapshot().units, saved);
    EXPECT_EQ(ids(), (QStringList{"{HQ}", "{SUB}", "{AX}", "{LC}", "{TB}"}));
    auto &s = state();
    // Five units took icons 1 to 5, leaving 6 as the next free index.
    EXPECT_EQ(s.unit_icon_count, 6);
    for (int i = 1; i <= 5; ++i) {
        const auto &u = s.colUnits.item(i);
        EXPECT_EQ(u->img_index, i);
        EXPECT_EQ(s.frmMain.imgUnit[i].tag, u->ID);
        // The icon stands 14 left of and 15 above the unit's x 1000 and y 2000.
        EXPECT_EQ(s.frmMain.imgUnit[i].left, 1000 - 14);
        EXPECT_EQ(s.frmMain.imgUnit[i].top, 2000 - 15);
        EXPECT_FALSE(s.frmMain.imgUnit[i].picture.isNull());
        EXPECT_EQ(s.frmMain.shpUnit[i].tag, u->ID);
        // The marker's fill colour is the unit's colour field.
        EXPECT_EQ(s.frmMain.shpUnit[i].fill_color, 255);
    }
}

TEST_F(UnitListLoad, LoadingIntoAFullCampaignAsksAboutEveryTakenIdWhileTheAnswerIsNo) {
    build_campaign();
    const QByteArray saved = save(Which::All);
    const Snapshot before = snapshot();
    scripted_ui().clear();
    // One No for each of the five IDs that are already taken.
    for (int i = 0; i < 5; ++i) scripted_ui().answer_message(ui::No);
    // True even though no unit was loaded: the map is still refreshed.
    ASSERT_TRUE(load(saved));
    const QStringList asked = scripted_ui().message_texts();
    ASSERT_EQ(asked.size(), 5);
    // The question names the open unit with its real quotes, not the \xF7 of the file.
    EXPECT_EQ(asked[0],
              "A unit with the same unique ID allready exist (unit 1st \"Guards\").\n"
              "Do you want to load the new unit? If so, all existing units will be\n"
              "assigned a new unique ID number, and you will not get this question\n"
              "again while loading this file.");
    // calls()[0] is the open dialog, so [1] is the first question.
    EXPECT_EQ(scripted_ui().calls()[1].buttons, ui::YesNo);
    EXPECT_EQ(scripted_ui().calls()[1].icon, ui::Question);
    EXPECT_EQ(scripted_ui().calls()[1].title, ui::kProgramTitle);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(UnitListLoad, YesGivesTheOpenUnitsNewIdsAndLoadsTheFileWhole) {
    Campaign c = build_campaign();
    const QByteArray saved = save(Which::All);
    scripted_ui().clear();
    // The No skips {HQ}; the Yes at {SUB} renames every open unit and lets the rest load without
    // further questions.
    scripted_ui().answer_message(ui::No);   // {HQ} left out
    scripted_ui().answer_message(ui::Yes);  // at {SUB}: no further question
    ASSERT_TRUE(load(saved));
    EXPECT_EQ(scripted_ui().message_texts().size(), 2);

    auto &s = state();
    // Five open units plus the four loaded after the Yes make nine, with icons up to 9 and 10 as
    // the next index.
    ASSERT_EQ(s.colUnits.count(), 9);
    EXPECT_EQ(s.unit_icon_count, 10);
    // The open units keep their places and their links under new IDs.
    EXPECT_NE(c.hq->ID, "{HQ}");
    EXPECT_NE(c.sub->ID, "{SUB}");
    EXPECT_EQ(c.sub->parent_ID, c.hq->ID);
    EXPECT_EQ(c.hq->children.item(1)->ID, c.sub->ID);
    EXPECT_EQ(s.frmMain.imgUnit[c.hq->img_index].tag, c.hq->ID);
    // The loaded units carry the file's IDs; the loaded {SUB} lost the HQ
    // that was left out, and the repair took the dangling link away.
    EXPECT_EQ(ids().mid(5), (QStringList{"{SUB}", "{AX}", "{LC}", "{TB}"}));
    const auto loaded_sub = s.colUnits.item("{SUB}");
    EXPECT_NE(loaded_sub, c.sub);
    // The loaded {SUB} pointed at {HQ}, which was left out and whose open copy was renamed, so the
    // repair cleared the reference.
    EXPECT_EQ(loaded_sub->parent_ID, "");
    // The first loaded unit takes the next free icon index, 6.
    EXPECT_EQ(loaded_sub->img_index, 6);
    EXPECT_EQ(s.frmMain.imgUnit[6].tag, "{SUB}");
    EXPECT_EQ(loaded_sub->force_elements.count(), 1);
    EXPECT_EQ(loaded_sub->waypoints.item(1)->range, 340);
}

TEST_F(UnitListLoad, AnIdDifferingOnlyInCaseIsLeftOutWithoutAWord) {
    add(make_unit("{hq}", "Allied", "Lower-case twin"));
    // {HQ} matches the open {hq} without regard to case and is skipped without a question.
    ASSERT_TRUE(load("\"1.0\"\r\n2\r\n" + unit_line("Allied", "{HQ}", "Upper") + kNoLists + kAxisBlock));
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
    EXPECT_EQ(ids(), (QStringList{"{hq}", "{AX}"}));
    // The skipped unit takes no icon index: {AX} gets 2 right after the open unit's 1.
    EXPECT_EQ(state().colUnits.item("{AX}")->img_index, 2);
    EXPECT_EQ(state().unit_icon_count, 3);
}

TEST_F(UnitListLoad, NoBlocksStillRepairsTheLinksAndRefreshes) {
    // A link known only to the subordinate: the repair adds the HQ's side.
    add(make_unit("{HQ}", "Allied", "HQ"));
    add(make_unit("{SUB}", "Allied", "Sub", "{HQ}", "HQ"));
    // A file with no blocks still runs the hierarchy repair and refreshes the map.
    ASSERT_TRUE(load("\"1.0\"\r\n0\r\n"));
    EXPECT_EQ(scripted_ui().message_texts(),
              QStringList{"Found and fixed a total of 1 errors in the unit hierarchy."});
    // The repair added the child entry that link() never made.
    EXPECT_EQ(state().colUnits.item("{HQ}")->children.count(), 1);
    EXPECT_EQ(state().colUnits.count(), 2);
}

TEST_F(UnitListLoad, OlderLayoutsAreRead) {
    // "beta 4.1": 21 fields in the unit line, 8 in a force element.
    QByteArray line = unit_line("Allied", "{OLD}", "Old");
    // Removing four bytes drops the state field with its line end; the load call adds the CRLF
    // back.
    line.chop(4);  // ",1\r\n": no state
    // The force element line has no free text field, which the old layout does not have.
    ASSERT_TRUE(load("\"beta 4.1\"\r\n1\r\n" + line + "\r\n0\r\n1\r\n\"{FE}\",40,\"Regular\",3,12,270,1,2\r\n0\r\n0\r\n"));
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
    const auto u = state().colUnits.item("{OLD}");
    // The missing fields come back as 0 and an empty text.
    EXPECT_EQ(u->state, 0);
    EXPECT_EQ(u->force_elements.item(1)->quantity, 12);
    EXPECT_EQ(u->force_elements.item(1)->free_text, "");
}

TEST_F(UnitListLoad, AUnitListingASubordinateTwiceKeepsOneAndTheRestLoads) {
    // The HQ lists {SUB} twice under different names.
    const QByteArray twice = unit_line("Allied", "{HQ}", "HQ") + "2\r\n\"{SUB}\",\"a\"\r\n\"{SUB}\",\"b\"\r\n0\r\n0\r\n0\r\n";
    ASSERT_TRUE(load("\"1.0\"\r\n2\r\n" + twice + unit_line("Allied", "{SUB}", "Sub", "{HQ}", "HQ") + kNoLists));
    // Only one child entry remains after the load.
    EXPECT_EQ(state().colUnits.item("{HQ}")->children.count(), 1);
    // The subordinate still loads, into icon 2.
    EXPECT_EQ(state().frmMain.imgUnit[2].tag, "{SUB}");
}

// Whatever is wrong in a file, the campaign stays exactly as it was.
TEST_F(UnitListLoad, ABadFileChangesNothing) {
    build_campaign();
    const struct {
        const char *name;
        QByteArray bytes;
        int number;
    } cases[] = {
        {"more blocks announced than held", "\"1.0\"\r\n3\r\n" + unit_line("Axis", "{N1}", "n") + kNoLists +
                                                unit_line("Axis", "{N2}", "n") + kNoLists,
         62},
        {"a short unit line in the current layout", "\"1.0\"\r\n1\r\n" + unit_line("Axis", "{N1}", "n").replace(",1\r\n", "\r\n") + kNoLists, 13},
        {"a count that is no number", "\"1.0\"\r\nmany\r\n", 13},
        {"a count past 16 bits", "\"1.0\"\r\n40000\r\n", 6},
        {"a position past 16 bits", "\"1.0\"\r\n1\r\n" + unit_line("Axis", "{N1}", "n").replace(",2000,", ",40000,") + kNoLists, 6},
    };
    // Taken once: no failing case may change the campaign, and none may leave changes for the next
    // case.
    const Snapshot before = snapshot();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        scripted_ui().clear();
        // False: a failed load never refreshes the map.
        EXPECT_FALSE(load(c.bytes));
        // The text users know, then the file and line the reader stopped at.
        ASSERT_EQ(scripted_ui().message_texts().size(), 1);
        const QStringList lines = scripted_ui().message_texts()[0].split('\n');
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], QString("Error %1 when loading units!").arg(c.number));
        // The second line names the file and line where reading stopped.
        EXPECT_TRUE(lines[1].contains(", line ")) << lines[1].toStdString();
        EXPECT_EQ(scripted_ui().calls().back().icon, ui::Exclamation);
        EXPECT_EQ(scripted_ui().calls().back().title, ui::kTitle);
        EXPECT_EQ(snapshot(), before);
    }
    EXPECT_EQ(shell.map_refreshes, 0);
}

TEST_F(UnitListLoad, ANameThatNamesNoFile) {
    build_campaign();
    const Snapshot before = snapshot();
    // A name that was typed but matches no file in the folder.
    scripted_ui().answer_open(folder.file("typed.uni"));
    unit_lists::mnuLoadUnits_Click();
    // The expected text keeps its trailing space.
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error loading data. Unable to open a file. "});
    EXPECT_EQ(scripted_ui().calls().back().icon, ui::Exclamation);
    EXPECT_EQ(scripted_ui().calls().back().title, ui::kTitle);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(shell.map_refreshes, 0);
}

TEST_F(UnitListLoad, MissingSymbolsGetTheBlankPictureAndKeepTheirSymbol) {
    const QByteArray missing = "\\data\\forces\\allied forces\\No Such.gif";
    QByteArray a = unit_line("Allied", "{A}", "a"), b = unit_line("Allied", "{B}", "b");
    a.replace(kSymbol, missing);
    b.replace(kSymbol, missing);
    // Both units name the same symbol, which is not in the program folder.
    ASSERT_TRUE(load("\"1.0\"\r\n2\r\n" + a + kNoLists + b + kNoLists));
    // One message for the picture, saying how many units use it.
    const QString text =
        QString("Unable to load unit image '%1%2'.\nSetting unit image to blank.\n2 units use this picture.")
            .arg(TARVO_PROGRAM_DIR, QString::fromLatin1(missing));
    // Only one message for the shared picture, with the count of units that use it.
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{text});
    EXPECT_EQ(state().colUnits.count(), 2);
    // Index 2 is the second unit's icon, which still gets a picture: the blank one.
    EXPECT_FALSE(state().frmMain.imgUnit[2].picture.isNull());
    // The blank stands in on the map only; a later save writes the file's symbol.
    EXPECT_EQ(state().colUnits.item("{B}")->symbol, QString::fromLatin1(missing));
}
