/*
 * Finds the control under a map point. It visits each loaded note, unit icon and map label whose
 * box holds the point and keeps the frontmost through consider. Frontmost means the larger z, then
 * the higher kind_rank, then the higher index within one kind, so the visiting order never changes
 * the answer. box_of reads the same boxes back for a control that was found.
 */
#include "interaction/map_hit.h"

#include "base/error.h"
#include "core/campaign_state.h"

namespace map_hit {
namespace {

// A half-open box: left 10 with width 5 takes x from 10 up to, but not including, 15.
bool inside(double x, double y, double left, double top, int w, int h) {
    return x >= left && y >= top && x < left + w && y < top + h;
}

// Breaks ties of equal z: labels beat icons, and icons beat notes; other kinds rank 0.
int kind_rank(MapControlKind k) {
    switch (k) {
    case MapControlKind::ShapeCaption: return 1;
    case MapControlKind::UnitIcon: return 2;
    case MapControlKind::MapLabel: return 3;
    default: return 0;
    }
}

}  // namespace

MapControlRef at(double x, double y) {
    auto &s = state();
    auto &m = s.frmMain;
    MapControlRef best;
    // Read only after best is set, so its start value never decides anything.
    int64_t best_z = 0;
    auto consider = [&](MapControlKind kind, int index, int64_t z) {
        if (best) {
            if (z < best_z) return;
            if (z == best_z) {
                if (kind_rank(kind) < kind_rank(best.kind)) return;
                if (kind == best.kind && index < best.index) return;
            }
        }
        best = {kind, index};
        best_z = z;
    };
    if (s.show_shapes)
        m.lblShapeLabel.visit_loaded([&](int i, const ShapeLabelControl &c) {
            // Notes at or beyond shape_count, hidden ones and those tagged "deleted" are passed
            // over.
            if (i < s.shape_count && c.visible && c.tag != QLatin1String("deleted") &&
                inside(x, y, c.left, c.top, c.width, c.height))
                consider(MapControlKind::ShapeCaption, i, c.z);
        });
    // Skips icons that are hidden, in the tray, tagged "deleted" or at or beyond unit_icon_count.
    m.imgUnit.visit_loaded([&](int i, const UnitIconControl &c) {
        // The box first: it rules out all but a few of thousands of icons.
        if (i < s.unit_icon_count && inside(x, y, c.left, c.top, c.width, c.height) && c.visible && !c.in_tray &&
            c.tag != QLatin1String("deleted"))
            consider(MapControlKind::UnitIcon, i, c.z);
    });
    if (s.show_labels)
        m.lblUser.visit_loaded([&](int i, const LabelControl &c) {
            if (i < s.label_count && c.visible && inside(x, y, c.left, c.top, c.width, c.height))
                consider(MapControlKind::MapLabel, i, c.z);
        });
    return best;
}

Box box_of(const MapControlRef &c) {
    auto &m = state().frmMain;
    switch (c.kind) {
    case MapControlKind::UnitIcon: {
        const auto &i = m.imgUnit[c.index];
        return {double(i.left), double(i.top), i.width, i.height};
    }
    case MapControlKind::MapLabel: {
        const auto &l = m.lblUser[c.index];
        return {double(l.left), double(l.top), l.width, l.height};
    }
    case MapControlKind::ShapeCaption: {
        const auto &n = m.lblShapeLabel[c.index];
        return {n.left, n.top, n.width, n.height};
    }
    // Any other kind raises ControlMissing.
    default: raise_error(err::ControlMissing);
    }
}

}  // namespace map_hit
