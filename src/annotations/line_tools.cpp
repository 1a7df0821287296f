/*
 * Runs the map's line tools: drawing lines and polylines, moving or inserting a point, and
 * deleting a line or a point. The tools share frmMain's state: the mode flags, line_new (no line
 * open), sel_point_index (0 until a first press picks a point), the two rubber lines and
 * state().current_line. dispatch_press sends a press to the first tool whose mode is on, in the
 * order insert, move, delete line, delete point, draw. The two-press tools pick on the first press
 * and apply on the second, and drop_pick then clears the pick. Turning a tool off ends or drops
 * what it holds, and each toggle refreshes the panel.
 */
#include "annotations/line_tools.h"

#include <cmath>

#include "annotations/line_geometry.h"
#include "base/error.h"
#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/map_refresh.h"
#include "core/shell.h"
#include "core/ui.h"

namespace lines {
namespace {

using RubberLine = decltype(MainWindowVars::linTempLine);

// The panel shows the tool switches again.
void notify_tools_changed() { shell::current().refresh_panel(QLatin1String(kPanelName)); }

using Refresh = MapRefresh;

// The rubber line runs from `from` to `to`, always 1 pixel wide in colour 0; rubber_lines_follow
// later moves only its X2, Y2 end.
void show(RubberLine &r, const oCoordinates &from, const oCoordinates &to) {
    r.X1 = from.x_cor;
    r.Y1 = from.y_cor;
    r.X2 = to.x_cor;
    r.Y2 = to.y_cor;
    r.BorderWidth = 1;
    r.BorderColor = 0;
    r.Visible = true;
}

void hide_rubber_lines() {
    auto &m = state().frmMain;
    m.linTempLine.Visible = false;
    m.linTempLine2.Visible = false;
}

// Positions in colLines count from 1, so 0 means the line was removed since it was picked or
// opened.
bool in_collection(const std::shared_ptr<oLines> &line) {
    return line && state().colLines.position_of(line.get()) > 0;
}

// Ends the line the Draw tool has open: a line of one point is discarded,
// an arrow gets its arrowhead. Then no line is open.
void end_open_line() {
    auto &s = state();
    auto &m = s.frmMain;
    // The order matters: find_arrowhead reads state().current_line, so that line is reset only
    // after the arrowhead is placed.
    auto line = s.current_line;
    if (line && !m.line_new) {
        if (line->colCoords.count() < 2) {
            // A line of one point would never be drawn, because the lines layer skips such lines,
            // so it is taken out of colLines.
            if (const int at = s.colLines.position_of(line.get())) s.colLines.remove(at);
        } else if (line->is_arrow) {
            find_arrowhead();
        }
    }
    m.line_new = true;
    m.linTempLine.Visible = false;
    s.current_line.reset();
}

void drop_pick() {
    auto &s = state();
    s.frmMain.sel_point_index = 0;
    s.current_line.reset();
    // Any visible rubber line is hidden, so none is left behind after a pick.
    hide_rubber_lines();
}

// A press position rounded down, as the move and insert tools store it.
std::shared_ptr<oCoordinates> floored_point(double x, double y) {
    // Floors before converting, so 10.7 is stored as 10; add_point converts without flooring, so a
    // drawn point is rounded instead.
    return std::make_shared<oCoordinates>(oCoordinates{rounding::to_int32(rounding::floor_val(x)),
                                                       rounding::to_int32(rounding::floor_val(y))});
}

// The last point under the press, in colLines order and point order, of a
// line with two points or more.
std::pair<std::shared_ptr<oLines>, int> last_point_under(double x, double y) {
    // Later matches overwrite earlier ones, so the last point under the press wins. Lines with
    // fewer than two points, such as a line just opened, are skipped. j counts from 1.
    std::pair<std::shared_ptr<oLines>, int> found{nullptr, 0};
    for (const auto &line : state().colLines) {
        if (line->colCoords.count() < 2) continue;
        int j = 0;
        for (const auto &p : line->colCoords) {
            ++j;
            if (point_under(*p, x, y)) found = {line, j};
        }
    }
    return found;
}

bool pick_is_valid() {
    const auto &s = state();
    const int j = s.frmMain.sel_point_index;
    // The pick can be stale: the line may be gone or shortened since the first press, so both are
    // checked before the index is used.
    return in_collection(s.current_line) && j >= 1 && j <= s.current_line->colCoords.count();
}

void add_point(double x, double y) {
    auto &s = state();
    auto &m = s.frmMain;
    const auto &settings = lines::panel_settings();
    auto point = std::make_shared<oCoordinates>(oCoordinates{rounding::to_int32(x), rounding::to_int32(y)});
    // A new line is opened when none is open or the open one has left colLines; it takes the panel
    // settings once, so later setting changes do not alter it.
    if (m.line_new || !in_collection(s.current_line)) {
        auto line = std::make_shared<oLines>();
        line->is_arrow = settings.arrow;
        line->is_boundry = settings.boundary;
        line->boundry_size = settings.boundary_size;
        line->is_polyline = settings.polyline;
        line->linecolor = settings.color;
        line->linestyle = settings.style;
        line->linewidth = settings.width;
        line->colCoords.add(point);
        m.line_new = false;
        s.colLines.add(line);
        s.current_line = line;
        return;
    }
    s.current_line->colCoords.add(point);
    // Without polyline, the second point ends the line: line_new goes true, the rubber line is
    // hidden and an arrow gets its barbs. A polyline stays open until a right press.
    if (!settings.polyline) {
        m.line_new = true;
        m.linTempLine.Visible = false;
        if (s.current_line->is_arrow) find_arrowhead();
    }
}

}  // namespace

bool point_under(const oCoordinates &p, double x, double y) {
    // The limits are strict: for a press at x = 10.0, only x_cor 9, 10 and 11 count, and 8 or 12
    // do not.
    return x - 2 < p.x_cor && p.x_cor < x + 2 && y - 2 < p.y_cor && p.y_cor < y + 2;
}

void find_arrowhead_of(oLines &line) {
    ui::trap(" when calculating position of an arrowhead.", [&] {
        const int n = line.colCoords.count();
        // An arrowhead needs the last two points; with fewer, the Subscript error goes to ui::trap
        // with this message suffix, and the arrow fields are left as they were.
        if (n < 2) raise_error(err::Subscript);
        const auto &p = line.colCoords.item(n);
        const auto &q = line.colCoords.item(n - 1);
        const Barbs b = arrowhead({q->x_cor, q->y_cor}, {p->x_cor, p->y_cor}, line.linewidth);
        line.arrow1_x = b.one.x();
        line.arrow1_y = b.one.y();
        line.arrow2_x = b.two.x();
        line.arrow2_y = b.two.y();
    });
}

void find_arrowhead() {
    auto line = state().current_line;
    if (!line) {
        // With no current line, the error box is shown directly, so find_arrowhead_of is not
        // reached.
        ui::error_box(err::ObjectNotSet, " when calculating position of an arrowhead.");
        return;
    }
    find_arrowhead_of(*line);
}

void add_line_point(double x, double y) {
    Refresh refresh;
    refresh.needed();
    add_point(x, y);
}

void draw_press(int button, double x, double y) {
    auto &m = state().frmMain;
    Refresh refresh;
    if (button == kRight) {
        // A right press only ends an open polyline; with polyline off, or no line open, it changes
        // nothing.
        if (!m.line_new && lines::panel_settings().polyline) end_open_line();
        return;
    }
    if (button != kLeft) return;
    refresh.needed();
    add_point(x, y);
    // add_point has just completed a two-point line, so no rubber line is needed.
    if (m.line_new && !lines::panel_settings().polyline) {
        m.linTempLine.Visible = false;
        return;
    }
    auto &r = m.linTempLine;
    // The rubber line starts at zero length at the press and stretches as rubber_lines_follow
    // moves its second end.
    r.X1 = r.X2 = x;
    r.Y1 = r.Y2 = y;
    r.BorderWidth = 1;
    r.BorderColor = 0;
    r.Visible = true;
}

void pick_line_point_to_move(double x, double y) {
    auto [line, j] = last_point_under(x, y);
    if (!line) return;
    Refresh refresh;
    auto &s = state();
    auto &m = s.frmMain;
    s.current_line = line;
    m.sel_point_index = rounding::check_int16(j);
    const int n = line->colCoords.count();
    const auto &picked = *line->colCoords.item(j);
    m.linTempLine2.Visible = false;
    // last_point_under only returns lines with two points or more, so item(2) and item(n - 1)
    // exist. An end point gets one rubber line to its neighbour, and an inner point gets one to
    // each side.
    if (j == 1) {
        show(m.linTempLine, *line->colCoords.item(2), picked);
    } else if (j == n) {
        show(m.linTempLine, *line->colCoords.item(n - 1), picked);
    } else {
        show(m.linTempLine, *line->colCoords.item(j - 1), picked);
        show(m.linTempLine2, *line->colCoords.item(j + 1), picked);
    }
}

void pick_line_point_to_insert(double x, double y) {
    auto [line, j] = last_point_under(x, y);
    if (!line) return;
    Refresh refresh;
    auto &s = state();
    auto &m = s.frmMain;
    s.current_line = line;
    m.sel_point_index = rounding::check_int16(j);
    const auto &picked = *line->colCoords.item(j);
    m.linTempLine2.Visible = false;
    // linTempLine starts at zero length on the picked point, and linTempLine2 ties the next point
    // to it when there is one, so the follow end shows where the new point will go.
    show(m.linTempLine, picked, picked);
    if (j < line->colCoords.count()) show(m.linTempLine2, *line->colCoords.item(j + 1), picked);
}

void insert_picked_point(double x, double y) {
    Refresh refresh;
    // On a stale pick the second press only clears the pick, and the map is not marked for
    // refresh.
    if (!pick_is_valid()) {
        drop_pick();
        return;
    }
    auto &s = state();
    auto line = s.current_line;
    const int j = s.frmMain.sel_point_index;
    auto point = floored_point(x, y);
    line->colCoords.add(point, std::nullopt, j == line->colCoords.count() ? 0 : j + 1);
    if (line->is_arrow) find_arrowhead();
    drop_pick();
    refresh.needed();
}

void move_picked_point(double x, double y) {
    Refresh refresh;
    if (!pick_is_valid()) {
        drop_pick();
        return;
    }
    auto &s = state();
    auto line = s.current_line;
    auto point = floored_point(x, y);
    auto &target = *line->colCoords.item(s.frmMain.sel_point_index);
    // The point object is overwritten in place rather than replaced, so every holder of that
    // shared point sees the new position.
    target = *point;
    if (line->is_arrow) find_arrowhead();
    drop_pick();
    refresh.needed();
}

void leave_move_tool() {
    Refresh refresh;
    drop_pick();
    // The caller has the move mode on, so this toggle turns it off; the second drop_pick inside it
    // finds nothing left to clear.
    cmdMovePoint_Click();
}

void delete_line(double x, double y) {
    ui::trap(" when deleting lines.", [&] {
        auto &lines = state().colLines;
        int found = 0, at = 0;
        for (const auto &line : lines) {
            ++at;
            for (const auto &p : line->colCoords)
                if (point_under(*p, x, y)) {
                    found = at;
                    break;
                }
        }
        if (!found) return;
        lines.remove(found);
        shell::current().refresh_map();
    });
}

void delete_line_point(double x, double y) {
    ui::trap(
        " when deleting a point.",
        [&] {
            for (const auto &line : state().colLines) {
                int j = 0;
                for (const auto &p : line->colCoords) {
                    ++j;
                    if (!point_under(*p, x, y)) continue;
                    // The first point under the press, in colLines order, decides the outcome; a
                    // two-point line is refused and no other line is tried.
                    if (line->colCoords.count() < 3) {
                        ui::msgbox("A line cannot have less than 2 points!", ui::OkOnly, ui::NoIcon, ui::kTitle);
                        return;
                    }
                    line->colCoords.remove(j);
                    // The arrowhead is recomputed for this line directly, since it need not be
                    // state().current_line.
                    if (line->is_arrow) find_arrowhead_of(*line);
                    shell::current().refresh_map();
                    return;
                }
            }
        },
        ui::Exclamation);
}

bool move_point_press(int button, double x, double y) {
    const auto &m = state().frmMain;
    // Returns false when the mode is off, so dispatch_press goes on to the next tool.
    if (!m.move_point_mode) return false;
    if (button == kLeft) {  // steps 26, 27
        if (m.sel_point_index == 0) pick_line_point_to_move(x, y);
        else move_picked_point(x, y);
        return true;
    }
    if (button == kRight) {  // step 28
        leave_move_tool();
        return true;
    }
    return false;
}

void rubber_lines_follow(double x, double y) {
    auto &m = state().frmMain;
    for (auto *r : {&m.linTempLine, &m.linTempLine2}) {
        if (!r->Visible) continue;
        r->X2 = x;
        r->Y2 = y;
    }
}

bool dispatch_press(int button, double x, double y) {
    auto &m = state().frmMain;
    // Only the left button belongs to this tool; a right press in insert mode falls through to the
    // tools below.
    if (button == kLeft && m.ins_linepoint_mode) {  // steps 24, 25
        if (m.sel_point_index == 0) pick_line_point_to_insert(x, y);
        else insert_picked_point(x, y);
        return true;
    }
    if (move_point_press(button, x, y)) return true;  // steps 26 to 28
    if (m.del_line_mode && (button == kLeft || button == kRight)) {  // steps 29, 30
        if (button == kLeft) delete_line(x, y);
        else cmdDeleteLine_Click();
        return true;
    }
    if (m.del_point_mode && (button == kLeft || button == kRight)) {  // steps 31, 32
        if (button == kLeft) delete_line_point(x, y);
        else cmdDeletePoint_Click();
        return true;
    }
    if (m.draw_lines_mode) {  // step 33
        draw_press(button, x, y);
        return true;
    }
    return false;
}

void cmdStartDrawLines_Click() {
    auto &m = state().frmMain;
    Refresh refresh;
    m.draw_lines_mode = !m.draw_lines_mode;
    if (m.draw_lines_mode) {
        // With boundary on and a size that is not exactly one of boundary_sizes, the tool refuses
        // to start and stays off.
        if (lines::panel_settings().boundary && !is_boundary_size(lines::panel_settings().boundary_size)) {
            ui::msgbox("Invalid boundry size. Please select one from the list!", ui::OkOnly, ui::NoIcon, ui::kTitle);
            m.draw_lines_mode = false;
            notify_tools_changed();
            return;
        }
        m.line_new = true;
    } else if (state().current_line) {
        // Turning the tool off ends the open line, which removes a one-point line or adds an
        // arrowhead.
        end_open_line();
    }
    notify_tools_changed();
}

void cmdMovePoint_Click() {
    auto &m = state().frmMain;
    Refresh refresh;
    m.move_point_mode = !m.move_point_mode;
    if (!m.move_point_mode) drop_pick();
    notify_tools_changed();
}

void cmdInsertPointLine_Click() {
    auto &m = state().frmMain;
    Refresh refresh;
    m.ins_linepoint_mode = !m.ins_linepoint_mode;
    if (!m.ins_linepoint_mode) drop_pick();
    notify_tools_changed();
}

void cmdDeleteLine_Click() {
    auto &m = state().frmMain;
    m.del_line_mode = !m.del_line_mode;
    notify_tools_changed();
}

void cmdDeletePoint_Click() {
    auto &m = state().frmMain;
    m.del_point_mode = !m.del_point_mode;
    notify_tools_changed();
}

bool any_tool_on() {
    const auto &m = state().frmMain;
    return m.draw_lines_mode || m.move_point_mode || m.ins_linepoint_mode || m.del_line_mode || m.del_point_mode;
}

void close_tools() {
    auto &s = state();
    auto &m = s.frmMain;
    Refresh refresh;
    // end_open_line must run before current_line is reset, because it works on that line.
    if (m.draw_lines_mode) end_open_line();
    m.sel_point_index = 0;
    s.current_line.reset();
    m.draw_lines_mode = m.del_point_mode = m.del_line_mode = m.move_point_mode = m.ins_linepoint_mode = false;
    m.line_new = true;
    hide_rubber_lines();
    notify_tools_changed();
}

void settings_changed() {
    // The call toggles the draw tool, so a change of settings turns drawing off and ends any open
    // line.
    if (state().frmMain.draw_lines_mode) cmdStartDrawLines_Click();
}

bool delete_all_lines() {
    if (ui::msgbox("Delete all the lines?", ui::YesNo, ui::Question, ui::kTitle) != ui::Yes) return false;
    state().colLines.clear();
    shell::current().refresh_map();
    return true;
}


LinePanelSettings &panel_settings() { return state().features.get<LinePanelSettings>(); }

}  // namespace lines
