// Reading campaign files into records of their own: the current layout, the
// nine older layouts selected by the exact version tag, the unit class and
// symbol rules, duplicate entries inside a unit, and files that do not fit.
#include <gtest/gtest.h>

#include "cct_fixture.h"
#include "core/campaign_state.h"
#include "core/error.h"
#include "files/campaign_reader.h"

using campaign_file::read_campaign;

namespace {

int error_of(const QByteArray &bytes) {
    try {
        read_campaign(bytes);
    } catch (const AppError &e) {
        return e.number();
    }
    return 0;
}

}  // namespace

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
    EXPECT_EQ(l.font_color, INT32_MIN);
    EXPECT_EQ(l.font_name, "Times New Roman");
    EXPECT_TRUE(l.font_strikethru);
    EXPECT_FALSE(l.font_underline);
    EXPECT_EQ(l.text, "Hill \"112\", east\r\nslope");
    EXPECT_EQ(l.xcoord, -5);
    EXPECT_EQ(l.ycoord, 300);

    ASSERT_EQ(f.lines.size(), 1u);
    EXPECT_EQ(f.lines[0]->linecolor, 8421504);
    ASSERT_EQ(f.lines[0]->colCoords.count(), 2);
    EXPECT_EQ(f.lines[0]->colCoords.item(2)->y_cor, 70000);

    ASSERT_EQ(f.units.size(), 1u);
    const auto &u = *f.units[0];
    EXPECT_EQ(u.gm_name, "Ivan \"GM\"");
    EXPECT_EQ(u.name, "1st \"Red\" Bn");
    EXPECT_EQ(u.parent_name, "HQ \"x\"");
    EXPECT_EQ(u.player_name, "Pete \"P\"");
    EXPECT_EQ(u.ycoord, -2);
    EXPECT_EQ(u.order_id, "Rear echelon");  // empty class of a battalion
    EXPECT_EQ(u.state, 4);
    EXPECT_EQ(u.img_index, 0);
    EXPECT_EQ(u.children.item("{B}")->name, "2nd \"Blue\" Coy");
    // The free text is not escaped: byte 247 stays the division sign.
    EXPECT_EQ(u.force_elements.item("{F1}")->free_text, QString::fromUtf8("Captured \u00F7gun\u00F7"));
    EXPECT_EQ(u.area_of_opeartion.item(1)->x_cor, -30);
    const auto &w = *u.waypoints.item("{W1}");
    EXPECT_EQ(w.notes, "cross \"the\" ford");
    EXPECT_DOUBLE_EQ(w.speed, 12.5);
    EXPECT_FLOAT_EQ(w.X, 100.25f);
    EXPECT_FLOAT_EQ(w.Y, -0.5f);
    EXPECT_EQ(w.range, 1500);

    ASSERT_EQ(f.shapes.size(), 1u);
    EXPECT_EQ(f.shapes[0]->notes, "Depot \"A\"");
    EXPECT_EQ(f.shapes[0]->width, 51);
    EXPECT_EQ(f.polygons[0]->notes, "Marsh \"B\"");
    EXPECT_EQ(f.polygons[0]->coordinates.item(3)->y_cor, -6);
    EXPECT_EQ(f.fire_missions[0]->notes, "Fire \"now\"");
    EXPECT_EQ(f.fire_missions[0]->rate, 6);
    EXPECT_EQ(f.fire_missions[0]->shells, 120);
}

// One file per version tag, written with the fields and sections that the
// tag's layout has; what a layout lacks reads as its default.
TEST(CampaignReader, EveryVersionTagReadsItsOwnLayout) {
    struct Case {
        const char *tag;
        bool state, free_text, polygons, fire_missions, rate, cut_symbol;
    };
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
    const QByteArray symbol = "C:\\Games\\Tarvo II\\data\\forces\\axis forces\\Rifle Company.gif";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tag);
        QByteArray unit_line = "\"Axis\",255,\"Battalion\",\"\",\"\",\"{U1}\",\"Bn\",\"German\",\"\",\"\",\"\",\"\",\"" +
                               symbol + "\",\"Rifle Company\",10,20,0,0,\"\",\"\",\"\"";
        if (c.state) unit_line += ",3";
        QByteArray fe = "\"{F1}\",30,\"Veteran\",4,10,270,1,2";
        if (c.free_text) fe += ",\"spare\"";
        QList<QByteArray> lines = {cct::q(c.tag), cct::clock(), "1", cct::label("{L1}", "x"), "1",
                                   cct::line(0, {"1,1", "2,2"}), "1", unit_line, "0", "1", fe, "0", "0",
                                   "1", cct::shape("{S1}", "s")};
        if (c.polygons) lines << "2" << cct::polygon("{P1}", "a") << cct::polygon("{P2}", "b");
        if (c.fire_missions) lines << "1" << cct::fire_mission("{M1}", c.rate);
        QByteArray bytes;
        for (const auto &l : lines) bytes += l + "\r\n";

        const auto f = read_campaign(bytes);
        ASSERT_EQ(f.units.size(), 1u);
        const auto &u = *f.units[0];
        EXPECT_EQ(u.state, c.state ? 3 : 0);
        EXPECT_EQ(u.force_elements.item("{F1}")->free_text, c.free_text ? "spare" : "");
        EXPECT_EQ(u.force_elements.item("{F1}")->KIA, 2);
        EXPECT_EQ(u.symbol, c.cut_symbol ? "\\data\\forces\\axis forces\\Rifle Company.gif" : QString::fromLatin1(symbol));
        EXPECT_EQ(u.order_id, "Rear echelon");  // the unit class rule holds for every layout
        EXPECT_EQ(f.shapes.size(), 1u);
        EXPECT_EQ(f.polygons.size(), c.polygons ? 2u : 0u);
        ASSERT_EQ(f.fire_missions.size(), c.fire_missions ? 1u : 0u);
        if (c.fire_missions) {
            EXPECT_EQ(f.fire_missions[0]->affiliation, "Allied");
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
    EXPECT_EQ(error_of(bytes), err::TypeMismatch);
}

TEST(CampaignReader, Beta5EndsAfterItsPolygonsWithOrWithoutPolygons) {
    const QByteArray none = cct::file({"\"beta 5\"", cct::clock(), "0", "0", "0", "0", "0"});
    EXPECT_EQ(read_campaign(none).polygons.size(), 0u);
    const QByteArray three = cct::file({"\"beta 5\"", cct::clock(), "0", "0", "0", "0", "3", cct::polygon("{P1}", "a"),
                                        cct::polygon("{P2}", "b"), cct::polygon("{P3}", "c")});
    EXPECT_EQ(read_campaign(three).polygons.size(), 3u);
    // The same text tagged as current lacks its fire-mission section.
    QByteArray current = none;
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
    for (const Symbol &s : symbols) EXPECT_EQ(campaign_file::cut_symbol_path(s.stored), s.expected) << s.stored;
}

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
    EXPECT_EQ(u.force_elements.item(1)->ammo, 1);
    EXPECT_EQ(u.area_of_opeartion.count(), 2);
    ASSERT_EQ(u.waypoints.count(), 1);
    EXPECT_EQ(u.waypoints.item(1)->notes, "a");
}

TEST(CampaignReader, CountsOfZeroOrLessReadNothing) {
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
    const auto f = read_campaign(cct::file({"\"beta 4\"", cct::clock(), "0", "0", "0", "0", "garbage,,\""}));
    EXPECT_TRUE(f.shapes.empty());
}

TEST(CampaignReader, AFileThatCannotBeOpenedIs53) {
    try {
        campaign_file::read_campaign_file("/nonexistent/folder/x.cct");
        ADD_FAILURE() << "read";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), err::FileNotFound);
    }
}
