#include "files/campaign_merge.h"

#include <QSet>

#include "core/clock.h"
#include "core/collection.h"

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

// A note whose font cannot be shown takes the font chosen for the labels of
// this load, if any; no question is asked for notes.
std::optional<FontOverride> note_font(const oShapes &sh, const Plan &p) {
    if (p.chosen_font && !annotation_controls::font_available(sh.notesfont, sh.notesfontsize)) return p.chosen_font;
    return std::nullopt;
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

void check_fits(const CampaignState &s, const Plan &p) {
    s.frmMain.lblUser.check_room(s.label_count, p.labels.size());
    s.frmMain.shpShape.check_room(s.shape_count, p.shapes.size());
    s.frmMain.lblShapeLabel.check_room(s.shape_count, p.shapes.size());
}

}  // namespace campaign_load::merging
