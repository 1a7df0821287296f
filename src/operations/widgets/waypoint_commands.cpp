/*
 * Opens the waypoint dialogs from the unit panel and from the map. cmdEditWaypt_Click shows the
 * waypoint list modally inside an error trap. add_waypoint_at fills the shared waypoint data
 * dialog for one new leg and then runs it modally. The leg starts either at the campaign clock and
 * the unit's position, or at the end of the unit's last waypoint. Setting caller to "main" makes
 * that dialog's OK append a new waypoint.
 */
#include "operations/widgets/waypoint_commands.h"

#include <QLabel>
#include <QLineEdit>

#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/grid.h"
#include "core/shell.h"
#include "core/ui.h"
#include "operations/waypoint_painter.h"
#include "operations/waypoint_route.h"
#include "operations/waypoint_tools.h"
#include "operations/widgets/waypoint_data_dialog.h"
#include "operations/widgets/waypoint_list_dialog.h"

namespace waypoints {

void cmdEditWaypt_Click() {
    ui::trap(" when editing a waypoint.", [] {
        frmEditWaypoint dialog(shell::current().window());
        ui::current().run_modal(&dialog);
    }, ui::Exclamation);
}

void add_waypoint_at(int button, double x, double y) {
    // Any button other than the left one ends waypoint entry and repaints the map, so the
    // rubber-band state does not linger.
    if (button != 1) {
        end_waypoint_entry();
        shell::current().refresh_map();
        return;
    }
    auto &s = state();
    if (!s.current_unit) raise_error(err::ObjectNotSet);
    auto &u = *s.current_unit;
    auto &d = frmWaypointdata::instance();
    QPoint prev(u.xcoord, u.ycoord);
    // With no waypoints, the start time is editable. Once a route exists, the start is pinned to
    // the end of the last leg so that consecutive legs join.
    if (u.waypoints.isEmpty()) {
        d.set_from({s.campaign_month, s.campaign_day, s.campaign_hour, s.campaign_minute});
        d.set_from_enabled(true);
    } else {
        // item(count()) is used as the last waypoint, so this list is addressed from 1.
        const auto &last = u.waypoints.item(u.waypoints.count());
        d.set_from(end_of(*last));
        d.set_from_enabled(false);
        prev = position_of(*last);
    }
    // The end is first made equal to the start. find_date below moves it on only if the dialog
    // still holds a speed of at least 0.1 km/h from its previous leg.
    d.set_to(d.from_texts());
    // Rounded down before the range check, so 12.7 becomes 12 and -0.3 becomes -1.
    const int16_t px = rounding::check_int16(static_cast<long long>(rounding::floor_val(x)));
    const int16_t py = rounding::check_int16(static_cast<long long>(rounding::floor_val(y)));
    QString east, north;
    grid::pixel_to_grid(px, py, east, north);
    d.lblEast->setText(east);
    d.lblNorth->setText(north);
    float dist = 0;
    grid::pixel_distance(static_cast<int16_t>(prev.x()), static_cast<int16_t>(prev.y()), px, py, dist);
    d.xcoord = px;
    d.ycoord = py;
    // The pixel distance is shown as km divided by 100 with two decimals, so 250 shows "2.50". The
    // dialog reads this label back as its distance.
    d.lblWaypointRange->setText(fixed(dist / 100.0, 2));
    d.find_date();
    d.caller = "main";
    ui::current().run_modal(&d);
}

}  // namespace waypoints
