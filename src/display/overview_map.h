#pragma once
// frmMain.picOverviewmap: the fixed picture of the whole campaign map with
// the overlays of the overview (fire fans, lines) drawn on every repaint.
#include <QImage>
#include <QWidget>
#include <functional>

class OverviewMap : public QWidget {
    Q_OBJECT
public:
    explicit OverviewMap(QWidget *parent);
    void set_picture(const QImage &img);
    const QImage &picture() const { return picture_; }
    // Whether the pop-up entry "Show lines" is checked.
    void set_show_lines_source(std::function<bool()> f) { show_lines_ = std::move(f); }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QImage picture_;
    std::function<bool()> show_lines_;
};
