/*
 * Works out and draws each unit's two security zone circles. zone_values picks a pair of radii in
 * tens of metres from the unit's echelon, then its class (order_id) and operational status, and
 * for platoons, squads and teams also a keyword test on its type. pixel_radius turns each radius
 * into map pixels, and zone_circle draws it with the fill and pen that the filled option selects.
 * draw_security_zones walks every unit outside the tray and skips those too far from the painted
 * part; draw_selected_security_zones draws only the current unit's zones.
 */
#include "display/security_zones.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include "base/rounding.h"
#include "canvas/canvas.h"
#include "core/campaign_state.h"

namespace security_zones {
namespace {

// This becomes 300 pixels (200 x 150 / 100), the widest any zone reaches, and draw_security_zones
// widens the painted part by it.
constexpr int16_t kLargestRadius = 200;  // the largest value of the tables below
constexpr int kZonePen = 2;

bool contains_any(const QString &text, const QStringList &words) {
    for (const QString &w : words)
        if (text.contains(w, Qt::CaseSensitive)) return true;
    return false;
}

// The unit type must contain a word of the painter's first list as a substring and no word of
// none_of. Any text holding "AAA" also holds "AA", so the two first lists differ in effect only by
// "IG". For example, "Flak Command" fails on "Command".
bool type_keyword_test(const QString &unittype, Painter painter) {
    static const QStringList all_first = {"Rocket", "Cannon", "Howitzer", "Artillery", "Mortar",
                                          "Flak",   "AA",     "ATG",      "AT"};
    static const QStringList selected_first = {"Rocket", "Howitzer", "Cannon", "Artillery", "Mortar", "Flak",
                                               "AAA",    "AA",       "IG",     "ATG",       "AT"};
    static const QStringList none_of = {"Observation", "Leader", "Command", "Signal", "Column", "Obstacle", "Armor"};
    const QStringList &first = painter == Painter::AllUnits ? all_first : selected_first;
    return contains_any(unittype, first) && !contains_any(unittype, none_of);
}

// Only line units depend on their status. A line unit whose status is not in the table, or a class
// other than these three, gets no zones.
Radii class_rule(const oUnits &u) {
    const QString &c = u.order_id;
    if (c == u"Rear echelon") return {150, 200};
    if (c == u"Supply column") return {150, 10};
    if (c != "Line unit") return {0, 0};
    struct Row {
        QLatin1StringView status;
        int16_t first, second;
    };
    static const Row rows[] = {
        {QLatin1StringView("Deployed"), 150, 100},      {QLatin1StringView("Prepped for moving"), 150, 50},
        {QLatin1StringView("Combat moving"), 150, 75},  {QLatin1StringView("Normal moving"), 150, 25},
        {QLatin1StringView("Column moving"), 150, 10},  {QLatin1StringView("Attacking"), 150, 100},
        {QLatin1StringView("Assaulting"), 150, 125},    {QLatin1StringView("Defensive"), 150, 150},
        {QLatin1StringView("Disorganized"), 150, 10},   {QLatin1StringView("Building"), 150, 25},
        {QLatin1StringView("Recon"), 50, 150},
    };
    for (const Row &r : rows)
        if (u.op_status == r.status) return {r.first, r.second};
    return {0, 0};
}

Radii small_unit_rule(const oUnits &u) {
    const QString &c = u.order_id;
    if (c == u"Rear echelon") return {150, 200};
    if (c == u"Supply column") return {150, 10};
    // A small line unit's first zone is 50 (75 pixels), and its second is 10 unless it is on
    // recon.
    if (c == u"Line unit") return u.op_status == u"Recon" ? Radii{50, 150} : Radii{50, 10};
    return {0, 0};
}

// The fill, pen and raster state are set even when the radius is 0, so the canvas is left as this
// unit set it.
void zone_circle(Canvas &c, const oUnits &u, int radius, int hatch) {
    const bool filled = state().security_zones_filled;
    c.ds.fill_color = u.color;
    c.ds.fill_style = filled ? fill::Solid : hatch;
    c.ds.pen_color = filled ? 0 : u.color;
    c.ds.raster_mode = raster::MaskPen;
    // A circle of radius 0 shows no zone; it is left out.
    if (radius > 0) c.circle(u.xcoord, u.ycoord, radius);
}

}  // namespace

Radii zone_values(const oUnits &u, Painter painter) {
    const QString &e = u.echelon;
    if (e == u"Army" || e == u"Corps" || e == u"Division" || e == u"Brigade" || e == u"Regiment" || e == u"Battalion")
        return {150, 200};
    if (e == u"Company" || e == u"Battery") return class_rule(u);
    if (e == u"Platoon" || e == u"Squad" || e == u"Team")
        return type_keyword_test(u.unittype, painter) ? class_rule(u) : small_unit_rule(u);
    return {0, 0};
}

// For example, 75 gives 11250, which is 112.5 pixels and rounds to the even 112; 25 gives 37.5,
// which rounds to 38.
int pixel_radius(int16_t value) {
    const int16_t times150 = rounding::check_int16(static_cast<long long>(value) * 150);
    return static_cast<int>(rounding::round_even(times150 / 100.0));
}

void draw_unit_zones(Canvas &c, const oUnits &u, Painter painter) {
    const Radii r = zone_values(u, painter);
    c.ds.pen_width = kZonePen;
    // The diagonal-cross second circle is drawn over the horizontal-hatched first one.
    zone_circle(c, u, pixel_radius(r.first), fill::Horizontal);
    zone_circle(c, u, pixel_radius(r.second), fill::DiagonalCross);
}

void draw_security_zones(Canvas &c) {
    // No zone reaches farther than 300 pixels (a radius of 200) from its
    // unit: a unit farther than that and the pen from the painted part is
    // passed by before its zones are looked up. The zones leave their
    // drawing state as the last unit sets it, so that one is always drawn.
    const auto &units = state().colUnits;
    const oUnits *last = nullptr;
    // The loop searches from the end of the list (positions count down to 1) for the last unit
    // outside the tray. If every unit is in the tray, last stays null and no unit is exempt from
    // the reach test.
    for (int i = units.count(); i >= 1 && !last; --i)
        if (!unit_in_tray(*units.item(i))) last = units.item(i).get();
    // The margin is 305 pixels: the largest zone radius, plus the pen width, plus 3 more.
    const double m = pixel_radius(kLargestRadius) + kZonePen + 3;
    const QRectF reach = c.exposed().adjusted(-m, -m, m, m);
    for (const auto &u : units) {
        if (u.get() != last && !reach.contains(QPointF(u->xcoord, u->ycoord))) continue;
        if (!unit_in_tray(*u)) draw_unit_zones(c, *u, Painter::AllUnits);
    }
}

void draw_selected_security_zones(Canvas &c) {
    const auto &cu = state().current_unit;
    if (cu && !unit_in_tray(*cu)) draw_unit_zones(c, *cu, Painter::SelectedUnit);
}

}  // namespace security_zones
