#pragma once
// Small hierarchies of units for the order-of-battle and repair tests.
#include "core/campaign_state.h"

namespace fixture {

inline std::shared_ptr<oUnits> unit(const QString &id, const QString &echelon = {},
                                    const QString &side = "Allied") {
    auto u = std::make_shared<oUnits>();
    u->ID = id;
    u->name = "Unit " + id;
    u->echelon = echelon;
    u->affiliation = side;
    state().colUnits.add(u, id);
    return u;
}

// A link from hq to sub on both sides (or only in hq's list).
inline void link(const std::shared_ptr<oUnits> &hq, const std::shared_ptr<oUnits> &sub, bool both_sides = true) {
    auto l = std::make_shared<oChildren>();
    l->ID = sub->ID;
    l->name = sub->name;
    hq->children.add(l, sub->ID);
    if (both_sides) {
        sub->parent_ID = hq->ID;
        sub->parent_name = hq->name;
    }
}

inline QStringList child_ids(const oUnits &u) {
    QStringList out;
    for (const auto &c : u.children) out << c->ID;
    return out;
}

}  // namespace fixture
