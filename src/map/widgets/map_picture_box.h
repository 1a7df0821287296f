#pragma once
// frmMain.picMap: the campaign map at full scale with its overlays and the
// unit icons lying on it. It lies inside the map window and moves there as
// the scroll values change; a repaint draws only the exposed part.
#include <QImage>
#include <QWidget>
#include <functional>

#include "canvas/canvas.h"
#include "core/map_picture.h"
#include "map/map_composition.h"
#include "map/map_repaint.h"

class MapPictureBox : public QWidget {
    Q_OBJECT
public:
    explicit MapPictureBox(QWidget *parent = nullptr);
    // Takes the picture over (no copy) and sizes the box to it.
    void set_picture(QImage picture);
    // The same with the map's top rows while the rest decodes: the box
    // takes the whole size, paints from the top rows, and takes the whole
    // picture when its decode ends (and repaints). A paint below the top
    // rows waits for it; should the decode fail, the map is blank (the
    // start-up reports the failure).
    void set_picture(map_picture::Picture picture);
    // The whole picture, once decoded (waits for the rest of the decode).
    const QImage &picture();
    // Whether the whole picture is in (not only its top rows).
    bool has_whole_picture() const { return !rest_; }
    // The drawing state that persists from one repaint to the next.
    DrawState &drawing_state() { return drawing_state_; }
    // What the repaint reads of the window's other controls now.
    RepaintContext context() const { return context_ ? context_() : RepaintContext{}; }

    // What the repaint reads of the window's other controls.
    void set_context_source(std::function<RepaintContext()> f) { context_ = std::move(f); }
    // Presses on the map: button 1 left, 2 right, 4 middle; map pixels.
    void set_press_handler(std::function<void(int, double, double)> f) { press_ = std::move(f); }
    // Presses, pointer moves and releases with the modifier keys (1 Shift,
    // 2 Ctrl, 4 Alt); buttons as for presses, a move gives the buttons held
    // as a mask. A press handler given here is used instead of the one above.
    using PointerHandler = std::function<void(int button, int shift, double x, double y)>;
    using PointerHandlerTaken = std::function<bool(int button, int shift, double x, double y)>;
    void set_pointer_handlers(PointerHandler press, PointerHandler move, PointerHandler release) {
        press4_ = std::move(press);
        move_ = std::move(move);
        release_ = std::move(release);
        setMouseTracking(true);
    }
    // Double clicks (button, modifiers, map pixels): a handler that answers
    // true takes the click; otherwise it counts as a press.
    void set_double_click_handler(PointerHandlerTaken f) { dblclick_ = std::move(f); }
    // Called after every paint (the window refreshes the overview there).
    void set_after_paint(std::function<void()> f) { after_paint_ = std::move(f); }

    // Paints the given part of the map into an image of its size (tests,
    // benchmarks): the same steps as the window's paint. `whole_view`: the
    // part is all the map window shows, as in a full repaint, whose picture
    // is kept (a strip or a corner uncovered is painted and not kept).
    QImage render(const QRect &part, bool whole_view = false);
    // How many repaints the kept picture has served.
    int kept_copies() const { return kept_.copies; }
    // How many repaints copied the kept layers and drew the controls anew.
    int kept_layer_copies() const { return kept_.layer_copies; }
    // How many whole-view repaints took the layers' fingerprint (the rest
    // found them unchanged by the view stamp).
    int layer_fingerprints() const { return kept_.fingerprints; }
    // How many paints of a part of the view copied it from the kept layers.
    int part_copies() const { return kept_.part_copies; }
    // How many whole-view repaints painted only the tiles whose layers changed.
    int tile_repaints() const { return kept_.tile_repaints; }
    // The same into an image of the part's size that the caller keeps.
    void render_into(QImage &out, const QRect &part, bool whole_view = false);

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    // Paints the part r of the map into out, whose top-left pixel is r's.
    // `trust_view_stamp`: a paint event in the program's own loop.
    void paint_into(QImage &out, const QRect &r, bool whole_view, bool trust_view_stamp = false);

    // Takes the whole picture from the decode (waiting for it); `repaint`:
    // paints the map anew with it.
    void take_whole(bool repaint);

    QImage picture_;  // the whole picture, or its top rows while rest_ runs
    std::shared_ptr<map_picture::Decode> rest_;
    QImage buffer_;  // the exposed part, painted before it goes on screen
    map_composition::Kept kept_;  // the last painted part, copied while nothing in it changes
    DrawState drawing_state_;
    std::function<RepaintContext()> context_;
    std::function<void()> after_paint_;
    std::function<void(int, double, double)> press_;
    PointerHandler press4_, move_, release_;
    PointerHandlerTaken dblclick_;
};
