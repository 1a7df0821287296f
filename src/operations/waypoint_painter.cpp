#include "operations/waypoint_painter.h"

#include "core/campaign_state.h"
#include "core/ui.h"
#include "display/canvas.h"
#include "display/deferred_messages.h"
#include "operations/waypoint_route.h"

namespace waypoints {

namespace {

void legs(Canvas &c, const oUnits &u, const std::vector<Collection<oWaypoint>::Ptr> &wps) {
    c.ds.pen_width = 3;
    c.ds.pen_color = u.color;
    c.line(u.xcoord, u.ycoord, wps[0]->X, wps[0]->Y);
    for (size_t i = 0; i + 1 < wps.size(); ++i) {
        c.ds.pen_width = 3;
        c.ds.pen_color = u.color;
        c.line(wps[i]->X, wps[i]->Y, wps[i + 1]->X, wps[i + 1]->Y);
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
    const double breaks = w.notes.count(u'\n') + w.notes.count(u'\r');
    const double bottom = w.Y + 32 + line_height * (1 + breaks) + 2;
    return w.X - 60 <= e.right() + 1 && w.Y + 8 <= e.bottom() + 1 && bottom >= e.top();
}

}  // namespace

void draw_route(Canvas &c, const oUnits &u) {
    const auto wps = u.waypoints.items();
    if (wps.empty()) return;
    legs(c, u, wps);
    c.ds.pen_width = 1;
    c.ds.pen_color = 0;
    c.ds.fill_color = 0;
    c.ds.fill_style = fill::Solid;
    const bool text = state().show_waypoint_data;
    for (const auto &w : wps) {
        c.circle(w->X, w->Y, 3);
        if (!text) continue;
        c.ds.font_bold = true;
        c.ds.pen_color = 0;
        const double line_height = c.text_size(QString()).height();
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
    legs(c, *cu, cu->waypoints.items());
}

}  // namespace waypoints
