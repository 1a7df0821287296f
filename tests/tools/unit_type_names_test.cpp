// The unit types of the generated program folder, read by the program's own
// catalogue loader, under every rule that reads meaning from a type's name
// or symbol path: the fire-mission window's artillery list, the security
// zones' keyword test of both painters, the echelon read from the name (the
// catalogue's and the unit dialog's "Show all"), and the overview's recon
// zone. Each type's reading is set out in one table for both sides; a type
// the generator adds or renames must be entered here.
#include <QDir>
#include <QImage>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/unit_types.h"
#include "display/security_zones.h"
#include "files/renamed_unit_types.h"
#include "map/fullscreen_overview.h"
#include "operations/fire_missions.h"
#include "support/scripted_ui.h"
#include "unit_symbols.h"
#include "units/unit_dialog_model.h"

namespace {

const QString kProgram = QStringLiteral(TARVO_PROGRAM_DIR);

enum Sides { Both, AlliedOnly, AxisOnly };

struct TypeReading {
    const char *name;
    Sides sides;
    const char *echelon;  // read from the name
    bool artillery;       // listed by the fire-mission window
    bool fire_support;    // passes the security zones' keyword test
    bool recon;           // the overview's recon zone
};

// clang-format off
const TypeReading kTypes[] = {
    // name                          sides       echelon      artillery fire support recon
    {"Army",                         Both,       "Army",      false,    false,       false},
    {"Rifle Corps",                  Both,       "Corps",     false,    false,       false},
    {"Rifle Division",               Both,       "Division",  false,    false,       false},
    {"Tank Brigade",                 AlliedOnly, "Brigade",   false,    false,       false},
    {"Panzer Brigade",               AxisOnly,   "Brigade",   false,    false,       false},
    {"Rifle Regiment",               Both,       "Regiment",  false,    false,       false},
    {"Motorized Infantry Regiment",  Both,       "Regiment",  false,    false,       false},
    {"Rifle Battalion",              Both,       "Battalion", false,    false,       false},
    {"Tank Battalion",               AlliedOnly, "Battalion", false,    false,       false},
    {"Panzer Battalion",             AxisOnly,   "Battalion", false,    false,       false},
    {"Rifle Company",                Both,       "Company",   false,    false,       false},
    {"Panzer Company",               Both,       "Company",   false,    false,       false},
    {"Panzer Grenadier Company",     AxisOnly,   "Company",   false,    false,       false},
    {"Mortar Company",               Both,       "Company",   false,    true,        false},
    {"Engineer Company",             Both,       "Company",   false,    false,       false},
    {"HQ Company",                   Both,       "Company",   false,    false,       false},
    {"Supply Column Company",        Both,       "Company",   false,    false,       false},
    {"Cavalry Recon Company",        Both,       "Company",   false,    false,       true},
    {"Howitzer Artillery Battery",   Both,       "Battery",   true,     true,        false},
    {"Field Gun Artillery Battery",  Both,       "Battery",   true,     true,        false},
    {"Rocket Artillery Battery",     Both,       "Battery",   true,     true,        false},
    {"Flak Battery",                 Both,       "Battery",   false,    true,        false},
    {"Rifle Platoon",                Both,       "Platoon",   false,    false,       false},
    {"Tank Platoon",                 Both,       "Platoon",   false,    false,       false},
    {"Mortar Platoon",               Both,       "Platoon",   false,    true,        false},
    {"Recon Platoon",                Both,       "Platoon",   false,    false,       true},
    {"AT Gun Platoon",               Both,       "Platoon",   false,    true,        false},
    {"Rifle Squad",                  Both,       "Squad",     false,    false,       false},
    {"Recon Team",                   Both,       "Team",      false,    false,       true},
    {"Observation Team",             Both,       "Team",      false,    false,       false},
    {"Sniper Team",                  Both,       "Team",      false,    false,       false},
};
// clang-format on

const TypeReading *reading_of(const QString &side, const QString &name) {
    for (const auto &t : kTypes)
        if (name == QLatin1String(t.name) &&
            (t.sides == Both || (t.sides == AlliedOnly) == (side == QLatin1String("Allied"))))
            return &t;
    return nullptr;
}

// A unit of the type as the unit dialog makes it, in the given state.
std::shared_ptr<oUnits> unit_of(const oUnitTypes &t, const QString &echelon, const QString &op_status) {
    auto u = std::make_shared<oUnits>();
    u->ID = t.nationality + t.unittype;
    u->name = t.unittype;
    u->affiliation = t.nationality;
    u->unittype = t.unittype;
    u->symbol = t.fullname;
    u->echelon = echelon;
    u->order_id = QStringLiteral("Line unit");
    u->op_status = op_status;
    return u;
}

class GeneratedUnitTypes : public ::testing::Test {
protected:
    void SetUp() override {
        state().app_path = kProgram;
        refdata::load_unit_types();
        ASSERT_TRUE(scripted_ui().message_texts().isEmpty()) << scripted_ui().message_texts().join(" | ").toStdString();
        ASSERT_GT(state().colUnitTypes.count(), 40);
    }
};

}  // namespace

TEST_F(GeneratedUnitTypes, EachSideHoldsExactlyTheTypesOfTheTable) {
    for (const QString side : {"Allied", "Axis"}) {
        QSet<QString> loaded, expected;
        for (const auto &t : state().colUnitTypes)
            if (t->nationality == side) loaded << t->unittype;
        for (const auto &t : kTypes)
            if (t.sides == Both || (t.sides == AlliedOnly) == (side == QLatin1String("Allied"))) expected << t.name;
        EXPECT_EQ(loaded, expected) << side.toStdString();
    }
}

TEST_F(GeneratedUnitTypes, EveryRuleReadsEachTypeAsTheTableSays) {
    using security_zones::Painter;
    auto &s = state();
    QMap<QString, QStringList> artillery;  // side -> names the window lists
    for (const auto &t : s.colUnitTypes) {
        const TypeReading *r = reading_of(t->nationality, t->unittype);
        ASSERT_NE(r, nullptr) << (t->nationality + " " + t->unittype).toStdString();
        SCOPED_TRACE((t->nationality + " " + t->unittype).toStdString());

        // Echelon: the catalogue's reading of the file name and the unit
        // dialog's reading of the type under "Show all".
        EXPECT_EQ(t->echelon, r->echelon);
        EXPECT_EQ(unit_dialog::echelon_from_type_name(t->unittype), r->echelon);

        // Security zones: a platoon follows the class rule (150 / 100 when
        // deployed) only when its type passes the keyword test, else the
        // small-unit rule (50 / 10). Both painters.
        const auto small = unit_of(*t, "Platoon", "Deployed");
        for (Painter p : {Painter::AllUnits, Painter::SelectedUnit}) {
            const security_zones::Radii z = security_zones::zone_values(*small, p);
            EXPECT_EQ(z.first, r->fire_support ? 150 : 50) << (p == Painter::AllUnits ? "all units" : "selected");
            EXPECT_EQ(z.second, r->fire_support ? 100 : 10) << (p == Painter::AllUnits ? "all units" : "selected");
        }

        // The overview's recon zone: a company in status "Recon".
        const auto scout = unit_of(*t, "Company", "Recon");
        const fullscreen_overview::Zones z = fullscreen_overview::zone_values(*scout);
        EXPECT_EQ(z.first, r->recon ? 50 : 150);
        EXPECT_EQ(z.second, r->recon ? 150 : 0);

        const auto unit = unit_of(*t, t->echelon, "Deployed");
        s.colUnits.add(unit, unit->ID);
        if (r->artillery) artillery[t->nationality] << t->unittype;
    }
    // The fire-mission window's list of each side: its artillery types, in
    // catalogue order, and nothing else; none of the other side.
    for (const QString side : {"Allied", "Axis"}) {
        EXPECT_EQ(fire_missions::artillery_units(side), artillery.value(side)) << side.toStdString();
        EXPECT_EQ(artillery.value(side).size(), 3) << side.toStdString();
    }
}

// Every symbol of a side whose name gives one echelon shows one and the
// same mark above its frame (a battery the company's), and the marks of
// different echelons differ: the name is read as the picture shows.
TEST_F(GeneratedUnitTypes, TheEchelonReadFromTheNameIsTheMarkDrawn) {
    auto mark = [](const oUnitTypes &t) {
        QString relative = t.fullname;
        relative.replace('\\', '/');
        const QImage img = QImage(kProgram + relative).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(img.size(), QSize(29, 31)) << t.fullname.toStdString();
        return img.copy(0, 0, 29, 9);  // the rows above the frame
    };
    for (const QString side : {"Allied", "Axis"}) {
        QMap<QString, QImage> mark_of;   // echelon (a battery as a company) -> its mark
        QMap<QString, QString> first_of;  // the type that showed it first
        for (const auto &t : state().colUnitTypes) {
            if (t->nationality != side) continue;
            const QString echelon = t->echelon == QLatin1String("Battery") ? QStringLiteral("Company") : t->echelon;
            ASSERT_FALSE(echelon.isEmpty()) << t->unittype.toStdString();
            const QImage m = mark(*t);
            if (!mark_of.contains(echelon)) {
                for (auto it = mark_of.cbegin(); it != mark_of.cend(); ++it)
                    EXPECT_NE(it.value(), m) << t->unittype.toStdString() << " shows the mark of " << it.key().toStdString();
                mark_of.insert(echelon, m);
                first_of.insert(echelon, t->unittype);
            } else {
                EXPECT_EQ(mark_of.value(echelon), m)
                    << t->unittype.toStdString() << " and " << first_of.value(echelon).toStdString()
                    << " read as one echelon but show different marks";
            }
        }
        EXPECT_EQ(mark_of.size(), 10) << side.toStdString();  // Army to Team; batteries with the companies
    }
}

// The names once shipped are gone from the folder, each has its new type
// there, and the reader renews exactly those the generator retired.
TEST_F(GeneratedUnitTypes, RetiredNamesAreGoneAndEachHasItsNewType) {
    QStringList renamed;
    for (const auto &r : renamed_unit_types::all()) {
        renamed << r.old_name;
        for (const QString side : {"Allied", "Axis"}) {
            EXPECT_FALSE(state().colUnitTypes.contains(side + r.old_name)) << r.old_name.toStdString();
            EXPECT_TRUE(state().colUnitTypes.contains(side + r.new_name)) << r.new_name.toStdString();
        }
    }
    EXPECT_EQ(renamed, refgen::retired_symbol_names());
}
