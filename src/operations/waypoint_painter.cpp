#include "operations/waypoint_painter.h"

#include <optional>

#include "canvas/canvas.h"
#include "core/campaign_state.h"
#include "core/deferred_messages.h"
#include "core/ui.h"
#include "operations/waypoint_route.h"

namespace waypoints {

namespace {

// The route's legs: from the unit to its first waypoint, then from each
// waypoint to the next (the list is not empty).
void legs(Canvas &c, const oUnits &u) {
    c.ds.pen_width = 3;
    c.ds.pen_color = u.color;
    const oWaypoint *from = nullptr;
    for (const auto &w : u.waypoints) {
        c.ds.pen_width = 3;
        c.ds.pen_color = u.color;
        if (from)
            c.line(from->X, from->Y, w->X, w->Y);
        else
            c.line(u.xcoord, u.ycoord, w->X, w->Y);
        from = w.get();
    }
}

void print_at(Canvas &c, double x, double y, const QString &text) {
    c.ds.current_x = x;
    c.ds.current_y = y;
    c.print(text);
}

// Whether the three lines of a waypoint's text, printed from (x - 60, y + 8)
// down, can reach the painted part. Text runs right and down: lines that
// start right of it or below it, or end above it, cannot, and are not made.
bool texts_may_show(const Canvas &c, const oWaypoint &w, double line_height) {
    const QRectF e = c.exposed();
    if (!(w.X - 60 <= e.right() + 1 && w.Y + 8 <= e.bottom() + 1)) return false;
    const double breaks = w.notes.count(u'\n') + w.notes.count(u'\r');
    const double bottom = w.Y + 32 + line_height * (1 + breaks) + 2;
    return bottom >= e.top();
}

}  // namespace

void draw_route(Canvas &c, const oUnits &u) {
    // The route is drawn from the list as it is: nothing here changes it.
    if (u.waypoints.isEmpty()) return;
    legs(c, u);
    c.ds.pen_width = 1;
    c.ds.pen_color = 0;
    c.ds.fill_color = 0;
    c.ds.fill_style = fill::Solid;
    const bool text = state().show_waypoint_data;
    std::optional<double> height;  // of a line in the texts' font, which printing does not change
    for (const auto &w : u.waypoints) {
        c.circle(w->X, w->Y, 3);
        if (!text) continue;
        c.ds.font_bold = true;
        c.ds.pen_color = 0;
        if (!height) height = c.text_size(QString()).height();
        const double line_height = *height;
        if (!texts_may_show(c, *w, line_height)) {
            // The text position printing them would leave: below the last.
            c.ds.current_x = w->X - 60;
            c.ds.current_y = w->Y + 32 + line_height;
            continue;
        }
        print_at(c, w->X - 60, w->Y + 8, w->end_month + " " + w->end_day + ", " + w->end_hour + ":" + w->end_minute);
        print_at(c, w->X - 60, w->Y + 20,
                 fixed(w->range / 1000.0, 2) + " Km, at " + speed_text(w->speed) + " Km/H");
        print_at(c, w->X - 60, w->Y + 32, w->notes);
    }
    c.ds.fill_style = fill::Transparent;
}

void draw_waypoints(Canvas &c) {
    try {
        c.ds.raster_mode = raster::CopyPen;
        const auto &s = state();
        const auto &cu = s.current_unit;
        for (const auto &u : s.colUnits) {
            if (u->waypoints.isEmpty()) continue;
            if (cu && s.frmMain.set_waypoints && u->ID == cu->ID) continue;
            draw_route(c, *u);
        }
    } catch (const std::exception &e) {
        deferred_messages::add(QStringLiteral("Error %1 when drawing waypoints.").arg(error_number_of(e)),
                               ui::Exclamation, ui::kTitle);
    }
}

void draw_selected_waypoints(Canvas &c) {
    const auto &cu = state().current_unit;
    if (!cu || cu->waypoints.isEmpty()) return;
    draw_route(c, *cu);
}

void draw_route_being_entered(Canvas &c) {
    const auto &s = state();
    const auto &cu = s.current_unit;
    if (!cu || !s.frmMain.set_waypoints || !s.frmMain.linTempLine.Visible || cu->waypoints.isEmpty()) return;
    legs(c, *cu);
}

}  // namespace waypoints
