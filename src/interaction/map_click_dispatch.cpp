#include "interaction/map_click_dispatch.h"

#include "core/campaign_state.h"
#include "core/rounding.h"

namespace map_click {

Result picMap_MouseDown(int button, double x, double y) {
    auto &s = state();
    Result r;
    // Range circles: a left press adds a centre, any other press drops them
    // all; the press goes on to the later steps either way.
    if (s.frmMain.rangecircles_on) {
        if (button == kLeft) {
            auto c = std::make_shared<oCoordinates>();
            c->x_cor = rounding::to_int32(x);
            c->y_cor = rounding::to_int32(y);
            s.colRangeCircles.add(c);
        } else {
            s.colRangeCircles.clear();
        }
        r.repaint = true;
    }
    return r;
}

}  // namespace map_click
