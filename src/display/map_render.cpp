#include "display/map_render.h"

#include <QPainter>

#include "annotations/line_painter.h"
#include "core/ui.h"
#include "display/deferred_messages.h"
#include "display/map_controls_painter.h"
#include "display/painter_canvas.h"
#include "interaction/drag_drop.h"
#include "interaction/find_location.h"
#include "interaction/measure.h"
#include "interaction/selection.h"

namespace map_render {

std::optional<int> render_map(QImage &out, const QRect &r, const QImage &picture, DrawState &ds,
                              const RepaintContext &ctx, const std::vector<map_layers::Layer> &layers,
                              const RenderOptions &options) {
    uchar *const pixels = out.bits();  // before the painter: it must not detach later
    QPainter p(&out);
    p.translate(-r.topLeft());
    if (picture.isNull())
        p.fillRect(r, Qt::white);
    else
        p.drawImage(r.topLeft(), picture, r);

    p.save();
    p.setClipRect(r);
    QPainterCanvas canvas(p, QRectF(r), [&] {
        if (!picture.isNull()) p.drawImage(r.topLeft(), picture, r);
    });
    if (out.format() == QImage::Format_RGB32 || out.format() == QImage::Format_ARGB32_Premultiplied)
        canvas.set_raster_target(pixels, out.bytesPerLine(), out.size(), r.topLeft());
    canvas.ds = ds;
    const auto e = map_layers::paint_layers(canvas, ctx, layers);
    if (e && options.queue_error) deferred_messages::add(QStringLiteral("Error %1 when updating the map.").arg(*e), ui::Exclamation, ui::kTitle);
    ds = canvas.ds;
    // The rubber lines lie over the layers, like the map's line controls;
    // they are not part of the repaint's carried drawing state.
    if (options.rubber_lines) {
        lines::draw_rubber_lines(canvas);
        // The anchor marks and the find marker lie over them.
        measure::draw_anchor_marks(canvas);
        find_location::draw_find_marker(canvas);
    }
    p.restore();

    // Shapes, notes, unit icons and map labels lie over the layers.
    if (options.map_controls) {
        p.save();
        p.setClipRect(r);
        map_controls_painter::paint(p, r);
        // The selection band lies in front of everything.
        if (options.rubber_lines) {
            selection::draw_band(p);
            drag_drop::draw_outline(p);  // a dragged control's outline
        }
        p.restore();
    }
    return e;
}

}  // namespace map_render
