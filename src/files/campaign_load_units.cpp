// The unit steps of a load: the duplicate-ID questions, the units' pictures
// and their merge (campaign_load.h).
#include <QHash>
#include <QSet>

#include "core/campaign_state.h"
#include "core/collection.h"
#include "core/hierarchy_repair.h"
#include "core/object_ids.h"
#include "core/program_paths.h"
#include "core/ui.h"
#include "files/campaign_load.h"
#include "interaction/unit_icons.h"
#include "units/symbol_picture.h"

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

QImage UnitPictures::picture_of(const oUnits &u) {
    const QString key = u.symbol.toCaseFolded();
    auto known = checked_.constFind(key);
    if (known == checked_.constEnd() || *known < 0) {
        try {
            // A path that leads nowhere inside data/forces/ cannot be shown either.
            if (known == checked_.constEnd() && !program_paths::resolve_symbol(u.symbol))
                raise_error(err::FileNotFound, u.symbol);
            QImage picture = symbol_picture::make(u.symbol, u.color);
            checked_.insert(key, -1);
            return picture;
        } catch (const std::exception &) {
            known = checked_.insert(key, static_cast<int>(failures_.size()));
            failures_.push_back({u.symbol, 0});
        }
    }
    ++failures_[static_cast<size_t>(*known)].units;
    try {
        return symbol_picture::make(program_paths::kBlankSymbol, u.color);
    } catch (const std::exception &) {
        return {};  // the icon is placed without a picture
    }
}

void UnitPictures::report() {
    for (const auto &f : failures_) {
        QString text = QStringLiteral("Unable to load unit image '%1%2'.\nSetting unit image to blank.")
                           .arg(state().app_path, f.symbol);
        if (f.units > 1) text += QStringLiteral("\n%1 units use this picture.").arg(f.units);
        ui::msgbox(text, ui::OkOnly, ui::Exclamation, ui::kProgramTitle);
    }
    failures_.clear();
    checked_.clear();
}

QImage unit_picture(const oUnits &u) {
    UnitPictures pictures;
    QImage picture = pictures.picture_of(u);
    pictures.report();
    return picture;
}

void check_unit_room(const std::vector<std::shared_ptr<oUnits>> &units) {
    const auto &s = state();
    // Every unit added gets an icon and a marker at the next indices.
    s.frmMain.imgUnit.check_room(s.unit_icon_count, units.size());
    s.frmMain.shpUnit.check_room(s.unit_icon_count, units.size());
}

void merge_units(const UnitPlan &plan) {
    auto &s = state();
    // Only the units open before this load are in colUnits here.
    if (plan.renumber_open_units) hierarchy_repair::assign_new_ids();
    UnitPictures pictures;
    for (const auto &u : plan.accepted) {
        s.colUnits.add(u, u->ID);
        unit_icons::make_controls(u, pictures.picture_of(*u));
    }
    pictures.report();
}

}  // namespace campaign_load
