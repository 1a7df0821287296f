#pragma once
// The map repaint: every overlay drawn anew from the collections, layer by
// layer in one fixed order, each behind its display option, tool switch or
// current object; the ruler labels; the overview overlays.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class Canvas;

// What the repaint reads of the main window's controls.
struct RepaintContext {
    int map_width = 0, map_height = 0;   // frmMain.picMap
    bool unit_panel_visible = false;     // frmMain.picUnitInfo shown
    bool temp_line_visible = false;      // frmMain.linTempLine shown
    bool overview_show_lines = true;     // frmMain.mnuOVPU_showlines checked
    int32_t polygon_border_color = 0;    // frmMain.picPolygonBordercolor
    int polygon_border_width = 1;        // frmMain.scrlPolygonBorderthickness
};

// Layers painted by features of their own; each installs its painter here.
// A layer whose feature is not in the program draws nothing.
struct LayerPainters {
    std::function<void(Canvas &)> draw_security_zones, draw_selected_security_zones;
    std::function<void(Canvas &)> draw_waypoints, draw_selected_waypoints;
    std::function<void(Canvas &, int16_t, int16_t)> draw_range_circles;
    std::function<void(Canvas &)> draw_overview_firefans, draw_overview_lines;
    std::function<void(Canvas &, bool)> draw_firefans;
    std::function<void(Canvas &)> draw_selected_aoo, draw_all_aoo;
};
LayerPainters &layer_painters();

namespace map_layers {

// The seventeen steps. Returns the error number that stopped the paint (the
// later layers are then not drawn), or nothing. hruler, vruler and overview
// may be null when those surfaces paint themselves.
std::optional<int> picMap_Paint(Canvas &map, Canvas *hruler, Canvas *vruler, Canvas *overview,
                                const RepaintContext &ctx);

// Steps 11 and 12 alone: the grid, and the ruler labels.
void draw_grid(Canvas &map, int map_width, int map_height);
void draw_ruler_labels(Canvas *hruler, Canvas *vruler, int map_width, int map_height);
// Step 15: the overview overlays.
void draw_overview_overlays(Canvas &overview, bool show_lines);

// A ruler label: the last two digits of a whole-kilometre value ("01", "15").
QString ruler_label(long long km);

}  // namespace map_layers
