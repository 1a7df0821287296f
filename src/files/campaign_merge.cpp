/*
 * Applies a Plan gathered earlier to the open campaign. If the plan says so it takes the file's
 * clock, then adds the labels, lines, units, shapes, polygons and fire missions. Labels and shapes
 * each get controls at the running counters label_count and shape_count, and each counter is
 * raised after every control. check_fits reads those same counters, so it has to run before merge:
 * once merge has raised them, the check would measure the wrong slots.
 */
#include "files/campaign_merge.h"

#include "core/clock.h"
#include "core/collection.h"

namespace campaign_load::merging {

using campaign_file::CampaignFile;

namespace {

// A note whose font cannot be shown takes the font chosen for the labels of
// this load, if any; no question is asked for notes.
std::optional<FontOverride> note_font(const oShapes &sh, const Plan &p) {
    // Only a note whose own font is unavailable takes the chosen font. Otherwise nullopt leaves
    // the note with its own font.
    if (p.chosen_font && !annotation_controls::font_available(sh.notesfont, sh.notesfontsize)) return p.chosen_font;
    return std::nullopt;
}

}  // namespace

void check_fits(const CampaignState &s, const Plan &p) {
    // Each shape gets a control in both shpShape and lblShapeLabel at the same shape_count index,
    // so both arrays need room for every shape.
    s.frmMain.lblUser.check_room(s.label_count, p.labels.size());
    s.frmMain.shpShape.check_room(s.shape_count, p.shapes.size());
    s.frmMain.lblShapeLabel.check_room(s.shape_count, p.shapes.size());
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
        // A label with no entry in label_fonts is made with nullopt, which keeps its own font.
        if (auto it = p.label_fonts.constFind(l.get()); it != p.label_fonts.constEnd()) font = *it;
        annotation_controls::make_label_control(s.label_count, *l, font);
        ++s.label_count;
    }

    for (const auto &l : p.lines) s.colLines.add(l);

    merge_units(p.units);

    for (const auto &sh : p.shapes) {
        // The index read from the file is replaced, so the record points at the controls about to
        // be made at this slot.
        sh->shape_index = s.shape_count;
        s.colShapes.add(sh, sh->ID);
        annotation_controls::make_shape_controls(s.shape_count, *sh, note_font(*sh, p));
        ++s.shape_count;
    }

    for (const auto &poly : p.polygons) s.colPolygons.add(poly, poly->ID);
    for (const auto &fm : p.fire_missions) s.colFireMissions.add(fm, fm->ID);
}

}  // namespace campaign_load::merging
