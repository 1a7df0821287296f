#pragma once
// Units with icons on the map for the selection tests.
#include "core/campaign_state.h"

namespace selection_fixture {

// A unit whose 29 x 31 icon has its top-left at (left, top); added to
// colUnits with the next icon index.
inline std::shared_ptr<oUnits> unit_at(const QString &id, int left, int top) {
    auto &s = state();
    auto u = std::make_shared<oUnits>();
    u->ID = id;
    u->name = id;
    u->xcoord = static_cast<int16_t>(left + 14);
    u->ycoord = static_cast<int16_t>(top + 15);
    u->img_index = s.unit_icon_count;
    s.colUnits.add(u, id);
    auto &icon = s.frmMain.imgUnit.load(u->img_index);
    icon.tag = id;
    icon.visible = true;
    icon.left = left;
    icon.top = top;
    ++s.unit_icon_count;
    return u;
}

inline QStringList selected_ids() {
    QStringList out;
    for (const auto &u : state().colSelectedUnits) out << u->ID;
    return out;
}

inline QStringList marked_ids() {
    QStringList out;
    auto &s = state();
    for (int i = 1; i < s.unit_icon_count; ++i)
        if (s.frmMain.imgUnit.exists(i) && s.frmMain.imgUnit[i].border) out << s.frmMain.imgUnit[i].tag;
    return out;
}

}  // namespace selection_fixture
