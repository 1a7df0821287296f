/*
 * Turns a CampaignState into the bytes of a campaign file. write_campaign emits the version line,
 * the clock line and six sections, each a count line followed by its records. It hands each record
 * to a write_* function and each counted sub-list to count_line or write_points, while the each
 * helper walks a collection in order and prefetches records ahead. campaign_bytes runs it into a
 * buffer sized by estimated_bytes. save_campaign streams it into save_atomic's sink after
 * check_counts has raised any ListTooLong up front. Both go through write_campaign, so they
 * produce the same bytes, and every limit is kMaxCount.
 */
#include "files/campaign_writer.h"

#include "base/rounding.h"
#include "base/seq_text.h"
#include "core/campaign_state.h"

namespace campaign_file {

// The base class is built before the members, so `what` is still whole when the message is
// formatted and only then moved into what_; a labels section of 40000 entries reads "the labels
// section has 40000 entries".
ListTooLong::ListTooLong(QString what, int count)
    : AppError(err::Overflow, QStringLiteral("%1 has %2 entries").arg(what).arg(count)),
      what_(std::move(what)), count_(count) {}

void write_count(seqtext::Writer &w, int count, const QString &what) {
    // The check comes before anything is written, so a refused count leaves no part of its line in
    // the writer; 32767 passes, 32768 raises.
    if (count > kMaxCount) throw ListTooLong(what, count);
    w.integer(count).end_record();
}

namespace {

// Asks the memory for a record ahead of its use: the records of a campaign
// lie apart on the heap, and the writer would otherwise wait for each one.
template <typename T>
inline void prefetch_record(const T *p) {
#if defined(__GNUC__)
    // One prefetch hint per 64-byte step across the object: a 150-byte record gets hints at
    // offsets 0, 64 and 128. The hints never change what is written.
    const char *b = reinterpret_cast<const char *>(p);
    for (size_t off = 0; off < sizeof(T); off += 64) __builtin_prefetch(b + off);
#else
    (void)p;
#endif
}

// Calls f(record) for each element of `col` in order, fetching the record
// two places ahead while one is written.
template <typename T, typename F>
void each(const Collection<T> &col, F f) {
    auto it = col.begin();
    const auto end = col.end();
    auto ahead = it;
    // Hints the first two records, leaving `ahead` on the third; each pass below hints one more,
    // so record i+2 has been asked for while record i is written. An empty collection skips both
    // loops.
    for (int i = 0; i < 2 && ahead != end; ++i) prefetch_record((*ahead++).get());
    for (; it != end; ++it) {
        if (ahead != end) prefetch_record((*ahead++).get());
        // The elements are pointer-like (the prefetch calls get() on them), so `**it` is the
        // record itself.
        f(**it);
    }
}

// A count line whose description is built only when it is needed.
template <typename Describe>
void count_line(seqtext::Writer &w, int count, Describe describe) {
    // Same limit as write_count, but describe() runs only when the count is refused, so no unit
    // label is formatted for the many lists that fit.
    if (count > kMaxCount) throw ListTooLong(describe(), count);
    w.integer(count).end_record();
}

template <typename Describe>
void write_points(seqtext::Writer &w, const Collection<oCoordinates> &points, Describe describe) {
    // A point list is its count line, then one record "x,y" per point in collection order.
    count_line(w, points.count(), describe);
    each(points, [&w](const oCoordinates &p) { w.integer(p.x_cor).integer(p.y_cor).end_record(); });
}

// How a unit is named in a message: its name, or its ID when it has none.
QString unit_label(const oUnits &u) {
    // A unit with an empty name and the ID U7 is named `unit "U7"`.
    return QStringLiteral("unit \"%1\"").arg(u.name.isEmpty() ? u.ID : u.name);
}

}  // namespace

qsizetype estimated_unit_bytes(const oUnits &u) {
    // A fixed 400 for the unit record plus an allowance per list entry: 2 links, 3 force elements,
    // no area points and 1 waypoint give 400 + 192 + 384 + 0 + 256 = 1232. Each count is widened
    // before it is multiplied.
    return 400 + 96 * qsizetype(u.children.count()) + 128 * qsizetype(u.force_elements.count()) +
           24 * qsizetype(u.area_of_opeartion.count()) + 256 * qsizetype(u.waypoints.count());
}

void write_label(seqtext::Writer &w, const oLabels &l) {
    // A reader takes the fields back one after another, so moving, adding or dropping a call here
    // changes the layout for every reader; only the text field keeps '"' through the byte-247
    // escape.
    w.integer(l.backcolor)
        .integer(l.backstyle)
        .integer(l.borderstyle)
        .boolean(l.font_bold)
        .integer(l.font_color)
        .boolean(l.font_italic)
        .text(l.font_name)
        .integer(l.font_size)
        .boolean(l.font_strikethru)
        .boolean(l.font_underline)
        .text(l.ID)
        .text_escaped(l.text)
        .integer(l.xcoord)
        .integer(l.ycoord)
        .end_record();
}

void write_line(seqtext::Writer &w, const oLines &l, int position) {
    w.integer(l.arrow1_x)
        .integer(l.arrow1_y)
        .integer(l.arrow2_x)
        .integer(l.arrow2_y)
        .text(l.boundry_size)
        .boolean(l.is_arrow)
        .boolean(l.is_boundry)
        .boolean(l.is_polyline)
        .integer(l.linecolor)
        .integer(l.linestyle)
        .integer(l.linewidth)
        .end_record();
    // The points come right after the line's own record; `position` only enters the message, which
    // is built when the list is refused.
    write_points(w, l.colCoords, [&] { return QStringLiteral("the points of line %1").arg(position); });
}

void write_unit_block(seqtext::Writer &w, const oUnits &u) {
    w.text(u.affiliation);
    // The colour as the file gave it, while it is still what the unit shows.
    if (u.color_as_read && rounding::round_even(*u.color_as_read) == static_cast<double>(u.color))
        w.dbl(*u.color_as_read);
    else
        w.integer(u.color);
    w.text(u.echelon)
        .text(u.gm_email)
        .text_escaped(u.gm_name)
        .text(u.ID)
        .text_escaped(u.name)
        .text(u.nationality)
        .text(u.parent_ID)
        .text_escaped(u.parent_name)
        .text(u.player_email)
        .text_escaped(u.player_name)
        .text(u.symbol)
        .text(u.unittype)
        .integer(u.xcoord)
        .integer(u.ycoord)
        .integer(u.supply_req)
        .integer(u.current_supply)
        .text(u.op_status)
        .text(u.fitness)
        .text(u.order_id)
        .integer(u.state)
        .end_record();

    // about("waypoints") returns a describer that holds the unit by reference; it is called only
    // while u is being written, if that list is too long.
    auto about = [&u](const char *list) {
        return [&u, list] { return QStringLiteral("the %1 of %2").arg(QLatin1String(list), unit_label(u)); };
    };
    // The four lists follow the unit record in a fixed order (subordinate links, force elements,
    // area-of-operation points, waypoints), each as its count line and then its records.
    count_line(w, u.children.count(), about("subordinate links"));
    each(u.children, [&w](const oChildren &c) { w.text(c.ID).text_escaped(c.name).end_record(); });

    count_line(w, u.force_elements.count(), about("force elements"));
    each(u.force_elements, [&w](const oUnitForceElements &fe) {
        w.text(fe.ID)
            .integer(fe.ammo)
            .text(fe.experience)
            .integer(fe.Index)
            .integer(fe.quantity)
            .integer(fe.FireFanAngle)
            .integer(fe.MIA)
            .integer(fe.KIA)
            .text(fe.free_text)
            .end_record();
    });

    write_points(w, u.area_of_opeartion, about("area-of-operation points"));

    count_line(w, u.waypoints.count(), about("waypoints"));
    // X and Y are written in single precision with 7 significant digits; speed is written as a
    // double with 15.
    each(u.waypoints, [&w](const oWaypoint &p) {
        w.text(p.end_day)
            .text(p.end_hour)
            .text(p.end_minute)
            .text(p.end_month)
            .text(p.end_year)
            .text(p.ID)
            .text_escaped(p.notes)
            .dbl(p.speed)
            .text(p.start_day)
            .text(p.start_hour)
            .text(p.start_minute)
            .text(p.start_month)
            .text(p.start_year)
            .single(p.X)
            .single(p.Y)
            .integer(p.range)
            .end_record();
    });
}

void write_shape(seqtext::Writer &w, const oShapes &s) {
    w.integer(s.bordercolor)
        .integer(s.borderwidth)
        .integer(s.drawmode)
        .integer(s.fillcolor)
        .integer(s.height)
        .text(s.ID)
        .text_escaped(s.notes)
        .integer(s.notescolor)
        .text(s.notesfont)
        .boolean(s.notesfontbold)
        .boolean(s.notesfontitalic)
        .integer(s.notesfontsize)
        .integer(s.shape)
        .integer(s.shape_index)
        .integer(s.width)
        .integer(s.xcoord)
        .integer(s.ycoord)
        .end_record();
}

void write_polygon(seqtext::Writer &w, const oPolygons &p, int position) {
    w.integer(p.bordercolor)
        .integer(p.borderwidth)
        .integer(p.drawmode)
        .integer(p.fillcolor)
        .integer(p.fontcolor)
        .text(p.ID)
        .text_escaped(p.notes)
        .end_record();
    // As for a line, the counted points follow the polygon record, and `position` names the
    // polygon only in the message.
    write_points(w, p.coordinates, [&] { return QStringLiteral("the points of polygon %1").arg(position); });
}

void write_fire_mission(seqtext::Writer &w, const oFireMission &f) {
    w.text(f.assigned_to)
        .text(f.end_day)
        .text(f.end_hour)
        .text(f.end_minute)
        .text(f.end_month)
        .text(f.end_year)
        .text(f.ID)
        .integer(f.line_angle)
        .integer(f.line_length)
        .integer(f.missionclass)
        .integer(f.missiontype)
        .text_escaped(f.notes)
        .text(f.numbtarget_id)
        .integer(f.pattern)
        .text(f.start_day)
        .text(f.start_hour)
        .text(f.start_minute)
        .text(f.start_month)
        .text(f.start_year)
        .integer(f.xcoord)
        .integer(f.ycoord)
        .text(f.affiliation)
        .integer(f.rate)
        .integer(f.shells)
        .end_record();
}

namespace {

// About the size of the file, from the lengths of its lists: the buffer is
// made once at about its final size instead of being doubled and copied a
// dozen times on its way to tens of megabytes. Room asked for and never
// written is never touched.
qsizetype estimated_bytes(const CampaignState &s, const Sections &sections) {
    // Starts from 256 for the version and clock lines and adds only the sections that are written,
    // since a left-out section is just its "0" line. For example, 10 labels and one line of 5
    // points give 256 + 1600 + 96 + 120 = 2072.
    qsizetype n = 256;
    if (sections.labels) n += 160 * qsizetype(s.colLabels.count());
    if (sections.lines)
        for (const auto &l : s.colLines) n += 96 + 24 * qsizetype(l->colCoords.count());
    if (sections.units)
        for (const auto &u : s.colUnits) n += estimated_unit_bytes(*u);
    if (sections.shapes) n += 200 * qsizetype(s.colShapes.count());
    if (sections.polygons)
        for (const auto &p : s.colPolygons) n += 96 + 24 * qsizetype(p->coordinates.count());
    if (sections.fire_missions) n += 300 * qsizetype(s.colFireMissions.count());
    return n;
}

}  // namespace

void write_campaign(seqtext::Writer &w, const CampaignState &s, const Sections &sections) {
    // The version line is the file_version text held in frmMain; the clock line follows with year,
    // month, day, hour and minute.
    w.text(s.frmMain.file_version).end_record();
    w.text(s.campaign_year)
        .text(s.campaign_month)
        .text(s.campaign_day)
        .text(s.campaign_hour)
        .text(s.campaign_minute)
        .end_record();

    // A section left out is its count line "0" alone.
    auto section = [&](bool wanted, const auto &col, const QString &what, auto write_one) {
        // A left-out section writes a count of 0, which cannot exceed the limit, and none of its
        // records.
        if (!wanted) {
            write_count(w, 0, what);
            return;
        }
        // The count is checked and written before any record, so a section over the limit raises
        // before any of its records is written.
        write_count(w, col.count(), what);
        int n = 0;
        each(col, [&](const auto &item) { write_one(item, ++n); });
    };

    // The six calls follow the file's section order; moving one reorders the file.
    section(sections.labels, s.colLabels, QStringLiteral("the labels section"),
            [&](const oLabels &l, int) { write_label(w, l); });
    section(sections.lines, s.colLines, QStringLiteral("the lines section"),
            [&](const oLines &l, int n) { write_line(w, l, n); });
    section(sections.units, s.colUnits, QStringLiteral("the units section"),
            [&](const oUnits &u, int) { write_unit_block(w, u); });
    section(sections.shapes, s.colShapes, QStringLiteral("the shapes section"),
            [&](const oShapes &sh, int) { write_shape(w, sh); });
    section(sections.polygons, s.colPolygons, QStringLiteral("the polygons section"),
            [&](const oPolygons &p, int n) { write_polygon(w, p, n); });
    section(sections.fire_missions, s.colFireMissions, QStringLiteral("the fire missions section"),
            [&](const oFireMission &f, int) { write_fire_mission(w, f); });
}

namespace {

// Writes nothing: raises the ListTooLong that write_campaign() would raise
// first, before any byte of the file is made.
void check_counts(const CampaignState &s, const Sections &sections) {
    // Walks the limits in the same order write_campaign meets them: labels, lines with each line's
    // points, units with each unit's four lists, shapes, polygons with their points, fire
    // missions. It therefore raises the same first error with the same wording.
    auto check = [](int count, auto describe) {
        if (count > kMaxCount) throw ListTooLong(describe(), count);
    };
    auto check_section = [&](bool wanted, int count, const char *what) {
        // Left-out sections are not checked, because write_campaign writes only 0 for them.
        if (wanted) check(count, [what] { return QString::fromLatin1(what); });
    };
    check_section(sections.labels, s.colLabels.count(), "the labels section");
    check_section(sections.lines, s.colLines.count(), "the lines section");
    if (sections.lines) {
        int n = 0;
        for (const auto &l : s.colLines) {
            ++n;
            check(l->colCoords.count(), [n] { return QStringLiteral("the points of line %1").arg(n); });
        }
    }
    check_section(sections.units, s.colUnits.count(), "the units section");
    if (sections.units) {
        for (const auto &u : s.colUnits) {
            // As in write_unit_block, the description is built only for a list that is refused.
            auto about = [&u](const char *list) {
                return [&u, list] { return QStringLiteral("the %1 of %2").arg(QLatin1String(list), unit_label(*u)); };
            };
            check(u->children.count(), about("subordinate links"));
            check(u->force_elements.count(), about("force elements"));
            check(u->area_of_opeartion.count(), about("area-of-operation points"));
            check(u->waypoints.count(), about("waypoints"));
        }
    }
    check_section(sections.shapes, s.colShapes.count(), "the shapes section");
    check_section(sections.polygons, s.colPolygons.count(), "the polygons section");
    if (sections.polygons) {
        int n = 0;
        for (const auto &p : s.colPolygons) {
            ++n;
            check(p->coordinates.count(), [n] { return QStringLiteral("the points of polygon %1").arg(n); });
        }
    }
    check_section(sections.fire_missions, s.colFireMissions.count(), "the fire missions section");
}

}  // namespace

QByteArray campaign_bytes(const CampaignState &s, const Sections &sections) {
    seqtext::Writer w;
    // The estimate only sizes the buffer once; a wrong estimate costs growth or unused room, never
    // different output.
    w.reserve(estimated_bytes(s, sections));
    // No check_counts here: a ListTooLong thrown midway leaves this function with the writer half
    // filled, so no bytes reach the caller.
    write_campaign(w, s, sections);
    return w.bytes();
}

void save_campaign(const QString &path, const CampaignState &s, const Sections &sections) {
    // Runs first, so a count over the limit raises before save_atomic is called and the file on
    // disk is untouched.
    check_counts(s, sections);
    seqtext::save_atomic(path, [&](const seqtext::Sink &sink) {
        seqtext::Writer w(sink);
        // The writer is bound to the sink, so the file is written as records are produced; flush()
        // is called inside the callback while the sink is still open.
        write_campaign(w, s, sections);
        w.flush();
    });
}

}  // namespace campaign_file
