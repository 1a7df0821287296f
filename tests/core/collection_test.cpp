#include <gtest/gtest.h>

#include "support/error_of.h"

#include "core/collection.h"

namespace {
struct Item {
    int v = 0;
};
std::shared_ptr<Item> make(int v) { return std::make_shared<Item>(Item{v}); }


std::vector<int> values(const Collection<Item> &c) {
    std::vector<int> out;
    for (const auto &i : c) out.push_back(i->v);
    return out;
}
}  // namespace

TEST(Collection, KeysIgnoreCaseAndDuplicatesRaise457WithoutAdding) {
    Collection<Item> c;
    c.add(make(1), QString("Alpha"));
    EXPECT_EQ(c.item("ALPHA")->v, 1);
    EXPECT_TRUE(c.contains("alpha"));
    EXPECT_EQ(error_of([&] { c.add(make(2), QString("aLPHA")); }), 457);
    EXPECT_EQ(c.count(), 1);
}

TEST(Collection, MissingKeyOrIndexRaises5) {
    Collection<Item> c;
    c.add(make(1), QString("a"));
    EXPECT_EQ(error_of([&] { c.item("b"); }), 5);
    EXPECT_EQ(error_of([&] { c.item(0); }), 5);
    EXPECT_EQ(error_of([&] { c.item(2); }), 5);
    EXPECT_EQ(error_of([&] { c.remove("b"); }), 5);
    EXPECT_EQ(error_of([&] { c.remove(2); }), 5);
    EXPECT_EQ(c.find("b"), nullptr);
}

TEST(Collection, IsOneBasedAndInsertsBeforeAPosition) {
    Collection<Item> c;
    c.add(make(1));
    c.add(make(3), QString("three"));
    c.add(make(2), QString("two"), 2);
    c.add(make(0), std::nullopt, 1);
    EXPECT_EQ(values(c), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(c.item(1)->v, 0);
    EXPECT_EQ(c.item("two")->v, 2);
    EXPECT_EQ(c.position_of(c.item("three").get()), 4);
}

TEST(Collection, RemovalKeepsTheOrderAndFreesTheKey) {
    Collection<Item> c;
    for (int i = 1; i <= 5; ++i) c.add(make(i), QString("k%1").arg(i));
    c.remove("K2");
    c.remove(3);  // now the element 4
    EXPECT_EQ(values(c), (std::vector<int>{1, 3, 5}));
    EXPECT_FALSE(c.contains("k4"));
    c.add(make(9), QString("k2"));
    EXPECT_EQ(values(c), (std::vector<int>{1, 3, 5, 9}));
}

TEST(Collection, ElementsAreSharedReferences) {
    Collection<Item> a, b;
    auto item = make(1);
    a.add(item, QString("x"));
    b.add(item, QString("x"));
    a.item("x")->v = 42;
    EXPECT_EQ(b.item(1)->v, 42);
}
