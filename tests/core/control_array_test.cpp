#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "base/rounding.h"
#include "core/control_array.h"
#include "support/error_of.h"

namespace {
struct Thing {
    int value = 7;
};
}  // namespace

TEST(ControlArray, LoadsUnloadsAndRaisesLikeTheWindowsControls) {
    ControlArray<Thing> a;
    a[0].value = 3;  // the template
    EXPECT_EQ(a.load(5).value, 3);
    EXPECT_TRUE(a.exists(5));
    for (int missing : {-1, 1, 4, 6, 40000}) {
        EXPECT_FALSE(a.exists(missing)) << missing;
        EXPECT_EQ(a.find(missing), nullptr) << missing;
    }
    EXPECT_EQ(error_of([&] { a[4]; }), 340);
    EXPECT_EQ(error_of([&] { a.load(5); }), 360);
    EXPECT_EQ(error_of([&] { a.load(32768); }), 9);
    EXPECT_EQ(error_of([&] { a.unload(0); }), 340);
    a.load(2).value = 20;
    a.unload(5);  // the highest: gone, and loadable again
    EXPECT_FALSE(a.exists(5));
    EXPECT_EQ(error_of([&] { a.unload(5); }), 340);
    EXPECT_EQ(a.load(5).value, 3);
    EXPECT_EQ(a.find(2)->value, 20);
    a.unload_all();
    EXPECT_FALSE(a.exists(2));
    EXPECT_TRUE(a.exists(0));
    EXPECT_EQ(a[0].value, 3);
}

TEST(ControlArray, VisitsLoadedElementsInOrderWhileTheVisitChangesTheArray) {
    ControlArray<Thing> a;
    for (int i : {9, 3, 6}) a.load(i).value = i;
    std::vector<int> seen;
    a.for_each_loaded([&](int i, Thing &t) {
        seen.push_back(i);
        EXPECT_EQ(t.value, i);
        if (i == 3) a.load(12).value = 12;  // above: visited too
        if (i == 6) {
            a.unload(6);  // itself: still alive for this visit
            t.value = 0;
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{3, 6, 9, 12}));
    EXPECT_FALSE(a.exists(6));

    // A visit that changes nothing sees the same, through a const array.
    std::vector<std::pair<int, int>> visited;
    const ControlArray<Thing> &c = a;
    c.visit_loaded([&](int i, const Thing &t) { visited.emplace_back(i, t.value); });
    EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{3, 3}, {9, 9}, {12, 12}}));
}

// Whether a unit is in the tray follows its icon's flag through copies,
// unloads and a new campaign state (the paint asks no icon while no flag of
// the program is set).
TEST(UnitInTray, FollowsTheFlagThroughCopiesUnloadsAndANewState) {
    reset_state();
    const int before = TrayFlag::set_anywhere();
    auto u = std::make_shared<oUnits>();
    u->img_index = 1;
    auto &icons = state().frmMain.imgUnit;
    icons.load(1);
    EXPECT_FALSE(unit_in_tray(*u));
    icons[1].in_tray = true;
    icons[1].in_tray = true;  // set twice, counted once
    EXPECT_TRUE(unit_in_tray(*u));
    EXPECT_EQ(TrayFlag::set_anywhere(), before + 1);
    {
        UnitIconControl copy = icons[1];
        EXPECT_TRUE(copy.in_tray);
        EXPECT_EQ(TrayFlag::set_anywhere(), before + 2);
        copy = UnitIconControl();
        EXPECT_EQ(TrayFlag::set_anywhere(), before + 1);
        copy = icons[1];
    }
    EXPECT_EQ(TrayFlag::set_anywhere(), before + 1);
    icons.unload(1);
    EXPECT_EQ(TrayFlag::set_anywhere(), before);
    EXPECT_FALSE(unit_in_tray(*u));
    icons.load(1).in_tray = true;
    auto v = std::make_shared<oUnits>();
    v->img_index = 2;
    icons.load(2);
    EXPECT_TRUE(unit_in_tray(*u));
    EXPECT_FALSE(unit_in_tray(*v));  // another icon's flag says nothing of this one
    reset_state();
    EXPECT_EQ(TrayFlag::set_anywhere(), before);
    EXPECT_FALSE(unit_in_tray(*u));
}

// A merge loads its elements at the counter and on, moving the counter on
// after each: the room is checked before any is loaded, against 32767 (6)
// and against indices in use (360). Each verdict is the one loading the
// elements one at a time would reach, on a copy of the array.
TEST(ControlArray, RoomForNewElementsIsCheckedBeforeAnyIsLoaded) {
    ControlArray<Thing> a;
    a.load(10);
    const struct {
        int counter;
        size_t adding;
        int error;
    } cases[] = {
        {1, 9, 0},        // 1..9, below the one in use
        {1, 10, 360},     // the last one falls on 10
        {10, 1, 360},     // the first one does
        {10, 0, 0},       // nothing added
        {11, 32756, 0},   // the counter ends at 32767
        {11, 32757, 6},   // the counter would pass it
        {32766, 1, 0},
        {32767, 1, 6},
    };
    auto load_one_at_a_time = [&](int counter, size_t adding) {
        ControlArray<Thing> copy = a;
        for (size_t i = 0; i < adding; ++i) {
            rounding::check_int16(static_cast<long long>(counter) + 1);
            copy.load(counter++);
        }
    };
    for (const auto &c : cases) {
        EXPECT_EQ(error_of([&] { a.check_room(c.counter, c.adding); }), c.error) << c.counter << " + " << c.adding;
        EXPECT_EQ(error_of([&] { load_one_at_a_time(c.counter, c.adding); }), c.error) << c.counter << " + " << c.adding;
    }
}
