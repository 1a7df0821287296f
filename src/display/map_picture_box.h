#pragma once
// frmMain.picMap: the campaign map at full scale. It lies inside the map
// window and moves there as the scroll values change; a repaint draws only
// the exposed part of the picture.
#include <QImage>
#include <QWidget>

class MapPictureBox : public QWidget {
    Q_OBJECT
public:
    explicit MapPictureBox(QWidget *parent = nullptr);
    // Takes the picture over (no copy) and sizes the box to it.
    void set_picture(QImage picture);
    const QImage &picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QImage picture_;
};
