#pragma once
// frmMain.picOverviewmap: the fixed picture of the whole campaign map with
// the overlays of the overview (fire fans, lines) and the units' markers,
// kept as drawn until any of them changes.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "display/overview_geometry.h"
#include "map/map_repaint.h"

class QPainter;

class OverviewMap : public QWidget {
    Q_OBJECT
public:
    explicit OverviewMap(QWidget *parent);
    void set_picture(const QImage &img);
    const QImage &picture() const { return picture_; }
    // Whether the pop-up entry "Show lines" is checked.
    // What the overlays read of the main window (the show-lines check mark, the unit panel).
    void set_context_source(std::function<RepaintContext()> f) { context_ = std::move(f); }

    // Pointer events: button(s) as 1 left, 2 right, 4 middle (a move gives
    // the sum of the buttons held); x and y in inner pixels (0 at the inner
    // top left, inside the 2-pixel border).
    using PointerHandler = std::function<void(int buttons, double x, double y)>;
    void set_pointer_handlers(PointerHandler down, PointerHandler move, PointerHandler up) {
        down_ = std::move(down);
        move_ = std::move(move);
        up_ = std::move(up);
    }
    static constexpr int kBorder = overview_geometry::kBorder;

    // Repaints only when what the overview shows has changed since its
    // picture was last drawn (the map calls it after each of its paints).
    void refresh_if_changed();
    // Paints it again, drawn anew if what it shows has changed.
    void refresh();
    // How many times the picture was drawn anew (the rest were copies).
    int redraws() const { return redraws_; }
    // How many fingerprints of what it shows were taken (walks of every unit).
    int fingerprints() const { return fingerprints_; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    // The fingerprint of what it shows; taken anew unless an event was
    // handled since it was last taken.
    uint64_t fingerprint() const;
    uint64_t take_fingerprint() const;
    uint64_t view_key() const;
    void draw(QPainter &p);

    QImage picture_;
    QImage cache_;  // the overview as last drawn
    uint64_t cache_key_ = 0;
    bool cache_valid_ = false;
    mutable uint64_t taken_key_ = 0, taken_events_ = 0, taken_stamp_ = 0, taken_view_ = 0;
    mutable bool taken_ = false, taken_trusted_ = false, retake_ = false;
    mutable int fingerprints_ = 0;
    int redraws_ = 0;
    std::function<RepaintContext()> context_;
    PointerHandler down_, move_, up_;
};
