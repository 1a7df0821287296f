// What a campaign file adds to the open campaign: its records whose IDs
// are new, its lines whose points are new (campaign_merge.h).
#include <QSet>

#include "core/collection.h"
#include "files/campaign_merge.h"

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

}  // namespace campaign_load::merging
