/*
 * Builds flat order-of-battle lists in which each row holds a unit ID and, as its name, the unit's
 * depth below the head of its group. build_oob_list takes each unit of the chosen side (or of
 * every side for "All") whose echelon is one of the filter captions. It adds that unit at depth 0,
 * then its subordinates depth-first, skipping IDs already listed, and closes each group with an
 * ID-less divider row.
 */
#include "core/oob_lists.h"

#include <QSet>

#include "core/campaign_state.h"
#include "core/echelons.h"
#include "core/ui.h"

namespace oob_lists {
namespace {

std::shared_ptr<oChildren> row(const QString &id, const QString &name) {
    auto r = std::make_shared<oChildren>();
    r->ID = id;
    r->name = name;
    return r;
}

// path: the IDs from the top unit down to `unit`, to stop on cycles.
void collect(const oUnits &unit, int depth, QSet<QString> &path, Collection<oChildren> &col) {
    // Rows here are added without keys, so a unit reachable by two routes appears twice;
    // build_oob_list filters these by ID.
    for (const auto &link : unit.children.items()) {
        const auto &sub = state().colUnits.item(link->ID);
        if (path.contains(sub->ID)) continue;  // a cycle: the unit is already above
        col.add(row(sub->ID, QString::number(depth)));
        // Units at kMaxOobDepth are listed, but their children are not.
        if (depth < kMaxOobDepth) {
            path.insert(sub->ID);
            collect(*sub, depth + 1, path, col);
            path.remove(sub->ID);
        }
    }
}

}  // namespace

void collect_subordinates(const QString &unit_ID, Collection<oChildren> &col) {
    const auto &top = state().colUnits.item(unit_ID);
    // The head is on the path from the start, so a child link back to it is skipped.
    QSet<QString> path{top->ID};
    collect(*top, 1, path, col);
}

void build_oob_list(Collection<oChildren> &col, const QString &side) {
    ui::trap(" when finding complete OOB.", [&] {
        // Candidates are ordered by side, then by caption order, then by their order in colUnits.
        const QStringList sides = side == QLatin1String("All") ? echelons::side_tags() : QStringList{side};
        std::vector<std::shared_ptr<oUnits>> candidates;
        for (const QString &s : sides)
            for (const QString &caption : echelons::filter_captions())
                for (const auto &u : state().colUnits)
                    if (u->echelon == caption && u->affiliation == s) candidates.push_back(u);

        for (const auto &c : candidates) {
            if (!col.contains(c->ID)) col.add(row(c->ID, "0"), c->ID);
            Collection<oChildren> subs;
            collect_subordinates(c->ID, subs);
            for (const auto &entry : subs)
                if (!col.contains(entry->ID)) col.add(row(entry->ID, entry->name), entry->ID);
            // The divider row carries no key, so every group gets one, even when its head was
            // already listed.
            col.add(row(QString(), "<divider>"));
        }
    });
}

}  // namespace oob_lists
