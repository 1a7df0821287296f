#include <gtest/gtest.h>

#include "support/error_of.h"

#include "core/collection.h"
#include "core/campaign_state.h"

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

// The same answers below and above the size at which the key indexes are
// built, and after removals and a clear bring a collection back below it.
TEST(Collection, KeyRulesHoldOnBothSidesOfTheIndexSize) {
    Collection<Item> c;
    const int n = Collection<Item>::kIndexFrom + 5;
    for (int i = 1; i <= n; ++i) {
        c.add(make(i), QStringLiteral("Key%1").arg(i));
        if (i % 2 == 0) c.add(make(-i));  // keyless ones between
        for (int k = 1; k <= i; ++k) {
            ASSERT_EQ(c.item(QStringLiteral("kEy%1").arg(k))->v, k) << i;
            ASSERT_TRUE(c.contains(QStringLiteral("KEY%1").arg(k)));
        }
        EXPECT_EQ(error_of([&] { c.add(make(0), QStringLiteral("key%1").arg(i)); }),
                  err::DuplicateKey)
            << i;
        EXPECT_EQ(c.find(QStringLiteral("Key%1").arg(i + 1)), nullptr);
    }
    c.remove(QStringLiteral("KEY3"));
    c.remove(1);  // Key1
    EXPECT_FALSE(c.contains("key1"));
    EXPECT_FALSE(c.contains("key3"));
    EXPECT_EQ(c.item("key4")->v, 4);
    c.add(make(33), "key3");  // the key is free again
    EXPECT_EQ(c.item("KEY3")->v, 33);
    EXPECT_EQ(error_of([&] { c.remove("key1"); }), err::KeyNotFound);
    c.clear();
    c.add(make(7), "Seven");
    EXPECT_EQ(c.item("seven")->v, 7);
    EXPECT_EQ(error_of([&] { c.add(make(8), "SEVEN"); }), err::DuplicateKey);
    EXPECT_EQ(error_of([&] { c.item("Key4"); }), err::KeyNotFound);
}

// Lists of points keep no keys: they hold their points in order, insert
// before a position and remove by position; a key is refused (5) and no key
// finds a point.
TEST(Collection, PointsAreListedWithoutKeys) {
    Collection<oCoordinates> c;
    auto pt = [](int x) { return std::make_shared<oCoordinates>(oCoordinates{x, -x}); };
    for (int i = 1; i <= Collection<oCoordinates>::kIndexFrom + 2; ++i) c.add(pt(i));
    c.add(pt(0), std::nullopt, 1);
    EXPECT_EQ(c.count(), Collection<oCoordinates>::kIndexFrom + 3);
    EXPECT_EQ(c.item(1)->x_cor, 0);
    EXPECT_EQ(c.item(2)->y_cor, -1);
    c.remove(1);
    EXPECT_EQ(c.item(1)->x_cor, 1);
    EXPECT_EQ(error_of([&] { c.add(pt(99), QString("p")); }), err::KeyNotFound);
    EXPECT_EQ(c.count(), Collection<oCoordinates>::kIndexFrom + 2);
    EXPECT_EQ(c.find(""), nullptr);
    EXPECT_FALSE(c.contains("1"));
    EXPECT_EQ(error_of([&] { c.item("1"); }), err::KeyNotFound);
    EXPECT_EQ(error_of([&] { c.remove("1"); }), err::KeyNotFound);
    const Collection<oCoordinates> copy = c;
    c.clear();
    EXPECT_EQ(copy.count(), Collection<oCoordinates>::kIndexFrom + 2);
    EXPECT_EQ(copy.item(copy.count())->x_cor, Collection<oCoordinates>::kIndexFrom + 2);
}

// Keys compare by their case-folded forms beyond ASCII too (the Kelvin sign
// folds to "k"), in a small collection and in one that keeps its index.
TEST(Collection, KeysFoldBeyondAsciiWithAndWithoutTheIndex) {
    struct Case {
        QString added, asked;
        bool same;
    };
    const Case cases[] = {
        {QStringLiteral("\u00C4rger"), QStringLiteral("\u00E4RGER"), true},
        {QStringLiteral("\u212A9"), QStringLiteral("k9"), true},
        {QStringLiteral("k9"), QStringLiteral("\u212A9"), true},
        {QStringLiteral("\u03A3\u03B9\u03B3"), QStringLiteral("\u03C3\u0399\u0393"), true},
        {QStringLiteral("abc"), QStringLiteral("ab"), false},
        {QStringLiteral("\u00C4b"), QStringLiteral("ab"), false},
        {QStringLiteral("{0A-B}"), QStringLiteral("{0a-c}"), false},
    };
    for (const int fillers : {0, Collection<Item>::kIndexFrom}) {
        for (const Case &c : cases) {
            Collection<Item> col;
            for (int i = 0; i < fillers; ++i) col.add(make(-i), QStringLiteral("filler %1").arg(i));
            col.add(make(1), c.added);
            const QString what = c.added + " / " + c.asked + " / " + QString::number(fillers);
            EXPECT_EQ(col.contains(c.asked), c.same) << qPrintable(what);
            EXPECT_EQ(error_of([&] { col.add(make(2), c.asked); }), c.same ? err::DuplicateKey : 0)
                << qPrintable(what);
            EXPECT_EQ(col.item(c.added)->v, 1) << qPrintable(what);
            if (c.same) {
                col.remove(c.asked);
                EXPECT_FALSE(col.contains(c.added)) << qPrintable(what);
            }
        }
    }
}

// A key given as a null text is a key (the empty one); an element added
// without a key has none.
TEST(Collection, ANullKeyIsTheEmptyKey) {
    Collection<Item> c;
    c.add(make(1));
    EXPECT_FALSE(c.contains(QString()));
    EXPECT_FALSE(c.contains(QStringLiteral("")));
    c.add(make(2), QString());
    EXPECT_EQ(c.item(QStringLiteral(""))->v, 2);
    EXPECT_EQ(c.item(QString())->v, 2);
    EXPECT_EQ(error_of([&] { c.add(make(3), QStringLiteral("")); }), err::DuplicateKey);
    c.remove(QString());
    EXPECT_EQ(values(c), (std::vector<int>{1}));
}

// A subordinate link keeps the unit it named; every change of the units'
// keys or of the link's ID must find the unit anew.
namespace {
std::shared_ptr<oUnits> unit_named(const QString &id, int x) {
    auto u = std::make_shared<oUnits>();
    u->ID = id;
    u->xcoord = static_cast<int16_t>(x);
    return u;
}
}  // namespace

TEST(LinkedUnit, FollowsEveryChangeOfTheUnitsAndOfTheLink) {
    reset_state();
    auto &units = state().colUnits;
    units.add(unit_named("A", 1), QString("A"));
    units.add(unit_named("B", 2), QString("B"));
    oChildren link;
    link.ID = "A";
    EXPECT_EQ(linked_unit(link).xcoord, 1);
    EXPECT_EQ(linked_unit(link).xcoord, 1);  // kept

    link.ID = "B";  // the link names another unit
    EXPECT_EQ(linked_unit(link).xcoord, 2);

    units.remove(QString("B"));  // gone: error 5, as a lookup gives
    EXPECT_EQ(error_of([&] { linked_unit(link); }), 5);
    units.add(unit_named("B", 3), QString("B"));  // another record under the same key
    EXPECT_EQ(linked_unit(link).xcoord, 3);

    units.remove(2);
    units.add(unit_named("b", 4), QString("b"));  // keys compare without case
    EXPECT_EQ(linked_unit(link).xcoord, 4);

    Collection<oUnits> copy = units;  // replaced by a copy of other records
    copy.clear();
    copy.add(unit_named("B", 5), QString("B"));
    units = copy;
    EXPECT_EQ(linked_unit(link).xcoord, 5);

    units.clear();
    EXPECT_EQ(error_of([&] { linked_unit(link); }), 5);

    units.add(unit_named("B", 6), QString("B"));
    EXPECT_EQ(linked_unit(link).xcoord, 6);
    reset_state();  // a new campaign state
    state().colUnits.add(unit_named("B", 7), QString("B"));
    EXPECT_EQ(linked_unit(link).xcoord, 7);
    reset_state();
}
