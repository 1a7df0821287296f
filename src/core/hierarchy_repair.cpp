#include "core/hierarchy_repair.h"

#include <QHash>
#include <QSet>
#include <vector>

#include "core/campaign_state.h"
#include "core/collection.h"
#include "core/object_ids.h"
#include "core/ui.h"

namespace hierarchy_repair {
namespace {

// IDs compare as the collections compare their keys: without regard to
// letter case. A reference spelt in another case than the ID it names is
// found by every lookup, so it names that unit and is left as written.
using collection_keys::Folded;
bool same_id(const QString &a, const QString &b) { return collection_keys::equal(a, b); }

std::shared_ptr<oChildren> link_to(const oUnits &u) {
    auto l = std::make_shared<oChildren>();
    l->ID = u.ID;
    l->name = u.name;
    return l;
}

// Whether a link stands in its list under a key (its ID): links may also
// stand without one, after a repeated ID.
bool keyed(const Collection<oChildren> &children, const std::shared_ptr<oChildren> &link) {
    return children.find(link->ID) == link;
}

// Rebuilds a list of subordinate links in one pass: the links in their new
// order, each keyed by its ID unless told otherwise or the key is taken.
// Removing or moving links one at a time costs a pass over the list each.
struct Rebuilt {
    std::shared_ptr<oChildren> link;
    bool keyed;
};
void rebuild(Collection<oChildren> &children, const std::vector<Rebuilt> &links) {
    Collection<oChildren> fresh;
    for (const auto &l : links) {
        if (l.keyed && !fresh.contains(l.link->ID))
            fresh.add(l.link, l.link->ID);
        else
            fresh.add(l.link);
    }
    children = std::move(fresh);
}

}  // namespace

int check_hq_links() {
    int repairs = 0;  // thousands of units may each need several
    auto &units = state().colUnits;
    const bool done = ui::trap(" when checking HQ/Subordinate links.", [&] {
        // Subordinate links: every link examined once, even as links go.
        for (const auto &u : units.items()) {
            std::vector<Rebuilt> kept;
            bool removed = false;
            for (const auto &link : u->children.items()) {
                auto sub = units.find(link->ID);
                bool remove = false;
                if (!sub) {  // (a) a unit that is not in the campaign
                    remove = true;
                } else if (sub->parent_ID.isEmpty()) {  // (b) adopted by the listing HQ
                    sub->parent_ID = u->ID;
                    sub->parent_name = u->name;
                    ++repairs;
                } else if (!same_id(sub->parent_ID, u->ID)) {  // (c) it names another HQ
                    remove = true;
                    ++repairs;
                }
                if (remove)
                    removed = true;
                else
                    kept.push_back({link, keyed(u->children, link)});
            }
            if (removed) rebuild(u->children, kept);
        }
        // HQ references. The IDs each HQ lists, gathered when first needed.
        QHash<const oUnits *, QSet<Folded>> listed_by;
        for (const auto &u : units.items()) {
            if (u->parent_ID.isEmpty()) continue;
            auto hq = units.find(u->parent_ID);
            if (!hq) {  // (d) the HQ is not in the campaign
                u->parent_ID.clear();
                u->parent_name.clear();
                continue;
            }
            auto listed = listed_by.find(hq.get());
            if (listed == listed_by.end()) {
                QSet<Folded> ids;
                ids.reserve(hq->children.count());
                for (const auto &link : hq->children) ids.insert(Folded{link->ID});
                listed = listed_by.insert(hq.get(), std::move(ids));
            }
            if (!listed->contains(Folded{u->ID})) {  // (e) the HQ gains the missing link
                hq->children.add(link_to(*u), u->ID);
                listed->insert(Folded{u->ID});
                ++repairs;
            }
        }
    });
    if (!done) return repairs;
    if (repairs > 0)
        ui::msgbox(QStringLiteral("Found and fixed a total of %1 errors in the unit hierarchy.").arg(repairs),
                   ui::OkOnly, ui::NoIcon, ui::kTitle);
    return repairs;
}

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
