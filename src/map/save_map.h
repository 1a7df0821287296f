#pragma once
// The saved map picture: the whole campaign map at full scale with the
// layers the user ticks in the layer dialog, written as a BMP.
//
// The picture has an order of its own, the save-map order, a const table of
// rows {step, name, applies when, painter} beside the screen's repaint
// order (map_layers::layers()). Most rows reuse the screen's painters;
// map labels, shapes, unit icons and state boxes, which lie on the screen
// as controls, are drawn here as layers. A row whose feature is not in the
// program has no painter and draws nothing.
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

#include "canvas/canvas.h"
#include "core/map_controls.h"
#include "map/map_repaint.h"

namespace save_map {

// The fourteen boxes of the layer dialog (frmSaveMapInfo), all ticked at
// start-up.
struct Choices {
    bool labels = true;          // chkLabels
    bool lines = true;           // chkLines
    bool shapes = true;          // chkShapes
    bool firefans = true;        // chkFirefans
    bool polygons = true;        // chkPolygons
    bool fire_missions = true;   // chkFireMissions
    bool zones = true;           // chkSecDectZones
    bool aoo = true;             // chkAoo
    bool units = true;           // chkUnits
    bool unit_state = true;      // chkUnitState
    bool unit_name = true;       // chkUnitName
    bool unit_hq_name = true;    // chkUnitHQName
    bool waypoints = true;       // chkUnitWaypoints
    bool waypoint_info = true;   // chkWayptInfo
};

struct Layer {
    int step;          // 1 .. 13
    const char *name;  // what it draws
    std::function<bool(const Choices &)> applies;
    std::function<void(Canvas &, const Choices &, const RepaintContext &)> paint;  // empty: not in the program
};

// The save-map order, thirteen steps.
const std::vector<Layer> &layers();

// The rows that draw for these choices, as layers of the map renderer.
std::vector<map_layers::Layer> layers_for(const Choices &choices);

// The text-box rule of map labels and shape notes: an opaque box in the
// back colour, a black border, then the caption line by line from
// (left + 1, top) in the control's font (underline not taken) and fore
// colour. The caption is cut at every line feed; a carriage return just
// before it is dropped.
struct TextBox {
    double left = 0, top = 0;
    double width = 0, height = 0;
    QString caption;
    QString font_name;
    double font_size = 8;
    bool bold = false, italic = false, strikethru = false;
    int32_t fore_color = 0, back_color = 0;
    int back_style = 0, border_style = 0;
};
void draw_text_box(Canvas &c, const TextBox &box);

// One shape control, its box scaled by `scale`: ovals and circles as the
// ellipse inscribed in the box, every other kind a filled box; the outline
// black. Square, circle and rounded square keep the shorter side, centred,
// as on the map. Sets pen width 1, the shape's raster mode, fill colour and
// solid fill; the pen colour is left as it was.
void draw_shape(Canvas &c, const ShapeControl &shape, double scale = 1.0);

// The layers drawn here (the others are the screen's painters).
void draw_labels(Canvas &c);           // step 1
void draw_shapes(Canvas &c);           // step 3: shapes, then their notes
void draw_unit_icons(Canvas &c);       // step 9
void draw_unit_state_boxes(Canvas &c); // step 10
// Step 13: the routes of every unit, their data text only with `with_info`;
// show_waypoint_data is put back afterwards, also after an error.
void draw_all_waypoints(Canvas &c, bool with_info);

// Rows a band: 1,024 rows of the 6300-pixel-wide map are 26 MB, a seventh
// of the map's own picture, and every band runs all the layers, so fewer
// bands cost less.
inline constexpr int kBandRows = 1024;

// Composes the picture of the whole map (the picture's size) in horizontal
// bands and writes it under exactly `path` (map_picture_file::write_bmp).
// ds is the map's persistent drawing state: every band starts from it and
// it is left as the last layer drawn leaves it. A layer's error stops the
// save and is raised; the earlier file then stays.
void write_picture(const QString &path, const QImage &picture, const Choices &choices, DrawState &ds,
                   const RepaintContext &ctx, int band_rows = kBandRows);

// The same picture, part r, into an image (tests, the benchmark).
QImage render_part(const QImage &picture, const QRect &r, const Choices &choices, DrawState &ds,
                   const RepaintContext &ctx);

}  // namespace save_map
