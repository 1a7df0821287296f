/*
 * Map tools for the current unit's route. Moving a waypoint takes two presses. start_move_waypoint
 * picks a waypoint and shows rubber lines to its neighbours. The next press, recognised by
 * linTempLine being visible, runs place_moved_waypoint, which stores the new position, re-times
 * the route and puts the waypoint back if re-timing fails. The button handlers switch waypoint
 * entry and the move tool on and off and clear the route, reaching frmMain through state() and the
 * window through shell::current().
 */
#include "operations/waypoint_tools.h"

#include "base/rounding.h"
#include "core/shell.h"
#include "core/ui.h"
#include "operations/waypoint_route.h"

namespace waypoints {

namespace {

// Raises ObjectNotSet when no unit is current; the unit comes back by reference, so changes reach
// the record.
oUnits &unit_or_raise() {
    auto &cu = state().current_unit;
    if (!cu) raise_error(err::ObjectNotSet);
    return *cu;
}

void show_line(RubberLine &l, float x1, float y1, float x2, float y2, int32_t colour) {
    l.X1 = x1;
    l.Y1 = y1;
    l.X2 = x2;
    l.Y2 = y2;
    l.BorderWidth = 3;
    l.BorderColor = colour;
    l.Visible = true;
}

}  // namespace

void reset_line(RubberLine &l) {
    l.Visible = false;
    l.BorderWidth = 1;
    l.BorderColor = 0;
}

void start_move_waypoint(int16_t x, int16_t y) {
    ui::trap(" when moving waypoints.", [&] {
        auto &u = unit_or_raise();
        const auto wps = u.waypoints.items();
        const int n = static_cast<int>(wps.size());
        for (int i = 1; i <= n; ++i) {
            const oWaypoint &w = *wps[static_cast<size_t>(i - 1)];
            // The test is strict on both axes: a press at (100, 50) picks a waypoint at (101.5,
            // 49) but not one at (102, 50). The first match in route order wins.
            if (!(x - 2 < w.X && w.X < x + 2 && y - 2 < w.Y && w.Y < y + 2)) continue;
            auto &m = state().frmMain;
            // The previous point: the unit for waypoint 1, else waypoint i - 1.
            const float px = i == 1 ? u.xcoord : wps[static_cast<size_t>(i - 2)]->X;
            const float py = i == 1 ? u.ycoord : wps[static_cast<size_t>(i - 2)]->Y;
            show_line(m.linTempLine, px, py, w.X, w.Y, u.color);
            // The second line runs from the next waypoint and is shown only when there is one.
            if (i < n) show_line(m.linTempLine2, wps[static_cast<size_t>(i)]->X, wps[static_cast<size_t>(i)]->Y, w.X, w.Y, u.color);
            // The ID is kept rather than the index, so the second press finds the waypoint by key.
            m.sel_wpt_index = w.ID;
            return;
        }
    });
}

bool update_waypoint_times() {
    bool done = false;
    ui::trap(
        " when updating waypoints.",
        [&done] {
            // BeyondCalendar is caught here for its own message. Any other error reaches ui::trap
            // and its report, and done stays false.
            try {
                retime_unit(unit_or_raise(), 1);
                done = true;
            } catch (const BeyondCalendar &) {
                // The calendar's own message.
                ui::msgbox(kBeyondCalendarMessage + "\nThe route was not changed.", ui::OkOnly, ui::Exclamation,
                           ui::kTitle);
            }
        },
        ui::Exclamation, ui::kTitle);
    return done;
}

void place_moved_waypoint(double x, double y) {
    auto &s = state();
    auto &u = unit_or_raise();
    // unit_or_raise and find run outside any trap, so their errors go to the caller.
    auto w = u.waypoints.find(s.frmMain.sel_wpt_index);
    if (!w) {
        // The picked waypoint was deleted meanwhile: drop the pick.
        reset_line(s.frmMain.linTempLine);
        reset_line(s.frmMain.linTempLine2);
        raise_error(err::KeyNotFound, s.frmMain.sel_wpt_index);
    }
    const float old_x = w->X, old_y = w->Y;
    // Rounded down: 120.7 becomes 120.
    w->X = static_cast<float>(rounding::floor_val(x));
    w->Y = static_cast<float>(rounding::floor_val(y));
    reset_line(s.frmMain.linTempLine);
    if (s.frmMain.linTempLine2.Visible) reset_line(s.frmMain.linTempLine2);
    // On failure retime_unit committed nothing, so restoring the position makes the waypoint agree
    // with its old times again.
    if (!update_waypoint_times()) {
        w->X = old_x;
        w->Y = old_y;
    }
    shell::current().refresh_map();
}

void move_waypoint_press(double x, double y) {
    if (state().frmMain.linTempLine.Visible) {
        place_moved_waypoint(x, y);
        return;
    }
    // Rounded down before the 16-bit check: (10.9, -0.5) becomes (10, -1).
    start_move_waypoint(rounding::check_int16(static_cast<long long>(rounding::floor_val(x))),
                        rounding::check_int16(static_cast<long long>(rounding::floor_val(y))));
}

void end_waypoint_entry() {
    auto &m = state().frmMain;
    m.set_waypoints = false;
    // linTempLine2 is left as it is.
    reset_line(m.linTempLine);
    shell::current().enable_all("waypoints");
    shell::current().set_pressed("cmdUnitWaypoints", false);
}

}  // namespace waypoints

namespace waypoints {

void report_error(const std::exception &e, const QString &tail, int icon) {
    // BeyondCalendar arrives as a std::exception; the cast picks it out for the calendar message.
    if (dynamic_cast<const BeyondCalendar *>(&e)) {
        ui::msgbox(kBeyondCalendarMessage + "\nNothing was changed.", ui::OkOnly, ui::Exclamation, ui::kTitle);
        return;
    }
    ui::error_box(error_number_of(e), tail, icon, ui::kTitle);
}

void cmdUnitWaypoints_Click() {
    ui::trap(" when drawing waypoints.", [] {
        auto &s = state();
        auto &m = s.frmMain;
        auto &sh = shell::current();
        if (m.set_waypoints) {
            end_waypoint_entry();
            sh.refresh_map();
            return;
        }
        auto &u = unit_or_raise();
        float x = u.xcoord, y = u.ycoord;
        if (!u.waypoints.isEmpty()) {
            // item is 1-based, so item(count) is the last waypoint, and entry continues from
            // there.
            const auto &last = u.waypoints.item(u.waypoints.count());
            x = last->X;
            y = last->Y;
        }
        m.set_waypoints = true;
        // Starts as a zero-length line at the start point.
        show_line(m.linTempLine, x, y, x, y, u.color);
        sh.disable_all("waypoints");
        sh.set_pressed("cmdUnitWaypoints", true);
    });
}

void cmdMoveWaypt_Click() {
    ui::trap(" when moving waypoints.", [] {
        auto &m = state().frmMain;
        m.move_wpt_mode = !m.move_wpt_mode;
        shell::current().set_pressed("cmdMoveWaypt", m.move_wpt_mode);
    });
}

void cmdClearWaypt_Click() {
    ui::trap(" when deleting waypoints.", [] {
        auto &u = unit_or_raise();
        // Any answer but Yes leaves the route as it is.
        if (ui::msgbox("Delete all waypoints for this unit?", ui::YesNo, ui::Question, ui::kProgramTitle) != ui::Yes)
            return;
        u.waypoints.clear();
        // A route being entered starts again at the unit.
        auto &m = state().frmMain;
        // Only while a route is being entered; the end of the rubber line is kept.
        if (m.set_waypoints && m.linTempLine.Visible) {
            m.linTempLine.X1 = u.xcoord;
            m.linTempLine.Y1 = u.ycoord;
        }
        shell::current().refresh_map();
    });
}

}  // namespace waypoints
