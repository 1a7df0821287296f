#include "interaction/map_mouse.h"

#include "core/campaign_state.h"
#include "core/shell.h"
#include "interaction/map_scroll.h"
#include "interaction/selection.h"

namespace map_mouse {

void picMap_MouseMove(int buttons, int, double x, double y) {
    // The pointer tracking of the rubber lines and the grid readout comes
    // first when it is in the program; edge scrolling is its second step
    // and the band its last.
    if (state().frmMain.edgescroll_on) map_scroll::edge_scroll(x, y);
    if (selection::resize_band(buttons, x, y)) shell::current().refresh_map();
}

void picMap_MouseUp(int button, int, double x, double y) {
    auto &s = state();
    auto &m = s.frmMain;
    const bool pan = m.pan_armed;
    m.pan_armed = false;
    if (m.button_down) {
        m.button_down = false;
        return;
    }
    if (button == 2 && m.aoo_new) {
        m.aoo_new = false;
        return;
    }
    if (button == 2 && pan) map_scroll::pan_map_by_drag(x, y);
    if (m.shpRubberband.visible) selection::evaluate_band();
    if (s.colSelectedUnits.count() > 1) selection::set_menu_state(selection::kMulti);
}

}  // namespace map_mouse
