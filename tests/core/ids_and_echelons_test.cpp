/*
 * Checks that generated object IDs are unique, braced, upper-case GUID strings. It also checks
 * that formatting pads every field with leading zeros and turns a null QUuid into an empty string.
 * Echelon comparison must answer only for exactly spelled names, and the filter captions must
 * begin with "Show all".
 */
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include "core/echelons.h"
#include "core/object_ids.h"

TEST(ObjectIds, NewIdsHaveTheBracedUpperCaseForm) {
    // The pattern accepts only 38 characters: two braces, four hyphens and 32 upper-case hex
    // digits grouped 8-4-4-4-12, so lower-case hex fails the match.
    static const QRegularExpression form("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$");
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString id = object_ids::new_guid();
        ASSERT_EQ(id.size(), 38);
        EXPECT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    // Two hundred distinct entries in the set means no two of the generated IDs collided.
    EXPECT_EQ(seen.size(), 200);
}

TEST(ObjectIds, FieldsArePaddedWithLeadingZeros) {
    // Each field is zero-padded to its width: 0x1A2B becomes 00001A2B, 1 becomes 0001, 0xAB
    // becomes 00AB, and the bytes 5 and 255 become 05FF.
    const QUuid id(0x1A2B, 0x1, 0xAB, 5, 255, 0, 1, 2, 3, 4, 0xC);
    EXPECT_EQ(object_ids::format_guid(id), "{00001A2B-0001-00AB-05FF-00010203040C}");
    EXPECT_EQ(object_ids::format_guid(QUuid()), "");
}

TEST(Echelons, CompareBySize) {
    struct Case {
        const char *a, *b;
        std::optional<QString> expected;
    };
    // Matching is exact in case and spacing, so a lower-case name, an empty name or a stray space
    // gives no answer rather than a comparison.
    const Case cases[] = {
        {"Army", "Corps", QString("larger")},     {"Battery", "Team", QString("smaller")},
        {"Company", "Company", QString("equal")}, {"Squad", "Army", QString("smaller")},
        {"army", "Corps", std::nullopt},          {"Army", "corps", std::nullopt},
        {"", "Army", std::nullopt},               {"Army", "", std::nullopt},
        {" Army", "Corps", std::nullopt},         {"Army ", "Corps", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(echelons::compare_echelons(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(Echelons, FilterCaptionsStartWithShowAllThenTheOrder) {
    // Twelve captions means "Show all" followed by eleven echelons, the last of which is Battery.
    ASSERT_EQ(echelons::filter_captions().size(), 12);
    EXPECT_EQ(echelons::filter_captions().first(), "Show all");
    EXPECT_EQ(echelons::filter_captions().last(), "Battery");
    EXPECT_EQ(echelons::side_tags(), (QStringList{"Allied", "Axis"}));
}
