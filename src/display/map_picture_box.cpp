#include "display/map_picture_box.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include "core/campaign_state.h"
#include "core/color.h"
#include "core/ui.h"
#include "display/deferred_messages.h"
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

void MapPictureBox::paint(QPainter &p, const QRect &r) {
    if (picture_.isNull())
        p.fillRect(r, Qt::white);
    else
        p.drawImage(r.topLeft(), picture_, r);

    RepaintContext ctx = context_ ? context_() : RepaintContext{};
    ctx.map_width = width();
    ctx.map_height = height();
    p.save();
    p.setClipRect(r);
    QPainterCanvas canvas(p, QRectF(r), [&] {
        if (!picture_.isNull()) p.drawImage(r.topLeft(), picture_, r);
    });
    canvas.ds = drawing_state_;
    deferred_messages::begin_paint();
    if (auto e = map_layers::picMap_Paint(canvas, nullptr, nullptr, nullptr, ctx))
        deferred_messages::add(QStringLiteral("Error %1 when updating the map.").arg(*e), ui::Exclamation, ui::kTitle);
    drawing_state_ = canvas.ds;
    p.restore();
    draw_icons(p, r);

    // Boxes cannot open inside a paint: show them once it has ended.
    auto fresh = deferred_messages::end_paint();
    if (!fresh.empty()) QTimer::singleShot(0, this, [fresh] { deferred_messages::show(fresh); });
}

void MapPictureBox::draw_icons(QPainter &p, const QRect &r) {
    auto &s = state();
    s.frmMain.imgUnit.for_each_loaded([&](int i, UnitIconControl &icon) {
        if (i >= s.unit_icon_count || !icon.visible || icon.in_tray) return;
        const QRect box(icon.left, icon.top, icon.width, icon.height);
        if (!box.intersects(r)) return;
        if (!icon.picture.isNull()) p.drawImage(box.topLeft(), icon.picture);
        if (icon.border) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(box.adjusted(0, 0, -1, -1));
        }
    });
    // State markers lie over the icons.
    s.frmMain.shpUnitState.for_each_loaded([&](int i, MarkerControl &m) {
        if (i >= s.unit_icon_count || !m.visible) return;
        const QRectF box(m.left, m.top, m.width, m.height);
        if (!box.intersects(r)) return;
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(color::to_qcolor(m.fill_color));
        p.drawRect(box.adjusted(0, 0, -1, -1));
    });
}

void MapPictureBox::paintEvent(QPaintEvent *e) {
    QPainter p(this);
    paint(p, e->rect());
    p.end();
    if (after_paint_) after_paint_();
}

void MapPictureBox::mousePressEvent(QMouseEvent *e) {
    if (!press_) return;
    const int b = e->button() == Qt::LeftButton ? 1 : e->button() == Qt::RightButton ? 2 : 4;
    press_(b, e->position().x(), e->position().y());
}

QImage MapPictureBox::render(const QRect &part) {
    QImage out(part.size(), QImage::Format_RGB32);
    QPainter p(&out);
    p.translate(-part.topLeft());
    paint(p, part);
    return out;
}
