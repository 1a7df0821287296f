// The unit dialog's rules without its window: the type list and echelon
// rule, the element lines and the editor's checks, the HQ and subordinate
// links that Create and Update write, and a save / load round trip.
#include <gtest/gtest.h>


#include "core/campaign_state.h"
#include "core/force_element_catalogue.h"
#include "core/unit_types.h"
#include "files/campaign_reader.h"
#include "files/campaign_writer.h"
#include "interaction/unit_icons.h"
#include "support/qt_printers.h"
#include "support/scripted_ui.h"
#include "units/edit_fe.h"
#include "units/unit_colors.h"
#include "units/unit_dialog_model.h"

using namespace unit_dialog;

namespace {

// Object IDs are 38 characters: short names padded with '_'.
QString I(const QString &short_id) { return short_id.size() >= 38 ? short_id : short_id.leftJustified(38, '_'); }
// Removes every '_', not just the padding: I("C1") gives "C1" followed by 36 underscores, and S
// turns that back into "C1". A short ID that itself holds '_' would come back without it.
QString S(QString id) { return id.remove('_'); }

// Registers the unit in the shared state's colUnits under its padded ID, so every test that calls
// this works on global state; later cases call reset_state first. For example, unit("C2",
// "Company") gets name "NC2" and unittype "Rifle Company", so its candidate line begins "Soviet
// NC2 Rifle Company".
std::shared_ptr<oUnits> unit(const QString &id, const QString &echelon, const QString &side = "Allied") {
    auto u = std::make_shared<oUnits>();
    u->ID = I(id);
    u->name = "N" + S(id);
    u->nationality = "Soviet";
    u->unittype = "Rifle " + echelon;
    u->echelon = echelon;
    u->affiliation = side;
    state().colUnits.add(u, u->ID);
    return u;
}

// Writes both ends of the link: a child record on the HQ keyed by the subordinate's ID, and the
// subordinate's parent ID and name. Both names are copies taken now, so a later rename shows up
// only where the code under test rewrites them.
void link(const std::shared_ptr<oUnits> &hq, const std::shared_ptr<oUnits> &sub) {
    auto c = std::make_shared<oChildren>();
    c->ID = sub->ID;
    c->name = sub->name;
    hq->children.add(c, c->ID);
    sub->parent_ID = hq->ID;
    sub->parent_name = hq->name;
}

// "A>B,C; D>E" : every unit's children and every unit's parent, both sides.
QString hierarchy() {
    // Walks colUnits in collection order, so a unit that has not been added yet does not appear in
    // the string at all.
    QStringList out;
    for (const auto &u : state().colUnits) {
        QStringList kids;
        for (const auto &c : u->children) kids << S(c->ID) + "=" + c->name;
        // Each unit becomes "id^parentid/parentname[kid=name,...]" with short IDs. For example,
        // "U^A/NA[S1=NS1]" is U under A, which is named NA, holding one child record S1 named NS1.
        out << S(u->ID) + "^" + S(u->parent_ID) + "/" + u->parent_name + "[" + kids.join(",") + "]";
    }
    return out.join(" ");
}

// Gives a full set of fields that passes validation. The player and GM names hold the create
// prompts, which create and update store as empty strings (see the player_name checks below).
Fields fields_for(const QString &name, const QString &echelon = "Company") {
    Fields f;
    f.side = "Allied";
    f.unit_class = "Line unit";
    f.echelon = echelon;
    f.name = name;
    f.nationality = "Soviet";
    f.player_name = kCreatePlayerPrompt;
    f.gm_name = kCreateGmPrompt;
    f.state_text = "Good";
    f.op_status = "Deployed";
    f.fitness = "100 %";
    f.color = 0xFF;
    f.unittype = "Rifle Company";
    f.symbol = "\\data\\forces\\allied forces\\Rifle Company.gif";
    return f;
}

// The candidate line is the row text that set_children and set_parent accept, so the tests build
// their selections from it.
QString row_of(const std::shared_ptr<oUnits> &u) { return candidate_line(*u); }

}  // namespace

TEST(UnitDialogRules, EchelonFromTheTypeName) {
    // As these pairs show, the echelon word is found inside the name: "Squadron" yields "Squad",
    // and a leading capital alone is tolerated. An all-caps name and a name with no echelon word
    // yield "".
    const std::pair<const char *, const char *> cases[] = {
        {"Rifle Platoon", "Platoon"},       {"rifle platoon", "Platoon"}, {"Horse Squadron", "Squad"},
        {"RIFLE PLATOON", ""},              {"Company of the platoon", "Company"},
        {"Army", "Army"},                   {"Flak Battery", "Battery"},  {"Observer", ""},
    };
    // Streams the name so that a failure reports which case broke.
    for (const auto &[name, echelon] : cases) EXPECT_EQ(echelon_from_type_name(name), echelon) << name;
}

TEST(UnitDialogRules, TypeListBySideEchelonAndCaseSensitiveFilter) {
    // The key is side plus type, so the Allied and Axis rifle companies are both kept. The
    // nationality field carries the side here.
    auto add = [](const QString &side, const QString &type, const QString &ech) {
        auto t = std::make_shared<oUnitTypes>();
        t->nationality = side;
        t->unittype = type;
        t->echelon = ech;
        state().colUnitTypes.add(t, side + type);
    };
    add("Allied", "Rifle Company", "Company");
    add("Allied", "Tank Battalion", "Battalion");
    add("Axis", "Rifle Company", "Company");
    add("Allied", "Mortar Company", "Company");
    // Results keep insertion order. kShowAll drops the echelon filter, and an empty filter text
    // matches every type.
    EXPECT_EQ(unit_types("Allied", kShowAll, ""), (QStringList{"Rifle Company", "Tank Battalion", "Mortar Company"}));
    EXPECT_EQ(unit_types("Allied", "Company", ""), (QStringList{"Rifle Company", "Mortar Company"}));
    // The filter is case sensitive: "rifle" matches nothing, while "Rifle" matches only the Allied
    // rifle company.
    EXPECT_EQ(unit_types("Allied", kShowAll, "rifle"), QStringList{});
    EXPECT_EQ(unit_types("Allied", kShowAll, "Rifle"), QStringList{"Rifle Company"});
    // Axis has no battalion type, so the result is empty rather than an error.
    EXPECT_EQ(unit_types("Axis", "Battalion", ""), QStringList{});
}

TEST(UnitDialogRules, StateTableAndPalette) {
    // "None", kNoStateText and lower-case "good" all map to code 0, so the text lookup only
    // recognises exact spellings.
    EXPECT_EQ(unit_colors::state_code("None"), 0);
    EXPECT_EQ(unit_colors::state_code(unit_colors::kNoStateText), 0);
    EXPECT_EQ(unit_colors::state_code("good"), 0);
    EXPECT_EQ(unit_colors::state_code("Critical"), 4);
    EXPECT_EQ(unit_colors::state_color(2), 0xFFFF);
    // A code outside the table, such as 9, gives colour 0, while code 0 gives the button face
    // colour.
    EXPECT_EQ(unit_colors::state_color(9), 0);
    EXPECT_EQ(unit_colors::state_color(0), unit_colors::kButtonFace);
    const auto &p = unit_colors::palette();
    EXPECT_EQ(p[2].color, unit_colors::kAlliedDefault);
    EXPECT_EQ(p[46].color, unit_colors::kAxisDefault);
    EXPECT_STREQ(p[55].name, "Magenta");
    // For these indices the left block steps 22 pixels per column. The right block starts at 158,
    // and index 55 sits 66 pixels down its block.
    EXPECT_EQ(unit_colors::swatch_left(27), 6 * 22);  // Brown 7: left block
    EXPECT_EQ(unit_colors::swatch_left(28), 158);     // Green 1: right block, first row
    EXPECT_EQ(unit_colors::swatch_top(28), 0);
    EXPECT_EQ(unit_colors::swatch_top(55), 66);
}

// Each list line is the visible caption, then a run of blanks whose length depends on kind and
// mode, then the element ID. The ID and caption are recovered from the line itself by splitting at
// that run.
TEST(ForceElementLines, FormatsOfAddedRebuiltAndOpeningLines) {
    oUnitForceElements fe;
    fe.ID = "{11111111-2222-3333-4444-555555555555}";
    fe.experience = "Regular";
    fe.ammo = 30;
    struct Case {
        int qty, typed, mia, kia;
        edit_fe::LineKind kind;
        edit_fe::Mode mode;
        QString visible;
        int blanks;
    };
    using K = edit_fe::LineKind;
    using M = edit_fe::Mode;
    // The zero padding of the quantity varies with typed, and Rebuilt and Opening lines write
    // ",ammo" with no space. Casualties appear only when positive: MIA -1 and KIA -2 add nothing.
    const Case cases[] = {
        {7, 1, 0, 0, K::Added, M::Create, "007 x Rifle squad, Regular , ammo = 30", 316},
        {7, 2, 2, 0, K::Added, M::Edit, "07 x Rifle squad, Regular , ammo = 30, casulties = 2 MIA", 218},
        {8, 3, 1, 3, K::Added, M::Create, "8 x Rifle squad, Regular , ammo = 30, casulties = 1 MIA, 3 KIA", 316},
        {8, 0, 0, 3, K::Rebuilt, M::Create, "008 x Rifle squad, Regular ,ammo = 30, casulties = 3 KIA", 206},
        {12, 0, -1, -2, K::Rebuilt, M::Edit, "012 x Rifle squad, Regular ,ammo = 30", 183},
        {120, 0, 0, 0, K::Opening, M::Edit, "120 x Rifle squad, Regular ,ammo = 30", 199},
    };
    for (const auto &c : cases) {
        fe.quantity = static_cast<int16_t>(c.qty);
        fe.MIA = static_cast<int16_t>(c.mia);
        fe.KIA = static_cast<int16_t>(c.kia);
        const QString l = edit_fe::line(fe, "Rifle squad", c.kind, c.mode, c.typed);
        EXPECT_EQ(l, c.visible + QString(c.blanks, ' ') + fe.ID);
        EXPECT_EQ(edit_fe::id_of_line(l), fe.ID);
        // The caption keeps exactly one trailing blank from the run.
        EXPECT_EQ(edit_fe::caption_of_line(l), c.visible + " ");
    }
    // A line without a run of blanks yields an empty caption instead of failing.
    EXPECT_EQ(edit_fe::caption_of_line("no run of blanks"), "");
}

TEST(ForceElementEditor, ChecksInOrderAndRounding) {
    struct Case {
        edit_fe::Entries e;
        QString problem;
    };
    // Entries run experience, quantity, ammo, MIA, KIA. The first case spoils every field yet
    // reports only quantity, so the checks stop at the first failure, in the order listed here:
    // number checks, then range, then the quote.
    const Case cases[] = {
        {{"Regular", "x", "y", "z", "w"}, "Numbers only in the quantity field, please!"},
        {{"Regular", "5", "y", "z", "1"}, "Numbers only in the ammo field, please!"},
        {{"Regular", "5", "1", "z", "1"}, "Only numbers in the MIA field please!"},
        {{"Regular", "5", "1", "1", "k"}, "Only numbers in the KIA field please!"},
        {{"Regular", "40000", "1", "1", "1"}, "The quantity field takes numbers from -32768 to 32767 only!"},
        {{"Green \"A\"", "5", "1", "1", "1"},
         "Experience cannot be stored: it holds the character '\"' (U+0022); use an apostrophe instead."},
    };
    for (const auto &c : cases) EXPECT_EQ(edit_fe::editor_problem(c.e), c.problem);

    oUnitForceElements fe;
    fe.quantity = 9;
    // An empty quantity is accepted and stored as 0. Decimals round halves to the even neighbour:
    // 2.5 gives 2 and 3.5 gives 4, while -1 is kept as is.
    const edit_fe::Entries ok{"Seasoned", "", "2.5", "3.5", "-1"};
    ASSERT_EQ(edit_fe::editor_problem(ok), "");
    edit_fe::apply_editor(fe, ok);
    EXPECT_EQ(fe.experience, "Seasoned");
    EXPECT_EQ(fe.quantity, 0);
    EXPECT_EQ(fe.ammo, 2);
    EXPECT_EQ(fe.MIA, 4);
    EXPECT_EQ(fe.KIA, -1);
}

TEST(UnitLinks, SubordinateAndHqChoiceFollowTheEchelonRules) {
    auto army = unit("A", "Army");
    auto div = unit("D", "Division");
    auto coy1 = unit("C1", "Company");
    auto coy2 = unit("C2", "Company");
    auto plt = unit("P", "Platoon");
    auto axis = unit("X", "Company", "Axis");
    link(div, coy2);
    // Only Allied company-echelon units are listed, in insertion order, so the Axis company and
    // other echelons are left out. coy2 already has an HQ, so its row carries the "(*)" mark that
    // row_text_part strips.
    EXPECT_EQ(candidate_lines("Allied", "Company"), (QStringList{row_of(coy1), row_of(coy2)}));
    EXPECT_TRUE(row_of(coy2).startsWith("Soviet NC2 Rifle Company (*) "));
    EXPECT_EQ(row_text_part(row_of(coy2)), "Soviet NC2 Rifle Company");
    EXPECT_EQ(row_text_part(row_of(coy1)), "Soviet NC1 Rifle Company");
    (void)axis;

    DialogState st;  // create mode, a battalion being made
    // Answers are consumed in the order the messages appear: Ok for the refusal of the army, then
    // Yes for reassigning coy2.
    scripted_ui().answer_message(ui::Ok);  // the army is refused
    scripted_ui().answer_message(ui::Yes);
    // For a battalion, the army is higher and refused, coy2 asks before moving, and the company
    // and platoon are lower and accepted. The chosen rows keep their selection order, and coy2's
    // old HQ is remembered once.
    set_children(st, {row_of(coy1), row_of(army), row_of(coy2), row_of(plt)}, "Battalion");
    EXPECT_EQ(scripted_ui().message_texts(),
              (QStringList{"You can only assign units with lower echelon as subordinate!",
                           "Unit Soviet NC2 Rifle Company is allready subordinate to another unit.\n"
                           "Do you want to assign it to this unit instead?"}));
    QStringList ids;
    for (const auto &c : st.colTempChildren) ids << S(c->ID);
    EXPECT_EQ(ids, (QStringList{"C1", "C2", "P"}));
    EXPECT_EQ(st.colOldParents.count(), 1);
    // A subordinate line is the row text, 82 blanks, "#####", then the full padded ID.
    EXPECT_EQ(subordinate_lines(st)[0], "Soviet NC1 Rifle Company" + QString(82, ' ') + "#####" + I("C1"));

    // An unknown echelon stops at the first row; the rows before stay chosen.
    scripted_ui().clear();
    set_children(st, {row_of(coy1)}, "");
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error when comparing echelon sizes!"});
    EXPECT_EQ(st.colTempChildren.count(), 0);  // create mode emptied the choice first

    scripted_ui().clear();
    // Two rows are refused before any echelon test. The platoon and the company are both lower
    // than a battalion, so each gives the same HQ message. On success the HQ's row text is
    // returned and parent_ID is set, with no message.
    EXPECT_EQ(set_parent(st, {row_of(army), row_of(div)}, "Battalion", nullptr), std::nullopt);
    EXPECT_EQ(set_parent(st, {row_of(plt)}, "Battalion", nullptr), std::nullopt);
    EXPECT_EQ(set_parent(st, {row_of(div)}, "Battalion", nullptr), QString("Soviet ND Rifle Division"));
    EXPECT_EQ(st.parent_ID, I("D"));
    EXPECT_EQ(set_parent(st, {row_of(coy1)}, "Battalion", nullptr), std::nullopt);
    EXPECT_EQ(st.parent_ID, I("D"));  // a refused HQ keeps the one before
    EXPECT_EQ(scripted_ui().message_texts(),
              (QStringList{"Only one unit can be parent!\nPlease limit your selection to one item.",
                           "You can only assign a unit with a higher echelon as HQ!",
                           "You can only assign a unit with a higher echelon as HQ!"}));
}

TEST(UnitLinks, CreateLinksOnlyOncePlaced) {
    // Uses the program directory as the application path for this test's create and place steps.
    state().app_path = TARVO_PROGRAM_DIR;
    auto hqA = unit("A", "Division");
    auto hqB = unit("B", "Division");
    auto s1 = unit("S1", "Company");
    auto s2 = unit("S2", "Company");
    auto s3 = unit("S3", "Company");
    link(hqA, s1);
    link(hqB, s2);
    const QString before = hierarchy();

    DialogState st;
    // Sets the HQ directly, without going through set_parent.
    st.parent_ID = I("A");
    // Two Yes answers, one for S1 (under A) and one for S2 (under B). S3 has no HQ and needs no
    // answer.
    scripted_ui().answer_message(ui::Yes);
    scripted_ui().answer_message(ui::Yes);
    set_children(st, {row_of(s1), row_of(s2), row_of(s3)}, "Battalion");
    ASSERT_TRUE(validate(fields_for("New bn", "Battalion"), Mode::Create, st));
    // The unhanged hierarchy checked below shows that create_unit does not add the unit to
    // colUnits or touch any link. It only makes the unit current and asks for it to be placed.
    const auto u = create_unit(fields_for("New bn", "Battalion"), st);
    EXPECT_EQ(state().current_unit, u);
    EXPECT_TRUE(state().frmMain.place_unit);
    EXPECT_EQ(u->parent_ID, I("A"));
    EXPECT_EQ(u->parent_name, "NA");
    EXPECT_EQ(u->children.count(), 3);
    EXPECT_EQ(u->player_name, "");  // the prompt stands for none
    EXPECT_EQ(u->state, 1);
    EXPECT_EQ(st.colTempChildren.count(), 0);  // the choice is reset for the next unit
    EXPECT_EQ(hierarchy(), before);            // nothing else changed before placing

    // The links and the new unit are committed only after placing. The new unit is listed last, S1
    // leaves A and S2 leaves B, and the new unit's child records take the candidate row text
    // rather than the unit names.
    unit_icons::place_new_unit(300, 400);
    apply_pending_create();
    ASSERT_TRUE(state().colUnits.contains(u->ID));
    const QString id = S(u->ID);
    EXPECT_EQ(hierarchy(), "A^/[" + id + "=New bn] B^/[] S1^" + id + "/New bn[] S2^" + id +
                               "/New bn[] S3^" + id + "/New bn[] " + id + "^A/NA[S1=Soviet NS1 Rifle Company," +
                               "S2=Soviet NS2 Rifle Company,S3=Soviet NS3 Rifle Company]");
}

TEST(UnitLinks, AbandonedPlacingChangesNothing) {
    auto hq = unit("A", "Division");
    auto s1 = unit("S1", "Company");
    const QString before = hierarchy();
    DialogState st;
    st.parent_ID = I("A");
    set_children(st, {row_of(s1)}, "Battalion");
    create_unit(fields_for("Bn", "Battalion"), st);
    // Once the pending create is dropped, a later apply finds nothing to commit.
    drop_pending_create();
    apply_pending_create();
    EXPECT_EQ(hierarchy(), before);
    (void)hq;
}

TEST(UnitLinks, UpdateRewritesBothSides) {
    struct Case {
        const char *what;
        std::function<void(DialogState &, oUnits &)> choose;
        QString after;
    };
    // Before: A > U > S1, S2; B stands apart; T has HQ B.
    const Case cases[] = {
        {"unchanged", [](DialogState &, oUnits &) {},
         "A^/[U=renamed] B^/[T=NT] U^A/NA[S1=NS1,S2=NS2] S1^U/renamed[] S2^U/renamed[] T^B/NB[]"},
        {"HQ cleared",
         [](DialogState &st, oUnits &u) { clear_parent(st, state().colUnits.item(u.ID)); },
         "A^/[] B^/[T=NT] U^/[S1=NS1,S2=NS2] S1^U/renamed[] S2^U/renamed[] T^B/NB[]"},
        {"HQ changed to B",
         [](DialogState &st, oUnits &u) {
             // In edit mode the unit being edited is passed as well, and the HQ change moves U's
             // child record from A to B.
             set_parent(st, {candidate_line(*state().colUnits.item(I("B")))}, "Battalion", state().colUnits.item(u.ID));
         },
         "A^/[] B^/[T=NT,U=renamed] U^B/NB[S1=NS1,S2=NS2] S1^U/renamed[] S2^U/renamed[] T^B/NB[]"},
        {"one subordinate removed, T taken from B",
         [](DialogState &st, oUnits &) {
             // Dropping S2 from the copy clears S2's HQ on update. The Yes answer lets T leave B,
             // and T's new record keeps its candidate row text while S1 keeps "NS1".
             st.colTempChildren.remove(I("S2"));
             scripted_ui().answer_message(ui::Yes);
             set_children(st, {candidate_line(*state().colUnits.item(I("T")))}, "Battalion");
         },
         "A^/[U=renamed] B^/[] U^A/NA[S1=NS1,T=Soviet NT Rifle Company] S1^U/renamed[] S2^/[] T^U/renamed[]"},
        {"all subordinates cleared", [](DialogState &st, oUnits &) { st.colTempChildren.clear(); },
         "A^/[U=renamed] B^/[T=NT] U^A/NA[] S1^/[] S2^/[] T^B/NB[]"},
    };
    for (const auto &c : cases) {
        // Units are global, so each case rebuilds the same starting tree on a clean state.
        reset_state();
        scripted_ui().clear();
        auto a = unit("A", "Division");
        auto b = unit("B", "Division");
        auto u = unit("U", "Battalion");
        auto s1 = unit("S1", "Company");
        auto s2 = unit("S2", "Company");
        auto t = unit("T", "Company");
        link(a, u);
        link(u, s1);
        link(u, s2);
        link(b, t);
        DialogState st;
        st.mode = Mode::Edit;
        // The dialog state starts from the unit's current HQ, as the dialog would show it.
        st.parent_ID = u->parent_ID;
        copy_links_for_edit(*u, st);
        c.choose(st, *u);
        Fields f = fields_for("renamed", "Battalion");
        // The edit prompt, like the create prompt, is stored as an empty player name.
        f.player_name = kEditPlayerPrompt;
        ASSERT_TRUE(update_unit(*u, f, st)) << c.what;
        EXPECT_EQ(hierarchy(), c.after) << c.what;
        EXPECT_TRUE(state().unit_edited);
        EXPECT_EQ(u->player_name, "");
    }
}

TEST(UnitLinks, RefusedUpdateChangesNothing) {
    struct Case {
        const char *what;
        std::function<void(Fields &)> spoil;
        QString message;
    };
    const Case cases[] = {
        {"class", [](Fields &f) { f.unit_class = "Select one!"; }, "Please select a valid unit class!"},
        {"name", [](Fields &f) { f.name.clear(); }, "Please name the unit."},
        {"supply text", [](Fields &f) { f.current_supply = "ten"; },
         "Please use numbers only in the Current Supply field!"},
        {"supply range", [](Fields &f) { f.supply_req = "40000"; },
         "Please use numbers from -32768 to 32767 in the Supply Requrements field!"},
        {"quote in a plain field", [](Fields &f) { f.nationality = "So\"viet"; },
         "Nationality cannot be stored: it holds the character '\"' (U+0022); use an apostrophe instead."},
        {"escape character in an escaped field", [](Fields &f) { f.name = QString("a") + QChar(0xF7); },
         QString("Unit name cannot be stored: it holds the character '") + QChar(0xF7) +
             "' (U+00F7), which the file uses for quotes."},
    };
    // Even with the HQ and all subordinates cleared in the dialog state, a refused update writes
    // no link, no field and no edited flag, and shows exactly one message.
    for (const auto &c : cases) {
        reset_state();
        scripted_ui().clear();
        auto a = unit("A", "Division");
        auto u = unit("U", "Battalion");
        auto s1 = unit("S1", "Company");
        link(a, u);
        link(u, s1);
        u->supply_req = 5;
        const QString before = hierarchy();
        DialogState st;
        st.mode = Mode::Edit;
        copy_links_for_edit(*u, st);
        clear_parent(st, u);
        st.colTempChildren.clear();
        Fields f = fields_for("renamed", "Battalion");
        c.spoil(f);
        EXPECT_FALSE(update_unit(*u, f, st)) << c.what;
        EXPECT_EQ(hierarchy(), before) << c.what;
        EXPECT_EQ(u->supply_req, 5);
        EXPECT_FALSE(state().unit_edited);
        EXPECT_EQ(scripted_ui().message_texts(), QStringList{c.message}) << c.what;
    }
}

TEST(UnitLinks, UpdateOfFiveHundredSubordinatesRenamesEveryLink) {
    auto u = unit("U", "Division");
    // Builds 500 subordinates of one division so the update has to rewrite every child's
    // parent_name; the last one is checked.
    for (int i = 0; i < 500; ++i) link(u, unit(QString("S%1").arg(i), "Company"));
    DialogState st;
    st.mode = Mode::Edit;
    copy_links_for_edit(*u, st);
    ASSERT_TRUE(update_unit(*u, fields_for("renamed", "Division"), st));
    EXPECT_EQ(u->children.count(), 500);
    EXPECT_EQ(state().colUnits.item(I("S499"))->parent_name, "renamed");
}

TEST(UnitRoundTrip, CreatedAndEditedUnitsComeBackFromTheFile) {
    state().app_path = TARVO_PROGRAM_DIR;
    // Loads the force element types from the program directory before the unit with an indexed
    // element is created and written.
    refdata::load_force_element_types();
    auto hq = unit("{00000000-0000-0000-0000-00000000000A}", "Division");
    DialogState st;
    st.parent_ID = hq->ID;
    auto fe = std::make_shared<oUnitForceElements>();
    fe->ID = "{00000000-0000-0000-0000-0000000000FE}";
    fe->Index = 3;
    fe->quantity = 4;
    fe->experience = "Veteran";
    st.colTempFE.add(fe, fe->ID);
    Fields f = fields_for("First bn", "Battalion");
    // The supply text "12.5" comes back from the file as 12, and "-3" as -3.
    f.supply_req = "12.5";
    f.current_supply = "-3";
    const auto u = create_unit(f, st);
    // The create is committed only after placing, so the file holds the coordinates 100, 200.
    unit_icons::place_new_unit(100, 200);
    apply_pending_create();
    ASSERT_TRUE(state().colUnits.contains(u->ID));

    // Edit: rename, free-text element added on the copy, HQ cleared.
    DialogState ed;
    ed.mode = Mode::Edit;
    ed.parent_ID = u->parent_ID;
    copy_links_for_edit(*u, ed);
    // Clearing the HQ is why the file shows an empty parent ID and the HQ with no children.
    clear_parent(ed, u);
    auto free = std::make_shared<oUnitForceElements>();
    free->ID = "{00000000-0000-0000-0000-0000000000FF}";
    // The free-text index marks an element that carries only text. The apostrophe passes the
    // checks that refuse '"'.
    free->Index = edit_fe::kFreeText;
    free->free_text = "Horses 'n carts";
    ed.colTempFE.add(free, free->ID);
    Fields g = f;
    g.name = "Renamed bn";
    g.player_name = "Ivan";
    ASSERT_TRUE(update_unit(*u, g, ed));

    // Writes the whole state to bytes and parses them again, so the checks below see what the file
    // keeps, not the objects in memory.
    const auto file = campaign_file::read_campaign(campaign_file::campaign_bytes(state()));
    std::shared_ptr<oUnits> back;
    for (const auto &r : file.units)
        if (r->ID == u->ID) back = r;
    ASSERT_TRUE(back);
    EXPECT_EQ(back->name, "Renamed bn");
    EXPECT_EQ(back->player_name, "Ivan");
    EXPECT_EQ(back->parent_ID, "");
    EXPECT_EQ(back->supply_req, 12);
    EXPECT_EQ(back->current_supply, -3);
    EXPECT_EQ(back->xcoord, 100);
    EXPECT_EQ(back->ycoord, 200);
    EXPECT_EQ(back->state, 1);
    // The unit class is stored in order_id.
    EXPECT_EQ(back->order_id, "Line unit");
    EXPECT_EQ(back->color, 0xFF);
    // Elements come back in insertion order, counted from 1: the indexed one, then the free-text
    // one.
    ASSERT_EQ(back->force_elements.count(), 2);
    EXPECT_EQ(back->force_elements.item(1)->experience, "Veteran");
    EXPECT_EQ(back->force_elements.item(2)->free_text, "Horses 'n carts");
    for (const auto &r : file.units)
        if (r->ID == hq->ID) { EXPECT_EQ(r->children.count(), 0); }
}
