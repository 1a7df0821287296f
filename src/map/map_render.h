#pragma once
// Paints a part of the map into an image: the map picture, the repaint's
// layers and the controls lying on the map (shapes, notes, unit icons, map
// labels). No widget is needed: the map window, the map snapshot, the saved
// map picture and the full-screen overview all paint through it.
#include <QImage>
#include <QRect>
#include <optional>
#include <vector>

#include "canvas/canvas.h"
#include "map/map_composition.h"
#include "map/map_repaint.h"

namespace map_render {

// What goes into a picture besides the picture and the layers. The map
// window and the snapshot take everything; a saved picture draws the
// controls it wants as layers of its own and reports its error itself.
struct RenderOptions {
    bool rubber_lines = true;    // the rubber lines, anchors, find marker and selection band (the tools' marks)
    bool map_controls = true;    // shapes, notes, unit icons and map labels lying on the map
    bool queue_error = true;     // queue "Error <n> when updating the map." for the window
    // The paint may trust the view stamp (core/view_stamp.h): the kept
    // layers and the icons' grid serve while it and the view are as they
    // were (the map window's paints in the program's own event loop).
    bool trust_view_stamp = false;
};

// Paints the part r of the map into out, whose top-left pixel is r's
// top-left. ds is the drawing state that persists from one repaint to the
// next (read and written). The layers' error, if one stopped them, is
// queued as "Error <n> when updating the map." (deferred_messages) unless
// the options say otherwise, and returned.
//
// With `kept`, the picture last painted is kept there: a repaint of the
// same part that would draw the same thing copies it (the map window's
// repaints that change nothing: uncovering, the overview, a menu closing).
//
// With `over` (the kept picture of the whole view, for a paint of a part of
// it), a part inside the kept view is copied from its kept layers while the
// view stamp vouches for them (a paint that trusts it), and the tools'
// marks and the controls drawn over them.
std::optional<int> render_map(QImage &out, const QRect &r, const QImage &picture, DrawState &ds,
                              const RepaintContext &ctx,
                              const std::vector<map_layers::Layer> &layers = map_layers::layers(),
                              const RenderOptions &options = {}, map_composition::Kept *kept = nullptr,
                              map_composition::Kept *over = nullptr);

}  // namespace map_render
