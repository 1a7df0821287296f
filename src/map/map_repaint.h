#pragma once
// The map repaint: every overlay drawn anew from the collections, layer by
// layer in one fixed order, each behind its display option, tool switch or
// current object; the ruler labels; the overview overlays.
//
// The order is a table of layers {step, name, applies when, painter}. A
// feature adds its layer by filling in its row's painter (a plain function
// of its own folder); a row whose feature is not in the program has no
// painter and draws nothing.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Canvas;
class Fingerprint;

// What the repaint reads of the main window's controls, and the surfaces
// besides the map that some layers paint on (null when those surfaces paint
// themselves).
struct RepaintContext {
    int map_width = 0, map_height = 0;   // frmMain.picMap
    bool unit_panel_visible = false;     // frmMain.picUnitInfo shown
    bool overview_show_lines = true;     // frmMain.mnuOVPU_showlines checked
    Canvas *hruler = nullptr, *vruler = nullptr, *overview = nullptr;
};

namespace map_layers {

struct Layer {
    int step;          // 1 .. 17
    const char *name;  // what it draws
    std::function<bool(const RepaintContext &)> applies;
    std::function<void(Canvas &, const RepaintContext &)> paint;  // empty: not in the program
};

// The seventeen steps of the map repaint, in order.
const std::vector<Layer> &layers();

// Runs the layers in order. Returns the error number that stopped the paint
// (the later layers are then not drawn), or nothing.
std::optional<int> paint_layers(Canvas &map, const RepaintContext &ctx, const std::vector<Layer> &order = layers());

// The repaint of the map window: the seventeen steps with the rulers and
// the overview, which may be null.
std::optional<int> picMap_Paint(Canvas &map, Canvas *hruler, Canvas *vruler, Canvas *overview,
                                RepaintContext ctx);

// Steps 11 and 12 alone: the grid, and the ruler labels.
void draw_grid(Canvas &map, int map_width, int map_height);
void draw_ruler_labels(Canvas *hruler, Canvas *vruler, int map_width, int map_height);
// Step 15: the overview overlays (fire fans and lines, each behind its
// option), on the overview's own surface. With `fans_key`, the fans of
// every unit are added to it instead of drawn (a fingerprint of the
// overlays; see firefans::add_overview_firefans).
void draw_overview_overlays(Canvas &overview, bool show_lines, bool unit_panel_visible = false,
                            Fingerprint *fans_key = nullptr);

// A ruler label: the last two digits of a whole-kilometre value ("01", "15").
QString ruler_label(long long km);

}  // namespace map_layers
