#include "core/hierarchy_repair.h"

#include <QHash>
#include <QSet>
#include <vector>

#include "core/campaign_state.h"
#include "core/collection.h"
#include "core/hierarchy_links.h"
#include "core/ui.h"

namespace hierarchy_repair {
using namespace links;
namespace {

std::shared_ptr<oChildren> link_to(const oUnits &u) {
    auto l = std::make_shared<oChildren>();
    l->ID = u.ID;
    l->name = u.name;
    return l;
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

}  // namespace hierarchy_repair
