#include <QHash>
#include <QSet>
#include <vector>

#include "core/campaign_state.h"
#include "core/collection.h"
#include "core/hierarchy_links.h"
#include "core/hierarchy_repair.h"
#include "core/object_ids.h"
#include "core/ui.h"

namespace hierarchy_repair {
using namespace links;

void assign_new_ids() {
    auto &s = state();
    ui::trap(" when assigning new IDs.", [&] {
        const auto units = s.colUnits.items();
        // Old and new ID of every unit, before anything changes.
        QHash<Folded, std::shared_ptr<oUnits>> by_old;
        QHash<const oUnits *, QString> old_id, new_id;
        by_old.reserve(static_cast<qsizetype>(units.size()));
        for (const auto &u : units) {
            by_old.insert(Folded{u->ID}, u);
            old_id.insert(u.get(), u->ID);
            new_id.insert(u.get(), object_ids::new_guid());
        }
        auto renamed = [&](const QString &id) -> QString {
            auto u = by_old.value(Folded{id});
            return u ? new_id.value(u.get()) : id;
        };

        // The new collection is complete before it replaces the old one.
        Collection<oUnits> fresh;
        for (const auto &u : units) fresh.add(u, new_id.value(u.get()));

        // Each HQ's link to a unit moves to the end under the new ID, so the
        // links stand in the order of their units in colUnits; links still
        // under an old ID (a unit listed by an HQ it does not name) keep
        // their place with the new ID. Each list is rebuilt once.
        QHash<const oUnits *, std::vector<std::shared_ptr<oChildren>>> moved;  // per HQ, in unit order
        QSet<const oChildren *> moving;
        for (const auto &u : units) {
            auto hq = by_old.value(Folded{u->parent_ID});
            if (!hq) continue;
            const QString oldk = old_id.value(u.get());
            auto link = hq->children.find(oldk);
            if (!link || !same_id(link->ID, oldk) || moving.contains(link.get())) continue;
            moving.insert(link.get());
            moved[hq.get()].push_back(link);
        }
        for (const auto &u : units) {
            if (u->children.isEmpty()) continue;
            const auto to_end = moved.value(u.get());
            QSet<QString> end_keys;
            for (const auto &link : to_end) end_keys.insert(renamed(link->ID).toCaseFolded());
            std::vector<Rebuilt> order;
            order.reserve(static_cast<size_t>(u->children.count()));
            bool changed = !to_end.empty();
            for (const auto &link : u->children) {
                if (moving.contains(link.get())) continue;
                const QString now = renamed(link->ID);
                if (now == link->ID) {
                    order.push_back({link, keyed(u->children, link)});
                    continue;
                }
                // The key goes to the link moved to the end when both want it.
                changed = true;
                link->ID = now;
                order.push_back({link, !end_keys.contains(now.toCaseFolded())});
            }
            if (!changed) continue;
            for (const auto &link : to_end) {
                link->ID = renamed(link->ID);
                order.push_back({link, true});
            }
            rebuild(u->children, order);
        }
        for (const auto &u : units) {
            if (!u->parent_ID.isEmpty()) u->parent_ID = renamed(u->parent_ID);
            u->ID = new_id.value(u.get());
            auto &icons = s.frmMain.imgUnit;
            if (u->img_index > 0 && icons.exists(u->img_index)) icons[u->img_index].tag = u->ID;
        }
        // The selection is keyed by ID as well.
        Collection<oUnits> selection;
        for (const auto &u : s.colSelectedUnits) selection.add(u, u->ID);
        s.colUnits = std::move(fresh);
        s.colSelectedUnits = std::move(selection);
    });
}

}  // namespace hierarchy_repair
