/*
 * Measures distances on the map with two tool bar toggles, the range check and the path range,
 * that share one set of window variables and the status panel 3 readout. A toggle sets its mode
 * and locks the tool bar under its own holder. Presses then place anchor marks and restart the
 * rubber line (linTempLine) at the pressed point. Pointer moves report a range only while that
 * line is visible, so a press must come before any readout. The path range keeps its pressed
 * points in colPathPoints. Its readout is the stored legs plus the live leg from the line's start.
 */
#include "interaction/measure.h"

#include <QLocale>
#include <cmath>

#include "base/rounding.h"
#include "canvas/canvas.h"
#include "core/campaign_state.h"
#include "core/shell.h"
#include "core/ui.h"

namespace measure {
namespace {

using AnchorMark = MainWindowVars::AnchorMark;

constexpr int32_t kRed = 0xFF, kYellow = 0xFFFF;  // red in the low byte

// Their holds of the tool bar lock; each keeps its own button usable.
const QString kRangeHolder = QStringLiteral("range check");
const QString kPathHolder = QStringLiteral("path range");

// Every helper and handler here reads and writes this same frmMain.
MainWindowVars &vars() { return state().frmMain; }

// The size is copied from size_of, so every path mark takes anchor 0's size. With width 8 and x =
// 100, left becomes 96.
void centre_on(AnchorMark &a, double x, double y, const AnchorMark &size_of) {
    a.width = size_of.width;
    a.height = size_of.height;
    a.left = x - size_of.width / 2.0;
    a.top = y - size_of.height / 2.0;
    a.visible = true;
}

// The line is collapsed to a point, so the first readout after a press is 0 until the pointer
// moves.
void start_line_at(double x, double y) {
    RubberLine &l = vars().linTempLine;
    l.X1 = l.X2 = x;
    l.Y1 = l.Y2 = y;
    l.Visible = true;
}

// The first anchor hidden, every further one unloaded, the path dropped.
void drop_path() {
    auto &s = state();
    s.frmMain.shpAnchor[0].visible = false;
    s.frmMain.shpAnchor.unload_all();
    s.colPathPoints.reset();
}

// The stored point is rounded to int32, while the mark and the line start use the unrounded mark
// position.
void add_path_point(double x, double y, double mark_x, double mark_y) {
    auto &s = state();
    auto p = std::make_shared<oCoordinates>();
    p->x_cor = rounding::to_int32(x);
    p->y_cor = rounding::to_int32(y);
    auto &anchors = s.frmMain.shpAnchor;
    // The first point creates the path and reuses anchor 0. Later points take anchor i, so the
    // second point (count 2) uses anchor 1.
    if (!s.colPathPoints) {
        s.colPathPoints = std::make_shared<Collection<oCoordinates>>();
        s.colPathPoints->add(p);
        centre_on(anchors[0], mark_x, mark_y, anchors[0]);
    } else {
        s.colPathPoints->add(p);
        const int i = s.colPathPoints->count() - 1;
        // A mark left loaded by an earlier path is taken again.
        AnchorMark &a = anchors.exists(i) ? anchors[i] : anchors.load(i);
        centre_on(a, mark_x, mark_y, anchors[0]);
    }
    // Restarting the line here makes the live leg in show_range_readout run from the newest point.
    start_line_at(mark_x, mark_y);
}

void show_readout(long long d) { shell::current().set_status_text(3, readout_text(d)); }

}  // namespace

// Example: from (0,0) to (150,225) gives dx 100 and dy 150, so the leg is sqrt(32500), about
// 180.28 units.
double leg(double x1, double y1, double x2, double y2) {
    const double dx = rounding::round_even(std::abs(x1 - x2) * 100.0 / 150.0);
    const double dy = rounding::round_even(std::abs(y1 - y2) * 100.0 / 150.0);
    return std::sqrt(dx * dx + dy * dy);
}

// Example: d = 12345 gives "Range: 123.45 km.", with the default locale's decimal separator.
QString readout_text(long long d) {
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("Range: ") + loc.toString(double(d) / 100.0, 'f', 2) + QStringLiteral(" km.");
}

void cmdRangecheck_Click() {
    auto &m = vars();
    auto &sh = shell::current();
    m.rangecheck_mode = !m.rangecheck_mode;
    if (m.rangecheck_mode) {
        m.linTempLine.BorderWidth = 2;
        m.linTempLine.BorderColor = 0;
        sh.set_pressed("cmdRangecheck", true);
        // The tool bar is disabled under this holder, and then the toggle's own button is enabled
        // again so the tool can be switched off.
        sh.disable_all(kRangeHolder, "cmdRangecheck");
        sh.set_enabled("cmdRangecheck", true);
    } else {
        sh.set_pressed("cmdRangecheck", false);
        // Only anchor 0 is hidden, since the range check uses no other mark.
        m.shpAnchor[0].visible = false;
        m.linTempLine.Visible = false;
        sh.set_status_text(3, QString());
        sh.enable_all(kRangeHolder);
        sh.refresh_map();  // the anchor mark goes
    }
}

void cmdPathRange_Click() {
    auto &m = vars();
    auto &sh = shell::current();
    m.pathrange_mode = !m.pathrange_mode;
    if (m.pathrange_mode) {
        m.linTempLine.BorderWidth = 2;
        sh.set_pressed("cmdPathRange", true);
        sh.disable_all(kPathHolder, "cmdPathRange");
        sh.set_enabled("cmdPathRange", true);
    } else {
        m.linTempLine.Visible = false;
        sh.set_pressed("cmdPathRange", false);
        // Dropping the path on exit means the next session starts again at anchor 0.
        drop_path();
        sh.set_status_text(3, QString());
        sh.enable_all(kPathHolder);
        sh.refresh_map();
    }
}

// Anchor 0 is moved rather than added, so each press restarts the measurement from the new point.
void anchor_press(double x, double y) {
    auto &anchors = vars().shpAnchor;
    centre_on(anchors[0], x, y, anchors[0]);
    start_line_at(x, y);
}

void path_point_press(double x, double y) { add_path_point(x, y, x, y); }

// The path range stays on; only the path is cleared, so the next left press starts a new path.
void path_clear_press() {
    vars().linTempLine.Visible = false;
    drop_path();
    auto &sh = shell::current();
    sh.set_status_text(3, QString());
    sh.refresh_map();
}

void end_range_check_press() {
    auto &m = vars();
    auto &sh = shell::current();
    // The mode is set false rather than toggled, so a call while it is already off leaves it off.
    m.rangecheck_mode = false;
    m.shpAnchor[0].visible = false;
    m.linTempLine.Visible = false;
    sh.set_status_text(3, QString());
    sh.enable_all(kRangeHolder);
    sh.set_pressed("cmdRangecheck", false);
}

// Example: left 100 and width 29 give x = 114.5.
QPointF icon_centre(int index) {
    const UnitIconControl &icon = vars().imgUnit[index];
    return QPointF(icon.left + icon.width / 2.0, icon.top + icon.height / 2.0);
}

void icon_anchor_press(int index) {
    const QPointF c = icon_centre(index);
    anchor_press(c.x(), c.y());
}

void icon_path_point_press(int index, double x, double y) {
    // Only a path's first point snaps to the icon's centre; later presses on an icon use the
    // pressed point.
    if (state().colPathPoints) {
        path_point_press(x, y);
        return;
    }
    const QPointF c = icon_centre(index);
    add_path_point(c.x(), c.y(), c.x(), c.y());
}

void show_range_readout(int x, int y) {
    const auto &s = state();
    auto &m = state().frmMain;
    // Waypoint entry shares this branch, so its rubber line end also follows the pointer.
    if (m.rangecheck_mode || m.set_waypoints) {
        m.linTempLine.X2 = x;
        m.linTempLine.Y2 = y;
        show_readout(static_cast<long long>(rounding::round_even(leg(m.linTempLine.X1, m.linTempLine.Y1, x, y))));
    }
    // Example: the points (0,0), (150,0) and (150,150) give stored legs of 100 + 100. With the
    // pointer at (300,150) the live leg is 100, so the readout is "Range: 3.00 km.".
    if (m.pathrange_mode) {
        // The stored legs are summed in double, each sum rounded to a whole
        // unit of 10 m: no limit on the length of a path.
        double total = 0;
        // With no path or a single point there are no stored legs, and the total stays 0.
        if (s.colPathPoints && s.colPathPoints->count() > 1) {
            const auto pts = s.colPathPoints->items();
            for (size_t i = 0; i + 1 < pts.size(); ++i)
                total = rounding::round_even(
                    total + leg(pts[i]->x_cor, pts[i]->y_cor, pts[i + 1]->x_cor, pts[i + 1]->y_cor));
        }
        // The line's start is the last point, because add_path_point restarted the line there.
        const double d = rounding::round_even(total + leg(m.linTempLine.X1, m.linTempLine.Y1, x, y));
        show_readout(static_cast<long long>(d));
    }
}

void pointer_moved(double x, double y) {
    if (!vars().linTempLine.Visible) return;
    // The position is floored, so 12.7 gives 12 and -0.5 gives -1.
    show_range_readout(static_cast<int>(rounding::floor_val(x)), static_cast<int>(rounding::floor_val(y)));
}

void draw_anchor_marks(Canvas &c) {
    auto draw = [&c](const AnchorMark &a) {
        if (!a.visible) return;
        c.ds.raster_mode = raster::CopyPen;
        c.ds.pen_style = 0;
        c.ds.pen_width = 1;
        c.ds.pen_color = kYellow;
        c.ds.fill_style = fill::Solid;
        c.ds.fill_color = kRed;
        // The radius is (width - 1) / 2, so a width of 9 draws a radius of 4.
        c.circle(a.left + a.width / 2.0, a.top + a.height / 2.0, (a.width - 1) / 2.0);
    };
    auto &anchors = vars().shpAnchor;
    draw(anchors[0]);
    anchors.for_each_loaded([&](int, const AnchorMark &a) { draw(a); });
}

void install(shell::Shell &sh) {
    // Each handler runs inside ui::trap, and the text is that handler's message suffix.
    sh.on("cmdRangecheck", [] { ui::trap(" when checking the range.", cmdRangecheck_Click); });
    sh.on("cmdPathRange", [] { ui::trap(" when checking the path range.", cmdPathRange_Click); });
}

}  // namespace measure
