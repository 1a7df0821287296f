#include "display/map_picture_box.h"

#include <QPaintEvent>
#include <QPainter>

MapPictureBox::MapPictureBox(QWidget *parent) : QWidget(parent) {
    setObjectName("picMap");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MapPictureBox::set_picture(QImage picture) {
    picture_ = std::move(picture);
    resize(picture_.size());
    update();
}

void MapPictureBox::paintEvent(QPaintEvent *e) {
    QPainter p(this);
    const QRect r = e->rect();
    if (picture_.isNull()) {
        p.fillRect(r, Qt::white);
        return;
    }
    p.drawImage(r.topLeft(), picture_, r);
}
