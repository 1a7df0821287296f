/*
 * Works out and applies view moves for edge scrolling and right-drag panning. edge_step and
 * pan_step are pure: from the visible rect and the maxima of max_h / max_v they return the new
 * left / top. edge_scroll and pan_map_by_drag hand that result to scroll_to. The Edge button
 * toggles frmMain.edgescroll_on, which the map's move handlers check.
 */
#include "interaction/map_scroll.h"

#include <algorithm>

#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/shell.h"
#include "core/ui.h"

namespace map_scroll {
namespace {

// One axis of the edge check: a the pointer's distance from the view's low
// edge, far the start of the high edge zone.
int edge_axis(int value, int max, int a, int far) {
    // Within 5 pixels of the low edge the view steps back by up to kEdgeStep, never below 0 (4
    // goes to 0). In the high zone it steps forward, never past max (95 of max 100 goes to 100).
    if (a <= 5) return value - std::min(kEdgeStep, std::max(0, value));
    if (a >= far) return value + std::min(kEdgeStep, std::max(0, max - value));
    return value;
}

}  // namespace

QPoint edge_step(const QRect &view, int max_h, int max_v, int x, int y) {
    // The high zone starts 10 pixels before the right edge and 25 before the bottom.
    return {edge_axis(view.left(), max_h, x - view.left(), view.width() - 10),
            edge_axis(view.top(), max_v, y - view.top(), view.height() - 25)};
}

QPoint pan_step(const QRect &view, int max_h, int max_v, int rx, int ry, double x, double y) {
    // Dragging right moves the view left: press at 200 and release at 260 give -60, so left 300
    // becomes 240.
    const int dx = rounding::to_int32(rx - x);
    const int dy = rounding::to_int32(ry - y);
    // Summed in long long so the offset cannot overflow before the clamp to 0..max.
    const auto clamp = [](long long v, int max) { return static_cast<int>(std::clamp<long long>(v, 0, max)); };
    return {clamp(static_cast<long long>(view.left()) + dx, max_h), clamp(static_cast<long long>(view.top()) + dy, max_v)};
}

// 0 when the map is no larger than the view.
int max_h(const shell::Shell &sh) { return std::max(0, sh.map_size().width() - sh.visible_map_rect().width()); }
int max_v(const shell::Shell &sh) { return std::max(0, sh.map_size().height() - sh.visible_map_rect().height()); }

void scroll_to(shell::Shell &sh, QPoint p) { sh.set_scroll_values(p); }

bool edge_scroll(double x, double y) {
    auto &sh = shell::current();
    const QRect before = sh.visible_map_rect();
    const QPoint to = edge_step(before, max_h(sh), max_v(sh), static_cast<int>(rounding::floor_val(x)),
                                static_cast<int>(rounding::floor_val(y)));
    if (to == before.topLeft()) return false;
    scroll_to(sh, to);
    // If the shell left the view where it was, there is no repaint and the answer is false.
    if (sh.visible_map_rect().topLeft() == before.topLeft()) return false;
    sh.refresh_map();
    return true;
}

void pan_map_by_drag(double x, double y) {
    auto &sh = shell::current();
    const auto &m = state().frmMain;
    const QRect view = sh.visible_map_rect();
    const QPoint to = pan_step(view, max_h(sh), max_v(sh), m.rdown_x, m.rdown_y, x, y);
    if (to != view.topLeft()) scroll_to(sh, to);
}

void cmdEdgescroll_Click() {
    auto &m = state().frmMain;
    m.edgescroll_on = !m.edgescroll_on;
    shell::current().set_pressed("cmdEdgescroll", m.edgescroll_on);
}

void install(shell::Shell &sh) {
    // The click runs under the trap, which reports errors with this suffix.
    sh.on("cmdEdgescroll", [] { ui::trap(" when switching edge-scrolling.", cmdEdgescroll_Click); });
}

}  // namespace map_scroll
