/*
 * Fixed echelon and side lists, each built once as a function-local static, and a comparison of
 * two echelons by their place in the list.
 */
#include "core/echelons.h"

namespace echelons {

const QStringList &all() {
    static const QStringList list = {"Army",      "Corps",   "Division", "Brigade", "Regiment", "Battalion",
                                     "Company",   "Platoon", "Squad",    "Team",    "Battery"};
    return list;
}

const QStringList &filter_captions() {
    // Prepending "Show all" makes caption index n + 1 name echelon n.
    static const QStringList list = QStringList{"Show all"} + all();
    return list;
}

const QStringList &side_tags() {
    static const QStringList list = {"Allied", "Axis"};
    return list;
}


std::optional<QString> compare_echelons(const QString &ech1, const QString &ech2) {
    const QStringList &list = echelons::all();
    // Rank 11 for "Army" down to 1 for "Battery".
    const int i1 = list.indexOf(ech1, 0);
    if (i1 < 0) return std::nullopt;
    const int i2 = list.indexOf(ech2, 0);
    if (i2 < 0) return std::nullopt;
    // Example: "Corps" (index 1) ranks 10 and "Battalion" (index 5) ranks 6, so "larger" is
    // returned; a word in another letter case is not found.
    const int r1 = 11 - i1, r2 = 11 - i2;
    if (r1 > r2) return QStringLiteral("larger");
    if (r1 < r2) return QStringLiteral("smaller");
    return QStringLiteral("equal");
}

}  // namespace echelons
