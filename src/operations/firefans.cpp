#include "operations/firefans.h"

#include <cmath>
#include <vector>

#include "core/campaign_state.h"
#include "core/error.h"
#include "core/force_element_catalogue.h"
#include "core/rounding.h"
#include "core/shell.h"
#include "core/ui.h"
#include "display/canvas.h"
#include "display/deferred_messages.h"
#include "display/overview_geometry.h"

namespace firefans {
namespace {

constexpr double kPi = 3.14159265;
constexpr int16_t kFreeText = 999;
constexpr int16_t kArtillery = 4;

std::function<void(const QString &)> g_angle_label;

const oForceElements &entry_or_raise(const oUnitForceElements &ufe) {
    const auto *e = catalogue_entry(ufe);
    if (!e) raise_error(err::KeyNotFound, refdata::force_element_key(ufe.Index));
    return *e;
}

// Draws the circle or the closed pie of a fan with the outline in `colour`;
// the pen colour of the surface stays as it was.
void fan_shape(Canvas &c, double x, double y, int16_t angle, double radius, bool no_fan, int32_t colour) {
    if (!(radius > 0)) return;  // a range of 0 shows nothing
    const int32_t pen = c.ds.pen_color;
    c.ds.pen_color = colour;
    if (no_fan) {
        c.circle(x, y, radius);
    } else {
        const auto a = pie_angles(angle);
        c.arc(x, y, radius, a.start * kPi / 180.0, a.end * kPi / 180.0, true);
    }
    c.ds.pen_color = pen;
}

void report(int number) {
    deferred_messages::add(QStringLiteral("Error %1 when drawing firefans.").arg(number), ui::Exclamation,
                           ui::kTitle);
}

void draw_layer(Canvas *map, Canvas *overview, bool all_units, bool unit_panel_visible) {
    auto &s = state();
    if (all_units) {
        for (const auto &u : s.colUnits) draw_unit_firefans(map, overview, *u, kBlue, unit_panel_visible);
    } else if (s.current_unit) {
        draw_unit_firefans(map, overview, *s.current_unit, kRed, unit_panel_visible);
    }
}

bool has_marker(const oUnits &u) {
    return u.img_index > 0 && state().frmMain.shpUnit.exists(u.img_index);
}

}  // namespace

const oForceElements *catalogue_entry(const oUnitForceElements &ufe) {
    if (ufe.Index == kFreeText) return nullptr;
    const auto &catalogue = state().colForceElements;
    // A paint asks for every element of every unit: the entry of each small
    // number is kept while the catalogue's keys stay as they were (the
    // entry's fields are read anew each time).
    constexpr int kKept = 1024;
    static struct {
        uint64_t stamp = 0;
        std::vector<const oForceElements *> entry;
        std::vector<char> known;
    } kept;
    if (ufe.Index < 0 || ufe.Index >= kKept) return catalogue.find(refdata::force_element_key(ufe.Index)).get();
    if (kept.stamp != catalogue.stamp() || kept.entry.empty()) {
        kept.stamp = catalogue.stamp();
        kept.entry.assign(kKept, nullptr);
        kept.known.assign(kKept, 0);
    }
    if (!kept.known[ufe.Index]) {
        kept.entry[ufe.Index] = catalogue.find(refdata::force_element_key(ufe.Index)).get();
        kept.known[ufe.Index] = 1;
    }
    return kept.entry[ufe.Index];
}

bool draws_fan(const oUnitForceElements &ufe) {
    if (ufe.Index == kFreeText) return false;
    return entry_or_raise(ufe).force_type == kArtillery;
}

bool has_firefan(const oUnitForceElements &ufe) {
    if (ufe.Index == kFreeText) return false;
    const auto &e = entry_or_raise(ufe);
    return e.firefan && e.force_type == kArtillery;
}

int16_t bearing(double ux, double uy, double x, double y) {
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float fux = static_cast<float>(ux), fuy = static_cast<float>(uy);
    const float dx = fx - fux, dy = fy - fuy;
    double b = 0;
    if (dx == 0) {
        b = fy < fuy ? 0 : 180;
    } else if (dy == 0) {
        b = fx > fux ? 90 : 270;
    } else {
        const double t = std::atan(std::fabs(dy) / std::fabs(dx)) * (180.0 / kPi);
        if (fx > fux && fy < fuy)
            b = 90 - t;
        else if (fx > fux)
            b = 90 + t;
        else if (fy > fuy)
            b = 270 - t;
        else
            b = 270 + t;
    }
    return static_cast<int16_t>(rounding::floor_val(b));
}

void aim_firefan(double x, double y) {
    ui::trap(
        QStringLiteral(" when moving firefans."),
        [&] {
            auto &s = state();
            if (!s.current_unit || !s.current_unit_fe) raise_error(err::ObjectNotSet);
            s.current_unit_fe->FireFanAngle = bearing(s.current_unit->xcoord, s.current_unit->ycoord, x, y);
            shell::current().refresh_map();
            if (s.overview_show_firefans) shell::current().refresh_overview();
            if (g_angle_label) g_angle_label(QString::number(s.current_unit_fe->FireFanAngle));
        },
        ui::Exclamation, ui::kTitle);
}

void aim_at(double x, double y) {
    aim_firefan(x, y);
    state().frmMain.firefan_mode = false;
    shell::current().refresh_map();
}

std::optional<QPointF> track_pointer(double x, double y) {
    auto &s = state();
    if (!s.frmMain.firefan_mode) return std::nullopt;
    if (!s.current_unit || !s.current_unit_fe) {
        // Nothing to aim: the tool ends instead of reporting every move.
        s.frmMain.firefan_mode = false;
        return std::nullopt;
    }
    aim_firefan(x, y);
    return QPointF(s.current_unit->xcoord, s.current_unit->ycoord);
}

void cmdSetFirefan_Click() { state().frmMain.firefan_mode = !state().frmMain.firefan_mode; }

PanelFan panel_fan(const oUnitForceElements *fe) {
    PanelFan p;
    if (!fe) return p;
    p.enabled = has_firefan(*fe);
    if (p.enabled) p.angle_text = QString::number(fe->FireFanAngle);
    return p;
}

void set_angle_label(std::function<void(const QString &)> f) { g_angle_label = std::move(f); }

PieAngles pie_angles(int bearing) {
    int a = 450 - bearing;
    if (a >= 360) a -= 360;
    PieAngles p;
    p.start = a - 30;
    if (p.start < 0) p.start += 360;
    p.end = a + 30;
    if (p.end > 359) p.end -= 360;
    return p;
}

double map_radius(double range_m) { return range_m / 1000.0 * 150.0; }

double overview_scale() {
    const int w = state().frmMain.picMap_width;
    return w > 0 ? double(overview_geometry::kInnerWidth) / w : 0.0;
}

QPoint overview_centre(const oUnits &u) {
    const auto &m = state().frmMain.shpUnit[u.img_index];
    return QPoint(rounding::to_int16(m.left + 1), rounding::to_int16(m.top + 2));
}

void draw_firefan(Canvas &map, int16_t x, int16_t y, int16_t angle, double range_m, bool no_fan, int fill_style,
                  int32_t colour) {
    map.ds.pen_style = 0;
    map.ds.fill_style = fill_style;
    map.ds.fill_color = colour;
    fan_shape(map, x, y, angle, map_radius(range_m), no_fan, colour);
}

void draw_overview_firefan(Canvas &overview, int16_t x, int16_t y, int16_t angle, double range_m, bool no_fan,
                           int32_t colour) {
    const int32_t c = state().frmMain.overview_fan_selected ? kGreen : colour;
    overview.ds.raster_mode = raster::MaskPen;
    overview.ds.fill_style = fill::Solid;
    overview.ds.fill_color = c;
    fan_shape(overview, x, y, angle, map_radius(range_m) * overview_scale(), no_fan, c);
}

void draw_unit_firefans(Canvas *map, Canvas *overview, const oUnits &unit, int32_t colour, bool unit_panel_visible) {
    auto &s = state();
    if (unit_in_tray(unit)) return;  // tray coordinates are no map position
    try {
        int32_t fan = kRed;
        if (colour == kBlue)
            fan = unit_panel_visible && s.current_unit && unit.ID == s.current_unit->ID ? kRed : kBlue;
        const int fill_style = unit.affiliation == QStringLiteral("Allied") ? fill::Horizontal : fill::Vertical;
        for (const auto &fe : unit.force_elements) {
            if (fan != kBlue && s.current_unit_fe) fan = fe->ID == s.current_unit_fe->ID ? kGreen : kRed;
            if (fe->Index == kFreeText) continue;
            const auto *entry = catalogue_entry(*fe);
            if (!entry) {
                report(err::KeyNotFound);
                continue;
            }
            if (entry->force_type != kArtillery) continue;
            if (map)
                draw_firefan(*map, unit.xcoord, unit.ycoord, fe->FireFanAngle, entry->max_range, !entry->firefan,
                             fill_style, fan);
            if (fan == kGreen && overview && has_marker(unit)) {
                const QPoint c = overview_centre(unit);
                draw_overview_firefan(*overview, static_cast<int16_t>(c.x()), static_cast<int16_t>(c.y()),
                                      fe->FireFanAngle, entry->max_range, !entry->firefan, kGreen);
            }
        }
    } catch (const std::exception &e) {
        report(error_number_of(e));
    }
}

void draw_firefans(Canvas &map, bool all_units, bool unit_panel_visible, Canvas *overview) {
    draw_layer(&map, overview, all_units, unit_panel_visible);
}

void draw_selected_overview_fan(Canvas &overview, bool all_units, bool unit_panel_visible) {
    draw_layer(nullptr, &overview, all_units, unit_panel_visible);
}

void draw_overview_firefans(Canvas &overview) {
    auto &s = state();
    if (overview_scale() <= 0) return;
    for (const auto &u : s.colUnits) {
        if (unit_in_tray(*u) || !has_marker(*u)) continue;
        const int32_t side = u->affiliation == QStringLiteral("Allied") ? kRed : kBlue;
        const QPoint c = overview_centre(*u);
        for (const auto &fe : u->force_elements) {
            s.frmMain.overview_fan_selected = s.current_unit_fe && s.current_unit_fe->ID == fe->ID;
            const auto *entry = catalogue_entry(*fe);
            if (!entry || entry->force_type != kArtillery) continue;  // the map's layer reports a missing entry
            draw_overview_firefan(overview, static_cast<int16_t>(c.x()), static_cast<int16_t>(c.y()),
                                  fe->FireFanAngle, entry->max_range, !entry->firefan, side);
        }
    }
}

}  // namespace firefans
