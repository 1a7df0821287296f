#include "files/campaign_load.h"

#include <QHash>
#include <QSet>

#include "annotations/annotation_controls.h"
#include "base/error.h"
#include "base/rounding.h"
#include "base/seq_text.h"
#include "core/campaign_state.h"
#include "core/collection.h"
#include "core/clock.h"
#include "core/file_dialogs.h"
#include "core/file_messages.h"
#include "core/hierarchy_repair.h"
#include "core/object_ids.h"
#include "core/program_paths.h"
#include "core/shell.h"
#include "core/ui.h"
#include "interaction/unit_icons.h"
#include "units/symbol_picture.h"

namespace campaign_load {

namespace {

using annotation_controls::FontOverride;
using campaign_file::CampaignFile;

std::optional<QString> ask_for_file(const CampaignState &s) {
    ui::FileRequest req;
    req.file_name = QStringLiteral("tarvo ii data");
    req.initial_dir = s.app_path;
    req.filter = QStringLiteral("cct|*.cct");
    req.filter_index = 1;
    return file_dialogs::open(req);
}

void refresh() {
    shell::current().refresh_map();
    shell::current().refresh_overview();
}

// "Error <n> when loading data!", and on a second line where and why when
// the file layer knows.
const QString kWhenLoading = QStringLiteral(" when loading data!");
void report_error(const std::exception &e) {
    seqtext::file_error_box(e, kWhenLoading, ui::Exclamation, ui::kTitle);
}

QString folded(const QString &s) { return s.toCaseFolded(); }

// The answers and choices of the questions, gathered before anything changes.
struct Plan {
    bool take_clock = false;
    std::vector<std::shared_ptr<oLabels>> labels;  // those that are added
    QHash<const oLabels *, FontOverride> label_fonts;
    std::optional<FontOverride> chosen_font;  // of the label-font recovery
    std::vector<std::shared_ptr<oLines>> lines;
    UnitPlan units;
    std::vector<std::shared_ptr<oShapes>> shapes;
    std::vector<std::shared_ptr<oPolygons>> polygons;
    std::vector<std::shared_ptr<oFireMission>> fire_missions;
};

// Records whose ID (letter case ignored) is neither in the collection nor
// earlier in the file.
template <typename T>
std::vector<std::shared_ptr<T>> new_by_id(const std::vector<std::shared_ptr<T>> &records, const Collection<T> &present) {
    std::vector<std::shared_ptr<T>> out;
    QSet<QString> seen;
    for (const auto &r : records) {
        const QString key = folded(r->ID);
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

// Controls are made at the counters and the counters go on: everything the
// merge will add must fit below 32768, at slots that are free.
template <typename T>
void check_room(const ControlArray<T> &controls, int16_t counter, size_t adding) {
    const long long last = static_cast<long long>(counter) + static_cast<long long>(adding);
    rounding::check_int16(last);
    for (long long i = counter; i < last; ++i)
        if (controls.exists(static_cast<int>(i))) raise_error(360);
}

void check_fits(const CampaignState &s, const Plan &p) {
    check_room(s.frmMain.lblUser, s.label_count, p.labels.size());
    check_room(s.frmMain.shpShape, s.shape_count, p.shapes.size());
    check_room(s.frmMain.lblShapeLabel, s.shape_count, p.shapes.size());
}

bool ask_clock(const CampaignState &s, const CampaignFile &f) {
    if (f.year == s.campaign_year && f.month == s.campaign_month && f.day == s.campaign_day &&
        f.hour == s.campaign_hour && f.minute == s.campaign_minute)
        return false;
    const QString text =
        QStringLiteral("Current date/time is %1\nIn this file the date/time %2\nDo you want to update current date/time?")
            .arg(clock_text(s.campaign_year, s.campaign_month, s.campaign_day, s.campaign_hour, s.campaign_minute),
                 clock_text(f.year, f.month, f.day, f.hour, f.minute));
    return ui::msgbox(text, ui::YesNo, ui::Question, ui::kTitle) == ui::Yes;
}

// The label-font recovery: the first label whose font cannot be shown asks
// for a font once; that choice stands in for every such label of the load.
// Cancel keeps the labels' own fonts, which the map then substitutes.
void choose_label_fonts(Plan &p) {
    bool asked = false;
    for (const auto &l : p.labels) {
        if (annotation_controls::font_available(l->font_name, l->font_size)) continue;
        if (!asked) {
            asked = true;
            ui::msgbox(QStringLiteral("A label being loaded is refering to a font which doesn't exist on\n"
                                      "this computer, and/or the program is unable to set the fontsize.\n"
                                      "Please select a font and a fontsize."),
                       ui::OkOnly, ui::Exclamation, ui::kTitle);
            ui::FontChoice initial;
            initial.name = l->font_name;
            initial.size = l->font_size;
            if (auto chosen = ui::current().choose_font(initial))
                p.chosen_font = FontOverride{chosen->name, chosen->size};
        }
        if (p.chosen_font) p.label_fonts.insert(l.get(), *p.chosen_font);
    }
}

// A note whose font cannot be shown takes the font chosen for the labels of
// this load, if any; no question is asked for notes.
std::optional<FontOverride> note_font(const oShapes &sh, const Plan &p) {
    if (p.chosen_font && !annotation_controls::font_available(sh.notesfont, sh.notesfontsize)) return p.chosen_font;
    return std::nullopt;
}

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

Plan make_plan(const CampaignState &s, const CampaignFile &f) {
    Plan p;
    p.labels = new_by_id(f.labels, s.colLabels);
    p.lines = new_lines(f.lines, s.colLines);
    p.shapes = new_by_id(f.shapes, s.colShapes);
    p.polygons = new_by_id(f.polygons, s.colPolygons);
    p.fire_missions = new_by_id(f.fire_missions, s.colFireMissions);
    return p;
}

void merge(const CampaignFile &f, const Plan &p) {
    auto &s = state();
    if (p.take_clock) {
        s.campaign_year = f.year;
        s.campaign_month = f.month;
        s.campaign_day = f.day;
        s.campaign_hour = f.hour;
        s.campaign_minute = f.minute;
        campaign_clock::show_in_status_bar();
    }

    for (const auto &l : p.labels) {
        s.colLabels.add(l, l->ID);
        std::optional<FontOverride> font;
        if (auto it = p.label_fonts.constFind(l.get()); it != p.label_fonts.constEnd()) font = *it;
        annotation_controls::make_label_control(s.label_count, *l, font);
        ++s.label_count;
    }

    for (const auto &l : p.lines) s.colLines.add(l);

    merge_units(p.units);

    for (const auto &sh : p.shapes) {
        sh->shape_index = s.shape_count;
        s.colShapes.add(sh, sh->ID);
        annotation_controls::make_shape_controls(s.shape_count, *sh, note_font(*sh, p));
        ++s.shape_count;
    }

    for (const auto &poly : p.polygons) s.colPolygons.add(poly, poly->ID);
    for (const auto &fm : p.fire_missions) s.colFireMissions.add(fm, fm->ID);
}

}  // namespace

QString clock_text(const QString &year, const QString &month, const QString &day, const QString &hour,
                   const QString &minute) {
    return QStringLiteral("%1 %2, %3. %4:%5").arg(month, day, year, hour, minute);
}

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
    check_room(s.frmMain.imgUnit, s.unit_icon_count, units.size());
    check_room(s.frmMain.shpUnit, s.unit_icon_count, units.size());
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

bool load_file(const QString &path) {
    ui::WaitCursor wait;
    CampaignFile file;
    try {
        file = campaign_file::read_campaign_file(path);
    } catch (const AppError &e) {
        if (e.number() == err::FileNotFound)
            ui::msgbox(QStringLiteral("Error loading data. Sequence ID = 0"), ui::OkOnly, ui::Exclamation,
                       ui::kTitle);
        else
            report_error(e);
        refresh();
        return false;
    } catch (const std::exception &e) {
        report_error(e);
        refresh();
        return false;
    }

    try {
        auto &s = state();
        Plan plan = make_plan(s, file);
        check_fits(s, plan);
        plan.take_clock = ask_clock(s, file);
        choose_label_fonts(plan);
        plan.units = plan_units(file.units);
        // Counted once the questions have decided which units are added.
        check_unit_room(plan.units.accepted);
        merge(file, plan);
    } catch (const std::exception &e) {
        report_error(e);
        refresh();
        return false;
    }

    hierarchy_repair::check_hq_links();
    annotation_controls::bring_labels_to_front();
    refresh();
    return true;
}

void cmdLoad_Click() {
    campaign_save::enable_file_buttons();
    std::optional<QString> path;
    const bool asked =
        seqtext::trap_file(kWhenLoading, [&] { path = ask_for_file(state()); }, ui::Exclamation, ui::kTitle);
    if (!asked || !path) return;  // Cancel: nothing else happens
    load_file(*path);
}

void mnuLoad_Click() { cmdLoad_Click(); }

}  // namespace campaign_load
