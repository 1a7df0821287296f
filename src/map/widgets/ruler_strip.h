#pragma once
// The easting and northing rulers beside the map: labels of the grid lines,
// drawn on every repaint whether the grid is shown or not. Each ruler is as
// long as the map and moves with it inside its strip.
#include <QWidget>

class RulerStrip : public QWidget {
    Q_OBJECT
public:
    RulerStrip(Qt::Orientation o, QWidget *parent);
    // The map picture's size, which decides the labels.
    void set_map_size(QSize s) {
        map_size_ = s;
        update();
    }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    Qt::Orientation orientation_;
    QSize map_size_;
};
