// The bytes of the campaign file: every record kind with its fields in the
// file's order, the quote escape, numbers, partial sections and the limit
// of 32767 entries per list.
#include <gtest/gtest.h>

#include <functional>

#include "base/seq_text.h"
#include "core/campaign_state.h"
#include "files/campaign_writer.h"
#include "support/temp_folder.h"

using campaign_file::campaign_bytes;
using campaign_file::ListTooLong;
using campaign_file::Sections;

namespace {

// Expected file text: '^' stands for byte 247 (the escaped double quote).
QByteArray golden(const char *s) {
    QByteArray b(s);
    // Each '^' becomes byte 247, so the expected texts can show the escaped quote with a visible
    // mark. A real '^' therefore can never appear in an expected text.
    b.replace('^', '\xF7');
    return b;
}

template <typename T>
std::shared_ptr<T> make() {
    return std::make_shared<T>();
}

// Builds one coordinate record. Line points, area-of-operation points and polygon points are all
// built with it.
std::shared_ptr<oCoordinates> point(int x, int y) {
    auto p = make<oCoordinates>();
    p->x_cor = x;
    p->y_cor = y;
    return p;
}

// One record of every kind; unit A holds every list, unit B none.
void fill_campaign() {
    auto &s = state();
    // Start from the start values, then overwrite the clock. The hand-written texts below count on
    // the six sections holding only what this function adds.
    s.set_start_values();
    s.campaign_year = "1943";
    s.campaign_month = "March";
    s.campaign_day = "3";
    s.campaign_hour = "18";
    s.campaign_minute = "45";

    auto l = make<oLabels>();
    l->backcolor = 16777215;
    l->backstyle = 1;
    l->borderstyle = 0;
    l->font_bold = true;
    l->font_color = 255;
    l->font_italic = false;
    // Double quotes are not escaped the same way in every field. In the font name they come out as
    // single quotes ("Times 'New' Roman"), while in the label text they become byte 247. kLabels
    // shows both.
    l->font_name = "Times \"New\" Roman";
    l->font_size = 12;
    l->font_strikethru = false;
    l->font_underline = true;
    l->ID = "{L1}";
    // The text keeps its CR LF inside the quotes unchanged. 'é' and '€' each come out as one byte,
    // 0xE9 and 0x80, as kLabels shows.
    l->text = QString::fromUtf8("Hill \"112\", east\r\nslope \u00e9\u20ac");
    l->xcoord = -5;
    l->ycoord = 300;
    s.colLabels.add(l, l->ID);

    auto ln = make<oLines>();
    ln->arrow1_x = 10;
    ln->arrow1_y = -20;
    ln->arrow2_x = 30;
    ln->arrow2_y = 40;
    ln->boundry_size = "Battalion";
    ln->is_arrow = true;
    ln->is_boundry = false;
    ln->is_polyline = true;
    ln->linecolor = 8421504;
    ln->linestyle = 2;
    ln->linewidth = 3;
    ln->colCoords.add(point(100, 200));
    // 70000 does not fit in 16 bits, yet kLines expects it written as 70000. So line point
    // coordinates are not cut to 16 bits.
    ln->colCoords.add(point(-1, 70000));
    s.colLines.add(ln);

    // Unit A fills all four of a unit's lists. The file writes them right after the unit's line:
    // one subordinate link, two force elements, two area points and three waypoints.
    auto a = make<oUnits>();
    a->affiliation = "Allied";
    a->color = 65280;
    a->echelon = "Battalion";
    a->gm_email = "gm\"x@y";
    a->gm_name = "Ivan \"GM\"";
    a->ID = "{A}";
    a->name = "1st \"Red\" Bn";
    a->nationality = "Soviet";
    a->player_email = "p@q";
    a->player_name = "Pete \"P\"";
    a->symbol = "\\data\\forces\\allied forces\\inf.gif";
    a->unittype = "inf";
    a->xcoord = 1000;
    a->ycoord = -2;
    a->img_index = 7;  // never stored
    a->supply_req = 50;
    a->current_supply = 40;
    a->op_status = "Ready";
    a->fitness = "Fresh";
    a->order_id = "Line unit";
    a->state = 2;
    auto link = make<oChildren>();
    link->ID = "{B}";
    link->name = "2nd \"Blue\" Coy";
    a->children.add(link, link->ID);
    auto f1 = make<oUnitForceElements>();
    f1->ID = "{F1}";
    f1->ammo = 30;
    f1->experience = "Veteran";
    f1->Index = 4;
    f1->quantity = 10;
    f1->FireFanAngle = 270;
    f1->MIA = 1;
    f1->KIA = 2;
    a->force_elements.add(f1, f1->ID);
    // f2 leaves ammo, FireFanAngle, MIA and KIA unset, and f1 leaves free_text unset. kUnits
    // expects these as 0 and "", the values of a fresh record.
    auto f2 = make<oUnitForceElements>();
    f2->ID = "{F2}";
    f2->experience = "Green";
    f2->Index = 999;
    f2->quantity = 3;
    f2->free_text = "Mortar \"heavy\"";
    a->force_elements.add(f2, f2->ID);
    a->area_of_opeartion.add(point(-30, 15));
    a->area_of_opeartion.add(point(0, -45));
    auto w1 = make<oWaypoint>();
    w1->end_day = "26";
    w1->end_hour = "08";
    w1->end_minute = "30";
    w1->end_month = "November";
    w1->end_year = "1942";
    w1->ID = "{W1}";
    w1->notes = "cross \"the\" ford";
    w1->speed = 12.5;
    w1->start_day = "25";
    w1->start_hour = "07";
    w1->start_minute = "00";
    w1->start_month = "November";
    w1->start_year = "1942";
    // 100.25 is written as "100.25" and 300.0 as "300", with no trailing ".0". The same holds for
    // 12.5 and 20 as speeds.
    w1->X = 100.25f;
    w1->Y = 300.0f;
    w1->range = 1500;
    a->waypoints.add(w1, w1->ID);
    auto w2 = make<oWaypoint>();
    w2->ID = "{W2}";
    w2->speed = 20;
    w2->X = 0.1f;  // 7 digits of a single: 0.1, not 0.100000001490116
    w2->Y = -7000.125f;
    a->waypoints.add(w2, w2->ID);
    auto w3 = make<oWaypoint>();
    w3->ID = "{W3}";
    w3->speed = 1.0 / 3.0;  // 15 digits of a double
    a->waypoints.add(w3, w3->ID);
    s.colUnits.add(a, a->ID);

    // Unit B has no lists, so it is written as its line plus four "0" counts. Its parent fields
    // name A, and its colour, coordinates and supply are written as 0.
    auto b = make<oUnits>();
    b->affiliation = "Allied";
    b->echelon = "Company";
    b->ID = "{B}";
    b->name = "2nd \"Blue\" Coy";
    b->parent_ID = "{A}";
    b->parent_name = "1st \"Red\" Bn";
    s.colUnits.add(b, b->ID);

    auto sh = make<oShapes>();
    sh->bordercolor = 255;
    sh->borderwidth = 2;
    sh->drawmode = 9;
    sh->fillcolor = 65535;
    sh->height = 40;
    sh->ID = "{S}";
    sh->notes = "Depot \"A\"";
    sh->notescolor = 0;
    sh->notesfont = "Arial \"Narrow\"";
    sh->notesfontbold = true;
    sh->notesfontitalic = false;
    sh->notesfontsize = 8;
    sh->shape = 4;
    // Assignment order here does not matter. kShapes shows that the file writes the fields in its
    // own fixed order, for example height before ID.
    sh->shape_index = 3;
    sh->width = 60;
    sh->xcoord = 500;
    sh->ycoord = 600;
    s.colShapes.add(sh, sh->ID);

    auto p = make<oPolygons>();
    p->bordercolor = 1;
    p->borderwidth = 1;
    p->drawmode = 13;
    p->fillcolor = 2;
    p->fontcolor = 3;
    p->ID = "{P}";
    p->notes = "Marsh \"B\"";
    p->coordinates.add(point(1, 2));
    p->coordinates.add(point(3, 4));
    p->coordinates.add(point(5, -6));
    s.colPolygons.add(p, p->ID);

    auto fm = make<oFireMission>();
    fm->assigned_to = "1st \"Red\" Bn";
    fm->end_day = "25";
    fm->end_hour = "09";
    fm->end_minute = "15";
    fm->end_month = "November";
    fm->end_year = "1942";
    fm->ID = "{FM}";
    fm->line_angle = 90;
    fm->line_length = 400;
    fm->missionclass = 1;
    fm->missiontype = 0;
    fm->notes = "Target \"X\"";
    fm->numbtarget_id = "AB \"1\"";
    fm->pattern = 4;
    fm->start_day = "25";
    fm->start_hour = "08";
    fm->start_minute = "45";
    fm->start_month = "November";
    fm->start_year = "1942";
    fm->xcoord = 2500;
    fm->ycoord = 3100;
    fm->affiliation = "Axis";
    fm->rate = 6;
    fm->shells = 120;
    s.colFireMissions.add(fm, fm->ID);
}

// The file of fill_campaign(), section by section, written out by hand.
const char *const kHeader = "\"1.0\"\r\n\"1943\",\"March\",\"3\",\"18\",\"45\"\r\n";
// The count of records comes first, then one line per record. Booleans are written as #TRUE# and
// #FALSE#, strings in double quotes, and numbers bare.
const char *const kLabels =
    "1\r\n"
    "16777215,1,0,#TRUE#,255,#FALSE#,\"Times 'New' Roman\",12,#FALSE#,#TRUE#,\"{L1}\","
    "\"Hill ^112^, east\r\nslope \xE9\x80\",-5,300\r\n";
// A line's record is followed by its own point count, here 2, and then one "x,y" line per point.
const char *const kLines =
    "1\r\n"
    "10,-20,30,40,\"Battalion\",#TRUE#,#FALSE#,#TRUE#,8421504,2,3\r\n"
    "2\r\n100,200\r\n-1,70000\r\n";
// Layout: the unit count, then each unit's line. Each unit line is followed by its four lists in a
// fixed order: subordinate links, force elements, area points and waypoints. Each list is preceded
// by its count. The trailing "0\r\n0\r\n0\r\n0\r\n" are unit B's four empty lists.
const char *const kUnits =
    "2\r\n"
    "\"Allied\",65280,\"Battalion\",\"gm'x@y\",\"Ivan ^GM^\",\"{A}\",\"1st ^Red^ Bn\",\"Soviet\",\"\",\"\","
    "\"p@q\",\"Pete ^P^\",\"\\data\\forces\\allied forces\\inf.gif\",\"inf\",1000,-2,50,40,"
    "\"Ready\",\"Fresh\",\"Line unit\",2\r\n"
    "1\r\n\"{B}\",\"2nd ^Blue^ Coy\"\r\n"
    "2\r\n\"{F1}\",30,\"Veteran\",4,10,270,1,2,\"\"\r\n"
    "\"{F2}\",0,\"Green\",999,3,0,0,0,\"Mortar 'heavy'\"\r\n"
    "2\r\n-30,15\r\n0,-45\r\n"
    "3\r\n"
    "\"26\",\"08\",\"30\",\"November\",\"1942\",\"{W1}\",\"cross ^the^ ford\",12.5,"
    "\"25\",\"07\",\"00\",\"November\",\"1942\",100.25,300,1500\r\n"
    "\"\",\"\",\"\",\"\",\"\",\"{W2}\",\"\",20,\"\",\"\",\"\",\"\",\"\",0.1,-7000.125,0\r\n"
    "\"\",\"\",\"\",\"\",\"\",\"{W3}\",\"\",0.333333333333333,\"\",\"\",\"\",\"\",\"\",0,0,0\r\n"
    "\"Allied\",0,\"Company\",\"\",\"\",\"{B}\",\"2nd ^Blue^ Coy\",\"\",\"{A}\",\"1st ^Red^ Bn\","
    "\"\",\"\",\"\",\"\",0,0,0,0,\"\",\"\",\"\",0\r\n"
    "0\r\n0\r\n0\r\n0\r\n";
const char *const kShapes =
    "1\r\n"
    "255,2,9,65535,40,\"{S}\",\"Depot ^A^\",0,\"Arial 'Narrow'\",#TRUE#,#FALSE#,8,4,3,60,500,600\r\n";
const char *const kPolygons =
    "1\r\n"
    "1,1,13,2,3,\"{P}\",\"Marsh ^B^\"\r\n3\r\n1,2\r\n3,4\r\n5,-6\r\n";
// The fire mission writes its 21 leading fields, then affiliation, rate and shells at the end.
// assigned_to and numbtarget_id turn quotes into single quotes, while notes gets byte 247.
const char *const kFireMissions =
    "1\r\n"
    "\"1st 'Red' Bn\",\"25\",\"09\",\"15\",\"November\",\"1942\",\"{FM}\",90,400,1,0,\"Target ^X^\",\"AB '1'\",4,"
    "\"25\",\"08\",\"45\",\"November\",\"1942\",2500,3100,\"Axis\",6,120\r\n";

}  // namespace

TEST(CampaignWriter, EmptyCampaignIsVersionClockAndSixZeros) {
    // After the start values, the file is the version line and the start clock (1942, November,
    // 25, 07:00). Then come six "0" counts, one per section, in the order labels, lines, units,
    // shapes, polygons, fire missions.
    state().set_start_values();
    EXPECT_EQ(campaign_bytes(state()),
              golden("\"1.0\"\r\n\"1942\",\"November\",\"25\",\"07\",\"00\"\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"));
}

TEST(CampaignWriter, EveryRecordKindAndEveryUnitList) {
    fill_campaign();
    const QByteArray expected =
        golden(kHeader) + golden(kLabels) + golden(kLines) + golden(kUnits) + golden(kShapes) +
        golden(kPolygons) + golden(kFireMissions);
    // The escaping happens only in the bytes written out. The checks below show the records in
    // memory are left untouched.
    EXPECT_EQ(campaign_bytes(state()), expected);
    // The records in memory keep their double quotes.
    EXPECT_EQ(state().colUnits.item(1)->name, "1st \"Red\" Bn");
    EXPECT_EQ(state().colLabels.item(1)->font_name, "Times \"New\" Roman");
}

TEST(CampaignWriter, EachSectionIsWrittenOnlyWhenChosen) {
    fill_campaign();
    const char *const section_text[6] = {kLabels, kLines, kUnits, kShapes, kPolygons, kFireMissions};
    // Masks 0 to 63 cover all 64 choices of the six sections, and bit i chooses section_text[i].
    // For example, mask 5 (bits 0 and 2) expects the labels and units texts, with "0\r\n" for the
    // other four. The header is always written.
    for (int mask = 0; mask < 64; ++mask) {
        Sections sec;
        sec.labels = mask & 1;
        sec.lines = mask & 2;
        sec.units = mask & 4;
        sec.shapes = mask & 8;
        sec.polygons = mask & 16;
        sec.fire_missions = mask & 32;
        QByteArray expected = golden(kHeader);
        for (int i = 0; i < 6; ++i) expected += (mask & (1 << i)) ? golden(section_text[i]) : QByteArray("0\r\n");
        EXPECT_EQ(campaign_bytes(state(), sec), expected) << "sections mask " << mask;
    }
}

// The save streams the bytes into the file: the file holds exactly what
// campaign_bytes() makes, for the whole campaign, a partial save, and a
// campaign of several megabytes (many chunks, writeback started on the way).
TEST(CampaignWriter, SavedFileHoldsTheSameBytes) {
    // The temporary folder gives each save a fresh path, and each saved file is compared with
    // campaign_bytes() for the same state and choice of sections.
    TempFolder t;
    fill_campaign();
    campaign_file::save_campaign(t.file("a.cct"), state());
    EXPECT_EQ(t.read("a.cct"), campaign_bytes(state()));
    const Sections some{true, false, true, false, true, false};
    campaign_file::save_campaign(t.file("a.cct"), state(), some);
    EXPECT_EQ(t.read("a.cct"), campaign_bytes(state(), some));

    // 30000 more labels, each with up to 149 'z' and an 'é'. That keeps the label count at 30001,
    // under the 32767 limit, while pushing the file past 4 MiB.
    for (int i = 0; i < 30000; ++i) {
        auto l = make<oLabels>();
        l->text = QStringLiteral("Label %1 \"%2\" \u00E9").arg(i).arg(QString(i % 150, QLatin1Char('z')));
        l->xcoord = static_cast<int16_t>(i);
        state().colLabels.add(l, QStringLiteral("{BIG%1}").arg(i));
    }
    const QByteArray big = campaign_bytes(state());
    ASSERT_GT(big.size(), 4 << 20);  // past the first writeback step
    campaign_file::save_campaign(t.file("a.cct"), state());
    // EXPECT_TRUE on == keeps a failure from printing both multi-megabyte arrays, which EXPECT_EQ
    // would do.
    EXPECT_TRUE(t.read("a.cct") == big);
}

TEST(CampaignWriter, UnitBlockAloneAsTheUnitListFilesUseIt) {
    fill_campaign();
    seqtext::Writer w;
    // write_unit_block writes one unit's line followed by its four list counts and entries. It
    // writes no unit count before them, which is what a unit list file expects.
    campaign_file::write_unit_block(w, *state().colUnits.item("{B}"));
    EXPECT_EQ(w.bytes(), golden("\"Allied\",0,\"Company\",\"\",\"\",\"{B}\",\"2nd ^Blue^ Coy\",\"\",\"{A}\","
                                "\"1st ^Red^ Bn\",\"\",\"\",\"\",\"\",0,0,0,0,\"\",\"\",\"\",0\r\n"
                                "0\r\n0\r\n0\r\n0\r\n"));
}

// A section or list of more than 32767 entries could not be read back: the
// writer refuses it and names it.
TEST(CampaignWriter, ListsLongerThan32767AreRefused) {
    struct Case {
        const char *name;
        std::function<void(int)> fill;  // makes the list hold n entries
        const char *what;
    };
    // Each unit case adds one unit named "Big", so the expected message can name it.
    auto unit = [] {
        auto u = make<oUnits>();
        u->ID = "{U}";
        u->name = "Big";
        state().colUnits.add(u, u->ID);
        return u;
    };
    const Case cases[] = {
        {"labels", [](int n) { for (int i = 0; i < n; ++i) state().colLabels.add(make<oLabels>()); },
         "the labels section"},
        {"line points",
         [](int n) {
             auto l = make<oLines>();
             for (int i = 0; i < n; ++i) l->colCoords.add(point(i, i));
             state().colLines.add(make<oLines>());
             state().colLines.add(l);
         },
         "the points of line 2"},
        {"subordinate links",
         [&](int n) { auto u = unit(); for (int i = 0; i < n; ++i) u->children.add(make<oChildren>()); },
         "the subordinate links of unit \"Big\""},
        {"force elements",
         [&](int n) { auto u = unit(); for (int i = 0; i < n; ++i) u->force_elements.add(make<oUnitForceElements>()); },
         "the force elements of unit \"Big\""},
        {"area of operation",
         [&](int n) { auto u = unit(); for (int i = 0; i < n; ++i) u->area_of_opeartion.add(point(0, 0)); },
         "the area-of-operation points of unit \"Big\""},
        {"waypoints",
         [&](int n) { auto u = unit(); for (int i = 0; i < n; ++i) u->waypoints.add(make<oWaypoint>()); },
         "the waypoints of unit \"Big\""},
        {"polygon points",
         [](int n) {
             auto p = make<oPolygons>();
             for (int i = 0; i < n; ++i) p->coordinates.add(point(i, 0));
             state().colPolygons.add(p);
         },
         "the points of polygon 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty campaign, so the one long list is the only reason to
        // refuse.
        reset_state();
        state().set_start_values();
        // 32768 is one past kMaxCount (32767), the largest count the file can hold.
        c.fill(32768);
        try {
            campaign_bytes(state());
            ADD_FAILURE() << "written";
        } catch (const ListTooLong &e) {
            EXPECT_EQ(e.what_list(), c.what);
            EXPECT_EQ(e.count(), 32768);
            EXPECT_EQ(e.number(), err::Overflow);
        }
        // The save finds it before it looks at the file (here, a folder
        // that does not exist) and writes nothing.
        TempFolder t;
        try {
            // The folder "nope" does not exist. Because the error is still ListTooLong rather than
            // a file error, the length check must run before the file is opened.
            campaign_file::save_campaign(t.file("nope/big.cct"), state());
            ADD_FAILURE() << "saved";
        } catch (const ListTooLong &e) {
            EXPECT_EQ(e.what_list(), c.what);
            EXPECT_EQ(e.count(), 32768);
        }
        // Nothing at all may be left in the folder, not even a hidden or partial file.
        EXPECT_TRUE(QDir(t.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        // Left out of a partial save, the long list is not written at all.
        EXPECT_NO_THROW(campaign_bytes(state(), Sections{false, false, false, false, false, false}));
    }
}

TEST(CampaignWriter, ExactlyThe16BitLimitIsWritten) {
    state().set_start_values();
    auto u = make<oUnits>();
    // Exactly 32767 area points, at (0,0), (-1,1), up to (-32766,32766).
    for (int i = 0; i < campaign_file::kMaxCount; ++i) u->area_of_opeartion.add(point(-i, i));
    state().colUnits.add(u, "{U}");
    const QByteArray b = campaign_bytes(state());
    // Unit "{U}" has 0 links and 0 force elements, then the area count 32767 followed by its first
    // two points.
    EXPECT_TRUE(b.contains("\r\n0\r\n0\r\n32767\r\n0,0\r\n-1,1\r\n"));
    // The file ends with the last point (-32766,32766), then the unit's empty waypoint list and
    // the empty shapes, polygons and fire missions sections.
    EXPECT_TRUE(b.endsWith("-32766,32766\r\n0\r\n0\r\n0\r\n0\r\n"));
}
