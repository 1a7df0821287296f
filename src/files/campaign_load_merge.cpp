// The merge of a campaign file into the open campaign, which cannot fail
// half way: the clock, labels, lines, shapes, polygons and fire missions the
// plan holds, and the units with their icons and pictures
// (campaign_load_merge.h, campaign_load.h).
#include "files/campaign_load_merge.h"

#include "base/error.h"
#include "core/clock.h"
#include "core/collection.h"
#include "core/hierarchy_repair.h"
#include "core/program_paths.h"
#include "core/ui.h"
#include "interaction/unit_icons.h"
#include "units/symbol_picture.h"

namespace campaign_load {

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

namespace campaign_load::merging {

using campaign_file::CampaignFile;

namespace {

// A note whose font cannot be shown takes the font chosen for the labels of
// this load, if any; no question is asked for notes.
std::optional<FontOverride> note_font(const oShapes &sh, const Plan &p) {
    if (p.chosen_font && !annotation_controls::font_available(sh.notesfont, sh.notesfontsize)) return p.chosen_font;
    return std::nullopt;
}

}  // namespace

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

}  // namespace campaign_load::merging
