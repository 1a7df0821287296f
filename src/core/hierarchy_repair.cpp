#include "core/hierarchy_repair.h"

#include <QHash>

#include "core/campaign_state.h"
#include "core/object_ids.h"
#include "core/ui.h"

namespace modGlobal {
namespace {

std::shared_ptr<oChildren> link_to(const oUnits &u) {
    auto l = std::make_shared<oChildren>();
    l->ID = u.ID;
    l->name = u.name;
    return l;
}

void remove_link(oUnits &u, const oChildren *link) {
    const int pos = u.children.position_of(link);
    if (pos > 0) u.children.remove(pos);
}

}  // namespace

int check_hq_links() {
    int16_t repairs = 0;
    auto &units = state().colUnits;
    try {
        // Subordinate links: every link examined once, even as links go.
        for (const auto &u : units.items()) {
            for (const auto &link : u->children.items()) {
                auto sub = units.find(link->ID);
                if (!sub) {  // (a) a unit that is not in the campaign
                    remove_link(*u, link.get());
                    continue;
                }
                if (sub->parent_ID.isEmpty()) {  // (b) adopted by the listing HQ
                    sub->parent_ID = u->ID;
                    sub->parent_name = u->name;
                    ++repairs;
                } else if (sub->parent_ID != u->ID) {  // (c) it names another HQ
                    remove_link(*u, link.get());
                    ++repairs;
                }
            }
        }
        // HQ references.
        for (const auto &u : units.items()) {
            if (u->parent_ID.isEmpty()) continue;
            auto hq = units.find(u->parent_ID);
            if (!hq) {  // (d) the HQ is not in the campaign
                u->parent_ID.clear();
                u->parent_name.clear();
                continue;
            }
            bool listed = false;
            for (const auto &link : hq->children)
                if (link->ID == u->ID) listed = true;
            if (!listed) {  // (e) the HQ gains the missing link
                hq->children.add(link_to(*u), u->ID);
                ++repairs;
            }
        }
    } catch (const std::exception &e) {
        ui::error_box(error_number_of(e), " when checking HQ/Subordinate links.");
        return repairs;
    }
    if (repairs > 0)
        ui::msgbox(QStringLiteral("Found and fixed a total of %1 errors in the unit hierarchy.").arg(repairs),
                   ui::OkOnly, ui::NoIcon, ui::kTitle);
    return repairs;
}

void assign_new_ids() {
    auto &s = state();
    try {
        const auto units = s.colUnits.items();
        // Old and new ID of every unit, before anything changes.
        QHash<QString, std::shared_ptr<oUnits>> by_old;
        QHash<const oUnits *, QString> old_id, new_id;
        for (const auto &u : units) {
            by_old.insert(u->ID, u);
            old_id.insert(u.get(), u->ID);
            new_id.insert(u.get(), new_guid());
        }
        auto renamed = [&](const QString &id) -> QString {
            auto u = by_old.value(id);
            return u ? new_id.value(u.get()) : id;
        };

        // The new collection is complete before it replaces the old one.
        Collection<oUnits> fresh;
        for (const auto &u : units) fresh.add(u, new_id.value(u.get()));

        // Each HQ's link to a unit moves to the end under the new ID, so the
        // links stand in the order of their units in colUnits.
        for (const auto &u : units) {
            auto hq = by_old.value(u->parent_ID);
            if (!hq) continue;
            const QString oldk = old_id.value(u.get());
            auto link = hq->children.find(oldk);
            if (!link || link->ID != oldk) continue;
            hq->children.remove(oldk);
            link->ID = new_id.value(u.get());
            hq->children.add(link, link->ID);
        }
        // Links still under an old ID (a unit listed by an HQ it does not
        // name) keep their place with the new ID.
        for (const auto &u : units) {
            for (int i = 1; i <= u->children.count(); ++i) {
                auto link = u->children.item(i);
                const QString now = renamed(link->ID);
                if (now == link->ID) continue;
                u->children.remove(i);
                link->ID = now;
                if (u->children.contains(now))
                    u->children.add(link, std::nullopt, i <= u->children.count() ? i : 0);
                else
                    u->children.add(link, now, i <= u->children.count() ? i : 0);
            }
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
    } catch (const std::exception &e) {
        ui::error_box(error_number_of(e), " when assigning new IDs.");
    }
}

}  // namespace modGlobal
