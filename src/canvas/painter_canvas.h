#pragma once
// The canvas over a QPainter: on the map window while it paints, or on an
// image. The mask pen is a raster operation on what lies underneath
// (existing pixel AND colour), so the painter's device must be a raster one
// (a QImage or a widget's raster backing store).
#include <QPainter>
#include <QFontMetricsF>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "canvas/canvas.h"

class QPainterCanvas : public Canvas {
public:
    // `on_clear` restores what lies under the drawings (e.g. the picture).
    explicit QPainterCanvas(QPainter &p, QRectF exposed = QRectF(-1e9, -1e9, 2e9, 2e9),
                            std::function<void()> on_clear = {});

    void line(double x1, double y1, double x2, double y2) override;
    void box(double x1, double y1, double x2, double y2, bool filled) override;
    void circle(double x, double y, double radius, double aspect = 1.0) override;
    void arc(double x, double y, double radius, double start, double end, bool pie) override;
    void print(const QString &text) override;
    void polygon(const std::vector<QPointF> &points) override;
    void clear() override;
    void image(const QRectF &target, const QImage &picture, const QRectF &source, bool smooth = false) override;
    QSizeF text_size(const QString &text) const override;
    QRectF exposed() const override { return exposed_; }

    // The 32-bit pixels the painter draws on (taken before the painter was
    // made), with the map point of the top-left pixel: lines are then drawn
    // on them directly.
    void set_raster_target(uchar *bits, qsizetype bytes_per_line, QSize size, QPointF origin);

    // Moves the painter to another device (the canvas keeps its state).
    void set_painter(QPainter &p) {
        p_ = &p;
        covered_ = {};
        run_.valid = false;
        drop_coverage();
    }

    // Circles and pies by the mask pen that every canvas left out since the
    // program started because they could change no pixel (every pixel they
    // may touch was ANDed with their colour already); and a switch that has
    // every canvas draw them all (for comparisons).
    static uint64_t shapes_skipped();
    static void set_skip_covered(bool on);

private:
    void apply_raster_mode();
    // The line from a to b, the steps of its walk from t0 to t1 (the part
    // that may show) only; its dashes begin `phase` pixels into the pattern.
    void raster_line(QPointF a, QPointF b, double t0, double t1, double phase = 0);
    // A line on the raster target whose dashes begin `phase` pixels into
    // the pattern (the edges of an outline carry it on from edge to edge).
    void target_line(double x1, double y1, double x2, double y2, double phase);
    // Fills the polygon on the raster target by the scanline fill; false
    // (nothing drawn) when the painter's state is not one it matches.
    bool fill_on_target(const std::vector<QPointF> &points, const QBrush &pattern);
    // A filled pie or circle that holds the whole of the painter's clip: its
    // fill laid over the clip (its outline cannot reach it); false when it
    // does not hold it (the caller draws it).
    bool fill_held_clip(double x, double y, double radius, int start16, int span16, const QBrush &b);
    // Fills the pie (or without `pie` the ellipse) of radii rx, ry about
    // the whole pixel (x, y) from the rows the painter fills for that shape,
    // kept per shape and moved to the centre: the painter's own pixels
    // without its path building per shape. Rows that a fill of the same
    // colour and raster mode has laid since any other drawing are not laid
    // again. False (nothing drawn) where the painter's state is not one it
    // matches.
    // With `mark`, the pixels laid (or laid by the run before) are marked
    // as ANDed with the fill colour.
    bool fill_from_rows(double x, double y, double rx, double ry, int start16, int span16, bool pie, bool mark = false);
    // The image the painter draws on, its clip (one rectangle) and its
    // origin in whole pixels, when its state is plain (no transformation
    // but a move by whole pixels, no antialiasing, opacity or brush origin).
    struct Surface {
        const QImage *image = nullptr;
        QRect clip;
        int dx = 0, dy = 0;
    };
    std::optional<Surface> plain_surface() const;
    // The painted part in whole pixels (map points), where it is a bounded
    // one: fills laid by the canvas itself stop at it.
    std::optional<QRect> exposed_pixels() const;
    // Notes drawing since the last whole-clip fill: in one colour (and the
    // raster mode of the state) or not.
    void note_drawing(bool one_colour, int32_t colour = 0);

    // The pixels known to be ANDed with a colour. Under the mask pen a
    // pixel once ANDed with a colour stays so through any other AND (the
    // operation is commutative and idempotent), until something is drawn
    // in another way. So a circle or a pie in one colour, fill and outline,
    // all of whose pixels are known so, changes nothing and is left out.
    // Only the pixels of fills laid from the painter's own rows are marked
    // (an under-estimate); a shape is left out only when the widest set of
    // pixels it may touch is marked. The canvas must be the only one to
    // draw on its device while it draws (as for the whole-clip fills).
    struct CoverLayer {
        int32_t colour = 0;
        bool live = false;
        bool all = false;  // every pixel of the device
        int full_rows = 0;
        int marked_from = 0, marked_to = -1;  // the rows marked
        uint64_t used = 0;
        std::vector<uint64_t> bits;  // `words` per row
        std::vector<uint8_t> full;   // per row: every pixel of it
    };
    struct Coverage {
        const uchar *bits = nullptr;
        int width = 0, height = 0, words = 0;
        qsizetype bpl = 0;
        uint64_t tick = 0;
        std::vector<CoverLayer> layers;
    } coverage_;
    // Forgets every colour's pixels.
    void drop_coverage();
    // The plain surface of a circle or pie that only ANDs the pixels with
    // one solid colour (the mask pen, a solid fill in the pen's colour or
    // none), the coverage then kept for it; otherwise none, the coverage
    // dropped.
    std::optional<Surface> and_surface(const QBrush &b);
    // The colour's layer (made when `make`, on the surface's device), or null.
    CoverLayer *cover_layer(int32_t colour, bool make);
    void mark_covered(CoverLayer &layer, int row, int from, int to);
    // Whether every pixel the shape (fill and outline) may touch on the
    // surface under its clip is ANDed with the colour.
    bool shape_covered(const Surface &s, int32_t colour, double x, double y, double r, int start16, int span16) const;
    // Leaves out the circle or pie (span16 a whole turn: the circle) when it
    // would change no pixel, leaving the painter as drawing it would.
    bool skip_covered(const std::optional<Surface> &s, const QBrush &b, double x, double y, double r, int start16,
                      int span16);
    QPen pen() const;
    int effective_pen_style() const;
    QBrush brush() const;
    QBrush pattern_brush() const;

    // The font of the drawing state, made again only when the state changes.
    const QFont &font_of_state() const;

    QPainter *p_;
    QRectF exposed_;
    uchar *target_ = nullptr;
    qsizetype target_bpl_ = 0;
    QSize target_size_;
    QPointF target_origin_;
    struct FontState {
        QString name;
        double size = 0;
        bool bold = false, italic = false, underline = false, strikethru = false;
    };
    mutable FontState font_state_;
    mutable bool painter_has_font_ = false;
    mutable QFont font_;
    mutable std::optional<QFontMetricsF> metrics_;
    std::function<void()> on_clear_;
    // What whole-clip fills have laid since drawing in any other colour or
    // raster mode: the fill styles in `colour` over `clip`. Every drawing
    // since was in that colour and mode, so the same fill again would
    // change no pixel (a pixel once set to it, or ANDed with it, stays so).
    struct Covered {
        bool valid = false;
        int32_t colour = 0;
        int mode = 0;
        QRectF clip;
        unsigned styles = 0;
    } covered_;
    // The fills laid by fill_from_rows since drawing in any other colour or
    // raster mode, on one image under one clip and origin: for each row of
    // the image and fill style, one run of pixels [lo, hi] laid (the longest
    // known), valid while `run` is the run's number.
    struct Run {
        bool valid = false;
        int32_t colour = 0;
        int mode = 0;
        const uchar *bits = nullptr;
        QRect clip;
        int dx = 0, dy = 0;
        uint32_t number = 0;
        // Per fill style, rows full_from to full_to hold nothing more to
        // lay across the whole clip (empty when from > to).
        int full_from[8] = {}, full_to[8] = {};
    } run_;
    struct RowLaid {
        uint32_t run[8] = {};
        int lo[8] = {}, hi[8] = {};
    };
    std::vector<RowLaid> laid_;
};
