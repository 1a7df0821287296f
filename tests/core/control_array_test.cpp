#include <gtest/gtest.h>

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
}
