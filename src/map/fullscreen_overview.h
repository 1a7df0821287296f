#pragma once
// The full-screen overview: the whole campaign on a 629 x 700 picture of the
// map, drawn over in nine switchable layers of its own (its own order, its
// own zone radii; the display options do not apply). Positions are scaled
// by s = 629 / the map's width.
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

#include "canvas/canvas.h"
#include "core/records.h"

namespace fullscreen_overview {

constexpr int kWidth = 629, kHeight = 700;

// The nine layer flags (ov_units ... ov_usz), all on when the window loads.
struct Flags {
    bool usz = true;        // chkUSZ: the two zones of each unit
    bool labels = true;     // chkLabels
    bool lines = true;      // chkLines
    bool shapes = true;     // chkShapes
    bool firefans = true;   // chkFirefans
    bool aoo = true;        // chkAoo
    bool polygons = true;   // chkPolygons
    bool waypoints = true;  // chkUnitWapoints
    bool units = true;      // chkUnits
};

// Overview pixels per map pixel (0 while the map's width is unknown).
double scale();

// The two zones of a unit, in tens of metres.
struct Zones {
    int first = 0, second = 0;
};
Zones zone_values(const oUnits &u);

// A fan's sector in degrees counter-clockwise from 3 o'clock, for a compass
// bearing: 60 degrees centred on the bearing.
struct Sector {
    int start = 0, end = 0;
};
Sector fan_sector(int bearing);

// One fan on the overview: a solid mask-pen sector (or a full circle) of
// the range scaled to the overview, outlined in its colour.
void draw_omap_firefan(Canvas &c, int x, int y, int angle, double range_m, bool full_circle, int32_t colour);

struct Layer {
    int step;          // 1 .. 9
    const char *name;  // what it draws
    std::function<bool(const Flags &)> applies;
    // `for_save`: the picture being saved (lines get their arrowheads).
    std::function<void(Canvas &, bool for_save)> paint;
};

// The overview's nine layers, in order.
const std::vector<Layer> &layers();

// The overview picture with the layers the flags choose, into out (629 x
// 700, RGB32). ds is the overview's persistent drawing state. A layer's
// error is raised.
void render(QImage &out, const QImage &picture, const Flags &flags, DrawState &ds, bool for_save = false);

// The overview picture of the map: the map picture reduced to 629 x 700.
QImage picture_of(const QImage &map_picture);

}  // namespace fullscreen_overview
