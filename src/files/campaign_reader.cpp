#include "files/campaign_reader.h"

#include <cmath>

#include "base/error.h"
#include "base/rounding.h"
#include "base/seq_text.h"

namespace campaign_file {

Layout layout_of(const QString &tag) {
    Layout l;
    const bool beta4 = tag == QLatin1String("beta 4"), beta41 = tag == QLatin1String("beta 4.1");
    const bool beta5 = tag == QLatin1String("beta 5");
    const bool early = beta4 || beta41 || beta5;
    const bool no_free_text = early || tag == QLatin1String("beta 6") || tag == QLatin1String("6") ||
                              tag == QLatin1String("beta 7.1");
    const bool short_fire_mission = tag == QLatin1String("beta 6") || tag == QLatin1String("6") ||
                                    tag == QLatin1String("beta 7.1") || tag == QLatin1String("beta 8") ||
                                    tag == QLatin1String("beta 8.1") || tag == QLatin1String("beta 2.1");
    l.unit_state = !early;
    l.fe_free_text = !no_free_text;
    l.polygons = !(beta4 || beta41);
    l.fire_missions = !early;
    l.fire_mission_rate = !short_fire_mission;
    l.cut_symbol_path = beta4;
    return l;
}

QString normalised_unit_class(const QString &order_id, const QString &echelon) {
    if (order_id == QLatin1String("re") || order_id == QLatin1String("RE")) return QStringLiteral("Rear echelon");
    if (!order_id.isEmpty()) return order_id;
    static const char *const kRear[] = {"Army", "Corps", "Division", "Brigade", "Regiment", "Battalion"};
    for (const char *e : kRear)
        if (echelon == QLatin1String(e)) return QStringLiteral("Rear echelon");
    return QStringLiteral("Line unit");
}

QString cut_symbol_path(const QString &symbol) {
    const qsizetype at = symbol.indexOf(QLatin1String("\\data\\forces\\"), 0, Qt::CaseSensitive);
    return at < 0 ? symbol : symbol.mid(at);
}

namespace {

// A count line: a signed 16-bit number; 0 or less reads no entry.
int read_count(seqtext::Reader &r) {
    const int n = r.int16();
    r.end_record();
    return n;
}

std::shared_ptr<oCoordinates> read_point(seqtext::Reader &r) {
    auto p = std::make_shared<oCoordinates>();
    p->x_cor = r.int32();
    p->y_cor = r.int32();
    r.end_record();
    return p;
}

void read_points(seqtext::Reader &r, Collection<oCoordinates> &into) {
    const int n = read_count(r);
    into.reserve(n);
    for (int i = 0; i < n; ++i) into.add(read_point(r));
}

// A style the map control takes only within [lo, hi]: anything else is
// refused as the control refuses it (380, invalid property value).
int16_t style(seqtext::Reader &r, int lo, int hi, const char *what) {
    const int16_t v = r.int16();
    if (v < lo || v > hi)
        r.refuse(err::InvalidProperty,
                 QStringLiteral("%1 %2 is outside %3 to %4").arg(QLatin1String(what)).arg(v).arg(lo).arg(hi));
    return v;
}

// Adds under the entry's ID unless the list holds that key already.
template <typename T>
void add_unless_present(Collection<T> &list, const std::shared_ptr<T> &entry) {
    // One lookup: the collection refuses a present key itself (457).
    try {
        list.add(entry, entry->ID);
    } catch (const AppError &e) {
        if (e.number() != err::DuplicateKey) throw;
    }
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
    if (n > 0) into.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) into.push_back(read_one());
}

}  // namespace

QString SharedTexts::take(QString text) {
    auto it = texts_.constFind(text);
    if (it != texts_.constEnd()) return *it;
    texts_.insert(text);
    return text;
}

std::shared_ptr<oUnits> read_unit_block(seqtext::Reader &r, const Layout &layout, SharedTexts *shared) {
    auto share = [shared](QString text) { return shared ? shared->take(std::move(text)) : text; };
    auto u = std::make_shared<oUnits>();
    u->affiliation = r.text();
    {
        // Kept as read; drawing uses the rounded colour.
        const double c = r.dbl();
        try {
            u->color = rounding::to_int32(c);
        } catch (const AppError &e) {
            r.refuse(e.number(), QStringLiteral("a number out of range"));
        }
        if (c != std::floor(c)) u->color_as_read = c;
    }
    u->echelon = r.text();
    u->gm_email = r.text();
    u->gm_name = r.text_escaped();
    u->ID = share(r.text());
    u->name = share(r.text_escaped());
    u->nationality = r.text();
    u->parent_ID = share(r.text());
    u->parent_name = share(r.text_escaped());
    u->player_email = r.text();
    u->player_name = r.text_escaped();
    u->symbol = share(r.text());
    u->unittype = r.text();
    u->xcoord = r.int16();
    u->ycoord = r.int16();
    u->supply_req = r.int16();
    u->current_supply = r.int16();
    u->op_status = r.text();
    u->fitness = r.text();
    u->order_id = r.text();
    if (layout.unit_state) u->state = r.int16();
    r.end_record();

    u->order_id = normalised_unit_class(u->order_id, u->echelon);
    if (layout.cut_symbol_path) u->symbol = cut_symbol_path(u->symbol);

    int n = read_count(r);
    u->children.reserve(n);
    for (int i = 0; i < n; ++i) {
        auto c = std::make_shared<oChildren>();
        c->ID = share(r.text());
        c->name = share(r.text_escaped());
        r.end_record();
        add_unless_present(u->children, c);
    }

    n = read_count(r);
    u->force_elements.reserve(n);
    for (int i = 0; i < n; ++i) {
        auto fe = std::make_shared<oUnitForceElements>();
        fe->ID = r.text();
        fe->ammo = r.int16();
        fe->experience = r.text();
        fe->Index = r.int16();
        fe->quantity = r.int16();
        fe->FireFanAngle = r.int16();
        fe->MIA = r.int16();
        fe->KIA = r.int16();
        if (layout.fe_free_text) fe->free_text = r.text();
        r.end_record();
        add_unless_present(u->force_elements, fe);
    }

    read_points(r, u->area_of_opeartion);

    n = read_count(r);
    u->waypoints.reserve(n);
    for (int i = 0; i < n; ++i) {
        auto w = std::make_shared<oWaypoint>();
        w->end_day = r.text_shared();
        w->end_hour = r.text_shared();
        w->end_minute = r.text_shared();
        w->end_month = r.text_shared();
        w->end_year = r.text_shared();
        w->ID = r.text();
        w->notes = r.text_escaped();
        if (!w->notes.isEmpty()) w->notes = share(w->notes);
        w->speed = r.dbl();
        w->start_day = r.text_shared();
        w->start_hour = r.text_shared();
        w->start_minute = r.text_shared();
        w->start_month = r.text_shared();
        w->start_year = r.text_shared();
        w->X = r.single();
        w->Y = r.single();
        w->range = r.int16();
        r.end_record();
        add_unless_present(u->waypoints, w);
    }
    return u;
}

namespace {

CampaignFile read_all(seqtext::Reader &r) {
    CampaignFile f;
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
    SharedTexts shared;
    read_section(r, f.units, [&] { return read_unit_block(r, layout, &shared); });
    read_section(r, f.shapes, [&] { return read_shape(r); });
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
