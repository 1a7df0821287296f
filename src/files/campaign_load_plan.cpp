// What a campaign file adds to the open campaign, decided before anything
// changes: its records whose IDs are new, its lines whose points are new,
// its units by the answers to the duplicate-ID questions; and the room the
// controls of what is added need (campaign_load_plan.h, campaign_load.h).
#include "files/campaign_load_plan.h"

#include <QHash>
#include <QSet>

#include "core/campaign_state.h"
#include "core/collection.h"
#include "core/object_ids.h"
#include "core/ui.h"

namespace campaign_load::merging {

using campaign_file::CampaignFile;

namespace {

// Records whose ID (letter case ignored) is neither in the collection nor
// earlier in the file.
template <typename T>
std::vector<std::shared_ptr<T>> new_by_id(const std::vector<std::shared_ptr<T>> &records, const Collection<T> &present) {
    std::vector<std::shared_ptr<T>> out;
    QSet<QString> seen;
    for (const auto &r : records) {
        const QString key = r->ID.toCaseFolded();
        if (present.contains(r->ID) || seen.contains(key)) continue;
        seen.insert(key);
        out.push_back(r);
    }
    return out;
}

// A line's points as a key: two lines are equal when their points are.
QByteArray points_key(const oLines &l) {
    QByteArray k;
    k.reserve(l.colCoords.count() * 8);
    for (const auto &p : l.colCoords) {
        const int32_t xy[2] = {p->x_cor, p->y_cor};
        k.append(reinterpret_cast<const char *>(xy), sizeof xy);
    }
    return k;
}

std::vector<std::shared_ptr<oLines>> new_lines(const std::vector<std::shared_ptr<oLines>> &lines,
                                               const Collection<oLines> &present) {
    QSet<QByteArray> known;
    for (const auto &l : present)
        if (!l->colCoords.isEmpty()) known.insert(points_key(*l));
    std::vector<std::shared_ptr<oLines>> out;
    for (const auto &l : lines) {
        if (l->colCoords.isEmpty()) {  // a line without points equals no other
            out.push_back(l);
            continue;
        }
        const QByteArray key = points_key(*l);
        if (known.contains(key)) continue;
        known.insert(key);
        out.push_back(l);
    }
    return out;
}

}  // namespace

Plan make_plan(const CampaignState &s, const CampaignFile &f) {
    Plan p;
    p.labels = new_by_id(f.labels, s.colLabels);
    p.lines = new_lines(f.lines, s.colLines);
    p.shapes = new_by_id(f.shapes, s.colShapes);
    p.polygons = new_by_id(f.polygons, s.colPolygons);
    p.fire_missions = new_by_id(f.fire_missions, s.colFireMissions);
    return p;
}

void check_fits(const CampaignState &s, const Plan &p) {
    s.frmMain.lblUser.check_room(s.label_count, p.labels.size());
    s.frmMain.shpShape.check_room(s.shape_count, p.shapes.size());
    s.frmMain.lblShapeLabel.check_room(s.shape_count, p.shapes.size());
}

}  // namespace campaign_load::merging

namespace campaign_load {

namespace {

QString folded(const QString &s) { return s.toCaseFolded(); }

bool ask_duplicate(const QString &present_name) {
    const QString text = QStringLiteral(
                             "A unit with the same unique ID allready exist (unit %1).\n"
                             "Do you want to load the new unit? If so, all existing units will be\n"
                             "assigned a new unique ID number, and you will not get this question\n"
                             "again while loading this file.")
                             .arg(present_name);
    return ui::msgbox(text, ui::YesNo, ui::Question, ui::kProgramTitle) == ui::Yes;
}

// Renames the link to `from` in a list of subordinates, keeping its place.
void rename_link(Collection<oChildren> &children, const QString &from, const QString &to) {
    for (int i = 1; i <= children.count(); ++i) {
        auto link = children.item(i);
        if (!collection_keys::equal(link->ID, from)) continue;
        children.remove(i);
        link->ID = to;
        const int before = i <= children.count() ? i : 0;
        if (children.contains(to))
            children.add(link, std::nullopt, before);
        else
            children.add(link, to, before);
    }
}

}  // namespace

UnitPlan plan_units(const std::vector<std::shared_ptr<oUnits>> &units) {
    const auto &open = state().colUnits;
    UnitPlan plan;
    // The open units by exact ID; their keys are unique, so their IDs are.
    QHash<QString, std::shared_ptr<oUnits>> open_by_id;
    for (const auto &u : open) open_by_id.insert(u->ID, u);
    QHash<QString, size_t> accepted_by_id;  // exact ID -> place in plan.accepted
    QSet<QString> accepted_keys;            // folded IDs

    for (const auto &u : units) {
        std::shared_ptr<oUnits> present;
        std::optional<size_t> earlier;  // a copy from this same file
        if (!plan.renumber_open_units) present = open_by_id.value(u->ID);
        if (!present) {
            if (auto it = accepted_by_id.constFind(u->ID); it != accepted_by_id.constEnd()) {
                earlier = *it;
                present = plan.accepted[*it];
            }
        }
        if (present) {
            if (!ask_duplicate(present->name)) continue;
            plan.renumber_open_units = true;
            if (earlier) {
                // The copy read earlier steps aside under a new ID; the units
                // read before this one meant it by their links.
                const QString old_id = u->ID, new_id = object_ids::new_guid();
                for (const auto &a : plan.accepted) {
                    if (collection_keys::equal(a->parent_ID, old_id)) a->parent_ID = new_id;
                    rename_link(a->children, old_id, new_id);
                }
                present->ID = new_id;
                accepted_by_id.remove(old_id);
                accepted_by_id.insert(new_id, *earlier);
                accepted_keys.remove(folded(old_id));
                accepted_keys.insert(folded(new_id));
            }
        }
        // The collection's keys ignore letter case: such a unit cannot be added.
        if (!plan.renumber_open_units && open.contains(u->ID)) continue;
        if (accepted_keys.contains(folded(u->ID))) continue;
        accepted_by_id.insert(u->ID, plan.accepted.size());
        accepted_keys.insert(folded(u->ID));
        plan.accepted.push_back(u);
    }
    return plan;
}

void check_unit_room(const std::vector<std::shared_ptr<oUnits>> &units) {
    const auto &s = state();
    // Every unit added gets an icon and a marker at the next indices.
    s.frmMain.imgUnit.check_room(s.unit_icon_count, units.size());
    s.frmMain.shpUnit.check_room(s.unit_icon_count, units.size());
}

}  // namespace campaign_load
