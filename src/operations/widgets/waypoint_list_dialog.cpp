/*
 * Lists the current unit's waypoints, one line each, and edits or deletes the selected one. Each
 * line comes from list_line and ends with the waypoint's ID, which selected_id reads back to find
 * the waypoint in the unit's route. Edit fills the single waypoint data dialog from the waypoint
 * and runs it modally. If OK confirmed the edit, Edit copies the new end time into the next leg's
 * start and re-times the route. After a change, Edit and Delete rebuild the list and refresh the
 * map. Their errors are reported, not passed on.
 */
#include "operations/widgets/waypoint_list_dialog.h"

#include <QListWidget>
#include <QPushButton>

#include <QLabel>
#include <QLineEdit>

#include "core/campaign_state.h"
#include "core/grid.h"
#include "core/shell.h"
#include "core/ui.h"
#include "core/widgets/dialog_frame.h"
#include "operations/waypoint_route.h"
#include "operations/waypoint_tools.h"
#include "operations/widgets/waypoint_data_dialog.h"

namespace waypoints {

// The position becomes grid East and North text through grid::pixel_to_grid. The run of blanks
// puts the ID last, where selected_id reads it.
QString list_line(const oWaypoint &w) {
    const QPoint p = position_of(w);
    QString east, north;
    grid::pixel_to_grid(static_cast<int16_t>(p.x()), static_cast<int16_t>(p.y()), east, north);
    return "East: " + east + " - North: " + north + ", " + "From: " + w.start_month + " " + w.start_day + ", " +
           w.start_hour + ":" + w.start_minute + " To: " + w.end_month + " " + w.end_day + ", " + w.end_hour + ":" +
           w.end_minute + ". Speed: " + speed_text(w.speed) + " km/h. " + w.notes + QString(125, ' ') + w.ID;
}

}  // namespace waypoints

namespace {
// Every list action goes through this, so a missing current unit raises ObjectNotSet into the
// caller's error report.
oUnits &unit_or_raise() {
    auto &cu = state().current_unit;
    if (!cu) raise_error(err::ObjectNotSet);
    return *cu;
}
}  // namespace

frmEditWaypoint::frmEditWaypoint(QWidget *parent) : QDialog(parent) {
    setObjectName("frmEditWaypoint");
    setWindowTitle(ui::kTitle);
    dialog_frame::fixed(this);  // title and close box, fixed size, kept place
    setFixedSize(719, 361);
    lstWaypt = new QListWidget(this);
    lstWaypt->setObjectName("lstWaypt");
    lstWaypt->setGeometry(0, 0, 711, 316);
    lstWaypt->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lines longer than the list are cut off at its right edge, not scrolled to or shortened with
    // an ellipsis.
    lstWaypt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstWaypt->setTextElideMode(Qt::ElideNone);
    auto button = [this](const QString &text, const char *name, int x) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setGeometry(x, 325, 75, 27);
        return b;
    };
    cmdEdit = button("Edit", "cmdEdit", 8);
    cmdDelete = button("Delete", "cmdDelete", 91);
    cmdExit = button("Exit", "cmdExit", 636);
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    // The list is filled through ui::trap with the same error suffix and icon that the handlers
    // use in their own reports.
    ui::trap(" when editing a waypoint.", [this] { list_waypoints(); }, ui::Exclamation);
}

void frmEditWaypoint::list_waypoints() {
    lstWaypt->clear();
    for (const auto &w : unit_or_raise().waypoints) lstWaypt->addItem(waypoints::list_line(*w));
}

QString frmEditWaypoint::selected_id() const {
    const auto *item = lstWaypt->currentItem();
    // A current item that is not selected counts as no selection, so nothing happens.
    if (!item || !item->isSelected()) return {};
    return item->text().right(38);
}

void frmEditWaypoint::cmdDelete_Click() {
    try {
        const QString id = selected_id();
        if (id.isEmpty()) return;
        auto &u = unit_or_raise();
        // position_of gives the waypoint's place in the route, which is what delete_waypoint
        // takes.
        const int k = u.waypoints.position_of(u.waypoints.item(id).get());
        waypoints::delete_waypoint(u, k);
        list_waypoints();
        // The relist and the map redraw happen only after a successful delete. A failure skips
        // both and is reported.
        shell::current().refresh_map();
    } catch (const std::exception &e) {
        waypoints::report_error(e, " when deleting a waypoint.", ui::Exclamation);
    }
}

void frmEditWaypoint::cmdEdit_Click() {
    const QString id = selected_id();
    if (id.isEmpty()) return;
    try {
        auto &s = state();
        auto &u = unit_or_raise();
        const auto w = u.waypoints.item(id);
        // k is the waypoint's 1-based place in the route: later[k] below is the waypoint after it,
        // and k < n means one exists. For example, the second of four waypoints gives k = 2 and n
        // = 4, and later[2] is the third.
        const int k = u.waypoints.position_of(w.get());
        const int n = u.waypoints.count();
        const auto route = waypoints::copy_route(u);
        const QPoint prev = waypoints::previous_point(u, route, k);
        s.current_waypoint = w;
        // A copy made before the dialog can change *w, so a failed re-timing can put the waypoint
        // back.
        const oWaypoint before = *w;

        auto &d = frmWaypointdata::instance();
        d.set_from(waypoints::start_of(*w));
        d.set_to(waypoints::end_of(*w));
        const QPoint pos = waypoints::position_of(*w);
        QString east, north;
        grid::pixel_to_grid(static_cast<int16_t>(pos.x()), static_cast<int16_t>(pos.y()), east, north);
        d.lblEast->setText(east);
        d.lblNorth->setText(north);
        d.xcoord = static_cast<int16_t>(pos.x());
        d.ycoord = static_cast<int16_t>(pos.y());
        d.speed = static_cast<float>(w->speed);
        // The leg length is shown in kilometres with two decimals, so a 2500 m leg shows 2.50.
        d.lblWaypointRange->setText(waypoints::fixed(waypoints::leg_metres(prev, pos) / 1000.0, 2));
        d.lblSpeed->setText(waypoints::fixed(d.speed, 1));
        d.set_from_enabled(true);
        d.txtWaypointNotes->setText(w->notes);
        // Marks the dialog as opened from this list. The check after run_modal relies on OK
        // emptying this field.
        d.caller = "editwpt";
        ui::current().run_modal(&d);

        // OK clears the caller; Cancel and the window frame leave it.
        const bool edited = d.caller.isEmpty();
        // Only a confirmed edit of a waypoint that has a successor moves the next leg. That leg's
        // start takes the edited end, retime runs on a copy with the unit's position and k + 1,
        // and the copy is stored back whole.
        if (edited && k < n) {
            try {
                auto later = waypoints::copy_route(u);
                oWaypoint &next = later[static_cast<size_t>(k)];
                next.start_day = w->end_day;
                next.start_hour = w->end_hour;
                next.start_minute = w->end_minute;
                next.start_month = w->end_month;
                next.start_year = w->end_year;
                waypoints::retime(later, QPoint(u.xcoord, u.ycoord), k + 1);
                waypoints::commit_route(u, later);
            } catch (...) {
                *w = before;  // the edit goes with the re-timing it needs
                // Rethrown so the outer handler reports it with the edit's message.
                throw;
            }
        }
    } catch (const std::exception &e) {
        waypoints::report_error(e, " when editing a waypoint.", ui::Exclamation);
    }
    // The list and map are refreshed whatever happened, so after Cancel or a reported failure they
    // still show the route as it now stands.
    ui::trap(" when editing a waypoint.", [this] { list_waypoints(); }, ui::Exclamation);
    shell::current().refresh_map();
}

// Exit only closes the list. Edit and Delete have already stored their changes.
void frmEditWaypoint::cmdExit_Click() { done(QDialog::Accepted); }
