/*
 * Tests for the fire-mission dialog logic. They cover the pure rules: which controls are enabled,
 * the option captions, number parsing, and how the form is converted into a mission record. They
 * also drive the button and map-press handlers that place, select, move, update, delete and clear
 * missions. Every handler works on the shared state() and form(). The RecordingShell in the
 * fixture counts map refreshes and tracks the tool-bar lock. scripted_ui() records each message
 * box and supplies scripted answers, so the tests can check both what was shown and what state was
 * left behind.
 */
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/grid.h"
#include "operations/fire_missions.h"
#include "support/error_of.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"

using namespace fire_missions;

namespace {

// Builds a unit and registers it in the shared unit collection under its ID, so the handlers find
// it through state(). The pointer is returned so a test can still change the unit.
std::shared_ptr<oUnits> add_unit(const QString &id, const QString &name, const QString &side, const QString &symbol) {
    auto u = std::make_shared<oUnits>();
    u->ID = id;
    u->name = name;
    u->affiliation = side;
    u->symbol = symbol;
    state().colUnits.add(u, id);
    return u;
}

// Registers an Allied mission of type 1 at pixel (x, y), keyed by its ID. The coordinates are
// narrowed to int16_t, so callers must pass values within 16 bits.
std::shared_ptr<oFireMission> add_mission(const QString &id, int x, int y) {
    auto m = std::make_shared<oFireMission>();
    m->ID = id;
    m->xcoord = static_cast<int16_t>(x);
    m->ycoord = static_cast<int16_t>(y);
    m->affiliation = "Allied";
    m->missiontype = 1;
    state().colFireMissions.add(m, id);
    return m;
}

// Each test starts from a reset form, a 1000 by 1000 map and five units. Going by
// ClassAndSideListTheArtilleryUnits, the side lists pick up only symbols containing "Artillery"
// with a capital A. That leaves {A1} as the one Allied artillery unit, and {X1} and {X2} for Axis.
class FireMissions : public ::testing::Test {
protected:
    void SetUp() override {
        reset_form();
        state().frmMain.picMap_width = 1000;
        state().frmMain.picMap_height = 1000;
        state().grid_north_origin = 6;
        add_unit("{A1}", "1st Guns", "Allied", "\\data\\forces\\allied forces\\Artillery Battalion.gif");
        add_unit("{R1}", "Rifles", "Allied", "\\data\\forces\\allied forces\\Rifle Battalion.gif");
        add_unit("{A2}", "small guns", "Allied", "\\data\\forces\\allied forces\\artillery battery.gif");
        add_unit("{X1}", "Axis Guns 1", "Axis", "\\data\\forces\\axis forces\\Artillery Battalion.gif");
        add_unit("{X2}", "Axis Guns 2", "Axis", "\\data\\forces\\axis forces\\Artillery Regiment.gif");
    }
    // The form lives in shared state, so it is reset again after the test. Otherwise a dialog left
    // filled or open would carry into the next test.
    void TearDown() override { reset_form(); }
    // Records what the handlers ask of the shell: the tool-bar lock and the number of map
    // refreshes.
    RecordingShell sh;
};

}  // namespace

// Each row gives class, type and pattern, then the control groups enabling() should turn on. Angle
// and length share a column because they switch together in every row here. Only direct support
// with pattern 4 (Line) enables them. Class and type -1, the state before the first opening, are
// expected to behave like a barrage.
TEST(FireMissionRules, EnablingFollowsClassTypeAndPattern) {
    struct Case {
        int cls, type, pattern;
        bool patterns, angle_length, rate_shells, target_id, extra_types;
    };
    const Case cases[] = {
        {0, 0, 0, true, false, true, false, true},    // barrage, circle
        {0, 1, 4, true, true, true, false, true},     // direct support, line
        {0, 2, 1, true, false, true, false, true},    // general support
        {0, 3, 4, false, false, false, true, true},   // numbered target: the ID only
        {0, 4, 0, false, false, false, true, true},
        {1, 0, 4, false, false, false, false, false}, // air missions: no pattern, no rate
        {1, 1, 0, false, false, false, false, false},
        {-1, -1, 0, true, false, true, false, true},  // before the first opening
    };
    for (const auto &c : cases) {
        Form f;
        f.mission_class = c.cls;
        f.type = c.type;
        f.pattern = c.pattern;
        const auto e = enabling(f);
        // Labels any failure with its row, for example "0/3/4".
        SCOPED_TRACE(testing::Message() << c.cls << "/" << c.type << "/" << c.pattern);
        EXPECT_EQ(e.patterns, c.patterns);
        EXPECT_EQ(e.angle, c.angle_length);
        EXPECT_EQ(e.length, c.angle_length);
        EXPECT_EQ(e.rate_shells, c.rate_shells);
        EXPECT_EQ(e.target_id, c.target_id);
        EXPECT_EQ(e.extra_types, c.extra_types);
    }
}

// type_caption takes the class first and then the type. The day, hour and minute lists hold
// zero-padded strings: 31 days starting at "01", hours ending at "23", and 60 minutes.
TEST(FireMissionRules, CaptionsOfTheOptionGroups) {
    EXPECT_EQ(type_caption(0, 0), "Barrage (pre-planned bombardment)");
    EXPECT_EQ(type_caption(0, 1), "Direct support");
    EXPECT_EQ(type_caption(0, 2), "General support");
    EXPECT_EQ(type_caption(0, 3), "Numbered target (safe)");
    EXPECT_EQ(type_caption(0, 4), "Numbered target (unsafe)");
    EXPECT_EQ(type_caption(1, 0), "Pre-planned airstrike");
    EXPECT_EQ(type_caption(1, 1), "Close Air Support");
    EXPECT_EQ(pattern_caption(3), "Rad 1000");
    EXPECT_EQ(pattern_caption(4), "Line");
    EXPECT_EQ(day_list().first(), "01");
    EXPECT_EQ(day_list().size(), 31);
    EXPECT_EQ(hour_list().last(), "23");
    EXPECT_EQ(minute_list().size(), 60);
}

// is_number needs the whole text to be a number; sign, decimal point, exponent and surrounding
// spaces are allowed. leading_number reads the numeric prefix and gives 0 when there is none.
// "3,5" gives 3 because a comma ends the number. number_text_ok accepts an empty box but rejects
// trailing letters.
TEST(FireMissionRules, NumbersAndLeadingNumbers) {
    struct Case {
        const char *text;
        bool number;
        double leading;
    };
    const Case cases[] = {
        {"12", true, 12},   {"12a", false, 12}, {"2.5", true, 2.5}, {"-5", true, -5},  {"+3", true, 3},
        {".5", true, 0.5},  {"1e3", true, 1000}, {" 7 ", true, 7},  {"abc", false, 0}, {"-", false, 0},
        {"", false, 0},     {"3,5", false, 3},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(is_number(c.text), c.number) << c.text;
        EXPECT_DOUBLE_EQ(leading_number(c.text), c.leading) << c.text;
    }
    EXPECT_TRUE(number_text_ok(""));
    EXPECT_FALSE(number_text_ok("12a"));
}

// open() locks the tool bar and starts with class 0, type 1 and side 0. The assigned unit is the
// first unit in the rebuilt side list.
TEST_F(FireMissions, ClassAndSideListTheArtilleryUnits) {
    open();
    auto &f = form();
    EXPECT_TRUE(sh.locked);
    EXPECT_EQ(f.mission_class, 0);
    EXPECT_EQ(f.type, 1);
    EXPECT_EQ(f.nat, 0);
    // "artillery" in lower case does not count.
    EXPECT_EQ(f.unit_list, QStringList{"1st Guns"});
    EXPECT_EQ(f.assigned, "1st Guns");

    select_side(1);
    EXPECT_EQ(f.unit_list, (QStringList{"Axis Guns 1", "Axis Guns 2"}));
    EXPECT_EQ(f.assigned, "Axis Guns 1");

    // The air class resets the type to 0 and empties the unit list. Returning to class 0 keeps the
    // type picked meanwhile (1) and rebuilds the list for the side still chosen, Axis, giving two
    // units.
    select_class(1);  // air: type 0, no list
    EXPECT_EQ(f.type, 0);
    EXPECT_TRUE(f.unit_list.isEmpty());
    EXPECT_TRUE(f.assigned.isEmpty());
    select_type(1);
    select_class(0);  // back: the list again, the type kept
    EXPECT_EQ(f.type, 1);
    EXPECT_EQ(f.unit_list.size(), 2);

    // No artillery on a side: no list, empty text.
    state().colUnits.clear();
    // The side option rebuilds the list from the now empty unit collection, so both the list and
    // the assigned text end up empty.
    optNat_Click(0);
    EXPECT_TRUE(f.unit_list.isEmpty());
    EXPECT_TRUE(f.assigned.isEmpty());
}

// write_record copies the dialog into a mission but leaves its ID and position alone. In the rows,
// length "12.9" rounds down to 12 and "-5.5" to -6. Rate "2.5" becomes 2 and shells "3.5" become
// 4, which is half to even. Text that is not wholly a number falls back to its leading number, so
// "12a" gives 12 and "x" gives 0.
TEST_F(FireMissions, DialogToRecord) {
    auto &f = form();
    f.mission_class = 0;
    f.type = 2;
    f.pattern = 4;
    // Side option 1 is written as "Axis" and 0 as "Allied".
    f.nat = 1;
    // Form angle 0 is stored as line_angle 90, and angle 1 as 0 (checked further down).
    f.angle = 0;
    f.assigned = "somebody";
    f.month_from = "December";
    f.day_from = "31";
    f.hour_to = "23";
    f.target_id = "T7";
    f.notes = "a\r\nb";
    struct Case {
        const char *length, *rate, *shells;
        int line_length, rate_v, shells_v;
    };
    const Case cases[] = {
        {"12.9", "2.5", "3.5", 12, 2, 4},   // length rounded down, rate and shells halves to even
        {"-5.5", "12a", "x", -6, 12, 0},    // the leading number; none is 0
        {"abc", "", "32767", 0, 0, 32767},  // a length that is no number is 0
    };
    for (const auto &c : cases) {
        f.length = c.length;
        f.rate = c.rate;
        f.shells = c.shells;
        oFireMission m;
        m.ID = "{KEEP}";
        m.xcoord = 7;
        write_record(f, m);
        EXPECT_EQ(m.line_length, c.line_length) << c.length;
        EXPECT_EQ(m.rate, c.rate_v) << c.rate;
        EXPECT_EQ(m.shells, c.shells_v) << c.shells;
        EXPECT_EQ(m.ID, "{KEEP}");
        EXPECT_EQ(m.xcoord, 7);
        EXPECT_EQ(m.missiontype, 2);
        EXPECT_EQ(m.pattern, 4);
        EXPECT_EQ(m.line_angle, 90);
        EXPECT_EQ(m.affiliation, "Axis");
        // The test sets no year, yet both years come out as "1942".
        EXPECT_EQ(m.start_year, "1942");
        EXPECT_EQ(m.end_year, "1942");
        EXPECT_EQ(m.start_month, "December");
        EXPECT_EQ(m.start_day, "31");
        EXPECT_EQ(m.end_hour, "23");
        EXPECT_EQ(m.assigned_to, "somebody");
        EXPECT_EQ(m.numbtarget_id, "T7");
        EXPECT_EQ(m.notes, "a\r\nb");
    }
    f.angle = 1;
    f.nat = 0;
    f.mission_class = 1;
    oFireMission m;
    write_record(f, m);
    EXPECT_EQ(m.line_angle, 0);
    EXPECT_EQ(m.affiliation, "Allied");
    EXPECT_EQ(m.missionclass, 1);

    // Out of 16 bits: refused before anything is written.
    for (auto field : {&Form::length, &Form::rate, &Form::shells}) {
        Form g = f;
        g.*field = "40000";
        EXPECT_EQ(numbers_problem(g), kNumbersOutOfRange);
        oFireMission untouched;
        EXPECT_EQ(error_of([&] { write_record(g, untouched); }), err::Overflow);
        EXPECT_TRUE(untouched.assigned_to.isEmpty());
    }
    EXPECT_EQ(numbers_problem(f), std::nullopt);
}

// After Place is switched on, a press at (100.7, 50.2) stores (100, 50), dropping the fractions.
// The new mission gets a generated 38-character ID that also works as its collection key. It takes
// the dialog's assigned unit and type. The press refreshes the map once, ends the mode and leaves
// nothing selected.
TEST_F(FireMissions, PlacingAddsAMissionAndEndsTheMode) {
    open();
    cmdPlaceFireMission_Click();
    ASSERT_TRUE(state().placing_fire_mission);
    ASSERT_TRUE(map_press(100.7, 50.2));
    EXPECT_EQ(sh.map_refreshes, 1);
    ASSERT_EQ(state().colFireMissions.count(), 1);
    const auto m = state().colFireMissions.item(1);
    EXPECT_EQ(m->xcoord, 100);
    EXPECT_EQ(m->ycoord, 50);
    EXPECT_EQ(m->ID.size(), 38);
    EXPECT_EQ(state().colFireMissions.item(m->ID), m);
    EXPECT_EQ(m->assigned_to, "1st Guns");
    EXPECT_EQ(m->missiontype, 1);
    EXPECT_FALSE(state().placing_fire_mission);
    EXPECT_EQ(state().current_fire_mission, nullptr);
    EXPECT_FALSE(form().selection);
    EXPECT_EQ(form().assigned, "1st Guns");  // the dialog keeps its data

    // Off now: a press goes to the other tools.
    EXPECT_FALSE(map_press(10, 10));

    // Any error on the way: its message, the mode off, nothing added.
    cmdPlaceFireMission_Click();
    // A y of 40000 cannot fit 16 bits. The failure is shown as a numbered error message under
    // ui::kTitle, placing ends, and no mission is added.
    map_press(100, 40000);
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 6 when placing a fire mission."});
    EXPECT_EQ(scripted_ui().calls().back().title, ui::kTitle);
    EXPECT_FALSE(state().placing_fire_mission);
    EXPECT_EQ(state().colFireMissions.count(), 1);

    // Numbers changed after Place was switched on are checked at the press.
    cmdPlaceFireMission_Click();
    form().shells = "99999";
    map_press(5, 5);
    EXPECT_EQ(scripted_ui().message_texts().last(), kNumbersOutOfRange);
    EXPECT_FALSE(state().placing_fire_mission);
    EXPECT_EQ(state().colFireMissions.count(), 1);
}

// Switching Place on clears any selection: selecting mode off, selection flag off, current mission
// null. A second click switches placing off again.
TEST_F(FireMissions, PlaceButtonRules) {
    open();
    auto &s = state();
    // Pressing Place twice: off again, no mission selected.
    s.current_fire_mission = add_mission("{M}", 1, 1);
    form().selection = true;
    s.selecting_fire_mission = true;
    cmdPlaceFireMission_Click();
    EXPECT_TRUE(s.placing_fire_mission);
    EXPECT_FALSE(s.selecting_fire_mission);
    EXPECT_FALSE(form().selection);
    EXPECT_EQ(s.current_fire_mission, nullptr);
    cmdPlaceFireMission_Click();
    EXPECT_FALSE(s.placing_fire_mission);

    // A Line without a length greater than 0 is refused when switching on ...
    form().pattern = 4;
    // With pattern 4 (Line), a length that is empty, 0 or negative stops Place from switching on.
    // The message appears under ui::kProgramTitle rather than ui::kTitle. The check runs only when
    // switching on, so a bad length never blocks switching off.
    for (const char *len : {"", "0", "-5"}) {
        scripted_ui().clear();
        form().length = len;
        cmdPlaceFireMission_Click();
        EXPECT_EQ(scripted_ui().message_texts(), QStringList{kLineNeedsLength}) << len;
        EXPECT_EQ(scripted_ui().calls().back().title, ui::kProgramTitle);
        EXPECT_FALSE(s.placing_fire_mission);
    }
    // ... but placing can always be switched off.
    form().length = "500";
    cmdPlaceFireMission_Click();
    ASSERT_TRUE(s.placing_fire_mission);
    form().length = "0";
    scripted_ui().clear();
    cmdPlaceFireMission_Click();
    EXPECT_FALSE(s.placing_fire_mission);
    EXPECT_TRUE(scripted_ui().message_texts().isEmpty());

    // Numbers out of range are refused at switching on too.
    form().length = "500";
    // "1e9" passes is_number, but it is outside 16 bits, so switching on is refused.
    form().rate = "1e9";
    cmdPlaceFireMission_Click();
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{kNumbersOutOfRange});
    EXPECT_FALSE(s.placing_fire_mission);
}

// A press picks a mission only if it lies closer than 5 pixels on both axes. The first mission in
// collection order wins. At (204, 296), {A} is 4 and 4 away and {B} is 3 and 3, so {A} is picked.
// At (205, 300), {A} is exactly 5 away in x, so {B} is picked. At (200, 305), {A} is 5 away in y
// and nothing is picked.
TEST_F(FireMissions, SelectPicksWithinFivePixels) {
    open();
    auto &s = state();
    const auto a = add_mission("{A}", 200, 300);
    const auto b = add_mission("{B}", 207, 299);
    cmdSelectFireMission_Click();
    struct Case {
        double x, y;
        std::shared_ptr<oFireMission> picked;
    };
    for (const auto &c : {Case{204, 296, a},  // both near: the earlier one
                          Case{205, 300, b}, Case{200, 305, nullptr}, Case{195.5, 300, a}, Case{200, 304.9, a}}) {
        s.current_fire_mission.reset();
        form().selection = false;
        ASSERT_TRUE(map_press(c.x, c.y));
        EXPECT_EQ(s.current_fire_mission, c.picked) << c.x << "," << c.y;
        EXPECT_EQ(form().selection, c.picked != nullptr);
    }
    // Picking leaves selecting mode on and refreshes nothing.
    EXPECT_TRUE(s.selecting_fire_mission);  // selecting stays on
    EXPECT_EQ(sh.map_refreshes, 0);

    // A press on empty map empties the dialog and ends the selection.
    map_press(204, 296);
    form().notes = "typed";
    map_press(600, 600);
    EXPECT_EQ(s.current_fire_mission, nullptr);
    EXPECT_FALSE(form().selection);
    EXPECT_TRUE(form().notes.isEmpty());
}

// Selecting fills the dialog from the mission. The side comes from the affiliation, and the unit
// list is rebuilt for that side with the mission's own unit chosen. line_angle 90 is shown as
// angle 0, and the numbers are shown as text. East and north are what grid::pixel_to_grid gives
// for the mission's pixel. Left-over notes are replaced by the mission's empty notes.
TEST_F(FireMissions, SelectShowsTheMissionInTheDialog) {
    open();
    auto m = add_mission("{M}", 150, 952);
    m->affiliation = "Axis";
    m->assigned_to = "Axis Guns 2";
    m->missionclass = 0;
    m->missiontype = 0;
    m->pattern = 4;
    m->line_angle = 90;
    m->line_length = 750;
    m->rate = 6;
    m->shells = 120;
    m->start_month = "December";
    m->end_minute = "45";
    m->numbtarget_id = "NT";
    auto plain = add_mission("{P}", 600, 600);
    plain->pattern = 1;
    plain->rate = 3;

    cmdSelectFireMission_Click();
    form().notes = "left over";
    select_fire_mission_at(150, 952);
    const auto &f = form();
    EXPECT_EQ(f.nat, 1);
    EXPECT_EQ(f.unit_list, (QStringList{"Axis Guns 1", "Axis Guns 2"}));
    EXPECT_EQ(f.assigned, "Axis Guns 2");  // its own, not the first of the list
    EXPECT_EQ(f.type, 0);
    EXPECT_EQ(f.pattern, 4);
    EXPECT_EQ(f.angle, 0);  // N-S
    EXPECT_EQ(f.length, "750");
    EXPECT_EQ(f.rate, "6");
    EXPECT_EQ(f.shells, "120");
    EXPECT_EQ(f.month_from, "December");
    EXPECT_EQ(f.minute_to, "45");
    EXPECT_EQ(f.target_id, "NT");
    EXPECT_TRUE(f.notes.isEmpty());
    QString east, north;
    grid::pixel_to_grid(150, 952, east, north);
    EXPECT_EQ(f.east, "01.00");
    EXPECT_EQ(f.east, east);
    EXPECT_EQ(f.north, north);
    // Update keeps N-S.
    cmdUpdateFireMission_Click();
    EXPECT_EQ(m->line_angle, 90);
    EXPECT_EQ(m->line_length, 750);

    // Another pattern leaves the Length box empty.
    select_fire_mission_at(600, 600);
    EXPECT_EQ(form().pattern, 1);
    EXPECT_TRUE(form().length.isEmpty());
    EXPECT_EQ(form().rate, "3");
}

// A missionclass of 2 has no option in the dialog. The handler throws err::ControlMissing only
// after it has already set the current mission and the selection flag and emptied the notes. The
// mission's own notes are never shown.
TEST_F(FireMissions, AMissionWithoutAnOptionStopsTheSelectionWithAnError) {
    open();
    auto bad = add_mission("{BAD}", 10, 10);
    bad->missionclass = 2;
    bad->notes = "never shown";
    EXPECT_EQ(error_of([] { select_fire_mission_at(10, 10); }), err::ControlMissing);
    EXPECT_EQ(state().current_fire_mission, bad);
    EXPECT_TRUE(form().selection);
    EXPECT_TRUE(form().notes.isEmpty());
}

// Moving mode is checked before selecting and placing, so the press moves the mission. Coordinates
// round half to even: 100.5 gives 100, 101.5 gives 102, -3.5 gives -4 and 7.49 gives 7. Each move
// ends the mode and refreshes the map once, three times in all.
TEST_F(FireMissions, MovingRoundsHalvesToEvenAndEndsTheMode) {
    auto &s = state();
    const auto m = add_mission("{M}", 1, 1);
    struct Case {
        double x, y;
        int16_t ex, ey;
    };
    for (const auto &c : {Case{100.5, 50.5, 100, 50}, Case{101.5, 50.5, 102, 50}, Case{-3.5, 7.49, -4, 7}}) {
        s.current_fire_mission = m;
        s.moving_fire_mission = true;
        s.selecting_fire_mission = s.placing_fire_mission = true;  // moving comes first
        ASSERT_TRUE(map_press(c.x, c.y));
        EXPECT_EQ(m->xcoord, c.ex);
        EXPECT_EQ(m->ycoord, c.ey);
        EXPECT_FALSE(s.moving_fire_mission);
    }
    EXPECT_EQ(sh.map_refreshes, 3);

    // Out of range: the mission stays where it was.
    s.moving_fire_mission = true;
    // An x of 40000 throws err::Overflow, and the mission stays at (-4, 7) from the last row.
    EXPECT_EQ(error_of([] { move_fire_mission(40000, 5); }), err::Overflow);
    EXPECT_EQ(m->xcoord, -4);
    EXPECT_EQ(m->ycoord, 7);

    // Without a picked mission the mode just ends.
    s.current_fire_mission.reset();
    s.moving_fire_mission = true;
    EXPECT_EQ(error_of([] { move_fire_mission(5, 5); }), 0);
    EXPECT_FALSE(s.moving_fire_mission);
}

// Move turns placing off but leaves the selection flag as it was. Select turns moving off and
// clears the flag but keeps the current mission. A second Select switches selecting off.
TEST_F(FireMissions, SelectAndMoveButtons) {
    open();
    auto &s = state();
    s.current_fire_mission = add_mission("{M}", 1, 1);
    form().selection = true;
    s.placing_fire_mission = true;
    cmdMoveFireMission_Click();
    EXPECT_TRUE(s.moving_fire_mission);
    EXPECT_FALSE(s.placing_fire_mission);
    EXPECT_TRUE(form().selection);  // Move changes no enabling
    cmdSelectFireMission_Click();
    EXPECT_TRUE(s.selecting_fire_mission);
    EXPECT_FALSE(s.moving_fire_mission);
    EXPECT_FALSE(form().selection);
    EXPECT_NE(s.current_fire_mission, nullptr);
    cmdSelectFireMission_Click();
    EXPECT_FALSE(s.selecting_fire_mission);
}

// Update writes the whole form except the ID and position. Angle 1 is stored as line_angle 0, and
// the map is refreshed once.
TEST_F(FireMissions, UpdateWritesAllButIdAndPosition) {
    open();
    auto &s = state();
    const auto m = add_mission("{M}", 40, 60);
    s.current_fire_mission = m;
    form().selection = true;
    form().pattern = 4;
    form().angle = 1;
    form().length = "300";
    form().rate = "8";
    form().shells = "50";
    cmdUpdateFireMission_Click();
    EXPECT_EQ(m->ID, "{M}");
    EXPECT_EQ(m->xcoord, 40);
    EXPECT_EQ(m->ycoord, 60);
    EXPECT_EQ(m->line_angle, 0);
    EXPECT_EQ(m->line_length, 300);
    EXPECT_EQ(m->rate, 8);
    EXPECT_EQ(m->shells, 50);
    EXPECT_EQ(sh.map_refreshes, 1);

    // Out of range: a message and the mission unchanged.
    form().rate = "100000";
    form().notes = "not written";
    cmdUpdateFireMission_Click();
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{kNumbersOutOfRange});
    EXPECT_EQ(m->rate, 8);
    EXPECT_TRUE(m->notes.isEmpty());
}

TEST_F(FireMissions, DeleteAsksAndClearEndsTheSelection) {
    open();
    auto &s = state();
    // Nothing selected.
    cmdDeleteFireMission_Click();
    ASSERT_EQ(scripted_ui().calls().size(), 1u);
    EXPECT_EQ(scripted_ui().calls()[0].text, "Error! No fire mission has been selected.");
    EXPECT_EQ(scripted_ui().calls()[0].icon, ui::Exclamation);

    const auto m = add_mission("{M}", 1, 1);
    s.current_fire_mission = m;
    form().selection = true;
    s.moving_fire_mission = true;
    form().notes = "n";
    // Answering No to the Yes/No question leaves the mission, the current pointer and moving mode
    // all unchanged.
    scripted_ui().answer_message(ui::No);
    cmdDeleteFireMission_Click();
    EXPECT_EQ(scripted_ui().calls().back().text, "Delete this fire mission?");
    EXPECT_EQ(scripted_ui().calls().back().buttons, ui::YesNo);
    EXPECT_EQ(s.colFireMissions.count(), 1);
    EXPECT_EQ(s.current_fire_mission, m);
    EXPECT_TRUE(s.moving_fire_mission);

    // Answering Yes removes the mission and clears the current mission, the selection flag, moving
    // mode and the notes, with one map refresh.
    scripted_ui().answer_message(ui::Yes);
    cmdDeleteFireMission_Click();
    EXPECT_EQ(s.colFireMissions.count(), 0);
    EXPECT_EQ(s.current_fire_mission, nullptr);
    EXPECT_FALSE(form().selection);
    EXPECT_FALSE(s.moving_fire_mission);
    EXPECT_TRUE(form().notes.isEmpty());
    EXPECT_EQ(sh.map_refreshes, 1);

    // A mission no longer in the collection (Delete everything ran) goes quietly.
    s.current_fire_mission = std::make_shared<oFireMission>();
    s.current_fire_mission->ID = "{GONE}";
    scripted_ui().answer_message(ui::Yes);
    cmdDeleteFireMission_Click();
    EXPECT_EQ(s.current_fire_mission, nullptr);

    // Clear: texts back, selection and moving ended, other modes kept.
    s.current_fire_mission = add_mission("{C}", 1, 1);
    form().selection = true;
    s.moving_fire_mission = true;
    form().rate = "5";
    form().month_to = "December";
    form().east = "12.34";
    // Clear empties the text boxes, sets month_to back to "November" and east to "00.00", and ends
    // selection and moving. The chosen options, such as the class, are kept.
    cmdClear_Click();
    EXPECT_EQ(s.current_fire_mission, nullptr);
    EXPECT_FALSE(s.moving_fire_mission);
    EXPECT_TRUE(form().rate.isEmpty());
    EXPECT_EQ(form().month_to, "November");
    EXPECT_EQ(form().east, "00.00");
    EXPECT_EQ(form().mission_class, 0);  // selections stay
}

TEST_F(FireMissions, ExitUnlocksAndEndsEveryMode) {
    open();
    auto &s = state();
    s.current_fire_mission = add_mission("{M}", 1, 1);
    form().selection = true;
    s.moving_fire_mission = true;
    form().pattern = 2;
    form().notes = "x";
    // Exit unlocks the tool bar, ends all three modes and the selection flag, and empties the
    // notes. It keeps the current mission and the chosen pattern.
    cmdFireMissionExit_Click();
    EXPECT_FALSE(sh.locked);
    EXPECT_FALSE(s.moving_fire_mission || s.placing_fire_mission || s.selecting_fire_mission);
    EXPECT_FALSE(form().selection);
    EXPECT_NE(s.current_fire_mission, nullptr);  // kept
    EXPECT_TRUE(form().notes.isEmpty());
    EXPECT_EQ(form().pattern, 2);
}
