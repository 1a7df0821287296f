/*
 * Reads a campaign file through a seqtext::Reader in a fixed order: the version line, the clock
 * line, and then counted sections of labels, lines, units, shapes, polygons and fire missions. The
 * version tag picks a Layout, which decides which optional fields and whole sections are read.
 * Each record ends with end_record, and a record's points follow on their own counted lines. Both
 * public readers share read_all and differ only in where the bytes come from. One SharedTexts
 * lives for one read and covers only the unit section.
 */
#include "files/campaign_reader.h"

#include <cmath>

#include "base/error.h"
#include "base/rounding.h"
#include "base/seq_text.h"
#include "files/campaign_reader_parts.h"

namespace campaign_file {

Layout layout_of(const QString &tag) {
    Layout l;
    // Tags are compared exactly, so "Beta 4" or "beta 4 " counts as the current layout.
    const bool beta4 = tag == QLatin1String("beta 4"), beta41 = tag == QLatin1String("beta 4.1");
    const bool beta5 = tag == QLatin1String("beta 5");
    const bool early = beta4 || beta41 || beta5;
    const bool no_free_text = early || tag == QLatin1String("beta 6") || tag == QLatin1String("6") ||
                              tag == QLatin1String("beta 7.1");
    // "beta 2.1" sets only short_fire_mission. "beta 6" sets no_free_text and short_fire_mission,
    // which drops the force element's free text and the fire mission's rate and shells but keeps
    // state, polygons and fire missions.
    const bool short_fire_mission = tag == QLatin1String("beta 6") || tag == QLatin1String("6") ||
                                    tag == QLatin1String("beta 7.1") || tag == QLatin1String("beta 8") ||
                                    tag == QLatin1String("beta 8.1") || tag == QLatin1String("beta 2.1");
    l.unit_state = !early;
    l.fe_free_text = !no_free_text;
    l.polygons = !(beta4 || beta41);
    l.fire_missions = !early;
    l.fire_mission_rate = !short_fire_mission;
    // Only "beta 4" is cut; "beta 4.1" is not.
    l.cut_symbol_path = beta4;
    return l;
}

QString normalised_unit_class(const QString &order_id, const QString &echelon) {
    // Only these two spellings are matched, so "Re" stays as it is.
    if (order_id == QLatin1String("re") || order_id == QLatin1String("RE")) return QStringLiteral("Rear echelon");
    if (!order_id.isEmpty()) return order_id;
    // The echelon is compared exactly. With an empty class, "Brigade" gives "Rear echelon", while
    // "brigade" or "Company" gives "Line unit".
    static const char *const kRear[] = {"Army", "Corps", "Division", "Brigade", "Regiment", "Battalion"};
    for (const char *e : kRear)
        if (echelon == QLatin1String(e)) return QStringLiteral("Rear echelon");
    return QStringLiteral("Line unit");
}

QString cut_symbol_path(const QString &symbol) {
    // The tail keeps its leading backslash: "C:\x\data\forces\a.bmp" becomes "\data\forces\a.bmp".
    // "\Data\Forces\" is not found, so that path stays whole.
    const qsizetype at = symbol.indexOf(QLatin1String("\\data\\forces\\"), 0, Qt::CaseSensitive);
    return at < 0 ? symbol : symbol.mid(at);
}

namespace {

using namespace reading;

// A style the map control takes only within [lo, hi]: anything else is
// refused as the control refuses it (380, invalid property value).
int16_t style(seqtext::Reader &r, int lo, int hi, const char *what) {
    // The value is read before it is checked, so the error is raised after the field has been
    // taken. Both bounds are inclusive.
    const int16_t v = r.int16();
    if (v < lo || v > hi)
        r.refuse(err::InvalidProperty,
                 QStringLiteral("%1 %2 is outside %3 to %4").arg(QLatin1String(what)).arg(v).arg(lo).arg(hi));
    return v;
}

std::shared_ptr<oLabels> read_label(seqtext::Reader &r) {
    auto l = std::make_shared<oLabels>();
    l->backcolor = r.int32();
    l->backstyle = style(r, 0, 1, "a label's back style");
    l->borderstyle = style(r, 0, 1, "a label's border style");
    l->font_bold = r.boolean();
    l->font_color = r.int32();
    l->font_italic = r.boolean();
    l->font_name = r.text();
    l->font_size = r.int16();
    l->font_strikethru = r.boolean();
    l->font_underline = r.boolean();
    l->ID = r.text();
    l->text = r.text_escaped();
    l->xcoord = r.int16();
    l->ycoord = r.int16();
    r.end_record();
    return l;
}

std::shared_ptr<oLines> read_line(seqtext::Reader &r) {
    auto l = std::make_shared<oLines>();
    l->arrow1_x = r.int32();
    l->arrow1_y = r.int32();
    l->arrow2_x = r.int32();
    l->arrow2_y = r.int32();
    l->boundry_size = r.text();
    l->is_arrow = r.boolean();
    l->is_boundry = r.boolean();
    l->is_polyline = r.boolean();
    l->linecolor = r.int32();
    l->linestyle = r.int16();
    l->linewidth = r.int16();
    // The line's own record is closed before its points, which follow as a counted list.
    r.end_record();
    read_points(r, l->colCoords);
    return l;
}

std::shared_ptr<oShapes> read_shape(seqtext::Reader &r) {
    auto s = std::make_shared<oShapes>();
    s->bordercolor = r.int32();
    s->borderwidth = r.int16();
    s->drawmode = style(r, 1, 16, "a shape's draw mode");
    s->fillcolor = r.int32();
    s->height = r.int16();
    s->ID = r.text();
    s->notes = r.text_escaped();
    s->notescolor = r.int32();
    s->notesfont = r.text();
    s->notesfontbold = r.boolean();
    s->notesfontitalic = r.boolean();
    s->notesfontsize = r.int16();
    s->shape = style(r, 0, 5, "a shape's kind");
    s->shape_index = r.int16();  // the controls' index when saved; the merge sets its own
    s->width = r.int16();
    s->xcoord = r.int16();
    s->ycoord = r.int16();
    r.end_record();
    return s;
}

std::shared_ptr<oPolygons> read_polygon(seqtext::Reader &r) {
    auto p = std::make_shared<oPolygons>();
    p->bordercolor = r.int32();
    p->borderwidth = r.int16();
    p->drawmode = r.int16();
    p->fillcolor = r.int32();
    p->fontcolor = r.int32();
    p->ID = r.text();
    p->notes = r.text_escaped();
    r.end_record();
    read_points(r, p->coordinates);
    return p;
}

std::shared_ptr<oFireMission> read_fire_mission(seqtext::Reader &r, const Layout &layout) {
    auto f = std::make_shared<oFireMission>();
    f->assigned_to = r.text();
    f->end_day = r.text();
    f->end_hour = r.text();
    f->end_minute = r.text();
    f->end_month = r.text();
    f->end_year = r.text();
    f->ID = r.text();
    f->line_angle = r.int16();
    f->line_length = r.int16();
    f->missionclass = r.int16();
    f->missiontype = r.int16();
    f->notes = r.text_escaped();
    f->numbtarget_id = r.text();
    f->pattern = r.int16();
    f->start_day = r.text();
    f->start_hour = r.text();
    f->start_minute = r.text();
    f->start_month = r.text();
    f->start_year = r.text();
    f->xcoord = r.int16();
    f->ycoord = r.int16();
    f->affiliation = r.text();
    // Older layouts have no rate or shells, so these fields keep their defaults.
    if (layout.fire_mission_rate) {
        f->rate = r.int16();
        f->shells = r.int16();
    }
    r.end_record();
    return f;
}

template <typename T, typename ReadOne>
void read_section(seqtext::Reader &r, std::vector<std::shared_ptr<T>> &into, ReadOne read_one) {
    const int n = read_count(r);
    // Reserving only for a positive count keeps a negative count from being cast to a huge size_t.
    // A count of zero or less reads nothing.
    if (n > 0) into.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) into.push_back(read_one());
}

}  // namespace

// Returning the stored copy lets equal texts share one implicitly shared buffer.
QString SharedTexts::take(QString text) {
    auto it = texts_.constFind(text);
    if (it != texts_.constEnd()) return *it;
    texts_.insert(text);
    return text;
}

namespace {

CampaignFile read_all(seqtext::Reader &r) {
    CampaignFile f;
    // The version is read first because it decides the layout of everything after it.
    f.version = r.text();
    r.end_record();
    const Layout layout = layout_of(f.version);

    f.year = r.text();
    f.month = r.text();
    f.day = r.text();
    f.hour = r.text();
    f.minute = r.text();
    r.end_record();

    read_section(r, f.labels, [&] { return read_label(r); });
    read_section(r, f.lines, [&] { return read_line(r); });
    // Labels and lines are read before this point, so their texts are not shared.
    SharedTexts shared;
    read_section(r, f.units, [&] { return read_unit_block(r, layout, &shared); });
    read_section(r, f.shapes, [&] { return read_shape(r); });
    // Sections missing from an old layout are not read, and their vectors stay empty.
    if (layout.polygons) read_section(r, f.polygons, [&] { return read_polygon(r); });
    if (layout.fire_missions) read_section(r, f.fire_missions, [&] { return read_fire_mission(r, layout); });
    return f;
}

}  // namespace

CampaignFile read_campaign(const QByteArray &bytes) {
    seqtext::Reader r(bytes);
    return read_all(r);
}

CampaignFile read_campaign_file(const QString &path) {
    seqtext::Reader r = seqtext::Reader::from_file(path);
    return read_all(r);
}

}  // namespace campaign_file
