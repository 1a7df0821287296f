// Reading campaign files into records of their own: the current layout, the
// nine older layouts selected by the exact version tag, the unit class and
// symbol rules, duplicate entries inside a unit, and files that do not fit.
#include <gtest/gtest.h>

#include "base/error.h"
#include "base/seq_text.h"
#include "cct_fixture.h"
#include "core/campaign_state.h"
#include "files/campaign_reader.h"
#include "files/campaign_writer.h"

#include <limits>

using campaign_file::read_campaign;

namespace {

// Runs the reader only to see how it fails. It returns the number of the AppError thrown, or 0
// when the bytes read without one. The parsed result is thrown away, and any other exception type
// escapes and fails the test.
int error_of(const QByteArray &bytes) {
    try {
        read_campaign(bytes);
    } catch (const AppError &e) {
        return e.number();
    }
    return 0;
}

}  // namespace

// Each section is a count line followed by that many record lines, in this order: labels, lines,
// units, shapes, polygons, fire missions. A unit record is followed by its own counted lists:
// children, force elements, area points and waypoints. In quoted names and notes, ^ reads back as
// a double quote.
TEST(CampaignReader, CurrentLayoutEveryRecordKind) {
    const QByteArray bytes = cct::file({
        "\"1.0\"", cct::clock("1943", "March", "3", "18", "45"),
        "1", "-1,0,1,#TRUE#,-2147483648,#FALSE#,\"Times New Roman\",12,#TRUE#,#FALSE#,\"{L1}\","
             "\"Hill ^112^, east\r\nslope\",-5,300",
        "1", cct::line(8421504, {"100,200", "-1,70000"}),
        "1", "\"Axis\",255,\"Battalion\",\"gm@x\",\"Ivan ^GM^\",\"{A}\",\"1st ^Red^ Bn\",\"German\",\"{HQ}\","
             "\"HQ ^x^\",\"p@q\",\"Pete ^P^\",\"\\data\\forces\\axis forces\\Rifle Company.gif\",\"Rifle Company\","
             "1000,-2,50,40,\"Ready\",\"Fresh\",\"\",4",
        "1", "\"{B}\",\"2nd ^Blue^ Coy\"",
        "1", "\"{F1}\",30,\"Veteran\",999,10,270,1,2,\"Captured ^gun^\"",
        "2", "-30,15", "0,-45",
        "1", "\"26\",\"08\",\"30\",\"November\",\"1942\",\"{W1}\",\"cross ^the^ ford\",12.5,\"25\",\"07\",\"00\","
             "\"November\",\"1942\",100.25,-0.5,1500",
        "1", cct::shape("{S1}", "Depot ^A^", 500, 600, 51, 40, 3),
        "1", cct::polygon("{P1}", "Marsh ^B^", {"1,2", "3,4", "5,-6"}),
        "1", cct::fire_mission("{M1}"),
    });
    const auto f = read_campaign(bytes);
    EXPECT_EQ(f.version, "1.0");
    EXPECT_EQ(QStringList({f.year, f.month, f.day, f.hour, f.minute}), QStringList({"1943", "March", "3", "18", "45"}));

    ASSERT_EQ(f.labels.size(), 1u);
    const auto &l = *f.labels[0];
    EXPECT_EQ(l.backcolor, -1);
    EXPECT_EQ(l.borderstyle, 1);
    EXPECT_TRUE(l.font_bold);
    // The fifth label field is -2147483648, the lowest 32-bit value, so the reader accepts the
    // full signed 32-bit range for label colours without raising Overflow.
    EXPECT_EQ(l.font_color, INT32_MIN);
    EXPECT_EQ(l.font_name, "Times New Roman");
    EXPECT_TRUE(l.font_strikethru);
    EXPECT_FALSE(l.font_underline);
    // The CR LF inside the quoted label text stays part of the text, so a quoted field can span
    // two physical lines of the file.
    EXPECT_EQ(l.text, "Hill \"112\", east\r\nslope");
    EXPECT_EQ(l.xcoord, -5);
    EXPECT_EQ(l.ycoord, 300);

    ASSERT_EQ(f.lines.size(), 1u);
    EXPECT_EQ(f.lines[0]->linecolor, 8421504);
    ASSERT_EQ(f.lines[0]->colCoords.count(), 2);
    // Line points are looked up by position from 1, so item(2) is "-1,70000". Its 70000 is above
    // the 16-bit limit, which shows coordinates are held as 32-bit.
    EXPECT_EQ(f.lines[0]->colCoords.item(2)->y_cor, 70000);

    ASSERT_EQ(f.units.size(), 1u);
    const auto &u = *f.units[0];
    EXPECT_EQ(u.gm_name, "Ivan \"GM\"");
    EXPECT_EQ(u.name, "1st \"Red\" Bn");
    EXPECT_EQ(u.parent_name, "HQ \"x\"");
    EXPECT_EQ(u.player_name, "Pete \"P\"");
    EXPECT_EQ(u.ycoord, -2);
    // The class field is the empty quoted field before the state 4, and the echelon is
    // "Battalion". The normalising rule tested in UnitClassAndBeta4SymbolRules turns that pair
    // into this class.
    EXPECT_EQ(u.order_id, "Rear echelon");  // empty class of a battalion
    EXPECT_EQ(u.state, 4);
    EXPECT_EQ(u.img_index, 0);
    // Children are keyed by their ID string, so "{B}" finds the one child read from the single
    // line after the unit's first count.
    EXPECT_EQ(u.children.item("{B}")->name, "2nd \"Blue\" Coy");
    // The free text is not escaped: byte 247 stays the division sign.
    EXPECT_EQ(u.force_elements.item("{F1}")->free_text, QString::fromUtf8("Captured \u00F7gun\u00F7"));
    // Area points carry no key, so they are found by position from 1. item(1) is "-30,15", the
    // first of the two points counted.
    EXPECT_EQ(u.area_of_opeartion.item(1)->x_cor, -30);
    const auto &w = *u.waypoints.item("{W1}");
    EXPECT_EQ(w.notes, "cross \"the\" ford");
    // Waypoint speed is read as a double (12.5), while X and Y are read as floats. This is why the
    // checks below use the float comparison.
    EXPECT_DOUBLE_EQ(w.speed, 12.5);
    EXPECT_FLOAT_EQ(w.X, 100.25f);
    EXPECT_FLOAT_EQ(w.Y, -0.5f);
    EXPECT_EQ(w.range, 1500);

    ASSERT_EQ(f.shapes.size(), 1u);
    EXPECT_EQ(f.shapes[0]->notes, "Depot \"A\"");
    EXPECT_EQ(f.shapes[0]->width, 51);
    EXPECT_EQ(f.polygons[0]->notes, "Marsh \"B\"");
    EXPECT_EQ(f.polygons[0]->coordinates.item(3)->y_cor, -6);
    // The fire-mission values come from the fixture's fire_mission helper, given only the ID here.
    // The escaped notes show that ^ quoting applies to this record kind as well.
    EXPECT_EQ(f.fire_missions[0]->notes, "Fire \"now\"");
    EXPECT_EQ(f.fire_missions[0]->rate, 6);
    EXPECT_EQ(f.fire_missions[0]->shells, 120);
}

// One file per version tag, written with the fields and sections that the
// tag's layout has; what a layout lacks reads as its default.
TEST(CampaignReader, EveryVersionTagReadsItsOwnLayout) {
    // Each flag says whether the tag's layout has one part. These are, in order: the unit state
    // field, force-element free text, the polygon section, the fire-mission section, and
    // rate/shells in fire missions. The last flag says whether the reader cuts the unit symbol
    // path back to its \data\forces part.
    struct Case {
        const char *tag;
        bool state, free_text, polygons, fire_missions, rate, cut_symbol;
    };
    // Only the exact lower-case tags select an older layout. Only "beta 4" cuts the symbol path.
    // The last four rows differ from an old tag by letter case or a trailing blank, or are empty,
    // so they read with every part of the current layout.
    const Case cases[] = {
        {"beta 4", false, false, false, false, false, true},
        {"beta 4.1", false, false, false, false, false, false},
        {"beta 5", false, false, true, false, false, false},
        {"beta 6", true, false, true, true, false, false},
        {"6", true, false, true, true, false, false},
        {"beta 7.1", true, false, true, true, false, false},
        {"beta 8", true, true, true, true, false, false},
        {"beta 8.1", true, true, true, true, false, false},
        {"beta 2.1", true, true, true, true, false, false},
        {"1.0", true, true, true, true, true, false},
        // Not an old tag by letter case or a blank: the current layout.
        {"Beta 8.1", true, true, true, true, true, false},
        {"beta 6 ", true, true, true, true, true, false},
        {"BETA 4", true, true, true, true, true, false},
        {"", true, true, true, true, true, false},
    };
    // The path has a drive and folders before \data\forces. It therefore comes back changed only
    // where the layout cuts symbol paths.
    const QByteArray symbol = "C:\\Games\\Tarvo II\\data\\forces\\axis forces\\Rifle Company.gif";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        // The unit line has 21 fields. Layouts with a unit state take a 22nd; here it is 3.
        QByteArray unit_line = "\"Axis\",255,\"Battalion\",\"\",\"\",\"{U1}\",\"Bn\",\"German\",\"\",\"\",\"\",\"\",\"" +
                               symbol + "\",\"Rifle Company\",10,20,0,0,\"\",\"\",\"\"";
        if (c.state) unit_line += ",3";
        QByteArray fe = "\"{F1}\",30,\"Veteran\",4,10,270,1,2";
        if (c.free_text) fe += ",\"spare\"";
        // The counts are 1 label, 1 line and 1 unit. The unit has 0 children, 1 force element, 0
        // area points and 0 waypoints. Then come 1 shape and, depending on the layout, the polygon
        // and fire-mission sections.
        QList<QByteArray> lines = {cct::q(c.tag), cct::clock(), "1", cct::label("{L1}", "x"), "1",
                                   cct::line(0, {"1,1", "2,2"}), "1", unit_line, "0", "1", fe, "0", "0",
                                   "1", cct::shape("{S1}", "s")};
        // Sections are only appended for layouts that have them. A layout without polygons or fire
        // missions must stop after its last section, not ask for another count.
        if (c.polygons) lines << "2" << cct::polygon("{P1}", "a") << cct::polygon("{P2}", "b");
        if (c.fire_missions) lines << "1" << cct::fire_mission("{M1}", c.rate);
        QByteArray bytes;
        // Every record ends in CR LF, the line ending the reader splits on.
        for (const auto &l : lines) bytes += l + "\r\n";

        const auto f = read_campaign(bytes);
        ASSERT_EQ(f.units.size(), 1u);
        const auto &u = *f.units[0];
        EXPECT_EQ(u.state, c.state ? 3 : 0);
        EXPECT_EQ(u.force_elements.item("{F1}")->free_text, c.free_text ? "spare" : "");
        // KIA is the last numeric field, before the optional free text. It reads as 2 in every
        // layout, so the earlier force-element fields keep the same positions throughout.
        EXPECT_EQ(u.force_elements.item("{F1}")->KIA, 2);
        EXPECT_EQ(u.symbol, c.cut_symbol ? "\\data\\forces\\axis forces\\Rifle Company.gif" : QString::fromLatin1(symbol));
        EXPECT_EQ(u.order_id, "Rear echelon");  // the unit class rule holds for every layout
        EXPECT_EQ(f.shapes.size(), 1u);
        EXPECT_EQ(f.polygons.size(), c.polygons ? 2u : 0u);
        ASSERT_EQ(f.fire_missions.size(), c.fire_missions ? 1u : 0u);
        if (c.fire_missions) {
            EXPECT_EQ(f.fire_missions[0]->affiliation, "Allied");
            // Fire missions written without rate fields read rate and shells as 0.
            EXPECT_EQ(f.fire_missions[0]->rate, c.rate ? 6 : 0);
            EXPECT_EQ(f.fire_missions[0]->shells, c.rate ? 120 : 0);
        }
    }
}

TEST(CampaignReader, OldTagWithAWrongLetterCaseDoesNotFitItsShortRecords) {
    // "Beta 5" is the current layout: its 21-field unit line is one short.
    const QByteArray bytes = cct::file({"\"Beta 5\"", cct::clock(), "0", "0", "1",
                                        "\"Axis\",255,\"\",\"\",\"\",\"{U1}\",\"Bn\",\"\",\"\",\"\",\"\",\"\",\"\",\"\","
                                        "10,20,0,0,\"\",\"\",\"\"",
                                        "0", "0", "0", "0", "0", "0"});
    // One field short makes the reader raise TypeMismatch here, not PastEndOfFile.
    EXPECT_EQ(error_of(bytes), err::TypeMismatch);
}

TEST(CampaignReader, Beta5EndsAfterItsPolygonsWithOrWithoutPolygons) {
    // There are five count lines, for labels, lines, units, shapes and polygons. With every count
    // at 0, the file ends exactly where the beta 5 layout ends.
    const QByteArray none = cct::file({"\"beta 5\"", cct::clock(), "0", "0", "0", "0", "0"});
    EXPECT_EQ(read_campaign(none).polygons.size(), 0u);
    const QByteArray three = cct::file({"\"beta 5\"", cct::clock(), "0", "0", "0", "0", "3", cct::polygon("{P1}", "a"),
                                        cct::polygon("{P2}", "b"), cct::polygon("{P3}", "c")});
    EXPECT_EQ(read_campaign(three).polygons.size(), 3u);
    // The same text tagged as current lacks its fire-mission section.
    QByteArray current = none;
    // Only the tag changes. The current layout then asks for a sixth count, the fire missions,
    // which the file does not hold.
    current.replace("\"beta 5\"", "\"1.0\"");
    EXPECT_EQ(error_of(current), err::PastEndOfFile);
}

TEST(CampaignReader, UnitClassAndBeta4SymbolRules) {
    struct Class {
        const char *order_id, *echelon, *expected;
    };
    const Class classes[] = {
        {"re", "Company", "Rear echelon"},   {"RE", "", "Rear echelon"},
        {"Re", "Battalion", "Re"},           {"", "Army", "Rear echelon"},
        {"", "Battalion", "Rear echelon"},   {"", "battalion", "Line unit"},
        {"", "Company", "Line unit"},        {"", "", "Line unit"},
        {"Supply column", "Division", "Supply column"},
    };
    // The table shows the rule. A class of "re" or "RE" becomes Rear echelon, but "Re" is kept. An
    // empty class becomes Rear echelon for "Army" or "Battalion", and Line unit for lower-case
    // "battalion", "Company" or no echelon. Any other class is kept as it is.
    for (const Class &c : classes)
        EXPECT_EQ(campaign_file::normalised_unit_class(c.order_id, c.echelon), c.expected)
            << c.order_id << " / " << c.echelon;

    struct Symbol {
        const char *stored, *expected;
    };
    const Symbol symbols[] = {
        {"D:\\Tarvo\\data\\forces\\allied forces\\Rifle Company.gif", "\\data\\forces\\allied forces\\Rifle Company.gif"},
        {"\\data\\forces\\allied forces\\x.gif", "\\data\\forces\\allied forces\\x.gif"},
        {"D:\\Tarvo\\DATA\\forces\\x.gif", "D:\\Tarvo\\DATA\\forces\\x.gif"},
        {"x.gif", "x.gif"},
        {"C:\\a\\data\\forces\\b\\data\\forces\\c.gif", "\\data\\forces\\b\\data\\forces\\c.gif"},
    };
    // The cut keeps everything from the first "\data\forces" onward, as the path with two
    // occurrences shows. The match is case-sensitive, so "DATA" is left whole. A path without the
    // marker comes back unchanged.
    for (const Symbol &s : symbols) EXPECT_EQ(campaign_file::cut_symbol_path(s.stored), s.expected) << s.stored;
}

// Children, force elements and waypoints are keyed by ID, and a later entry with an ID already
// held is dropped while the first stays. "{c1}" is dropped after "{C1}", so the key comparison
// ignores letter case.
TEST(CampaignReader, RepeatedEntriesInsideAUnitAreLeftOut) {
    const QByteArray bytes = cct::file({
        "\"1.0\"", cct::clock(), "0", "0", "1", cct::unit("{U1}", "Bn"),
        "3", "\"{C1}\",\"first\"", "\"{c1}\",\"second\"", "\"{C2}\",\"third\"",
        "2", "\"{F1}\",1,\"\",4,1,0,0,0,\"\"", "\"{F1}\",2,\"\",4,1,0,0,0,\"\"",
        "2", "1,1", "1,1",  // area points have no key: both stay
        "2", "\"\",\"\",\"\",\"\",\"\",\"{W1}\",\"a\",1,\"\",\"\",\"\",\"\",\"\",0,0,0",
             "\"\",\"\",\"\",\"\",\"\",\"{W1}\",\"b\",1,\"\",\"\",\"\",\"\",\"\",0,0,0",
        "0", "0", "0", "0",
    });
    const auto f = read_campaign(bytes);
    const auto &u = *f.units.at(0);
    ASSERT_EQ(u.children.count(), 2);
    EXPECT_EQ(u.children.item(1)->name, "first");
    EXPECT_EQ(u.children.item(2)->ID, "{C2}");
    ASSERT_EQ(u.force_elements.count(), 1);
    // The ammo value 1 is the second field of the first "{F1}" line. The second line, with 2, was
    // the one left out.
    EXPECT_EQ(u.force_elements.item(1)->ammo, 1);
    EXPECT_EQ(u.area_of_opeartion.count(), 2);
    ASSERT_EQ(u.waypoints.count(), 1);
    EXPECT_EQ(u.waypoints.item(1)->notes, "a");
}

TEST(CampaignReader, CountsOfZeroOrLessReadNothing) {
    // The counts are -3 labels, 0 lines, -1 units, 0 shapes, 0 polygons and -32768 fire missions.
    // -32768 is the lowest 16-bit count. Each reads as an empty section, and no record lines are
    // asked for.
    const auto f = read_campaign(cct::file({"\"1.0\"", cct::clock(), "-3", "0", "-1", "0", "0", "-32768"}));
    EXPECT_TRUE(f.labels.empty());
    EXPECT_TRUE(f.units.empty());
    EXPECT_TRUE(f.fire_missions.empty());
}

TEST(CampaignReader, FilesThatDoNotFitRaiseTheCodecsNumbers) {
    struct Case {
        const char *name;
        QByteArray bytes;
        int error;
    };
    const QByteArray head = cct::file({"\"1.0\"", cct::clock()});
    // Running out of lines gives PastEndOfFile, as does an open quote that runs to the end. A
    // field count other than the record's (here 13 or 15 label fields instead of 14), or a word in
    // a number field, gives TypeMismatch. A value one above the 16-bit limit (32768), in a
    // position or a count, gives Overflow.
    const Case cases[] = {
        {"empty file", "", err::PastEndOfFile},
        {"no sections", head, err::PastEndOfFile},
        {"ends in the units", head + cct::file({"0", "0", "2", cct::unit("{U1}", "a"), cct::no_lists(),
                                                cct::unit("{U2}", "b"), "0", "0"}),
         err::PastEndOfFile},
        {"label line one field short",
         head + cct::file({"1", "16777215,1,1,#TRUE#,255,#FALSE#,\"Arial\",12,#FALSE#,#TRUE#,\"{L1}\",\"x\",100", "0", "0"}),
         err::TypeMismatch},
        {"label line one field over", head + cct::file({"1", cct::label("{L1}", "x") + ",7"}), err::TypeMismatch},
        {"word in a number field", head + cct::file({"1", "a,1,1,#TRUE#,255,#FALSE#,\"A\",12,#FALSE#,#TRUE#,\"{L}\",\"x\",1,2"}),
         err::TypeMismatch},
        {"16-bit position too large", head + cct::file({"1", cct::label("{L1}", "x", 32768, 0)}), err::Overflow},
        {"count above 32767", head + cct::file({"32768"}), err::Overflow},
        {"text never closed", head + cct::file({"1", "16777215,1,1,#TRUE#,255,#FALSE#,\"Arial"}),
         err::PastEndOfFile},
        {"fire missions missing", head + cct::file({"0", "0", "0", "0", "0"}), err::PastEndOfFile},
    };
    for (const Case &c : cases) EXPECT_EQ(error_of(c.bytes), c.error) << c.name;
}

TEST(CampaignReader, DataAfterTheLastSectionIsNotRead) {
    // The beta 4 layout ends after its fourth count, the shapes. The malformed line after it is
    // never parsed, so no error is raised.
    const auto f = read_campaign(cct::file({"\"beta 4\"", cct::clock(), "0", "0", "0", "0", "garbage,,\""}));
    EXPECT_TRUE(f.shapes.empty());
}

TEST(CampaignReader, AFileThatCannotBeOpenedIs53) {
    try {
        // The folder does not exist, so opening fails before any parsing. ADD_FAILURE records a
        // return without a throw.
        campaign_file::read_campaign_file("/nonexistent/folder/x.cct");
        ADD_FAILURE() << "read";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
    }
}

// Styles the map controls cannot take are refused as the controls refuse
// them (380), naming the line; the edges of each range read.
TEST(CampaignReader, StylesOutsideTheControlsRangesAre380) {
    const QByteArray head = cct::file({"\"1.0\"", cct::clock()});
    // The label line is built around the back style and border style, its second and third fields.
    // This lets each case put a value at or beyond a range edge.
    auto label_with = [](const char *back, const char *border) {
        return QByteArray("16777215,") + back + "," + border + ",#TRUE#,255,#FALSE#,\"Arial\",12,#FALSE#,#TRUE#,\"{L1}\",\"x\",1,2";
    };
    auto shape_with = [](const char *drawmode, int kind) {
        QByteArray s = cct::shape("{S1}", "n");
        // The replacements rewrite the substrings of the fixture's shape line at the draw-mode and
        // shape-kind fields. These are the 9 in "0,2,9," and the 2 in ",10,2,7,".
        s.replace("0,2,9,", QByteArray("0,2,") + drawmode + ",");
        s.replace(",10,2,7,", ",10," + QByteArray::number(kind) + ",7,");
        return s;
    };
    struct Case {
        const char *name;
        QByteArray bytes;
        int error;
        int line;
    };
    // Accepted values are back and border style 0 and 1, shape kind 0 and 5, and draw mode 1 and
    // 16. Refused values are 7, 9, -1, kind 17 and draw mode 0.
    const Case cases[] = {
        {"label back style 7", head + cct::file({"1", label_with("7", "1"), "0", "0", "0", "0", "0"}), 380, 4},
        {"label border style 9", head + cct::file({"1", label_with("0", "9"), "0", "0", "0", "0", "0"}), 380, 4},
        {"label back style -1", head + cct::file({"1", label_with("-1", "0"), "0", "0", "0", "0", "0"}), 380, 4},
        {"shape kind 17", head + cct::file({"0", "0", "0", "1", shape_with("9", 17), "0", "0"}), 380, 7},
        {"shape draw mode 0", head + cct::file({"0", "0", "0", "1", shape_with("0", 2), "0", "0"}), 380, 7},
        {"edges of the ranges",
         head + cct::file({"2", label_with("0", "0"), label_with("1", "1"), "0", "0", "2", shape_with("1", 0),
                           shape_with("16", 5), "0", "0"}),
         0, 0},
    };
    // For the accepting case the read returns and error 0 passes. For the refusing cases the catch
    // checks the number and that the cause text starts with "\nline N: ".
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            read_campaign(c.bytes);
            EXPECT_EQ(c.error, 0);
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), c.error);
            EXPECT_TRUE(seqtext::cause_line(e).startsWith(QStringLiteral("\nline %1: ").arg(c.line)))
                << seqtext::cause_line(e).toStdString();
        }
    }
}

// A colour that is not a whole number is kept as read and written back so;
// the unit shows its rounding. A changed colour is written as it is.
TEST(CampaignReader, AUnitColourIsKeptAsRead) {
    QByteArray unit = cct::unit("{U1}", "a");
    // The fixture's unit line holds its colour as ",65280,". Here it becomes 255.5, which reads
    // into color as 256.
    unit.replace(",65280,", ",255.5,");
    const QByteArray bytes = cct::file({"\"1.0\"", cct::clock(), "0", "0", "1", unit, cct::no_lists(), "0", "0", "0"});
    const auto f = read_campaign(bytes);
    auto &u = *f.units.at(0);
    EXPECT_EQ(u.color, 256);
    seqtext::Writer w;
    campaign_file::write_unit_block(w, u);
    // With color unchanged, the writer puts back the text "255.5" as read, not the rounded 256.
    EXPECT_TRUE(w.bytes().startsWith("\"Allied\",255.5,\"Company\"")) << w.bytes().left(40).constData();
    // Once color differs from the read value, the writer emits the number itself.
    u.color = 300;
    seqtext::Writer changed;
    campaign_file::write_unit_block(changed, u);
    EXPECT_TRUE(changed.bytes().startsWith("\"Allied\",300,\"Company\""));
}

// Whatever a file can hold is written so that it reads back: the extremes of
// every numeric field type, in every record kind, survive save -> load -> save.
TEST(CampaignReader, ExtremesOfEveryNumericFieldReadBack) {
    const double dmax = std::numeric_limits<double>::max(), fmax = std::numeric_limits<float>::max();
    // side 1 fills every field with the largest value of its type, and side -1 with the lowest.
    // Fields with narrower ranges instead take their accepted edge values.
    for (const int side : {1, -1}) {
        SCOPED_TRACE(side);
        const int16_t i16 = side > 0 ? INT16_MAX : INT16_MIN;
        const int32_t i32 = side > 0 ? INT32_MAX : INT32_MIN;
        // reset_state clears the shared state that campaign_bytes serialises, so each side starts
        // from empty collections.
        reset_state();
        auto &s = state();
        auto l = std::make_shared<oLabels>();
        l->ID = "{L}";
        l->backcolor = l->font_color = i32;
        // Back and border styles only read inside 0 to 1, as StylesOutsideTheControlsRangesAre380
        // shows, so they take the edges of that range.
        l->backstyle = l->borderstyle = side > 0 ? 1 : 0;
        l->font_size = l->xcoord = l->ycoord = i16;
        s.colLabels.add(l, l->ID);
        auto line = std::make_shared<oLines>();
        line->arrow1_x = line->arrow1_y = line->arrow2_x = line->arrow2_y = line->linecolor = i32;
        line->linestyle = line->linewidth = i16;
        auto p = std::make_shared<oCoordinates>();
        p->x_cor = p->y_cor = i32;
        line->colCoords.add(p);
        s.colLines.add(line);
        auto u = std::make_shared<oUnits>();
        u->ID = "{U}";
        // The class is stored already normalised. An empty class would read back as Line unit, and
        // the second save would then differ from the first.
        u->order_id = "Line unit";  // as the reader normalises an empty class
        u->color = i32;
        u->xcoord = u->ycoord = u->supply_req = u->current_supply = u->state = i16;
        auto fe = std::make_shared<oUnitForceElements>();
        fe->ID = "{F}";
        fe->ammo = fe->Index = fe->quantity = fe->FireFanAngle = fe->MIA = fe->KIA = i16;
        u->force_elements.add(fe, fe->ID);
        u->area_of_opeartion.add(p);
        auto w = std::make_shared<oWaypoint>();
        w->ID = "{W}";
        w->speed = side * dmax;
        w->X = static_cast<float>(side * fmax);
        // Y takes the smallest denormal float, checking that tiny magnitudes are written in a form
        // that reads back.
        w->Y = side * std::numeric_limits<float>::denorm_min();
        w->range = i16;
        u->waypoints.add(w, w->ID);
        s.colUnits.add(u, u->ID);
        auto sh = std::make_shared<oShapes>();
        sh->ID = "{S}";
        sh->bordercolor = sh->fillcolor = sh->notescolor = i32;
        sh->borderwidth = sh->height = sh->width = sh->notesfontsize = sh->shape_index = sh->xcoord = sh->ycoord = i16;
        // Draw mode and shape kind use the range edges accepted in the style test. Values outside
        // them would be refused with 380 on reading.
        sh->drawmode = side > 0 ? 16 : 1;
        sh->shape = side > 0 ? 5 : 0;
        s.colShapes.add(sh, sh->ID);
        auto poly = std::make_shared<oPolygons>();
        poly->ID = "{P}";
        poly->bordercolor = poly->fillcolor = poly->fontcolor = i32;
        poly->borderwidth = poly->drawmode = i16;
        poly->coordinates.add(p);
        s.colPolygons.add(poly, poly->ID);
        auto fm = std::make_shared<oFireMission>();
        fm->ID = "{M}";
        fm->line_angle = fm->line_length = fm->missionclass = fm->missiontype = fm->pattern = fm->xcoord =
            fm->ycoord = fm->rate = fm->shells = i16;
        s.colFireMissions.add(fm, fm->ID);

        const QByteArray first = campaign_file::campaign_bytes(s);
        // The first save must read without error, showing that every extreme written is accepted
        // by the reader.
        ASSERT_EQ(error_of(first), 0) << first.constData();
        const auto f = read_campaign(first);
        const auto &back = *f.units.at(0)->waypoints.item(1);
        // The double speed must come back exactly, so it is written with enough digits for a full
        // round trip.
        EXPECT_EQ(back.speed, side * dmax);
        // The float X needs only about seven significant digits, so the ratio is compared with 1
        // within 1e-6.
        EXPECT_NEAR(back.X / static_cast<float>(side * fmax), 1.0f, 1e-6f);  // seven digits
        // The state is rebuilt from the records read and saved again. Identical bytes show that
        // reading loses nothing the writer put out.
        reset_state();
        for (const auto &x : f.labels) state().colLabels.add(x, x->ID);
        for (const auto &x : f.lines) state().colLines.add(x);
        for (const auto &x : f.units) state().colUnits.add(x, x->ID);
        for (const auto &x : f.shapes) state().colShapes.add(x, x->ID);
        for (const auto &x : f.polygons) state().colPolygons.add(x, x->ID);
        for (const auto &x : f.fire_missions) state().colFireMissions.add(x, x->ID);
        EXPECT_EQ(campaign_file::campaign_bytes(state()), first);
    }
}
