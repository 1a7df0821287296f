#pragma once
// Fire fans of artillery force elements: which elements have one, aiming a
// fan with the pointer, and drawing the fans on the map and the overview.
// A fan is a 60-degree sector (or a full circle for elements that fire all
// round) centred on the unit, its radius the element's maximum range.
#include <QPoint>
#include <QPointF>
#include <QString>
#include <cstdint>
#include <optional>

#include "core/records.h"

class Canvas;
class Fingerprint;

namespace firefans {

// Fan colours (red in the low byte).
constexpr int32_t kBlue = 0xFF0000, kRed = 0xFF, kGreen = 0xFF00;

// The catalogue entry of an element's type; nullptr for a free-text element
// (999) and for a number the catalogue does not hold.
const oForceElements *catalogue_entry(const oUnitForceElements &ufe);
// A fan is drawn for the element (catalogue type 4, not 999). Raises 5 when
// the catalogue has no entry for its number.
bool draws_fan(const oUnitForceElements &ufe);
// The element's fan can be aimed: it has a fan and its entry's firefan is
// set. Raises 5 when the catalogue has no entry for its number.
bool has_firefan(const oUnitForceElements &ufe);

// The compass bearing (0 up, clockwise, whole degrees rounded down) from the
// unit at (ux, uy) to the point (x, y), map pixels with y down.
int16_t bearing(double ux, double uy, double x, double y);

// Sets the selected element's bearing towards the point, repaints the map
// (and the overview while its fans are shown) and shows the new bearing in
// the panel's angle label. Reports its own errors ("... when moving
// firefans."); the bearing is then left as it was.
void aim_firefan(double x, double y);
// A press on the map while aiming: aims at the press point and ends the
// aiming, then repaints the map. The caller hides the rubber line.
void aim_at(double x, double y);
// A pointer move over the map while aiming: aims at the pointer and answers
// the point the rubber line runs from (the unit). Answers nothing when the
// tool is off; with no unit or element selected the aiming ends quietly.
std::optional<QPointF> track_pointer(double x, double y);

// The unit panel's "Set firefan" button: switches the aiming tool over.
void cmdSetFirefan_Click();
// What the panel shows for the element picked in its list: whether "Set
// firefan" is enabled and the text of the angle label.
struct PanelFan {
    bool enabled = false;
    QString angle_text;
};
PanelFan panel_fan(const oUnitForceElements *fe);

// Geometry. The pie's start and end in degrees, counter-clockwise from
// 3 o'clock, for a bearing.
struct PieAngles {
    int start = 0, end = 0;
};
PieAngles pie_angles(int bearing);
// Radius in map pixels of a range in metres.
double map_radius(double range_m);
// Overview pixels per map pixel (0 while the map's width is unknown).
double overview_scale();
// The centre of a unit's fan on the overview, from its overview marker.
QPoint overview_centre(const oUnits &u);

// One fan on the map: hatched in fill_style, outlined and hatched in colour.
void draw_firefan(Canvas &map, int16_t x, int16_t y, int16_t angle, double range_m, bool no_fan, int fill_style,
                  int32_t colour);
// One fan on the overview: solid, mask pen (the map shows through), green
// while the element drawn is the selected one.
void draw_overview_firefan(Canvas &overview, int16_t x, int16_t y, int16_t angle, double range_m, bool no_fan,
                           int32_t colour);
// The fans of one unit on the map (colour kBlue for the all-units drawing,
// kRed for the selected unit); the selected element's fan also on the
// overview when one is given.
void draw_unit_firefans(Canvas *map, Canvas *overview, const oUnits &unit, int32_t colour, bool unit_panel_visible);
// The map's fan layer: all units, or the unit in the panel only. The
// selected element's green fan is drawn on the overview too when given.
void draw_firefans(Canvas &map, bool all_units, bool unit_panel_visible, Canvas *overview = nullptr);
// For an overview that paints itself apart from the map: the green fan the
// map's fan layer adds to it (same arguments as the map's layer).
void draw_selected_overview_fan(Canvas &overview, bool all_units, bool unit_panel_visible);
// The overview's fans of every unit, red for Allied and blue for Axis.
void draw_overview_firefans(Canvas &overview);
// What draw_overview_firefans reads, added to `fp` instead of drawing (the
// scale, each fan's centre, side, element, bearing and selection, the
// catalogue): equal additions draw the same fans. The overview's drawing
// state and the selected-element flag are left as drawing leaves them.
void add_overview_firefans(Fingerprint &fp, Canvas &overview);

// The message of an element whose number the catalogue lacks (shown once,
// after the paint).
inline const QString kMissingEntry = QStringLiteral("Error 5 when drawing firefans.");

}  // namespace firefans
