#include "interaction/unit_icons.h"

#include "base/rounding.h"
#include "core/campaign_state.h"
#include "core/ui.h"
#include "units/symbol_picture.h"

namespace unit_icons {
namespace {

bool is_deleted(const QString &tag) { return tag == QLatin1String("deleted"); }

// The overview ratio: overview inner width / map width.
double overview_ratio() {
    const int w = state().frmMain.picMap_width;
    return w > 0 ? static_cast<float>(double(kOverviewInnerWidth) / w) : 0.0;
}

void colour_state_marker(MarkerControl &m, int16_t st) {
    switch (st) {
    case 1: m.fill_color = 0xFF00; break;
    case 2: m.fill_color = 0xFFFF; break;
    case 3: m.fill_color = 0xFF; break;
    case 4: m.fill_color = 0; break;
    default: break;  // 5 and more keep their colour
    }
}

// Places, colours and shows (or hides) state marker i for its icon.
void update_state_marker(int i, const UnitIconControl &icon, int16_t st) {
    auto &m = state().frmMain.shpUnitState[i];
    if (st >= 1) {
        m.left = icon.left + 17;
        m.top = icon.top + 26;
        colour_state_marker(m, st);
        m.z = state().frmMain.bring_to_front();
        m.visible = true;
    } else {
        m.visible = false;
    }
}

void load_state_marker(int i) {
    auto &markers = state().frmMain.shpUnitState;
    if (markers.exists(i)) return;
    auto &m = markers.load(i);
    m.width = kStateWidth;
    m.height = kStateHeight;
    m.fill_color = 0xFF00;
    m.visible = false;
}

struct Box {
    int width, height;
};
Box box_of(const UnitIconControl &icon) {
    // An icon parked in the unit tray is held inside the tray, one on the
    // map inside the map picture.
    const auto &m = state().frmMain;
    if (icon.in_tray) return {m.picUnitTray_width, m.picUnitTray_height};
    return {m.picMap_width, m.picMap_height};
}

enum class MoveKind { Drop, ToCoord };

void move(int16_t Index, int16_t X, int16_t Y, MoveKind kind) {
    auto &s = state();
    auto &icon = s.frmMain.imgUnit[Index];
    const auto &u = s.colUnits.item(icon.tag);
    const int16_t x0 = u->xcoord, y0 = u->ycoord;
    auto &marker = s.frmMain.shpUnit[Index];
    icon.visible = false;
    marker.visible = false;

    const double W = icon.width, H = icon.height;
    double top, left;
    if (kind == MoveKind::Drop) {
        top = rounding::check_int16(static_cast<long long>(Y) - s.frmMain.img_grab_y);
        left = rounding::check_int16(static_cast<long long>(X) - s.frmMain.img_grab_x);
    } else {
        left = X - W / 2;
        top = Y - H / 2;
    }
    const Box box = box_of(icon);
    if (top < -H / 2)
        top = -H / 2;
    else if (top > box.height - H / 2)
        top = box.height - H / 2;
    if (left < -W / 2)
        left = -W / 2;
    else if (left > box.width - W / 2)
        left = box.width - W / 2;
    // Controls sit on whole pixels: a position of -14.5 shows at -14.
    icon.left = static_cast<int>(rounding::round_even(left));
    icon.top = static_cast<int>(rounding::round_even(top));
    icon.z = s.frmMain.bring_to_front();  // a dropped icon lies over the others

    if (kind == MoveKind::Drop) {
        u->xcoord = rounding::to_int16(left + W / 2);
        u->ycoord = rounding::to_int16(top + H / 2);
    } else {
        u->xcoord = X;
        u->ycoord = Y;
    }
    // The overview marker from the unit's position, as when it was placed.
    const double r = overview_ratio();
    marker.left = static_cast<float>(r * u->xcoord);
    marker.top = rounding::round_even(static_cast<float>(r * u->ycoord)) - 2;
    if (s.frmMain.mnuLeaveAOO_checked) {
        const int dx = u->xcoord - x0, dy = u->ycoord - y0;
        for (const auto &p : u->area_of_opeartion) {
            p->x_cor -= dx;
            p->y_cor -= dy;
        }
    }
    // Shown as the display options say (View > "Show units", the overview's
    // "Show units").
    icon.visible = s.show_units;
    marker.visible = s.overview_show_units;
    if (s.frmMain.mnuUnitState_checked) {
        if (!s.frmMain.shpUnitState.exists(Index)) {
            load_state_marker(Index);
            update_state_marker(Index, icon, u->state);
        }
        auto &sm = s.frmMain.shpUnitState[Index];
        sm.top = icon.top + 26;
        sm.left = icon.left + 17;
        sm.z = s.frmMain.bring_to_front();  // over its icon
    }
}

}  // namespace

bool state_shown(int16_t st) { return st >= 1; }

void make_controls(const std::shared_ptr<oUnits> &u) {
    rounding::check_int16(static_cast<long long>(state().unit_icon_count) + 1);
    // The picture first: a symbol that cannot be loaded leaves nothing made.
    make_controls(u, symbol_picture::make(u->symbol, u->color));
}

void make_controls(const std::shared_ptr<oUnits> &u, const QImage &picture) {
    auto &s = state();
    const int n = s.unit_icon_count;
    rounding::check_int16(static_cast<long long>(n) + 1);
    // A control's corner is not held to 16 bits: a unit at x = -32768 has its
    // icon's left edge at -32782.
    const int left = u->xcoord - 14;
    const int top = u->ycoord - 15;
    u->img_index = static_cast<int16_t>(n);

    auto &icon = s.frmMain.imgUnit.load(n);
    icon.visible = false;
    icon.left = left;
    icon.top = top;
    icon.width = kIconWidth;
    icon.height = kIconHeight;
    icon.tag = u->ID;
    icon.picture = picture;
    icon.border = false;
    icon.in_tray = false;
    icon.z = s.frmMain.bring_to_front();

    auto &marker = s.frmMain.shpUnit.load(n);
    marker.visible = false;
    marker.width = kMarkerWidth;
    marker.height = kMarkerHeight;
    marker.fill_color = u->color;
    marker.border_color = 0x404040;
    const double r = overview_ratio();
    marker.top = rounding::round_even(static_cast<float>(r * u->ycoord)) - 2;
    marker.left = static_cast<float>(r * u->xcoord);
    marker.tag = u->ID;

    marker.visible = s.overview_show_units;
    icon.visible = s.show_units;

    // A unit made while the states are shown gets its marker at once.
    if (s.frmMain.mnuUnitState_checked) {
        load_state_marker(n);
        update_state_marker(n, icon, u->state);
    }
    s.unit_icon_count = static_cast<int16_t>(n + 1);
}

void place_new_unit(int16_t X, int16_t Y) {
    auto &s = state();
    const auto u = s.current_unit;
    ui::trap(" when placing a new unit on the map.", [&] {
        if (!u) raise_error(err::ObjectNotSet);
        u->xcoord = X;
        u->ycoord = Y;
        s.colUnits.add(u, u->ID);
        try {
            make_controls(u);
        } catch (...) {
            // Nothing of a failed placing stays behind: the unit can be
            // placed again once the cause is mended.
            s.colUnits.remove(u->ID);
            throw;
        }
        s.frmMain.place_unit = false;
        s.current_unit.reset();
    }, ui::Exclamation);
}

void move_unit_image(int16_t Index, int16_t X, int16_t Y) {
    ui::trap(" when moving a unit.", [&] {
        move(Index, X, Y, MoveKind::Drop);
    }, ui::Exclamation);
}

void move_unit_to_coord(int16_t Index, int16_t X, int16_t Y) {
    ui::trap(" when moving a unit to a coordinate.", [&] {
        move(Index, X, Y, MoveKind::ToCoord);
    }, ui::Exclamation);
}

void set_unit_states_shown(bool shown) {
    auto &s = state();
    s.frmMain.mnuUnitState_checked = shown;
    for (int i = 1; i < s.unit_icon_count; ++i) {
        if (shown) {
            load_state_marker(i);
            if (!s.frmMain.imgUnit.exists(i)) continue;
            const auto &icon = s.frmMain.imgUnit[i];
            if (is_deleted(icon.tag)) continue;
            update_state_marker(i, icon, s.colUnits.item(icon.tag)->state);
        } else if (s.frmMain.shpUnitState.exists(i)) {
            s.frmMain.shpUnitState.unload(i);
        }
    }
}

void show_unit_states() {
    auto &s = state();
    if (!s.frmMain.mnuUnitState_checked) return;
    for (int i = 1; i < s.unit_icon_count; ++i) {
        if (!s.frmMain.imgUnit.exists(i) || !s.frmMain.shpUnitState.exists(i)) continue;
        const auto &icon = s.frmMain.imgUnit[i];
        if (is_deleted(icon.tag)) continue;
        update_state_marker(i, icon, s.colUnits.item(icon.tag)->state);
    }
}

void show_icons(bool shown) {
    auto &s = state();
    s.frmMain.imgUnit.for_each_loaded([&](int i, UnitIconControl &icon) {
        if (i >= s.unit_icon_count) return;
        icon.visible = shown && !is_deleted(icon.tag);
    });
}

void apply_icon_visibility() { show_icons(state().show_units); }

void apply_marker_visibility() {
    auto &s = state();
    const bool shown = s.overview_show_units;
    s.frmMain.shpUnit.for_each_loaded([&](int i, MarkerControl &m) {
        if (i >= s.unit_icon_count) return;
        m.visible = shown && !is_deleted(m.tag);
    });
}

}  // namespace unit_icons
