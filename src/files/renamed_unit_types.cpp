/*
 * Replaces a unit's stored picture path for a renamed type with the new one. all() holds the fixed
 * old/new name pairs, and renew() tests the unit's symbol against each pair in both side folders,
 * rewriting symbol and, on an exact match, unittype.
 */
#include "files/renamed_unit_types.h"

#include "core/program_paths.h"

namespace renamed_unit_types {

const std::vector<Renamed> &all() {
    static const std::vector<Renamed> list = {
        {QStringLiteral("Cavalry Squadron"), QStringLiteral("Cavalry Recon Company")},
        {QStringLiteral("Howitzer Battery"), QStringLiteral("Howitzer Artillery Battery")},
        {QStringLiteral("Field Gun Battery"), QStringLiteral("Field Gun Artillery Battery")},
        {QStringLiteral("Rocket Launcher Battery"), QStringLiteral("Rocket Artillery Battery")},
    };
    return list;
}

bool renew(oUnits &u) {
    static const QString kForces = QStringLiteral("\\data\\forces\\");
    static const QString kSides[] = {QStringLiteral("allied forces"), QStringLiteral("axis forces")};
    // A symbol not ending in ".gif" can match none of the eight candidate paths (two sides, four
    // renames), so they are not built.
    if (!u.symbol.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive)) return false;
    for (const QString &side : kSides) {
        const QString folder = kForces + side + '\\';
        for (const Renamed &r : all()) {
            // The whole path must match, letter case aside: "\DATA\forces\Axis Forces\howitzer
            // battery.GIF" matches the Howitzer pair.
            if (u.symbol.compare(folder + r.old_name + QLatin1String(".gif"), Qt::CaseInsensitive) != 0) continue;
            // A picture of that name still in the program folder is shown as stored.
            if (program_paths::resolve_symbol(u.symbol)) return false;
            // The new path is built from the constant folder text, so the stored path's letter
            // case is not kept.
            u.symbol = folder + r.new_name + QLatin1String(".gif");
            // Compared with case, so a type typed differently stays as it was; the first matching
            // pair ends the search.
            if (u.unittype == r.old_name) u.unittype = r.new_name;
            return true;
        }
    }
    return false;
}

}  // namespace renamed_unit_types
