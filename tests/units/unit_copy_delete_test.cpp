// Copying a unit, deleting one or the selection, and deleting an area of
// operation, against the state, the controls and the seams.
#include <gtest/gtest.h>
#include <algorithm>
#include <tuple>

#include "core/campaign_state.h"
#include "core/force_element_catalogue.h"
#include "interaction/unit_icons.h"
#include "support/recording_shell.h"
#include "support/scripted_ui.h"
#include "units/unit_copy_delete.h"

namespace {

const QString kSymbol = QStringLiteral("\\data\\forces\\allied forces\\Rifle Company.gif");

// Builds a braced ID with n padded to eight digits, e.g. gid(1) gives
// "{00000001-0000-0000-0000-000000000000}", 38 characters long like the IDs a copy receives.
QString gid(int n) { return QStringLiteral("{%1-0000-0000-0000-000000000000}").arg(n, 8, 10, QChar('0')); }

// Each test starts from an HQ with two companies, 1.Kp and 2.Kp, where 1.Kp heads 1.Zug. Every
// unit has its controls, and the catalogue holds force elements 1 to 3.
class CopyDelete : public ::testing::Test {
protected:
    void SetUp() override {
        auto &s = state();
        s.app_path = TARVO_PROGRAM_DIR;
        s.frmMain.picMap_width = 4480;  // overview ratio 0.05
        s.frmMain.picMap_height = 7000;
        for (int n = 1; n <= 3; ++n) {
            auto e = std::make_shared<oForceElements>();
            e->ID = static_cast<int16_t>(n);
            e->description = QStringLiteral("Element %1").arg(n);
            // The catalogue is keyed through refdata::force_element_key, so a unit's force element
            // whose Index is 3 names an entry here.
            s.colForceElements.add(e, refdata::force_element_key(n));
        }
        hq = add(gid(1), "HQ", 1000, 1000);
        u = add(gid(2), "1.Kp", 400, 600);
        other = add(gid(3), "2.Kp", 1400, 600);
        sub = add(gid(4), "1.Zug", 420, 800);
        link(*hq, *u);
        link(*hq, *other);
        link(*u, *sub);
    }
    // A unit with the rifle symbol and colour 0x00FF00. It goes into colUnits under its ID before
    // make_controls gives it an icon and a marker at the next image index.
    std::shared_ptr<oUnits> add(const QString &id, const QString &name, int x, int y) {
        auto n = std::make_shared<oUnits>();
        n->ID = id;
        n->name = name;
        n->symbol = kSymbol;
        n->color = 0x00FF00;
        n->xcoord = static_cast<int16_t>(x);
        n->ycoord = static_cast<int16_t>(y);
        state().colUnits.add(n, id);
        unit_icons::make_controls(n);
        return n;
    }
    // Sets both sides of a link: a child entry in the HQ keyed by the subordinate's ID and holding
    // its name, and the HQ's ID and name on the subordinate.
    static void link(oUnits &h, oUnits &s) {
        auto c = std::make_shared<oChildren>();
        c->ID = s.ID;
        c->name = s.name;
        h.children.add(c, s.ID);
        s.parent_ID = h.ID;
        s.parent_name = h.name;
    }
    // The HQ's links in list order as "ID=name", so a whole list can be compared at once.
    static QStringList children(const oUnits &x) {
        QStringList out;
        for (const auto &c : x.children) out << c->ID + "=" + c->name;
        return out;
    }
    UnitIconControl &icon(int i) { return state().frmMain.imgUnit[i]; }
    MarkerControl &marker(int i) { return state().frmMain.shpUnit[i]; }
    // Selection as the map leaves it: the units and their marks.
    void select(std::initializer_list<std::shared_ptr<oUnits>> units) {
        for (const auto &x : units) {
            state().colSelectedUnits.add(x, x->ID);
            // Marking the icon's border follows the map's selection; current_unit is left to each
            // test.
            icon(x->img_index).border = true;
        }
    }

    RecordingShell sh;
    std::shared_ptr<oUnits> hq, u, other, sub;
};

// Puts a value that differs from the default in every copyable field. The second force element has
// Index 999, which is not in the three-entry catalogue, and a free text, and the points and
// waypoints differ by i so their order can be checked.
void fill_source(oUnits &src) {
    src.unittype = "Rifle Company";
    src.echelon = "Company";
    src.nationality = "Soviet";
    src.affiliation = "Allied";
    src.player_name = "Pete";
    src.player_email = "p@example.org";
    src.gm_name = "GM";
    src.gm_email = "gm@example.org";
    src.supply_req = 50;
    src.current_supply = 40;
    src.op_status = "Ready";
    src.fitness = "Fresh";
    src.order_id = "Line unit";
    src.state = 2;
    for (int i = 0; i < 2; ++i) {
        auto fe = std::make_shared<oUnitForceElements>();
        fe->ID = gid(20 + i);
        fe->Index = static_cast<int16_t>(i == 0 ? 3 : 999);
        fe->quantity = 7;
        fe->ammo = 11;
        fe->KIA = 2;
        fe->MIA = 1;
        fe->FireFanAngle = 45;
        fe->experience = "Veteran";
        fe->free_text = i == 0 ? QString() : QStringLiteral("Sled");
        src.force_elements.add(fe, fe->ID);
        auto p = std::make_shared<oCoordinates>();
        p->x_cor = 10 * (i + 1);
        p->y_cor = -5 * (i + 1);
        src.area_of_opeartion.add(p);
        auto w = std::make_shared<oWaypoint>();
        w->ID = gid(30 + i);
        w->X = 500.5f + i;
        w->Y = 700;
        w->speed = 4.5;
        w->range = static_cast<int16_t>(1200 + i);
        w->start_day = "25";
        w->end_hour = "09";
        w->notes = "via the ford";
        src.waypoints.add(w, w->ID);
    }
}

}  // namespace

TEST_F(CopyDelete, ACopyTakesEveryFieldUnderNewIdsAndJoinsTheHq) {
    auto &s = state();
    fill_source(*u);
    s.current_unit = u;
    select({u});
    // The index is read before the copy because the copy must take exactly this one and advance
    // the count by one.
    const int index = s.unit_icon_count;
    // Scripted answers are used in order: Yes to the question, then the typed name.
    scripted_ui().answer_message(ui::Yes);
    scripted_ui().answer_input(QStringLiteral("3.Kp"));
    units::cmdCopyUnit_Click();

    const auto &calls = scripted_ui().calls();
    ASSERT_EQ(calls.size(), 2u) << scripted_ui().message_texts().join(" | ").toStdString();
    EXPECT_EQ(calls[0].text, "Create a copy of this unit?");
    EXPECT_EQ(calls[0].title, ui::kTitle);
    EXPECT_EQ(calls[0].icon, ui::Question);
    EXPECT_EQ(calls[1].kind, "input");
    EXPECT_EQ(calls[1].text, "Enter new unit's name.");
    EXPECT_EQ(calls[1].title, ui::kProgramTitle);

    ASSERT_EQ(s.colUnits.count(), 5);
    // Collections count from 1; the copy is added after the four fixture units, so it is item 5.
    const auto c = s.colUnits.item(5);
    EXPECT_EQ(s.current_unit, c);
    EXPECT_NE(c->ID, u->ID);
    EXPECT_EQ(c->ID.size(), 38);
    EXPECT_EQ(c->name, "3.Kp");
    // Pointers to members compare each text field. Equal parent_ID and parent_name mean the copy
    // has the same HQ as the source.
    for (auto field : {&oUnits::unittype, &oUnits::symbol, &oUnits::echelon, &oUnits::nationality,
                       &oUnits::affiliation, &oUnits::player_name, &oUnits::player_email, &oUnits::gm_name,
                       &oUnits::gm_email, &oUnits::parent_ID, &oUnits::parent_name, &oUnits::op_status,
                       &oUnits::fitness, &oUnits::order_id})
        EXPECT_EQ((*c).*field, (*u).*field);
    EXPECT_EQ(c->color, u->color);
    EXPECT_EQ(c->xcoord, u->xcoord);
    EXPECT_EQ(c->ycoord, u->ycoord);
    EXPECT_EQ(c->supply_req, 50);
    EXPECT_EQ(c->current_supply, 40);
    EXPECT_EQ(c->state, 2);
    EXPECT_TRUE(c->children.isEmpty());  // the subordinates stay with the source
    // The subordinate still names the source as its HQ.
    EXPECT_EQ(sub->parent_ID, u->ID);

    ASSERT_EQ(c->force_elements.count(), 2);
    for (int i = 1; i <= 2; ++i) {
        const auto &a = *u->force_elements.item(i);
        const auto &b = *c->force_elements.item(i);
        EXPECT_NE(b.ID, a.ID);
        // The lookup by the new ID returns this same element, so each element is re-keyed under
        // its new ID, not only renamed.
        EXPECT_EQ(c->force_elements.item(b.ID).get(), &b);  // keyed by its new ID
        EXPECT_EQ(std::tie(b.Index, b.quantity, b.ammo, b.KIA, b.MIA, b.FireFanAngle, b.experience, b.free_text),
                  std::tie(a.Index, a.quantity, a.ammo, a.KIA, a.MIA, a.FireFanAngle, a.experience, a.free_text));
    }
    ASSERT_EQ(c->waypoints.count(), 2);
    for (int i = 1; i <= 2; ++i) {
        const auto &a = *u->waypoints.item(i);
        const auto &b = *c->waypoints.item(i);
        EXPECT_NE(b.ID, a.ID);
        EXPECT_EQ(std::tie(b.X, b.Y, b.speed, b.range, b.start_day, b.end_hour, b.notes),
                  std::tie(a.X, a.Y, a.speed, a.range, a.start_day, a.end_hour, a.notes));
    }
    ASSERT_EQ(c->area_of_opeartion.count(), 2);
    for (int i = 1; i <= 2; ++i) {
        // These compare pointers: each point is a separate object with equal coordinates.
        EXPECT_NE(c->area_of_opeartion.item(i), u->area_of_opeartion.item(i));  // no shared points
        EXPECT_EQ(c->area_of_opeartion.item(i)->x_cor, u->area_of_opeartion.item(i)->x_cor);
        EXPECT_EQ(c->area_of_opeartion.item(i)->y_cor, u->area_of_opeartion.item(i)->y_cor);
    }

    // The HQ lists the source and the copy under its new name.
    EXPECT_EQ(children(*hq), (QStringList{u->ID + "=1.Kp", other->ID + "=2.Kp", c->ID + "=3.Kp"}));

    // Its own icon and marker, exactly over the source's, in front.
    EXPECT_EQ(c->img_index, index);
    EXPECT_EQ(s.unit_icon_count, index + 1);
    EXPECT_EQ(icon(index).tag, c->ID);
    EXPECT_EQ(icon(index).left, icon(u->img_index).left);
    EXPECT_EQ(icon(index).top, icon(u->img_index).top);
    EXPECT_TRUE(icon(index).visible);
    // A higher z puts the copy in front of the source it exactly covers.
    EXPECT_GT(icon(index).z, icon(u->img_index).z);
    EXPECT_EQ(icon(index).picture.size(), QSize(29, 31));
    EXPECT_EQ(marker(index).tag, c->ID);
    EXPECT_EQ(marker(index).left, marker(u->img_index).left);
    EXPECT_EQ(marker(index).top, marker(u->img_index).top);
    EXPECT_EQ(marker(index).fill_color, 0x00FF00);
    EXPECT_TRUE(marker(index).visible);

    // The selection is the source's, with its mark.
    EXPECT_EQ(s.colSelectedUnits.count(), 1);
    // The copy is not selected; the selection and its border stay with the source.
    EXPECT_EQ(s.colSelectedUnits.item(1), u);
    EXPECT_TRUE(icon(u->img_index).border);
    EXPECT_FALSE(icon(index).border);
    EXPECT_TRUE(s.frmMain.unit_info_shown);

    // The next new unit takes the index after the copy's.
    EXPECT_EQ(add(gid(9), "next", 10, 10)->img_index, index + 1);

    // Moving the copy with "Leave AOO in place" shifts only the copy's points.
    s.frmMain.mnuLeaveAOO_checked = true;
    // Moving the copy 100 to the right with Leave AOO checked moves its first point from 10 to
    // -90. The source's point stays at 10, so the two units hold separate points.
    unit_icons::move_unit_to_coord(static_cast<int16_t>(index), static_cast<int16_t>(u->xcoord + 100), u->ycoord);
    EXPECT_EQ(c->area_of_opeartion.item(1)->x_cor, 10 - 100);
    EXPECT_EQ(u->area_of_opeartion.item(1)->x_cor, 10);
}

TEST_F(CopyDelete, CopyAnswersAndUnitsWithoutHq) {
    struct Case {
        const char *name;
        bool yes;
        std::optional<QString> typed;  // not asked when the question is answered No
        bool copied;
        QStringList boxes;  // message boxes after the question
    };
    const Case cases[] = {
        {"No asks for no name", false, std::nullopt, false, {}},
        {"Cancel in the name box", true, std::nullopt, false, {}},
        {"an empty name", true, QString(), true, {}},
        {"a name the file cannot hold", true, QStringLiteral("Kp \u0416"), false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // other has hq as its HQ; hq has none, so copying it must add no link anywhere.
        for (const auto &base : {other, hq}) {  // with an HQ and without one
            scripted_ui().clear();
            auto &s = state();
            s.current_unit = base;
            // State is not reset between runs, so every count is taken just before the click.
            const int units_before = s.colUnits.count(), count_before = s.unit_icon_count;
            const QStringList hq_before = children(*hq);
            scripted_ui().answer_message(c.yes ? ui::Yes : ui::No);
            if (c.yes) scripted_ui().answer_input(c.typed);
            if (c.typed && !c.typed->isEmpty()) scripted_ui().answer_message(ui::Ok);  // the refusal
            units::cmdCopyUnit_Click();
            const int inputs = std::count_if(scripted_ui().calls().begin(), scripted_ui().calls().end(),
                                             [](const UiCall &k) { return k.kind == "input"; });
            EXPECT_EQ(inputs, c.yes ? 1 : 0);
            EXPECT_EQ(s.colUnits.count(), units_before + (c.copied ? 1 : 0));
            EXPECT_EQ(s.unit_icon_count, count_before + (c.copied ? 1 : 0));
            if (!c.copied) {
                EXPECT_EQ(children(*hq), hq_before);
                EXPECT_EQ(s.current_unit, base);
                continue;
            }
            const auto copy = s.colUnits.item(s.colUnits.count());
            // Only the empty-name case gets this far, so the copy's name is empty.
            EXPECT_EQ(copy->name, "");
            if (base == hq) {
                EXPECT_TRUE(copy->parent_ID.isEmpty());
                EXPECT_EQ(children(*hq), hq_before);  // no HQ list changes
            } else {
                EXPECT_EQ(copy->parent_ID, hq->ID);
                // The new link has the copy's ID and an empty name, hence the trailing "=".
                EXPECT_EQ(children(*hq), hq_before + QStringList{copy->ID + "="});
            }
        }
    }
}

// A copy that cannot be finished leaves nothing behind: no unit, no icon
// index handed out, no link in the HQ.
TEST_F(CopyDelete, AFailedCopyLeavesNothingBehind) {
    struct Case {
        const char *name;
        void (*spoil)(oUnits &);
        QString message;
    };
    const Case cases[] = {
        {"a symbol that cannot be loaded", [](oUnits &x) { x.symbol = "\\data\\forces\\allied forces\\Gone.gif"; },
         "Error 53 when copying units."},
        {"an HQ that is not there", [](oUnits &x) { x.parent_ID = gid(99); }, "Error 5 when copying units."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        scripted_ui().clear();
        auto &s = state();
        // The ID depends on the icon count so that each case, running on the same state, adds a
        // distinct unit.
        auto src = add(gid(50 + s.unit_icon_count), "src", 300, 300);
        // src is a child of hq, so a copy that got far enough to link would show up in hq's list.
        link(*hq, *src);
        c.spoil(*src);
        s.current_unit = src;
        const int units_before = s.colUnits.count(), count_before = s.unit_icon_count;
        const QStringList hq_before = children(*hq);
        scripted_ui().answer_message(ui::Yes);
        scripted_ui().answer_input(QStringLiteral("copy"));
        units::cmdCopyUnit_Click();
        // Two texts: the question and then the error box.
        ASSERT_EQ(scripted_ui().message_texts().size(), 2);
        EXPECT_EQ(scripted_ui().message_texts()[1], c.message);
        EXPECT_EQ(scripted_ui().calls().back().icon, ui::Exclamation);
        EXPECT_EQ(s.colUnits.count(), units_before);
        EXPECT_EQ(s.unit_icon_count, count_before);
        // No control is loaded at the index the copy would have taken.
        EXPECT_FALSE(s.frmMain.imgUnit.exists(count_before));
        EXPECT_EQ(children(*hq), hq_before);
        EXPECT_EQ(s.current_unit, src);
    }
}

TEST_F(CopyDelete, DeletingTheShownUnitCutsItsLinksAndHidesItsControls) {
    auto &s = state();
    unit_icons::set_unit_states_shown(true);
    u->state = 1;
    // With state display on and state 1, the unit's state marker is visible, which the delete must
    // then hide.
    unit_icons::show_unit_states();
    ASSERT_TRUE(s.frmMain.shpUnitState[u->img_index].visible);
    s.current_unit = u;
    s.frmMain.unit_info_shown = true;
    select({u});
    // The index is kept because it is read after the unit is gone from colUnits.
    const int i = u->img_index;

    // No changes nothing.
    scripted_ui().answer_message(ui::No);
    // Answering No leaves the unit, its icon tag and the current unit as they were.
    units::cmdDeleteUnit_Click();
    EXPECT_EQ(s.colUnits.count(), 4);
    EXPECT_EQ(icon(i).tag, u->ID);
    EXPECT_EQ(s.current_unit, u);

    scripted_ui().clear();
    scripted_ui().answer_message(ui::Yes);
    // Only a rise is checked, not how many repaints the delete makes.
    const int refreshes = sh.map_refreshes;
    units::cmdDeleteUnit_Click();
    ASSERT_EQ(scripted_ui().message_texts(), QStringList{"Delete this unit?"});
    EXPECT_EQ(scripted_ui().calls()[0].title, ui::kTitle);
    EXPECT_FALSE(s.colUnits.contains(u->ID));
    EXPECT_FALSE(icon(i).visible);
    EXPECT_EQ(icon(i).tag, "deleted");
    EXPECT_FALSE(marker(i).visible);
    EXPECT_EQ(marker(i).tag, "deleted");
    EXPECT_FALSE(s.frmMain.shpUnitState[i].visible);
    // The HQ keeps its other link; the subordinate stays, without HQ.
    EXPECT_EQ(children(*hq), QStringList{other->ID + "=2.Kp"});
    EXPECT_TRUE(sub->parent_ID.isEmpty());
    EXPECT_TRUE(sub->parent_name.isEmpty());
    // The subordinate loses its HQ but stays on the map.
    EXPECT_TRUE(icon(sub->img_index).visible);
    // Out of the selection, no unit shown, the panel closed, the map repainted.
    EXPECT_TRUE(s.colSelectedUnits.isEmpty());
    EXPECT_EQ(s.current_unit, nullptr);
    EXPECT_FALSE(s.frmMain.unit_info_shown);
    EXPECT_GT(sh.map_refreshes, refreshes);

    // The state display keeps the deleted unit's marker hidden; the index is
    // not handed out again.
    unit_icons::show_unit_states();
    EXPECT_FALSE(s.frmMain.shpUnitState[i].visible);
    // The new unit gets the next unused index, not the deleted unit's.
    EXPECT_EQ(add(gid(9), "next", 10, 10)->img_index, 5);
}

// A subordinate whose HQ reference spells the HQ's ID in another letter
// case is that HQ's: deleting the HQ leaves it without HQ.
TEST_F(CopyDelete, DeletingAnHqClearsAReferenceInAnotherLetterCase) {
    auto &s = state();
    auto bn = add("{ABCDEF01-0000-0000-0000-000000000000}", "Bn", 600, 600);
    auto coy = add("{ABCDEF02-0000-0000-0000-000000000000}", "Coy", 620, 700);
    link(*bn, *coy);
    // Only the subordinate's parent_ID is lower-cased; the HQ's child entry keeps the original
    // case.
    coy->parent_ID = bn->ID.toLower();
    s.current_unit = bn;
    scripted_ui().answer_message(ui::Yes);
    units::cmdDeleteUnit_Click();
    ASSERT_EQ(scripted_ui().message_texts(), QStringList{"Delete this unit?"});
    EXPECT_FALSE(s.colUnits.contains(bn->ID));
    EXPECT_TRUE(coy->parent_ID.isEmpty());
    EXPECT_TRUE(coy->parent_name.isEmpty());
}

// Links that name no unit, and an HQ that lacks the unit's link, are
// stepped over: the delete always finishes.
TEST_F(CopyDelete, DeletingAUnitWithBrokenLinksFinishes) {
    auto &s = state();
    // u is no longer in hq's list, so deleting u finds no link to remove there.
    hq->children.remove(u->ID);
    auto ghost = std::make_shared<oChildren>();
    ghost->ID = gid(77);
    // A child entry whose ID names no unit in colUnits.
    u->children.add(ghost, ghost->ID);
    other->parent_ID = gid(88);  // an HQ that is not there
    // A subordinate that names another HQ keeps it.
    auto stray = std::make_shared<oChildren>();
    // An entry in u's list that names hq; hq has no parent_ID, and deleting u must leave it that
    // way.
    stray->ID = hq->ID;
    u->children.add(stray, stray->ID);
    // u is deleted before other, and each delete is confirmed with Yes on a cleared script.
    for (const auto &x : {u, other}) {
        scripted_ui().clear();
        s.current_unit = x;
        scripted_ui().answer_message(ui::Yes);
        units::cmdDeleteUnit_Click();
        EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Delete this unit?"});
        EXPECT_FALSE(s.colUnits.contains(x->ID));
        EXPECT_EQ(icon(x->img_index).tag, "deleted");
        EXPECT_EQ(s.current_unit, nullptr);
    }
    // sub was a real child of u, so its HQ is cleared.
    EXPECT_TRUE(sub->parent_ID.isEmpty());
    EXPECT_TRUE(hq->parent_ID.isEmpty());  // never had one; not touched by the stray link
    // other named a missing HQ: its link in hq is left for the hierarchy check.
    EXPECT_EQ(children(*hq), QStringList{other->ID + "=2.Kp"});
}

TEST_F(CopyDelete, DeletingTheSelectionInEitherOrder) {
    struct Case {
        const char *name;
        bool hq_first;
    };
    for (const Case &c : {Case{"HQ first", true}, Case{"subordinate first", false}}) {
        SCOPED_TRACE(c.name);
        // reset_state and SetUp rebuild the fixture for each order; sh is kept, so its refresh
        // count is read before the delete.
        reset_state();
        SetUp();
        auto &s = state();
        if (c.hq_first)
            select({u, sub});
        else
            select({sub, u});
        // A menu that is on and a menu state of 2 set up the selection menu, so the delete's
        // change to 1 and to off can be seen.
        sh.set_enabled("mnuDeleteSelected", true);
        s.frmMain.selection_menu_state = 2;
        s.current_unit = u;

        scripted_ui().answer_message(ui::No);
        units::mnuDeleteSelected_Click();
        // After No, both units and the two-unit selection are still there.
        EXPECT_EQ(s.colUnits.count(), 4);
        EXPECT_EQ(s.colSelectedUnits.count(), 2);

        scripted_ui().clear();
        scripted_ui().answer_message(ui::Yes);
        const int refreshes = sh.map_refreshes;
        units::mnuDeleteSelected_Click();
        EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Delete all selected units?"});
        // Four units minus u and sub leaves two, whichever of them came first in the selection.
        EXPECT_EQ(s.colUnits.count(), 2);
        for (const auto &x : {u, sub}) {
            EXPECT_FALSE(s.colUnits.contains(x->ID));
            EXPECT_FALSE(icon(x->img_index).visible);
            EXPECT_EQ(icon(x->img_index).tag, "deleted");
            EXPECT_FALSE(marker(x->img_index).visible);
            EXPECT_EQ(marker(x->img_index).tag, "deleted");
        }
        EXPECT_EQ(children(*hq), QStringList{other->ID + "=2.Kp"});
        EXPECT_TRUE(s.colSelectedUnits.isEmpty());
        EXPECT_EQ(s.current_unit, nullptr);
        EXPECT_EQ(s.frmMain.selection_menu_state, 1);
        EXPECT_FALSE(sh.enabled("mnuDeleteSelected"));
        EXPECT_GT(sh.map_refreshes, refreshes);

        // The overview's "Show units" brings no deleted marker back.
        s.overview_show_units = true;
        unit_icons::apply_marker_visibility();
        EXPECT_FALSE(marker(u->img_index).visible);
        EXPECT_FALSE(marker(sub->img_index).visible);
        EXPECT_TRUE(marker(other->img_index).visible);
    }
}

TEST_F(CopyDelete, DeleteAooAsksThenEmptiesTheArea) {
    auto &s = state();
    fill_source(*u);
    s.current_unit = u;
    // No keeps both points from fill_source.
    scripted_ui().answer_message(ui::No);
    units::cmdDelAOO_Click();
    EXPECT_EQ(u->area_of_opeartion.count(), 2);

    scripted_ui().clear();
    scripted_ui().answer_message(ui::Yes);
    const int refreshes = sh.map_refreshes;
    units::cmdDelAOO_Click();
    ASSERT_EQ(scripted_ui().calls().size(), 1u);
    EXPECT_EQ(scripted_ui().calls()[0].text, "Delete the unit's area of operations?");
    EXPECT_EQ(scripted_ui().calls()[0].title, ui::kTitle);
    EXPECT_EQ(scripted_ui().calls()[0].icon, ui::Question);
    EXPECT_TRUE(u->area_of_opeartion.isEmpty());
    // Exactly one repaint after the area is emptied.
    EXPECT_EQ(sh.map_refreshes, refreshes + 1);
    EXPECT_EQ(u->waypoints.count(), 2);  // nothing else goes
}
