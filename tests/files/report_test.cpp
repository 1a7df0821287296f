// The detailed overview report: its bytes and columns, the descriptions of
// force elements, the numbers and their locale, the save dialog and what a
// failure leaves.
#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>

#include "core/campaign_state.h"
#include "files/report.h"
#include "support/scripted_ui.h"
#include "support/temp_folder.h"

namespace {

// Builds runs of spaces so that the expected lines below can spell out column padding as counts
// rather than literal blanks.
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }
// Two CRLF-terminated title lines start every report. With no units they are the whole report, as
// the first test checks.
const QString kTitleLines = blanks(27) + "DETAILED OVERVIEW REPORT\r\n" + QString(81, '-') + "\r\n";
// Closes every unit's block, including a unit with no force elements or waypoints.
const QString kUnitEnd = QString(76, '-') + "\r\n";
// The heading keeps a trailing space after "KIA". The columns test finds the heading by comparing
// whole lines, so that space is part of the expected line.
const QString kElementHeading = "Type" + blanks(29) + "Quantity Ammo Experience MIA KIA ";
const QString kWaypointHeading = "North East   Start date & time         End date & time           Speed (Km/H)";
// Exactly 40 characters, as asserted in the columns test, which is longer than the 32-character
// description field. It shows what happens when a description overflows that field.
const QString kForty = "Heavy field howitzer 15 cm sFH 18 (mot.)";

// Each test starts from the start values and has three force element types with IDs 1, 2 and 3,
// keyed " 1", " 2" and " 3".
class Report : public ::testing::Test {
protected:
    void SetUp() override {
        auto &s = state();
        s.set_start_values();
        // Points the program folder at the temporary folder, so the save dialog's initial
        // directory is that folder and written files land there.
        s.app_path = folder.path();
        // A map 3000 pixels high: (0, 0) is 00.00 east, 20.68 north.
        s.frmMain.picMap_height = 3000;
        // From the expected output, 150 pixels make one grid unit. For example, x 150 is East
        // 01.00, y 252 is North 19.00, and x, y = 1, 1 give East 00.01 and North 20.67.
        s.grid_east_origin = 0;
        s.grid_north_origin = 20;
        for (const QString &d : {QString("Rifle squad"), QString("Maxim MG"), kForty}) {
            auto fe = std::make_shared<oForceElements>();
            // Count plus one gives the IDs 1, 2 and 3 in the order of the list above.
            // element_description later looks these up by that number.
            fe->ID = static_cast<int16_t>(s.colForceElements.count() + 1);
            fe->description = d;
            s.colForceElements.add(fe, " " + QString::number(fe->ID));
        }
    }

    // Adds a unit together with its map icon. The icon's tag is the unit's ID, and in_tray marks
    // it as sitting in the unit tray, which the report prints instead of a map position.
    std::shared_ptr<oUnits> add_unit(const QString &id, const QString &side, const QString &name,
                                      const QString &type, int x, int y, const QString &op_status,
                                      bool in_tray = false) {
        auto &s = state();
        auto u = std::make_shared<oUnits>();
        u->ID = id;
        u->affiliation = side;
        u->name = name;
        u->unittype = type;
        u->xcoord = static_cast<int16_t>(x);
        u->ycoord = static_cast<int16_t>(y);
        u->op_status = op_status;
        // Post-increment: the unit takes the current counter value and the next unit gets the
        // following index.
        u->img_index = s.unit_icon_count++;
        s.colUnits.add(u, id);
        auto &icon = s.frmMain.imgUnit.load(u->img_index);
        icon.tag = id;
        icon.in_tray = in_tray;
        return u;
    }
    // Adds a force element to the unit. Index names a force element type by its ID in
    // colForceElements. free_text is the description the report falls back on when that index
    // matches no type.
    static void add_element(oUnits &u, int index, int quantity, int ammo, const QString &experience, int mia,
                            int kia, const QString &free_text = {}) {
        auto fe = std::make_shared<oUnitForceElements>();
        // Keys follow the element count, giving {FE1}, {FE2} and so on in insertion order.
        fe->ID = QString("{FE%1}").arg(u.force_elements.count() + 1);
        fe->Index = static_cast<int16_t>(index);
        fe->quantity = static_cast<int16_t>(quantity);
        fe->ammo = static_cast<int16_t>(ammo);
        fe->experience = experience;
        fe->MIA = static_cast<int16_t>(mia);
        fe->KIA = static_cast<int16_t>(kia);
        fe->free_text = free_text;
        u.force_elements.add(fe, fe->ID);
    }
    // Every waypoint gets the same start and end dates, so only its position and speed differ
    // between lines of the report.
    static void add_waypoint(oUnits &u, float x, float y, double speed) {
        auto w = std::make_shared<oWaypoint>();
        w->ID = QString("{W%1}").arg(u.waypoints.count() + 1);
        w->X = x;
        w->Y = y;
        w->speed = speed;
        w->start_day = "25", w->start_month = "November", w->start_year = "1942", w->start_hour = "07",
        w->start_minute = "30";
        w->end_day = "26", w->end_month = "December", w->end_year = "1942", w->end_hour = "09",
        w->end_minute = "05";
        u.waypoints.add(w, w->ID);
    }
    // Reads the report bytes as Latin-1, so one byte is one QChar and a character index is a
    // column.
    static QString report() { return QString::fromLatin1(overview_report::report_bytes(state())); }
    // Includes hidden files, so a temporary file left behind by a save would also show up here.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    TempFolder folder;
};

}  // namespace

TEST_F(Report, AnEmptyCampaignIsTheTitleAndTheDashes) { EXPECT_EQ(report(), kTitleLines); }

TEST_F(Report, AWholeReport) {
    // A unit with no force elements and no waypoints gets only its two lines before kUnitEnd, with
    // no empty section headings.
    add_unit("{A}", "Allied", "1st Coy", "Rifle Company", 0, 0, "Ready");
    auto b = add_unit("{B}", "Axis", "KG Wolf", "Panzer", 150, 252, "Moving");
    // Index 1 is "Rifle squad". KIA 1 is shown to land in the last column.
    add_element(*b, 1, 3, 40, "Regular", 0, 1);
    // Index 999 matches no type, so the free text "Horse cart" is printed. The quantity -2 puts
    // its sign where a positive number has a space.
    add_element(*b, 999, -2, 0, "Green", 0, 0, "Horse cart");
    // Index 7 matches no type and has no free text, so the report prints "(unknown element 7)".
    add_element(*b, 7, 1, 1, "Elite", 0, 0);
    add_waypoint(*b, 149.5f, 252.5f, 12);
    add_waypoint(*b, 1.f, 1.f, 7.5);
    // The tray unit's coordinates 40, 50 are never printed; its line says it is in the unit tray.
    add_unit("{T}", "Allied", "Parked", "Rifle Company", 40, 50, "Ready", true);

    // Descriptions are padded to 32 characters, and each number is a sign slot, its digits and a
    // space. For example, "Rifle squad" (11) plus 21 blanks is 32, so " 3 " puts the digit at
    // index 33. Ammo takes six characters with its padding (" 40 " plus 2, " 0 " plus 3), and
    // Experience takes ten ("Regular" plus 3, "Green" plus 5).
    const QString expected =
        kTitleLines +
        "Unit: Allied 1st Coy Rifle Company\r\n"
        "Located North: 20.68 East: 00.00 - OP status: Ready\r\n" +
        kUnitEnd +
        "Unit: Axis KG Wolf Panzer\r\n"
        "Located North: 19.00 East: 01.00 - OP status: Moving\r\n"
        "\r\n"
        "Force elements:\r\n" +
        kElementHeading + "\r\n" +
        "Rifle squad" + blanks(21) + " 3 " + blanks(6) + " 40 " + blanks(2) + "Regular" + blanks(3) + " 0 " +
        blanks(1) + " 1 \r\n" +
        "Horse cart" + blanks(22) + "-2 " + blanks(6) + " 0 " + blanks(3) + "Green" + blanks(5) + " 0 " + blanks(1) +
        " 0 \r\n" +
        "(unknown element 7)" + blanks(13) + " 1 " + blanks(6) + " 1 " + blanks(3) + "Elite" + blanks(5) + " 0 " +
        blanks(1) + " 0 \r\n" +
        "\r\n"
        "Waypoints:\r\n" +
        kWaypointHeading + "\r\n" +
        // 149.5 and 252.5 round to the even neighbours 150 and 252.
        "19.00 01.00  25/November/1942 - 07:30  26/December/1942 - 09:05  12 \r\n"
        "20.67 00.01  25/November/1942 - 07:30  26/December/1942 - 09:05  7.5 \r\n" +
        kUnitEnd +
        "Unit: Allied Parked Rifle Company\r\n"
        "Located in unit tray - OP status: Ready\r\n" +
        kUnitEnd;
    EXPECT_EQ(report(), expected);
    // The positions the report read are left as they were.
    EXPECT_EQ(b->waypoints.item(1)->X, 149.5f);
}

TEST_F(Report, DigitsStandUnderTheirHeadings) {
    auto u = add_unit("{A}", "Allied", "1st Coy", "Rifle Company", 0, 0, "Ready");
    add_element(*u, 1, 3, 40, "Regular", 0, 1);
    // Every numeric column negative, to show where each sign lands.
    add_element(*u, 2, -3, -40, "Regular", -7, -1);
    // Index 3 is the 40-character description.
    add_element(*u, 3, 3, 40, "Regular", 0, 1);
    add_waypoint(*u, 0, 0, 12);
    const QStringList lines = report().split("\r\n");
    const qsizetype at = lines.indexOf(kElementHeading);
    // Greater than zero, because the heading can never be the report's first line.
    ASSERT_GT(at, 0);
    // Columns are 1-based: column c is index c - 1.
    auto column_of = [](const QString &line, const QString &text) { return line.indexOf(text) + 1; };
    EXPECT_EQ(column_of(kElementHeading, "Quantity"), 34);
    EXPECT_EQ(column_of(kElementHeading, "Ammo"), 43);
    EXPECT_EQ(column_of(kElementHeading, "Experience"), 48);
    EXPECT_EQ(column_of(kElementHeading, "MIA"), 59);
    EXPECT_EQ(column_of(kElementHeading, "KIA"), 63);

    const QString first = lines[at + 1];
    // 64 characters: the KIA digit at index 62 plus its trailing space end the line.
    EXPECT_EQ(first.size(), 64);
    EXPECT_EQ(first.left(11), "Rifle squad");
    EXPECT_EQ(first.mid(33, 1), "3");
    EXPECT_EQ(first.mid(42, 2), "40");
    EXPECT_EQ(first.mid(47, 7), "Regular");
    EXPECT_EQ(first.mid(58, 1), "0");
    EXPECT_EQ(first.mid(62, 1), "1");
    // Blanks out each expected field; the rest of the line must then be all spaces, so nothing
    // else was written on it.
    QString others = first;
    others.replace(0, 11, blanks(11)).replace(33, 1, " ").replace(42, 2, "  ").replace(47, 7, blanks(7));
    others.replace(58, 1, " ").replace(62, 1, " ");
    EXPECT_EQ(others, blanks(64));

    // Negative numbers take their sign in the sign position.
    const QString negative = lines[at + 2];
    // "-3" fills indexes 32 and 33, so the digit stays at 33, where a positive quantity puts it.
    EXPECT_EQ(negative.mid(32, 2), "-3");
    EXPECT_EQ(negative.mid(41, 3), "-40");
    EXPECT_EQ(negative.mid(47, 7), "Regular");
    EXPECT_EQ(negative.mid(57, 2), "-7");
    EXPECT_EQ(negative.mid(61, 2), "-1");

    // A description of 40 characters moves the rest 8 columns on.
    ASSERT_EQ(kForty.size(), 40);
    const QString longer = lines[at + 3];
    // The shift is 40 minus 32: a longer description is not cut, and every later field moves by
    // the overflow.
    EXPECT_EQ(longer.mid(33 + 8, 1), "3");
    EXPECT_EQ(longer.mid(62 + 8, 1), "1");
    EXPECT_EQ(longer.size(), 64 + 8);

    // The line after the waypoint heading, whose start date, end date and speed must begin in the
    // heading's columns.
    const QString wpt = lines[lines.indexOf(kWaypointHeading) + 1];
    EXPECT_EQ(column_of(kWaypointHeading, "Start"), 14);
    EXPECT_EQ(column_of(kWaypointHeading, "End"), 40);
    EXPECT_EQ(column_of(kWaypointHeading, "Speed"), 66);
    EXPECT_EQ(column_of(wpt, "25/"), 14);
    EXPECT_EQ(column_of(wpt, "26/"), 40);
    EXPECT_EQ(column_of(wpt, "12 "), 66);
}

// No fixture is needed: these helpers take plain numbers.
TEST(ReportNumbers, SignDigitsAndTheLocalesSeparator) {
    EXPECT_EQ(overview_report::number(12), " 12 ");
    EXPECT_EQ(overview_report::number(-3), "-3 ");
    EXPECT_EQ(overview_report::number(0), " 0 ");
    EXPECT_EQ(overview_report::digit_count(7), 1);
    // The sign does not count as a digit.
    EXPECT_EQ(overview_report::digit_count(-7), 1);
    EXPECT_EQ(overview_report::digit_count(250), 3);
    // Saved so the default locale can be restored for later tests. The checks use EXPECT, so the
    // restore at the end always runs.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The decimal separator follows the default locale. A whole number such as 20 gets no decimal
    // part.
    EXPECT_EQ(overview_report::number(12.5), " 12,5 ");
    EXPECT_EQ(overview_report::number(20), " 20 ");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(overview_report::number(12.5), " 12.5 ");
    QLocale::setDefault(before);
}

TEST_F(Report, ElementDescriptions) {
    const auto &s = state();
    // A known index wins over free text: "ignored" is not used.
    EXPECT_EQ(overview_report::element_description(s, 1, "ignored"), "Rifle squad");
    EXPECT_EQ(overview_report::element_description(s, 3, {}), kForty);
    // Free text is used only when the index matches no type.
    EXPECT_EQ(overview_report::element_description(s, 999, "Horse cart"), "Horse cart");
    EXPECT_EQ(overview_report::element_description(s, 4, {}), "(unknown element 4)");
    // Zero and negative indexes also fall through to the "(unknown element N)" text when there is
    // no free text.
    EXPECT_EQ(overview_report::element_description(s, 0, {}), "(unknown element 0)");
    EXPECT_EQ(overview_report::element_description(s, -2, {}), "(unknown element -2)");
}

TEST_F(Report, DialogSettingsTheTxtExtensionAndTheUnitTray) {
    add_unit("{T}", "Allied", "Parked", "Rifle Company", 40, 50, "Ready", true);
    // An empty answer acts as Cancel in the save dialog.
    scripted_ui().answer_save(std::nullopt);
    overview_report::mnuListUnits_Click();
    ASSERT_EQ(scripted_ui().calls().size(), 1u);
    // Cancel happens before any work, so the wait cursor is never shown.
    EXPECT_EQ(scripted_ui().wait_cursor_shown(), 0);  // cancelled: no work
    const auto &req = scripted_ui().calls()[0].file;
    EXPECT_EQ(req.file_name, "tarvo ii unit list");
    EXPECT_EQ(req.initial_dir, folder.path());
    EXPECT_EQ(req.filter, "txt|*.txt");
    EXPECT_EQ(req.filter_index, 1);
    EXPECT_TRUE(req.overwrite_prompt);
    EXPECT_TRUE(req.hide_read_only);
    // Cancelling writes nothing into the folder.
    EXPECT_TRUE(files().isEmpty());

    // Units in the tray do not stop the report.
    scripted_ui().clear();
    // A name without an extension; the written file at the end shows ".txt" was added.
    scripted_ui().answer_save(folder.file("list"));
    overview_report::mnuListUnits_Click();
    // Unlike the unit list saves, a unit in the tray raises no message here.
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());
    // The hourglass while the report is made and written, then the pointer.
    EXPECT_EQ(scripted_ui().wait_cursor_shown(), 1);
    // Zero depth means every wait cursor that was shown has been taken down again.
    EXPECT_EQ(scripted_ui().wait_depth(), 0);
    EXPECT_EQ(files(), QStringList{"list.txt"});
    // The file holds exactly the bytes report_bytes builds for the same state.
    EXPECT_EQ(folder.read("list.txt"), overview_report::report_bytes(state()));
}

TEST_F(Report, AFailureLeavesTheOldFileAndSaysNothingWasSaved) {
    // Each case gives the file name to answer, whether to add a waypoint past the map, and the
    // expected error number.
    const struct {
        const char *name;
        QString file;
        bool bad_waypoint;
        int number;
    } cases[] = {
        {"the file cannot be written", QString(248, QLatin1Char('r')) + ".txt", false, 75},
        {"a waypoint off the 16-bit map", "r.txt", true, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh state and recorded UI calls. The temporary folder stays the
        // same.
        reset_state();
        SetUp();
        scripted_ui().clear();
        auto u = add_unit("{A}", "Allied", "1st Coy", "Rifle Company", 0, 0, "Ready");
        if (c.bad_waypoint) add_waypoint(*u, 40000.f, 0.f, 5);
        // Writes "old" first, so the end of the case can prove a failed write leaves the old
        // content in place.
        folder.write(c.file, "old");
        scripted_ui().answer_save(folder.file(c.file));
        overview_report::mnuListUnits_Click();
        // A file failure gives its path and reason on a second line.
        ASSERT_EQ(scripted_ui().message_texts().size(), 1);
        const QStringList lines = scripted_ui().message_texts()[0].split('\n');
        EXPECT_EQ(lines[0], QString("Error %1 when writing the report. Nothing was saved.").arg(c.number));
        // Only error 75 has a second line.
        EXPECT_EQ(lines.size(), c.number == 75 ? 2 : 1);
        if (c.number == 75) { EXPECT_TRUE(lines.value(1).startsWith(folder.file(c.file) + ": ")); }
        EXPECT_EQ(scripted_ui().calls().back().icon, ui::Exclamation);
        EXPECT_EQ(scripted_ui().calls().back().title, ui::kTitle);
        // The hourglass showed and is gone before the box opens.
        EXPECT_EQ(scripted_ui().wait_cursor_shown(), 1);
        // The error box must not open while the wait cursor is still up.
        EXPECT_FALSE(scripted_ui().calls().back().under_wait_cursor);
        EXPECT_EQ(scripted_ui().wait_depth(), 0);
        EXPECT_EQ(folder.read(c.file), "old");
        // Removes the file so the folder holds nothing from this case when the next one runs.
        QFile::remove(folder.file(c.file));
    }
}
