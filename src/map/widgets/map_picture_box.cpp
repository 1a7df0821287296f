/*
 * Shows the full-scale map picture and hands pointer input to the handlers it is given. A picture
 * can arrive as its top rows with a decode still running. The whole picture replaces them when the
 * decode ends, or sooner when a paint or picture() needs rows below. Each paint draws the exposed
 * part into a reusable buffer through map_render::render_map, using the repaint context, the
 * drawing state, the screen's layers and the kept cache. Messages raised during the paint are
 * shown after it ends.
 */
#include "map/widgets/map_picture_box.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include "core/campaign_state.h"
#include "core/deferred_messages.h"
#include "core/ui.h"
#include "core/widgets/mouse_codes.h"
#include "display/widgets/view_events.h"
#include "map/map_render.h"

MapPictureBox::MapPictureBox(QWidget *parent) : QWidget(parent) {
    setObjectName("picMap");
    setAttribute(Qt::WA_OpaquePaintEvent);
    view_events::watch();
}

void MapPictureBox::set_picture(QImage picture) { set_picture(map_picture::Picture(std::move(picture))); }

void MapPictureBox::set_picture(map_picture::Picture picture) {
    picture_ = std::move(picture.image);
    rest_ = std::move(picture.rest);
    // The kept picture and layers belong to the old picture and would be copied wrongly.
    kept_.valid = kept_.layers_valid = false;
    resize(picture.size);
    update();
    if (rest_)
        rest_->when_finished(this, [this] {
            // The callback runs outside any paint, so an error can be shown as a box.
            ui::trap(" when showing the map.", [&] { take_whole(true); });
        });
}

const QImage &MapPictureBox::picture() {
    take_whole(true);
    return picture_;
}

void MapPictureBox::take_whole(bool repaint) {
    if (!rest_) return;
    map_picture::Loaded whole = rest_->whole();
    picture_ = std::move(whole.image);  // null (a blank map) when the decode failed
    // Dropping the decode makes later calls return at once and has_whole_picture() answer true.
    rest_.reset();
    kept_.valid = kept_.layers_valid = false;
    if (repaint) update();
}

void MapPictureBox::paint_into(QImage &out, const QRect &r, bool whole_view, bool trust_view_stamp) {
    // Rows below the decoded top: wait for the whole picture.
    if (rest_ && !picture_.rect().contains(r)) take_whole(false);
    RepaintContext ctx = context_ ? context_() : RepaintContext{};
    ctx.map_width = width();
    ctx.map_height = height();
    deferred_messages::begin_paint();
    // A repaint of the whole view is kept, and copied by the next one if
    // nothing in it changed; strips of a scroll are only painted.
    map_render::RenderOptions options;
    options.trust_view_stamp = trust_view_stamp;
    // In a whole-view paint kept_ goes in the first slot, where the result is kept. A part paint
    // passes it in the second slot, so parts are copied from the kept layers and not stored.
    map_render::render_map(out, r, picture_, drawing_state_, ctx, map_layers::layers(), options,
                           whole_view ? &kept_ : nullptr, whole_view ? nullptr : &kept_);
    // Boxes cannot open inside a paint: show them once it has ended.
    auto fresh = deferred_messages::end_paint();
    if (!fresh.empty()) QTimer::singleShot(0, this, [fresh] { deferred_messages::show(fresh); });
}

void MapPictureBox::paintEvent(QPaintEvent *e) {
    const QRect r = e->rect();
    // The buffer only grows: after 800x600 and then 1000x400 it is 1000x600.
    if (buffer_.width() < r.width() || buffer_.height() < r.height())
        buffer_ = QImage(r.size().expandedTo(buffer_.size()), QImage::Format_RGB32);
    // A view onto the buffer's own memory with its row stride, with no copy, covering its top-left
    // r.width() by r.height() pixels.
    QImage part(buffer_.bits(), r.width(), r.height(), buffer_.bytesPerLine(), QImage::Format_RGB32);
    const view_events::Painting painting;
    // The exposed rectangle counts as the whole view only when it equals the bounding rectangle of
    // what is visible.
    paint_into(part, r, r == visibleRegion().boundingRect(), view_events::trusted());
    QPainter p(this);
    p.drawImage(r.topLeft(), part);
    p.end();
    if (after_paint_) after_paint_();
}

using namespace mouse_codes;

void MapPictureBox::mousePressEvent(QMouseEvent *e) {
    const int b = button_of(e->button());
    // When pointer handlers were set, press4_ is used and press_ is ignored.
    if (press4_)
        press4_(b, shift_of(e->modifiers()), e->position().x(), e->position().y());
    else if (press_)
        press_(b, e->position().x(), e->position().y());
}

void MapPictureBox::mouseMoveEvent(QMouseEvent *e) {
    if (move_) move_(buttons_of(e->buttons()), shift_of(e->modifiers()), e->position().x(), e->position().y());
}

void MapPictureBox::mouseReleaseEvent(QMouseEvent *e) {
    if (release_) release_(button_of(e->button()), shift_of(e->modifiers()), e->position().x(), e->position().y());
}

void MapPictureBox::mouseDoubleClickEvent(QMouseEvent *e) {
    // Without a handler, or when it answers false, the click falls through to the default
    // handling.
    if (dblclick_ && dblclick_(button_of(e->button()), shift_of(e->modifiers()), e->position().x(), e->position().y()))
        return;
    QWidget::mouseDoubleClickEvent(e);  // a press
}

QImage MapPictureBox::render(const QRect &part, bool whole_view) {
    QImage out(part.size(), QImage::Format_RGB32);
    render_into(out, part, whole_view);
    return out;
}

// trust_view_stamp stays false here, as it is only for paint events in the program's own loop.
void MapPictureBox::render_into(QImage &out, const QRect &part, bool whole_view) { paint_into(out, part, whole_view); }
