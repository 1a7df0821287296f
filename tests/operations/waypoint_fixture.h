/*
 * Builds test units and waypoints straight into the shared campaign state and formats their times
 * for comparison. unit_at registers a unit in state().colUnits under its id. add_wp appends a
 * waypoint to the unit under a fresh GUID, with every start and end text set to 25 November 1942
 * 07:00, which the timing tests take as a route's base time. starts and ends list those texts in
 * route order as "Month day hh:mm".
 */
#pragma once
// A unit with a route, for the waypoint tests.
#include <QStringList>
#include <memory>

#include "core/campaign_state.h"
#include "core/object_ids.h"

namespace wpfix {

inline std::shared_ptr<oUnits> unit_at(int16_t x, int16_t y, const QString &id = "{U1}", int32_t colour = 0xFF) {
    auto u = std::make_shared<oUnits>();
    u->ID = id;
    u->name = "Unit " + id;
    u->xcoord = x;
    u->ycoord = y;
    u->color = colour;
    state().colUnits.add(u, id);
    return u;
}

inline std::shared_ptr<oWaypoint> add_wp(oUnits &u, float x, float y, double speed = 12, const QString &notes = {}) {
    auto w = std::make_shared<oWaypoint>();
    w->ID = object_ids::new_guid();
    w->X = x;
    w->Y = y;
    w->speed = speed;
    w->notes = notes;
    w->start_year = w->end_year = "1942";
    w->start_month = w->end_month = "November";
    w->start_day = w->end_day = "25";
    w->start_hour = w->end_hour = "07";
    w->start_minute = w->end_minute = "00";
    u.waypoints.add(w, w->ID);
    return w;
}

// "hh:mm" of a waypoint's start / end.
inline QString start_hm(const oWaypoint &w) { return w.start_hour + ":" + w.start_minute; }
inline QString end_hm(const oWaypoint &w) { return w.end_hour + ":" + w.end_minute; }

inline QStringList ends(const oUnits &u) {
    QStringList out;
    for (const auto &w : u.waypoints) out << w->end_month + " " + w->end_day + " " + end_hm(*w);
    return out;
}
inline QStringList starts(const oUnits &u) {
    QStringList out;
    for (const auto &w : u.waypoints) out << w->start_month + " " + w->start_day + " " + start_hm(*w);
    return out;
}

}  // namespace wpfix
