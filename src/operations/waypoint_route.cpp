/*
 * Date arithmetic and re-timing for unit routes. A waypoint keeps its start and end as month, day,
 * hour and minute texts. read_time and write_time turn these into UTC date-times of one fixed year
 * and back. retime walks the legs in order: it measures each leg, adds the travel time to the
 * leg's start and copies the end into the next waypoint's start. retime changes only the vector it
 * is given, so retime_unit and delete_waypoint work on copies and write back to the records only
 * after the whole walk succeeds.
 */
#include "operations/waypoint_route.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>

#include "base/rounding.h"
#include "core/grid.h"

namespace waypoints {

namespace {

// The one year every date text is read in; write_time refuses any other.
constexpr int kYear = 1942;

// A whole number typed as text (blanks around it allowed); nothing else.
std::optional<int> number_of(const QString &s) {
    bool ok = false;
    // Trimmed first, so " 7 " gives 7; an empty text or "7a" fails toInt and gives nothing.
    const int v = s.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// rightJustified pads but never cuts: 7 gives "07", 123 stays "123".
QString two_digits(int v) { return QString::number(v).rightJustified(2, '0'); }

}  // namespace

QDateTime arrival_time(double speed, int16_t dist, const QDateTime &start) {
    // A unit with no speed arrives when it starts; this also keeps the division below from
    // dividing by zero.
    if (speed == 0) return start;
    // The speed becomes metres per minute: at 10 km/h a minute covers 166.67 m, so a 5000 m leg
    // takes 30 minutes.
    const int16_t minutes = rounding::to_int16(dist / (speed * 1000.0 / 60.0));
    return start.addSecs(static_cast<qint64>(minutes) * 60);
}

DateTexts start_of(const oWaypoint &w) { return {w.start_month, w.start_day, w.start_hour, w.start_minute}; }
DateTexts end_of(const oWaypoint &w) { return {w.end_month, w.end_day, w.end_hour, w.end_minute}; }

void set_end(oWaypoint &w, const DateTexts &t) {
    w.end_month = t.month;
    w.end_day = t.day;
    w.end_hour = t.hour;
    w.end_minute = t.minute;
}

std::optional<QDateTime> try_read_time(const DateTexts &t) {
    // Only the exact text "November" is month 11.
    const int month = t.month == QLatin1String("November") ? 11 : 12;
    const auto day = number_of(t.day), hour = number_of(t.hour), minute = number_of(t.minute);
    if (!day || !hour || !minute) return std::nullopt;
    const QDate date(kYear, month, *day);
    const QTime time(*hour, *minute);
    // QDate and QTime reject 31 November, hour 24 or minute 60, so these fail here instead of
    // rolling over.
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    // UTC, so adding minutes never skips or repeats a local hour.
    return QDateTime(date, time, QTimeZone::utc());
}

QDateTime read_time(const DateTexts &t) {
    auto d = try_read_time(t);
    // The raised text is the four texts joined, as in "November 31 07:00".
    if (!d) raise_error(err::TypeMismatch, t.month + " " + t.day + " " + t.hour + ":" + t.minute);
    return *d;
}

BeyondCalendar::BeyondCalendar() : AppError(err::Overflow, kBeyondCalendarMessage) {}

DateTexts write_time(const QDateTime &d) {
    // An arrival past midnight of 31 December falls in 1943 and is refused rather than written as
    // a December date.
    if (d.date().year() != kYear) throw BeyondCalendar();
    // Any month other than 11 is written as "December".
    return {d.date().month() == 11 ? QStringLiteral("November") : QStringLiteral("December"),
            two_digits(d.date().day()), two_digits(d.time().hour()), two_digits(d.time().minute())};
}

QString date_problem(const DateTexts &t) {
    // The checks run in order and the first failure is the answer: month, then numbers, then
    // ranges, then the day against the month.
    if (t.month != QLatin1String("November") && t.month != QLatin1String("December"))
        return QStringLiteral("The month must be November or December.");
    const auto day = number_of(t.day), hour = number_of(t.hour), minute = number_of(t.minute);
    if (!day || !hour || !minute) return QStringLiteral("Day, hour and minute must be numbers.");
    if (*hour < 0 || *hour > 23 || *minute < 0 || *minute > 59)
        return QStringLiteral("The hour must be 00 to 23 and the minute 00 to 59.");
    // Reached only with a valid hour and minute, so an invalid date here means the day alone is
    // wrong: "November" with "31" gives "November has no day 31.".
    if (!QDate(kYear, t.month == QLatin1String("November") ? 11 : 12, *day).isValid())
        return QStringLiteral("%1 has no day %2.").arg(t.month, t.day.trimmed());
    return {};
}

DateTexts normalised(const DateTexts &t) {
    auto fix = [](const QString &s) {
        const auto v = number_of(s);
        // A text that is not a number stays as typed, so date_problem still sees it and reports
        // it.
        return v ? two_digits(*v) : s;
    };
    return {t.month, fix(t.day), fix(t.hour), fix(t.minute)};
}

QPoint position_of(const oWaypoint &w) { return QPoint(rounding::to_int16(w.X), rounding::to_int16(w.Y)); }

QPoint previous_point(const oUnits &u, const std::vector<oWaypoint> &route, int k) {
    // k is 1-based: waypoint 1 starts at the unit, and waypoint 3 starts at route[1], the second
    // waypoint.
    if (k <= 1) return QPoint(u.xcoord, u.ycoord);
    return position_of(route.at(static_cast<size_t>(k - 2)));
}

int16_t leg_metres(QPoint from, QPoint to) {
    return grid::distance_m(rounding::check_int16(from.x()), rounding::check_int16(from.y()),
                                 rounding::check_int16(to.x()), rounding::check_int16(to.y()));
}

void retime(std::vector<oWaypoint> &route, QPoint origin, int from) {
    const int n = static_cast<int>(route.size());
    // A from below 1 counts as 1; a from above n leaves the route untouched.
    for (int i = std::max(from, 1); i <= n; ++i) {
        oWaypoint &w = route[static_cast<size_t>(i - 1)];
        const QPoint p = i == 1 ? origin : position_of(route[static_cast<size_t>(i - 2)]);
        const int16_t r = leg_metres(p, position_of(w));
        // After the first pass this reads the start that the previous pass wrote into this
        // waypoint, so the times chain down the route.
        const QDateTime s = read_time(start_of(w));
        const QDateTime e = waypoints::arrival_time(w.speed, r, s);
        // A raise from read_time or write_time leaves the earlier entries of the vector already
        // changed; callers then discard the vector.
        set_end(w, write_time(e));
        w.range = r;
        if (i < n) {
            oWaypoint &next = route[static_cast<size_t>(i)];
            next.start_day = w.end_day;
            next.start_hour = w.end_hour;
            next.start_minute = w.end_minute;
            next.start_month = w.end_month;
            // end_year is handed on as it stands, since set_end never writes a year.
            next.start_year = w.end_year;
        }
    }
}

std::vector<oWaypoint> copy_route(const oUnits &u) {
    std::vector<oWaypoint> out;
    out.reserve(static_cast<size_t>(u.waypoints.count()));
    for (const auto &w : u.waypoints) out.push_back(*w);
    return out;
}

void commit_route(oUnits &u, const std::vector<oWaypoint> &route) {
    const auto items = u.waypoints.items();
    // Assigns each copy into the existing record at the same index; surplus entries on either side
    // are ignored.
    for (size_t i = 0; i < items.size() && i < route.size(); ++i) *items[i] = route[i];
}

void retime_unit(oUnits &u, int from) {
    auto route = copy_route(u);
    // A raise in retime skips commit_route, so the unit keeps its old route.
    retime(route, QPoint(u.xcoord, u.ycoord), from);
    commit_route(u, route);
}

void delete_waypoint(oUnits &u, int k) {
    const auto items = u.waypoints.items();
    if (k < 1 || k > static_cast<int>(items.size())) raise_error(err::KeyNotFound);
    // d refers to the record itself, which stays valid until the remove below.
    const oWaypoint &d = *items[static_cast<size_t>(k - 1)];
    std::vector<oWaypoint> rest;
    for (size_t i = 0; i < items.size(); ++i)
        if (static_cast<int>(i) != k - 1) rest.push_back(*items[i]);
    // When k was the last waypoint, none follows it and nothing is re-timed.
    if (k <= static_cast<int>(rest.size())) {
        oWaypoint &next = rest[static_cast<size_t>(k - 1)];
        next.start_day = d.start_day;
        next.start_hour = d.start_hour;
        next.start_minute = d.start_minute;
        next.start_month = d.start_month;
        next.start_year = d.start_year;
        // The new waypoint k (the old k + 1) is measured from the deleted waypoint's predecessor,
        // or from the unit.
        retime(rest, QPoint(u.xcoord, u.ycoord), k);
    }
    // Write back to the records that stay, then drop the deleted one.
    size_t j = 0;
    // Reached only when retime did not raise; each kept record gets its own copy back, with j
    // running one behind i after the deleted slot.
    for (size_t i = 0; i < items.size(); ++i)
        if (static_cast<int>(i) != k - 1) *items[i] = rest[j++];
    u.waypoints.remove(k);
}

int16_t travel_minutes(double metres, float speed) {
    // Dividing km/h by 3.6 gives metres per second: 3000 m at 36 km/h is 300 s, or 5 minutes.
    return rounding::to_int16(metres / (static_cast<double>(speed) / 3.6) / 60.0);
}

std::optional<float> speed_between(double km, const QDateTime &start, const QDateTime &end) {
    const qint64 n = start.secsTo(end);
    if (n <= 0) return std::nullopt;
    // For 5 km in 1800 s: 5000 / 1800 = 2.78 m/s, and times 3.6 gives 10 km/h.
    return static_cast<float>(km * 1000.0 / static_cast<double>(n) * 3.6);
}

// Gives up to 15 significant digits with no trailing zeros, so 10.0 prints "10".
QString speed_text(double speed) { return QString::number(speed, 'g', 15); }

QString fixed(double v, int decimals) { return QString::number(v, 'f', decimals); }

}  // namespace waypoints
