// The unit panel's content (line formats, totals, colours), its fill and
// failure, its lists and its commands, against the state and the seam.
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/force_element_catalogue.h"
#include "core/grid.h"
#include "interaction/selection_fixture.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "units/unit_info.h"

using namespace unit_info;

namespace {

// Registers a catalogue type in colForceElements under force_element_key(n). Its description
// starts every element line built from that index. force_type and firefan decide whether the
// fire-fan button is offered: index 2 is set up with a fan, so clicking that element enables
// cmdSetFirefan and shows its angle.
void catalogue(int n, const QString &description, int16_t force_type = 0, bool fan = false) {
    auto e = std::make_shared<oForceElements>();
    e->ID = static_cast<int16_t>(n);
    e->description = description;
    e->force_type = force_type;
    e->firefan = fan;
    state().colForceElements.add(e, refdata::force_element_key(n));
}

// Adds an element to the unit, keyed by its own ID. Ammo is always 10, so two summed lines read
// "ammo = 20". An Index of 999 with a free text makes the line use that text instead of a
// catalogue description.
std::shared_ptr<oUnitForceElements> element(oUnits &u, const QString &id, int16_t index, int16_t quantity,
                                            const QString &experience, int16_t mia = 0, int16_t kia = 0,
                                            const QString &free_text = {}) {
    auto fe = std::make_shared<oUnitForceElements>();
    fe->ID = id;
    fe->Index = index;
    fe->quantity = quantity;
    fe->experience = experience;
    fe->ammo = 10;
    fe->MIA = mia;
    fe->KIA = kia;
    fe->free_text = free_text;
    u.force_elements.add(fe, id);
    return fe;
}

// Links both directions: a child entry in the HQ keyed by the subordinate's ID, and parent_ID on
// the subordinate. The HQ button, the parent line and the summed totals all walk these links.
void link(oUnits &hq, oUnits &sub) {
    auto c = std::make_shared<oChildren>();
    c->ID = sub.ID;
    hq.children.add(c, sub.ID);
    sub.parent_ID = hq.ID;
}

// Builds a brace-wrapped 38-character ID with n zero-padded to eight digits. For example, gid(2)
// starts "{00000002-". The transfer test depends on this length when it refuses 38 blanks.
QString gid(int n) { return QStringLiteral("{%1-0000-0000-0000-000000000000}").arg(n, 8, 10, QChar('0')); }

class UnitInfo : public ::testing::Test {
protected:
    void SetUp() override {
        // Map height and grid origin feed grid::pixel_to_grid, which ContentAndTotals uses to
        // check the east and north fields.
        state().frmMain.picMap_height = 7000;
        state().grid_north_origin = 46;
        catalogue(1, "Rifle squad");
        catalogue(2, "Howitzer 105", 4, true);
        // The view receives every built Content in filled and every hide request's clear flag in
        // hides. It is registered under this fixture as owner, and TearDown removes it again by
        // that owner.
        set_view({[this](const Content &c) { filled.push_back(c); }, [this](bool clear) { hides << clear; }, this});
    }
    void TearDown() override { clear_view(this); }
    // HQ - U - S1 - S2, U with two elements of its own.
    void hierarchy() {
        hq = selection_fixture::unit_at(gid(1), 10, 10);
        u = selection_fixture::unit_at(gid(2), 100, 100);
        s1 = selection_fixture::unit_at(gid(3), 200, 200);
        s2 = selection_fixture::unit_at(gid(4), 300, 300);
        for (auto &x : {hq, u, s1, s2}) {
            x->nationality = "German";
            x->unittype = "Infantry";
        }
        link(*hq, *u);
        link(*u, *s1);
        link(*s1, *s2);
        element(*u, gid(10), 1, 7, "Regular", 2, 1);
        element(*u, gid(11), 2, 3, "Veteran");
        element(*s1, gid(12), 1, 5, "Regular", 0, 3);
        element(*s2, gid(13), 1, 4, "Regular", 1, 0);
        // The free-text elements sit below s1 and s2 under different texts, so they stay on two
        // lines rather than being summed.
        element(*s1, gid(14), 999, 2, "Green", 0, 0, "Mules");
        element(*s2, gid(15), 999, 6, "Green", 0, 0, "Horses");
        u->supply_req = 5;
        u->current_supply = 4;
        s1->supply_req = 2;
        s2->current_supply = 1;
    }
    RecordingShell sh;
    std::vector<Content> filled;
    QList<bool> hides;
    std::shared_ptr<oUnits> hq, u, s1, s2;
};

}  // namespace

// Pads to three characters with the sign inside the width: -3 becomes "-03". Values needing more
// digits, like -100, keep them all.
TEST(UnitInfoLines, QuantityPadding) {
    const std::pair<int, const char *> cases[] = {{0, "000"},   {7, "007"},   {42, "042"},  {100, "100"},
                                                  {250, "250"}, {-3, "-03"}, {-42, "-42"}, {-100, "-100"}};
    for (const auto &[q, text] : cases) EXPECT_EQ(pad_quantity(q), text) << q;
}

// The casualty suffix lists only the non-zero counts and is dropped when both are zero. Expected
// strings are matched character for character, spacing and spelling included.
TEST(UnitInfoLines, ElementTextAndCasualties) {
    struct Case {
        int mia, kia;
        const char *text;
    } cases[] = {
        {2, 1, "Rifle squad x 007, Regular ,ammo = 10, casulties = 2 MIA, 1 KIA"},
        {0, 3, "Rifle squad x 007, Regular ,ammo = 10, casulties = 3 KIA"},
        {4, 0, "Rifle squad x 007, Regular ,ammo = 10, casulties = 4 MIA"},
        {0, 0, "Rifle squad x 007, Regular ,ammo = 10"},
    };
    for (const auto &c : cases) EXPECT_EQ(element_text("Rifle squad", 7, "Regular", 10, c.mia, c.kia), c.text);
}

// An element line hides its ID to the right: 222 blanks, then the ID. The indent is 0 at depth 1
// and 3+4*(d-2) below that, so depth 10 gives 35. A subordinate line at depth 3 gets 7 blanks,
// then 150 blanks and "###" before its ID.
TEST(UnitInfoLines, IdsOutOfSightAndIndentByDepth) {
    oUnitForceElements fe;
    fe.ID = gid(7);
    fe.Index = 999;
    fe.free_text = "Mules";
    fe.quantity = 12;
    fe.experience = "Green";
    EXPECT_EQ(element_line(fe), "Mules x 012, Green ,ammo = 0" + QString(222, ' ') + gid(7));
    const int blanks[] = {0, 3, 7, 11, 15, 19, 23, 27, 31, 35};
    for (int d = 1; d <= 10; ++d) EXPECT_EQ(indent_of(d), blanks[d - 1]) << d;
    oUnits s;
    s.ID = gid(8);
    s.name = "2. Kp";
    s.unittype = "Infantry";
    EXPECT_EQ(subordinate_line(s, 3), QString(7, ' ') + "2. Kp Infantry" + QString(150, ' ') + "###" + gid(8));
}

TEST_F(UnitInfo, ContentAndTotals) {
    hierarchy();
    // Setting a name on the HQ object and a stale parent_name on u checks where the parent text
    // comes from. It must be "German HQ Infantry", read from the HQ unit.
    hq->name = "HQ";  // the HQ's line reads colUnits, not the stored name
    u->parent_name = "stale";
    // Own labels and summed labels must not depend on the check box. Only the element list grows.
    for (bool show_all : {false, true}) {
        SCOPED_TRACE(show_all ? "accumulated shown" : "own lines only");
        const Content c = build(u->ID, show_all);
        EXPECT_EQ(c.unitname, "German " + gid(2) + " Infantry");
        EXPECT_EQ(c.parentname, "German HQ Infantry");
        EXPECT_EQ(c.mia, "2");
        EXPECT_EQ(c.kia, "1");
        EXPECT_EQ(c.acc_mia, "3");  // the accumulated labels count every level
        EXPECT_EQ(c.acc_kia, "4");
        EXPECT_EQ(c.supply_req, "5");
        EXPECT_EQ(c.acc_supply_req, "7");
        EXPECT_EQ(c.acc_curr_supply, "5");
        // The subordinate list holds s1 and s2. s2 is two levels below u, so indent_of(2) gives it
        // 3 leading blanks.
        ASSERT_EQ(c.subordinates.size(), 2u);
        EXPECT_EQ(c.subordinates[1].id, gid(4));
        EXPECT_TRUE(c.subordinates[1].text.startsWith(QString(3, ' ') + gid(4)));
        QStringList texts;
        // Element rows end with 222 blanks plus a 38-character ID, 260 characters in all. Those
        // are cut off here. Summed rows carry no ID and are compared whole.
        for (const auto &r : c.elements) texts << r.text.left(r.element ? r.text.size() - 260 : r.text.size());
        QStringList expected{"Rifle squad x 007, Regular ,ammo = 10, casulties = 2 MIA, 1 KIA",
                             "Howitzer 105 x 003, Veteran ,ammo = 10"};
        // Summed lines cover subordinates only. The rifle squads of s1 and s2 give 5+4=9, ammo
        // 10+10=20, 0+1 MIA and 3+0 KIA. u's own 7 are not added in.
        if (show_all)
            expected << "Rifle squad x 009, Regular ,ammo = 20, casulties = 1 MIA, 3 KIA"
                     << "Mules x 002, Green ,ammo = 10"  // free texts apart
                     << "Horses x 006, Green ,ammo = 10";
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(c.elements[0].id, gid(10));
        EXPECT_TRUE(c.elements[0].element);
        // A summed row has no element ID, which is how clicks on it are told apart.
        if (show_all) { EXPECT_TRUE(c.elements[2].id.isEmpty()); }
        QString east, north;
        grid::pixel_to_grid(u->xcoord, u->ycoord, east, north);
        EXPECT_EQ(c.east, east);
        EXPECT_EQ(c.north, north);
    }
}

TEST_F(UnitInfo, LargeTotalsAndStateColours) {
    hierarchy();
    for (auto &x : {s1, s2}) x->supply_req = 30000;
    element(*s1, gid(20), 1, 30000, "Elite");
    element(*s2, gid(21), 1, 30000, "Elite");
    // Supply required sums to 5+30000+30000=60005, and the two Elite squads to 60000. Both exceed
    // the int16_t range. The Elite squads get their own line, apart from the Regular 5+4.
    const Content c = build(u->ID, true);  // 32-bit sums: no overflow
    EXPECT_EQ(c.acc_supply_req, "60005");
    EXPECT_TRUE(std::any_of(c.elements.begin(), c.elements.end(),
                            [](const Row &r) { return r.text.startsWith("Rifle squad x 60000, Elite"); }));
    // States 1 to 3 each map to one colour. Other non-zero states, checked with 4 and 7, give 0
    // and no face. State 0 alone shows the face.
    const std::pair<int16_t, int32_t> colours[] = {{1, 0xFF00}, {2, 0xFFFF}, {3, 0xFF}, {4, 0}, {7, 0}};
    for (const auto &[st, colour] : colours) {
        u->state = st;
        const Content k = build(u->ID, false);
        EXPECT_FALSE(k.state_face);
        EXPECT_EQ(k.state_colour, colour) << st;
    }
    u->state = 0;
    EXPECT_TRUE(build(u->ID, false).state_face);
}

TEST_F(UnitInfo, FillShowsTheUnitAndSetsItsButtons) {
    hierarchy();
    auto w = std::make_shared<oWaypoint>();
    u->waypoints.add(w, "W");
    auto &m = state().frmMain;
    // Fire-fan aiming, the temporary line and a chosen element are set up first, to prove that a
    // fill resets each of them.
    m.firefan_mode = true;
    m.linTempLine.Visible = true;
    state().current_unit_fe = u->force_elements.item(1);
    // The four element buttons are switched on beforehand, because a fill with no element chosen
    // must turn them off.
    for (const char *b : {"cmdSetFirefan", "cmdTransferFE", "cmdEditFE", "cmdDeleteFE"}) sh.set_enabled(b, true);
    show_unit_info(u->ID);
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(state().current_unit, u);
    EXPECT_TRUE(m.unit_info_shown);
    EXPECT_FALSE(state().current_unit_fe);
    for (const char *b : {"cmdSetFirefan", "cmdTransferFE", "cmdEditFE", "cmdDeleteFE"}) EXPECT_FALSE(sh.enabled(b)) << b;
    // u has one waypoint, so the waypoint buttons come on. s2 has none, so three of them go off
    // while cmdUnitWaypoints stays enabled.
    for (const char *b : {"cmdEditWaypt", "cmdMoveWaypt", "cmdClearWaypt", "cmdUnitWaypoints"})
        EXPECT_TRUE(sh.enabled(b)) << b;
    EXPECT_FALSE(m.firefan_mode);  // a refill ends the aiming
    EXPECT_FALSE(m.linTempLine.Visible);
    // Each fill refreshes the map and the overview exactly once.
    EXPECT_EQ(sh.map_refreshes, 1);
    EXPECT_EQ(sh.overview_refreshes, 1);
    show_unit_info(s2->ID);
    for (const char *b : {"cmdEditWaypt", "cmdMoveWaypt", "cmdClearWaypt"}) EXPECT_FALSE(sh.enabled(b)) << b;
    EXPECT_TRUE(sh.enabled("cmdUnitWaypoints"));
}

TEST_F(UnitInfo, AFailedFillClearsAndHidesThePanel) {
    hierarchy();
    show_unit_info(s1->ID);
    // With the HQ gone from colUnits, building u's parent line fails.
    state().colUnits.remove(hq->ID);  // u's HQ no longer exists
    show_unit_info(u->ID);
    // On that failure the panel shows one exclamation message, asks the view to hide with
    // clearing, and marks itself not shown. current_unit and the fill count stay as they were
    // after s1.
    EXPECT_EQ(scripted_ui().message_texts(),
              QStringList{"Error 5 when displaying unit info.\n"
                          "Please try runing the Check&Repair function found in the tool menu."});
    EXPECT_EQ(scripted_ui().calls()[0].icon, ui::Exclamation);
    EXPECT_EQ(hides, QList<bool>{true});
    EXPECT_FALSE(state().frmMain.unit_info_shown);
    EXPECT_EQ(state().current_unit, s1);  // what was shown last
    EXPECT_EQ(filled.size(), 1u);
}

TEST_F(UnitInfo, ElementClicksSetTheElementButtons) {
    hierarchy();
    show_unit_info(u->ID);
    // A howitzer with a fan: all four, the angle shown.
    u->force_elements.item(gid(11))->FireFanAngle = 45;
    // A click returns the fan angle as text for an element that has a fan. It returns an empty
    // string for one without, and no value for a summed line or an unknown ID.
    EXPECT_EQ(lstUIfe_Click(gid(11), true), QString("45"));
    EXPECT_EQ(state().current_unit_fe, u->force_elements.item(gid(11)));
    for (const char *b : {"cmdSetFirefan", "cmdTransferFE", "cmdEditFE", "cmdDeleteFE"}) EXPECT_TRUE(sh.enabled(b)) << b;
    // A rifle squad: no fan, the angle emptied.
    EXPECT_EQ(lstUIfe_Click(gid(10), true), QString());
    EXPECT_FALSE(sh.enabled("cmdSetFirefan"));
    // An accumulated line: nothing changes.
    EXPECT_FALSE(lstUIfe_Click(QString(), false).has_value());
    EXPECT_EQ(state().current_unit_fe, u->force_elements.item(gid(10)));
    // With the box checked the element is selected, the buttons stay off.
    chkShowAllFE_Click(true);
    EXPECT_EQ(filled.back().elements.size(), 5u);
    EXPECT_EQ(lstUIfe_Click(gid(11), true), QString());
    EXPECT_EQ(state().current_unit_fe, u->force_elements.item(gid(11)));
    EXPECT_FALSE(sh.enabled("cmdTransferFE"));
    // An ID the unit does not hold.
    EXPECT_FALSE(lstUIfe_Click(gid(99), true).has_value());
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 5 when selecting a unit force element."});
    EXPECT_FALSE(state().current_unit_fe);
}

TEST_F(UnitInfo, SelectingTheHqOrASubordinate) {
    hierarchy();
    show_unit_info(u->ID);
    // s2 is selected and marked beforehand, to show that selecting the HQ replaces the whole
    // selection and its marks, not adds to them.
    state().colSelectedUnits.add(s2, s2->ID);
    state().frmMain.imgUnit[s2->img_index].border = true;
    cmdSelectHQ_Click();
    EXPECT_EQ(state().current_unit, hq);
    EXPECT_EQ(selection_fixture::selected_ids(), QStringList{hq->ID});
    EXPECT_EQ(selection_fixture::marked_ids(), QStringList{hq->ID});
    cmdSelectHQ_Click();  // the top unit has no HQ: nothing happens
    EXPECT_EQ(state().current_unit, hq);

    // An empty ID stands for a double click with no line selected and must change nothing. None of
    // these steps opens a message box.
    lstUIchildunits_DblClick(QString());  // no line selected
    EXPECT_EQ(state().current_unit, hq);
    lstUIchildunits_DblClick(s1->ID);
    EXPECT_EQ(state().current_unit, s1);
    EXPECT_EQ(selection_fixture::selected_ids(), QStringList{s1->ID});
    EXPECT_EQ(selection_fixture::marked_ids(), QStringList{s1->ID});
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(UnitInfo, TransferDeleteAndCommandLines) {
    hierarchy();
    show_unit_info(u->ID);
    auto &m = state().frmMain;
    // Each bad ID is refused with one message, leaving transfer mode off: empty, without braces,
    // or 38 blanks of the right length.
    for (const QString &bad : {QString(), QString("no brace"), QString(38, ' ')}) {
        cmdTransferFE_Click(bad);
        EXPECT_FALSE(m.transfer_fe_mode);
    }
    EXPECT_EQ(scripted_ui().message_texts().size(), 3);
    EXPECT_EQ(scripted_ui().message_texts()[0],
              "Unable to acquire a force element ID!\nClick on the map, re-select the unit,\n"
              "select an element from the list and try again!");
    cmdTransferFE_Click(gid(10));
    EXPECT_TRUE(m.transfer_fe_mode);
    EXPECT_EQ(m.transfer_fe_id, gid(10));

    scripted_ui().clear();
    const auto fills = filled.size();
    // Deleting refills the panel. With the box unchecked only the remaining own element, gid(11),
    // is listed.
    cmdDeleteFE_Click(gid(10));
    EXPECT_FALSE(u->force_elements.contains(gid(10)));
    EXPECT_EQ(filled.size(), fills + 1);  // refilled
    EXPECT_EQ(filled.back().elements.size(), 1u);
    // An empty ID gives one message, and the panel is still refilled afterwards.
    cmdDeleteFE_Click(QString());
    EXPECT_EQ(scripted_ui().message_texts().size(), 1);
    EXPECT_EQ(filled.size(), fills + 2);  // refilled after the message too
    cmdDeleteFE_Click(gid(99));
    EXPECT_EQ(scripted_ui().message_texts().last(), "Error 5 when deleting a force element.");

    // Each click flips both the button's pressed state and hierarchy_lines.
    cmdHierarchy_Click();
    EXPECT_TRUE(sh.pressed("cmdHierarchy"));
    EXPECT_TRUE(m.hierarchy_lines);
    cmdHierarchy_Click();
    EXPECT_FALSE(sh.pressed("cmdHierarchy"));
    EXPECT_FALSE(m.hierarchy_lines);
}
