/*
 * Paints the map widget through one reusable buffer. paintEvent wraps the top-left corner of
 * buffer_ as an image the size of the exposed rect, and paint_into draws three things into it in
 * order: the picture's part of that rect, the repaint's layers through a canvas, and then the
 * controls. The canvas's drawing state is stored back in drawing_state_, so each paint starts from
 * where the last one left it. render and render_into run the same path into an image the caller
 * supplies.
 */
#include "display/map_picture_box.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include "core/campaign_state.h"
#include "core/color.h"
#include "core/ui.h"
#include "display/deferred_messages.h"
#include "display/map_controls_painter.h"
#include "display/painter_canvas.h"

MapPictureBox::MapPictureBox(QWidget *parent) : QWidget(parent) {
    setObjectName("picMap");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapPictureBox::set_picture(QImage picture) {
    picture_ = std::move(picture);
    resize(picture_.size());
    update();
}

void MapPictureBox::paint_into(QImage &out, const QRect &r) {
    // The same pointer is given to the canvas as its raster target below, so it must be the memory
    // the painter draws into.
    uchar *const pixels = out.bits();  // before the painter: it must not detach later
    QPainter p(&out);
    // Map coordinates map to image pixels: with r at (300,200), map point (300,200) lands on pixel
    // (0,0) of out.
    p.translate(-r.topLeft());
    if (picture_.isNull())
        p.fillRect(r, Qt::white);
    else
        p.drawImage(r.topLeft(), picture_, r);

    // An empty context_ gives a default context; the map size always comes from the widget.
    RepaintContext ctx = context_ ? context_() : RepaintContext{};
    ctx.map_width = width();
    ctx.map_height = height();
    p.save();
    p.setClipRect(r);
    QPainterCanvas canvas(p, QRectF(r), [&] {
        if (!picture_.isNull()) p.drawImage(r.topLeft(), picture_, r);
    });
    // A raster target is given only for these two 32-bit formats; with any other format none is
    // set.
    if (out.format() == QImage::Format_RGB32 || out.format() == QImage::Format_ARGB32_Premultiplied)
        canvas.set_raster_target(pixels, out.bytesPerLine(), out.size(), r.topLeft());
    canvas.ds = drawing_state_;
    deferred_messages::begin_paint();
    if (auto e = map_layers::picMap_Paint(canvas, nullptr, nullptr, nullptr, ctx))
        deferred_messages::add(QStringLiteral("Error %1 when updating the map.").arg(*e), ui::Exclamation, ui::kTitle);
    drawing_state_ = canvas.ds;
    p.restore();
    // The controls are drawn after the restore, so the canvas's clip and state do not carry over
    // to them.
    draw_controls(p, r);

    // Boxes cannot open inside a paint: show them once it has ended.
    auto fresh = deferred_messages::end_paint();
    if (!fresh.empty()) QTimer::singleShot(0, this, [fresh] { deferred_messages::show(fresh); });
}

void MapPictureBox::draw_controls(QPainter &p, const QRect &r) {
    // Shapes, notes, unit icons and map labels lie over the repaint's layers.
    p.save();
    p.setClipRect(r);
    map_controls_painter::paint(p, r);
    p.restore();
}

void MapPictureBox::paintEvent(QPaintEvent *e) {
    const QRect r = e->rect();
    // The buffer only grows, taking the larger value for each side: a buffer of 800x600 and a rect
    // of 1000x100 give 1000x600.
    if (buffer_.width() < r.width() || buffer_.height() < r.height())
        buffer_ = QImage(r.size().expandedTo(buffer_.size()), QImage::Format_RGB32);
    // Wraps the buffer's memory with its row stride, with no copy.
    QImage part(buffer_.bits(), r.width(), r.height(), buffer_.bytesPerLine(), QImage::Format_RGB32);
    paint_into(part, r);
    QPainter p(this);
    p.drawImage(r.topLeft(), part);
    p.end();
    if (after_paint_) after_paint_();
}

void MapPictureBox::mousePressEvent(QMouseEvent *e) {
    if (!press_) return;
    // Left button gives 1, right gives 2, and any other button gives 4.
    const int b = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
    press_(b, e->position().x(), e->position().y());
}

QImage MapPictureBox::render(const QRect &part) {
    QImage out(part.size(), QImage::Format_RGB32);
    render_into(out, part);
    return out;
}

void MapPictureBox::render_into(QImage &out, const QRect &part) { paint_into(out, part); }
