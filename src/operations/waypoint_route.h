#pragma once
// A unit's route: its waypoints in collection order, leg i running from the
// previous point (the unit for the first, else waypoint i - 1) to waypoint i.
// The date and time texts of a waypoint, how they are read as date-times of
// 1942 and written back, and the re-timing that makes each leg start when
// the one before it ends. Plain calculations: errors go to the caller.
#include <QDateTime>
#include <QPoint>
#include <QString>
#include <optional>
#include <vector>

#include "base/error.h"
#include "core/records.h"

namespace waypoints {

// Month, day, hour and minute texts ("November", "25", "07", "00").
struct DateTexts {
    QString month, day, hour, minute;
    bool operator==(const DateTexts &) const = default;
};

DateTexts start_of(const oWaypoint &w);
DateTexts end_of(const oWaypoint &w);
// Writes month, day, hour and minute; the year text is not touched.
void set_end(oWaypoint &w, const DateTexts &t);

// The texts as a date-time of 1942 (UTC, no daylight saving): month 11 for
// exactly "November", 12 for any other text. Raises 13 when the day, hour or
// minute is no number or the texts name no calendar date (31 November).
QDateTime read_time(const DateTexts &t);
// Like read_time, answering nothing instead of raising.
std::optional<QDateTime> try_read_time(const DateTexts &t);

// An arrival after 31 December 1942: the texts cannot hold it.
class BeyondCalendar : public AppError {
public:
    BeyondCalendar();
};
inline const QString kBeyondCalendarMessage =
    QStringLiteral("The arrival would fall after 31 December 1942, outside the campaign calendar.");

// A date-time as texts: "November" for month 11, else "December"; day, hour
// and minute with two digits. Raises BeyondCalendar after 1942.
DateTexts write_time(const QDateTime &d);

// What is wrong with texts typed or picked in the dialog, for a message;
// empty when they name a date of the campaign calendar. Stricter than
// read_time: the month must be "November" or "December".
QString date_problem(const DateTexts &t);
// The texts with day, hour and minute written with two digits ("7" -> "07").
DateTexts normalised(const DateTexts &t);

// A waypoint's position in whole pixels (halves to even); 6 beyond 16 bits.
QPoint position_of(const oWaypoint &w);
// The previous point of waypoint k (1-based) of the route.
QPoint previous_point(const oUnits &u, const std::vector<oWaypoint> &route, int k);

// The length of a leg in whole metres; 6 above 32767 m.
int16_t leg_metres(QPoint from, QPoint to);

// Re-times waypoints from..n (1-based) of the route, whose first leg starts
// at `origin`: each gets the length of its leg, its end from its start,
// speed and length, and hands its end to the next one's start. Works on the
// given copies; raises on the first leg that cannot be re-timed.
void retime(std::vector<oWaypoint> &route, QPoint origin, int from);

// The route as copies, and the copies written back into the records.
std::vector<oWaypoint> copy_route(const oUnits &u);
void commit_route(oUnits &u, const std::vector<oWaypoint> &route);

// The unit's route re-timed from waypoint `from`, all or nothing: computed
// on copies and written back only when every leg could be re-timed.
void retime_unit(oUnits &u, int from);

// Removes waypoint k: the next waypoint takes over its start and its leg is
// measured from k's previous point; the route is re-timed from there with
// every waypoint keeping its own speed. All or nothing.
void delete_waypoint(oUnits &u, int k);

// start plus the travel time of dist metres at speed km/h, in whole minutes
// (halves to even; 6 beyond 16 bits).
QDateTime arrival_time(double speed, int16_t dist, const QDateTime &start);

// The dialog's proposals. Minutes of a leg of `metres` at `speed` km/h
// (rounded, halves to even; 6 beyond 16 bits).
int16_t travel_minutes(double metres, float speed);
// The speed in km/h from a leg of `km` between two times; nothing when the
// end is not after the start.
std::optional<float> speed_between(double km, const QDateTime &start, const QDateTime &end);

// Plain decimal text of a speed: 12.5, 10.
QString speed_text(double speed);
// A number with one or two decimals ("0.0", "1.00").
QString fixed(double v, int decimals);

}  // namespace waypoints
