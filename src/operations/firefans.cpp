#include "operations/firefans.h"

#include <QRectF>
#include <algorithm>
#include <array>
#include <utility>
#include <cmath>
#include <vector>

#include "base/error.h"
#include "base/rounding.h"
#include "canvas/canvas.h"
#include "canvas/fingerprint_canvas.h"
#include "core/campaign_state.h"
#include "core/deferred_messages.h"
#include "core/force_element_catalogue.h"
#include "core/shell.h"
#include "core/ui.h"
#include "display/overview_geometry.h"

namespace firefans {
namespace {

constexpr double kPi = 3.14159265;
constexpr int16_t kFreeText = 999;
constexpr int16_t kArtillery = 4;

const oForceElements &entry_or_raise(const oUnitForceElements &ufe) {
    const auto *e = catalogue_entry(ufe);
    if (!e) raise_error(err::KeyNotFound, refdata::force_element_key(ufe.Index));
    return *e;
}

// Whether the pie of radius r about (x, y) from `start` counter-clockwise
// to `end` (whole degrees, 0 at 3 o'clock, y down) may show in the part:
// the box of the centre, the arc's ends and the compass points the arc
// passes, widened by the pen and a few pixels.
bool pie_meets(double x, double y, double r, int start, int end, double pen, const QRectF &part) {
    const double m = pen + 4;
    const QRectF circle(x - r - m, y - r - m, 2 * (r + m), 2 * (r + m));
    if (!circle.intersects(part)) return false;
    if (part.contains(circle)) return true;
    static const auto unit = [] {
        std::array<std::pair<double, double>, 360> t{};
        for (int d = 0; d < 360; ++d) t[d] = {std::cos(d * kPi / 180.0), std::sin(d * kPi / 180.0)};
        return t;
    }();
    int span = end - start;
    while (span < 0) span += 360;
    double x0 = x, x1 = x, y0 = y, y1 = y;
    auto take = [&](int d) {
        const auto &[c, s] = unit[((d % 360) + 360) % 360];
        const double px = x + r * c, py = y - r * s;
        x0 = std::min(x0, px);
        x1 = std::max(x1, px);
        y0 = std::min(y0, py);
        y1 = std::max(y1, py);
    };
    take(start);
    take(start + span);
    for (int a = 0; a < 720; a += 90)
        if (a > start && a < start + span) take(a);
    if (!QRectF(QPointF(x0 - m, y0 - m), QPointF(x1 + m, y1 + m)).intersects(part)) return false;
    // Nearer: the part must come within the radius of the centre, and (for
    // a pie of half a turn or less) lie not wholly beyond either of its
    // straight sides (signed distances, y up, widened the same way).
    const double nx = std::max({part.left() - x, 0.0, x - part.right()});
    const double ny = std::max({part.top() - y, 0.0, y - part.bottom()});
    if (nx * nx + ny * ny > (r + m) * (r + m)) return false;
    if (span > 180) return true;
    const auto &[cs, ss] = unit[start % 360];
    const auto &[ce, se] = unit[(start + span) % 360];
    bool beyond_start = true, beyond_end = true;
    for (const QPointF &q : {part.topLeft(), part.topRight(), part.bottomLeft(), part.bottomRight()}) {
        const double ux = q.x() - x, uy = y - q.y();
        if (cs * uy - ss * ux >= -m) beyond_start = false;  // left of the start side
        if (ux * se - uy * ce >= -m) beyond_end = false;    // right of the end side
    }
    return !beyond_start && !beyond_end;
}

// Draws the circle or the closed pie of a fan with the outline in `colour`;
// the pen colour of the surface stays as it was. A pie that lies wholly
// outside the part painted is left out (the drawing state is the same).
void fan_shape(Canvas &c, double x, double y, int16_t angle, double radius, bool no_fan, int32_t colour) {
    if (!(radius > 0)) return;  // a range of 0 shows nothing
    if (!no_fan) {
        const auto a = pie_angles(angle);
        if (!pie_meets(x, y, radius, a.start, a.end, std::max(1, c.ds.pen_width), c.exposed()))
            return;
    }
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

// A number for the catalogue as the fans read it: its keys and every
// entry's number, type, fan flag and range (a few dozen entries).
uint64_t catalogue_key() {
    const auto &catalogue = state().colForceElements;
    uint64_t h = catalogue.stamp() * 0x9E3779B97F4A7C15ull;
    for (const auto &e : catalogue) {
        const uint64_t w = uint64_t(uint16_t(e->ID)) | uint64_t(uint16_t(e->force_type)) << 16 |
                           uint64_t(uint16_t(e->max_range)) << 32 | uint64_t(e->firefan) << 48;
        h = (h ^ w) * 0x100000001B3ull;
        h ^= h >> 29;
    }
    return h | 1;  // never 0, the summary never made
}

// What the fans of a unit read of its elements: whether any draws a fan,
// the largest radius, whether a number is missing from the catalogue.
// `catalogue` is catalogue_key() now.
const oUnits::FanSummary &fan_summary(const oUnits &u, uint64_t catalogue) {
    auto &k = u.fan_summary;
    const uint64_t elements = u.force_elements.stamp();
    if (k.elements == elements && k.catalogue == catalogue) return k;
    k = {};
    k.elements = elements;
    k.catalogue = catalogue;
    for (const auto &fe : u.force_elements) {
        if (fe->Index == kFreeText) continue;
        const auto *entry = catalogue_entry(*fe);
        if (!entry) {
            k.missing = true;
            continue;
        }
        if (entry->force_type != kArtillery) continue;
        k.artillery = true;
        k.reach = std::max(k.reach, static_cast<float>(map_radius(entry->max_range)));
    }
    return k;
}

// The fans of every unit on the map, and the selected element's green fan
// on the overview. Only the unit in the panel can draw green (the others'
// fans are blue), so the overview alone asks for that unit only. On the
// map a unit whose fans all lie outside the painted part draws nothing:
// it reports a missing number and leaves the drawing state its last fan
// would leave, as drawing it would.
void draw_all_units(Canvas *map, Canvas *overview, bool unit_panel_visible) {
    auto &s = state();
    const auto &cu = s.current_unit;
    const bool panel_unit = unit_panel_visible && cu;
    if (!map) {
        if (!overview || !panel_unit) return;
        if (const auto u = s.colUnits.find(cu->ID); u) draw_unit_firefans(nullptr, overview, *u, kBlue, true);
        return;
    }
    const QRectF part = map->exposed();
    const uint64_t catalogue = catalogue_key();
    for (const auto &u : s.colUnits) {
        if (panel_unit && u->ID == cu->ID) {
            draw_unit_firefans(map, overview, *u, kBlue, unit_panel_visible);
            continue;
        }
        if (unit_in_tray(*u)) continue;
        const auto &k = fan_summary(*u, catalogue);
        if (!k.artillery) {
            if (k.missing) report(err::KeyNotFound);
            continue;
        }
        // The canvas leaves out a fan whose box (radius, pen and 2 pixels
        // about the centre) misses the part.
        const double x = static_cast<int16_t>(u->xcoord), y = static_cast<int16_t>(u->ycoord);
        const double m = double(k.reach) + map->ds.pen_width + 3;
        if (QRectF(x - m, y - m, 2 * m, 2 * m).intersects(part)) {
            draw_unit_firefans(map, nullptr, *u, kBlue, unit_panel_visible);
            continue;
        }
        if (k.missing) report(err::KeyNotFound);
        map->ds.pen_style = 0;
        map->ds.fill_style = u->affiliation == QStringLiteral("Allied") ? fill::Horizontal : fill::Vertical;
        map->ds.fill_color = kBlue;
    }
}

void draw_layer(Canvas *map, Canvas *overview, bool all_units, bool unit_panel_visible) {
    auto &s = state();
    if (all_units) {
        draw_all_units(map, overview, unit_panel_visible);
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
            // The unit panel's angle label.
            shell::current().set_text(QStringLiteral("lblUIFFangle"), QString::number(s.current_unit_fe->FireFanAngle));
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
    const oUnits *last = nullptr;
    const uint64_t catalogue = catalogue_key();
    for (const auto &u : s.colUnits) {
        if (unit_in_tray(*u) || !has_marker(*u)) continue;
        last = u.get();
        const QPoint c = overview_centre(*u);  // of every unit: a centre out of range raises
        if (!fan_summary(*u, catalogue).artillery) continue;  // nothing to draw
        const int32_t side = u->affiliation == QStringLiteral("Allied") ? kRed : kBlue;
        for (const auto &fe : u->force_elements) {
            s.frmMain.overview_fan_selected = s.current_unit_fe && s.current_unit_fe->ID == fe->ID;
            const auto *entry = catalogue_entry(*fe);
            if (!entry || entry->force_type != kArtillery) continue;  // the map's layer reports a missing entry
            draw_overview_firefan(overview, static_cast<int16_t>(c.x()), static_cast<int16_t>(c.y()),
                                  fe->FireFanAngle, entry->max_range, !entry->firefan, side);
        }
    }
    // The flag as the last element looked at leaves it.
    if (last && last->force_elements.count() > 0)
        s.frmMain.overview_fan_selected =
            s.current_unit_fe && s.current_unit_fe->ID == last->force_elements.item(last->force_elements.count())->ID;
}

void add_overview_firefans(Fingerprint &fp, Canvas &overview) {
    auto &s = state();
    const double scale = overview_scale();
    fp.add(scale);
    if (scale <= 0) return;
    const uint64_t catalogue = catalogue_key();
    fp.add(catalogue);
    const oUnits *last = nullptr;
    for (const auto &u : s.colUnits) {
        if (unit_in_tray(*u) || !has_marker(*u)) continue;
        last = u.get();
        const QPoint c = overview_centre(*u);  // raises where drawing would
        if (!fan_summary(*u, catalogue).artillery) continue;
        const int32_t side = u->affiliation == QStringLiteral("Allied") ? kRed : kBlue;
        fp.add(uint64_t(uint32_t(c.x())) << 32 | uint32_t(c.y()));
        fp.add(side);
        for (const auto &fe : u->force_elements) {
            const bool selected = s.current_unit_fe && s.current_unit_fe->ID == fe->ID;
            const auto *entry = catalogue_entry(*fe);
            if (!entry || entry->force_type != kArtillery) continue;
            fp.add(uint64_t(uint16_t(fe->Index)) | uint64_t(uint16_t(fe->FireFanAngle)) << 16 |
                   uint64_t(selected) << 32);
            overview.ds.raster_mode = raster::MaskPen;
            overview.ds.fill_style = fill::Solid;
            overview.ds.fill_color = selected ? kGreen : side;
        }
    }
    if (last && last->force_elements.count() > 0)
        s.frmMain.overview_fan_selected =
            s.current_unit_fe && s.current_unit_fe->ID == last->force_elements.item(last->force_elements.count())->ID;
}

}  // namespace firefans
