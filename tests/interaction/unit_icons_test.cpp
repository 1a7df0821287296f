/*
 * Tests for placing, moving and showing unit icons, with their overview markers and state markers.
 * Placing takes the unit from current_unit while place_unit is set, files it in colUnits, gives it
 * the next icon index and puts a marker on the overview at the map-to-overview ratio. Icons move
 * either by a drop, corrected by the grab offset, or by a typed coordinate. In both cases the
 * icon's centre is held on the map and the display switches are applied again. A failed step shows
 * an error message and changes nothing.
 */
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "interaction/unit_icons.h"
#include "support/scripted_ui.h"

namespace {
class UnitIcons : public ::testing::Test {
protected:
    void SetUp() override {
        auto &s = state();
        s.app_path = TARVO_PROGRAM_DIR;
        // The overview width of 224 against this map width gives the 0.05 ratio that every
        // expected marker position below is built from.
        s.frmMain.picMap_width = 4480;  // overview ratio 224 / 4480 = 0.05
        s.frmMain.picMap_height = 7000;
    }
    // Sets current_unit and place_unit the way the placing tool does, because place_new_unit reads
    // both of them. On success the test at 273 expects both to be cleared. The unit is returned
    // even when placing fails.
    std::shared_ptr<oUnits> place(const QString &id, int x, int y, int16_t st = 0) {
        auto u = std::make_shared<oUnits>();
        u->ID = id;
        u->symbol = "\\data\\forces\\allied forces\\Rifle Company.gif";
        u->color = 0xFF;
        u->state = st;
        state().current_unit = u;
        state().frmMain.place_unit = true;
        unit_icons::place_new_unit(static_cast<int16_t>(x), static_cast<int16_t>(y));
        return u;
    }
    // The icon, its overview marker and its state marker share one slot number, the unit's
    // img_index.
    UnitIconControl &icon(const std::shared_ptr<oUnits> &u) { return state().frmMain.imgUnit[u->img_index]; }
    MarkerControl &marker(const std::shared_ptr<oUnits> &u) { return state().frmMain.shpUnit[u->img_index]; }
};
}  // namespace

TEST_F(UnitIcons, PlacingMakesIconAndOverviewMarker) {
    auto u = place("U1", 100, 200);
    auto &s = state();
    EXPECT_TRUE(scripted_ui().calls().empty());
    EXPECT_EQ(s.colUnits.item("U1"), u);
    // Slots start at 1, and unit_icon_count is one past the last used slot. It is 1 with no units,
    // as the failed placing at 316 shows.
    EXPECT_EQ(u->img_index, 1);
    EXPECT_EQ(s.unit_icon_count, 2);
    EXPECT_FALSE(s.frmMain.place_unit);
    EXPECT_EQ(s.current_unit, nullptr);
    // The picture is 29 by 31, so the corner lies 14 left of and 15 above the placed point: 100 -
    // 14 = 86 and 200 - 15 = 185.
    EXPECT_EQ(icon(u).left, 86);
    EXPECT_EQ(icon(u).top, 185);
    EXPECT_EQ(icon(u).tag, "U1");
    EXPECT_TRUE(icon(u).visible);
    EXPECT_EQ(icon(u).picture.size(), QSize(29, 31));
    EXPECT_DOUBLE_EQ(marker(u).left, 5);
    // The marker's left is the exact product, 0.05 × 100 = 5. The top comes out 2 below the
    // rounded product: 0.05 × 200 = 10 gives 8.
    EXPECT_DOUBLE_EQ(marker(u).top, 8);
    EXPECT_EQ(marker(u).fill_color, 0xFF);
    EXPECT_EQ(marker(u).border_color, 0x404040);
    // Marker tops round halves to even: r x Y = 12.5 and 13.5.
    EXPECT_DOUBLE_EQ(marker(place("U2", 0, 250)).top, 10);
    EXPECT_DOUBLE_EQ(marker(place("U3", 0, 270)).top, 12);
}

TEST_F(UnitIcons, PlacingObeysTheDisplaySwitches) {
    state().show_units = false;
    state().overview_show_units = false;
    auto u = place("U1", 100, 200);
    EXPECT_FALSE(icon(u).visible);
    EXPECT_FALSE(marker(u).visible);
    state().frmMain.img_grab_x = 14;
    state().frmMain.img_grab_y = 15;
    unit_icons::move_unit_image(u->img_index, 300, 300);
    // A move applies show_units and overview_show_units again, so a hidden unit stays hidden until
    // its switch is turned back on.
    EXPECT_FALSE(icon(u).visible);  // a move keeps to the switches
    EXPECT_FALSE(marker(u).visible);
    state().show_units = true;
    unit_icons::move_unit_image(u->img_index, 320, 300);
    EXPECT_TRUE(icon(u).visible);
    EXPECT_FALSE(marker(u).visible);
}

TEST_F(UnitIcons, AFailedPlacingLeavesNothingBehind) {
    auto u = std::make_shared<oUnits>();
    u->ID = "U1";
    u->symbol = "\\data\\forces\\allied forces\\No Such Unit.gif";
    state().current_unit = u;
    state().frmMain.place_unit = true;
    unit_icons::place_new_unit(10, 10);
    // A missing picture file aborts the placing with this message, shown with icon 48. The unit is
    // not filed, no slot is loaded and place_unit stays set, so the next attempt can succeed.
    EXPECT_EQ(scripted_ui().message_texts(), QStringList{"Error 53 when placing a new unit on the map."});
    EXPECT_EQ(scripted_ui().calls()[0].icon, 48);
    EXPECT_EQ(state().colUnits.count(), 0);
    EXPECT_EQ(state().unit_icon_count, 1);
    EXPECT_FALSE(state().frmMain.imgUnit.exists(1));
    EXPECT_TRUE(state().frmMain.place_unit);
    u->symbol = "\\data\\forces\\allied forces\\Rifle Company.gif";
    unit_icons::place_new_unit(10, 10);  // mended, it places
    EXPECT_EQ(state().colUnits.count(), 1);
}

TEST_F(UnitIcons, DropsRoundHalvesAndHoldTheCentreOnTheMap) {
    auto &fm = state().frmMain;
    fm.img_grab_x = 10;
    fm.img_grab_y = 10;
    auto a = place("A", 101, 201);
    // The drop point minus the grab offset gives the icon's corner, here 87, 186. The unit's point
    // is that corner plus half the picture, rounded half to even: 87 + 14.5 = 101.5 gives 102, and
    // 186 + 15.5 = 201.5 gives 202.
    unit_icons::move_unit_image(a->img_index, 87 + 10, 186 + 10);  // dropped in place
    EXPECT_EQ(a->xcoord, 102);
    EXPECT_EQ(a->ycoord, 202);
    auto b = place("B", 100, 200);
    // Here 86 + 14.5 = 100.5 and 185 + 15.5 = 200.5 both round down to even, giving 100 and 200.
    unit_icons::move_unit_image(b->img_index, 86 + 10, 185 + 10);
    EXPECT_EQ(b->xcoord, 100);
    EXPECT_EQ(b->ycoord, 200);

    fm.img_grab_x = 25;
    unit_icons::move_unit_image(b->img_index, 5, 500);  // left -20, held at -14.5
    EXPECT_EQ(b->xcoord, 0);
    fm.img_grab_x = 0;
    // A drop far past the map clamps the unit's point to the map's width and height.
    unit_icons::move_unit_image(b->img_index, 30000, 30000);
    EXPECT_EQ(b->xcoord, 4480);
    EXPECT_EQ(b->ycoord, 7000);
    // The marker follows the unit's position after a move, as when placed.
    EXPECT_NEAR(marker(b).left, 0.05 * 4480, 1e-4);

    // A typed coordinate is stored as given, even off the map. Only the icon is held, and 4480 -
    // 14.5 = 4465.5 rounds to even 4466.
    unit_icons::move_unit_to_coord(b->img_index, 5000, 100);  // beyond the right edge
    EXPECT_EQ(b->xcoord, 5000);
    EXPECT_EQ(b->ycoord, 100);
    EXPECT_EQ(icon(b).left, 4466);  // held with its centre on the edge: 4480 - 14.5, on a whole pixel
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(UnitIcons, AreaOfOperationStaysOrMoves) {
    for (bool leave : {false, true}) {
        // Each pass starts from fresh state and reapplies the fixture's map size, so the first
        // pass leaves nothing behind.
        reset_state();
        SetUp();
        state().frmMain.mnuLeaveAOO_checked = leave;
        auto u = place("U", 100, 100);
        u->area_of_opeartion.add(std::make_shared<oCoordinates>(oCoordinates{5, 5}));
        unit_icons::move_unit_to_coord(u->img_index, 130, 90);
        const auto &p = u->area_of_opeartion.item(1);
        // The unit moves 30 right and 10 up. With mnuLeaveAOO checked, the stored point shifts the
        // opposite way, so 5 - 30 = -25 and 5 + 10 = 15. Unchecked, the point stays at 5, 5.
        EXPECT_EQ(p->x_cor, leave ? -25 : 5);
        EXPECT_EQ(p->y_cor, leave ? 15 : 5);
    }
}

TEST_F(UnitIcons, MovingADeletedIconFails) {
    auto u = place("U", 100, 100);
    icon(u).tag = "deleted";
    // Both move paths refuse an icon tagged "deleted" with error 5. Each shows its own message and
    // leaves the unit's point alone.
    unit_icons::move_unit_image(u->img_index, 10, 10);
    unit_icons::move_unit_to_coord(u->img_index, 10, 10);
    EXPECT_EQ(scripted_ui().message_texts(),
              (QStringList{"Error 5 when moving a unit.", "Error 5 when moving a unit to a coordinate."}));
    EXPECT_EQ(u->xcoord, 100);
}

TEST_F(UnitIcons, StateMarkersFollowTheSwitchAndTheUnits) {
    auto &s = state();
    auto good = place("G", 100, 100, 1), none = place("N", 200, 100, 0), bad = place("B", 300, 100, 4),
         odd = place("O", 400, 100, 7), gone = place("D", 500, 100, 3);
    icon(gone).tag = "deleted";
    // State 1 gives a visible 0xFF00 marker, 0 hides it, 4 gives colour 0, and 7 is shown with the
    // template's colour. The marker sits 17 right of and 26 below the icon's corner, 12 wide.
    unit_icons::set_unit_states_shown(true);
    auto &sm = s.frmMain.shpUnitState;
    EXPECT_TRUE(sm[good->img_index].visible);
    EXPECT_EQ(sm[good->img_index].fill_color, 0xFF00);
    EXPECT_EQ(sm[good->img_index].left, icon(good).left + 17);
    EXPECT_EQ(sm[good->img_index].top, icon(good).top + 26);
    EXPECT_EQ(sm[good->img_index].width, 12);
    EXPECT_FALSE(sm[none->img_index].visible);
    EXPECT_EQ(sm[bad->img_index].fill_color, 0);
    EXPECT_TRUE(sm[odd->img_index].visible);
    EXPECT_EQ(sm[odd->img_index].fill_color, 0xFF00);  // keeps the template's colour
    // A deleted unit's state marker is loaded but stays hidden.
    EXPECT_TRUE(sm.exists(gone->img_index));
    EXPECT_FALSE(sm[gone->img_index].visible);

    // A unit placed while the markers are shown gets its marker at once.
    auto later = place("L", 600, 100, 3);
    ASSERT_TRUE(sm.exists(later->img_index));
    // A unit in state 3 gets fill 0xFF.
    EXPECT_EQ(sm[later->img_index].fill_color, 0xFF);
    unit_icons::move_unit_to_coord(later->img_index, 700, 300);
    EXPECT_EQ(sm[later->img_index].left, icon(later).left + 17);

    none->state = 2;
    good->state = 0;
    // show_unit_states reads every unit's state again: the change to 2 gives 0xFFFF and the change
    // to 0 hides the marker.
    unit_icons::show_unit_states();
    EXPECT_TRUE(sm[none->img_index].visible);
    EXPECT_EQ(sm[none->img_index].fill_color, 0xFFFF);
    EXPECT_FALSE(sm[good->img_index].visible);

    unit_icons::set_unit_states_shown(false);
    // Switching the markers off unloads every state marker slot rather than only hiding them.
    for (int i = 1; i < s.unit_icon_count; ++i) EXPECT_FALSE(sm.exists(i));
    EXPECT_TRUE(scripted_ui().calls().empty());
}

TEST_F(UnitIcons, VisibilitySwitchesKeepDeletedUnitsHidden) {
    auto a = place("A", 100, 100), b = place("B", 200, 100);
    icon(b).tag = marker(b).tag = "deleted";
    icon(b).visible = marker(b).visible = false;
    state().show_units = false;
    // The switches never make visible an icon or marker whose tag is "deleted".
    unit_icons::apply_icon_visibility();
    EXPECT_FALSE(icon(a).visible);
    state().show_units = true;
    unit_icons::apply_icon_visibility();
    EXPECT_TRUE(icon(a).visible);
    EXPECT_FALSE(icon(b).visible);
    state().overview_show_units = false;
    unit_icons::apply_marker_visibility();
    EXPECT_FALSE(marker(a).visible);
    state().overview_show_units = true;
    unit_icons::apply_marker_visibility();
    EXPECT_TRUE(marker(a).visible);
    EXPECT_FALSE(marker(b).visible);
}

// Every 16-bit position is a place for a unit: the icon's corner lies
// beyond it, not within 16 bits.
TEST_F(UnitIcons, UnitsAtTheEndsOfThe16BitRangeGetTheirIcons) {
    auto far_left = place("U1", -32768, -32768);
    auto far_right = place("U2", 32767, 32767);
    EXPECT_TRUE(scripted_ui().calls().empty()) << scripted_ui().message_texts().join(" | ").toStdString();
    ASSERT_EQ(state().colUnits.count(), 2);
    // -32768 - 14 = -32782 and 32767 - 15 = 32752: the corners lie outside the 16-bit range the
    // unit's point uses.
    EXPECT_EQ(icon(far_left).left, -32782);
    EXPECT_EQ(icon(far_left).top, -32783);
    EXPECT_EQ(icon(far_right).left, 32753);
    EXPECT_EQ(icon(far_right).top, 32752);
    EXPECT_EQ(state().unit_icon_count, 3);
}
