/*
 * Shows and blinks the find marker, and locates units. find_at places and shows the ring and cross
 * and starts the timer; each tmrTimer_Timer tick flips them until the count reaches kBlinkTicks.
 * draw_find_marker paints whichever parts are visible. locate_unit clears the selection, scrolls
 * to the unit, marks its icon and makes it the only selected unit, using the hooks from
 * set_unit_hooks or plain fallbacks when they are unset.
 */
#include "interaction/find_location.h"

#include <QPoint>

#include "canvas/canvas.h"
#include "core/campaign_state.h"
#include "core/shell.h"

namespace find_location {
namespace {

// An odd count: seven flips of a marker shown at the start leave it hidden when the timer stops.
constexpr int kBlinkTicks = 7;

// Holds empty functions until set_unit_hooks is called.
UnitHooks &hooks() {
    static UnitHooks h;
    return h;
}

// Keeps the state flag and the shell's timer in step.
void run_timer(bool run) {
    state().frmMain.tmrTimer_enabled = run;
    shell::current().run_timer(QStringLiteral("tmrTimer"), run);
}

void plain_clear_selection() {
    auto &s = state();
    s.colSelectedUnits.clear();
    s.frmMain.imgUnit.for_each_loaded([](int, UnitIconControl &icon) { icon.border = false; });
}

}  // namespace

void set_unit_hooks(UnitHooks h) { hooks() = std::move(h); }

void find_at(int16_t x, int16_t y) {
    auto &s = state();
    auto &m = s.frmMain;
    shell::current().scroll_into_view(QPoint(x, y));
    // The ring's box starts 16 pixels up and left of the point, and each arm of the cross reaches
    // 24 pixels from it.
    m.shpFindgrid.top = y - 16;
    m.shpFindgrid.left = x - 16;
    m.linFindgridx.X1 = x - 24;
    m.linFindgridx.Y1 = y;
    m.linFindgridx.X2 = x + 24;
    m.linFindgridx.Y2 = y;
    m.linFindgridy.X1 = x;
    m.linFindgridy.Y1 = y + 24;
    m.linFindgridy.X2 = x;
    m.linFindgridy.Y2 = y - 24;
    m.shpFindgrid.visible = m.linFindgridx.Visible = m.linFindgridy.Visible = true;
    // Every find blinks from the start, also one during a running blink.
    s.find_blink_count = 0;
    run_timer(true);
    shell::current().refresh_map();
}

void tmrTimer_Timer() {
    auto &s = state();
    auto &m = s.frmMain;
    m.shpFindgrid.visible = !m.shpFindgrid.visible;
    m.linFindgridx.Visible = !m.linFindgridx.Visible;
    m.linFindgridy.Visible = !m.linFindgridy.Visible;
    s.find_blink_count = static_cast<int16_t>(s.find_blink_count + 1);
    if (s.find_blink_count >= kBlinkTicks) {
        run_timer(false);
        s.find_blink_count = 0;
    }
    shell::current().refresh_map();
}

void locate_unit(const QString &unit_id) {
    auto &s = state();
    if (hooks().clear_unit_selection)
        hooks().clear_unit_selection();
    else
        plain_clear_selection();
    const int16_t n = s.unit_icon_count;
    // Index 0 is skipped, and only loaded icons are touched.
    for (int i = 1; i < n; ++i)
        if (s.frmMain.imgUnit.exists(i)) s.frmMain.imgUnit[i].border = false;
    const auto unit = s.colUnits.item(unit_id);
    shell::current().scroll_into_view(QPoint(unit->xcoord, unit->ycoord));
    s.frmMain.imgUnit[unit->img_index].border = true;
    // Emptied again so that this unit is the only one selected, whatever the hook left behind.
    s.colSelectedUnits.clear();
    s.colSelectedUnits.add(unit, unit->ID);
    if (hooks().show_unit_info)
        hooks().show_unit_info(unit_id);
    else
        s.current_unit = unit;
    shell::current().refresh_map();
}

void draw_find_marker(Canvas &c) {
    const auto &m = state().frmMain;
    c.ds.raster_mode = raster::CopyPen;
    c.ds.pen_style = 0;
    c.ds.pen_width = 3;
    if (m.shpFindgrid.visible) {
        const auto &r = m.shpFindgrid;
        c.ds.pen_color = 0;  // the window text colour
        c.ds.fill_style = fill::Transparent;
        // Centred on the cross: the ring's middle pixel is the point itself.
        c.circle(r.left + (r.width - 1) / 2.0, r.top + (r.height - 1) / 2.0, (r.width - 3) / 2.0);
    }
    for (const RubberLine *l : {&m.linFindgridx, &m.linFindgridy}) {
        if (!l->Visible) continue;
        c.ds.pen_width = l->BorderWidth;
        c.ds.pen_color = l->BorderColor;
        c.line(l->X1, l->Y1, l->X2, l->Y2);
    }
}

}  // namespace find_location
