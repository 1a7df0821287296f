#pragma once
// The map window's drawing surface: immediate-mode drawing whose state (pen,
// fill, raster mode, font, text position) persists between drawing calls and
// between repaints. Each painter sets only what it needs; nothing resets the
// state. Two implementations: QPainterCanvas draws pixels, RecordingCanvas
// logs every operation with the state in force (for tests).
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <vector>

// Raster modes and fill styles by their numbers.
namespace raster {
constexpr int MaskPen = 9;   // existing pixel AND colour
constexpr int CopyPen = 13;  // the colour
}  // namespace raster
namespace fill {
constexpr int Solid = 0, Transparent = 1, Horizontal = 2, Vertical = 3, UpDiagonal = 4, DownDiagonal = 5,
              Cross = 6, DiagonalCross = 7;
}

struct DrawState {
    int pen_width = 1;
    int pen_style = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    int32_t pen_color = 0;
    int raster_mode = raster::CopyPen;
    int fill_style = fill::Transparent;
    int32_t fill_color = 0;
    QString font_name;  // empty: the surface's default face
    double font_size = 8;
    bool font_bold = false;
    bool font_italic = false;
    bool font_underline = false;
    bool font_strikethru = false;
    double current_x = 0, current_y = 0;  // the text position
};

class Canvas {
public:
    virtual ~Canvas() = default;

    DrawState ds;  // the persistent drawing state

    // A line in the pen colour, width, style and raster mode.
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    // A box between two corners: outline in the pen colour, or filled with
    // the pen colour when `filled`.
    virtual void box(double x1, double y1, double x2, double y2, bool filled) = 0;
    // A circle (or ellipse by aspect = height / width; the radius is the
    // larger axis), filled by the fill style and colour, outlined by the pen.
    virtual void circle(double x, double y, double radius, double aspect = 1.0) = 0;
    // An arc or, with pie set, a pie slice from start to end (radians,
    // counter-clockwise from east).
    virtual void arc(double x, double y, double radius, double start, double end, bool pie) = 0;
    // Text at the text position in the pen colour and font; the position
    // then moves one line down.
    virtual void print(const QString &text) = 0;
    // A polygon filled by the fill style and colour (alternate rule) and
    // outlined by the pen.
    virtual void polygon(const std::vector<QPointF> &points) = 0;
    // Removes what was drawn (the picture stays).
    virtual void clear() = 0;
    // Copies the part `source` of an image onto the box `target`, every
    // pixel unchanged (no raster mode, no drawing state); `smooth` samples
    // a stretched copy by averaging. A surface without pixels ignores it.
    virtual void image(const QRectF &target, const QImage &picture, const QRectF &source, bool smooth = false);

    // Size of a text in the current font.
    virtual QSizeF text_size(const QString &text) const;
    // The part of the surface being painted: painters may skip objects
    // wholly outside it.
    virtual QRectF exposed() const { return QRectF(-1e9, -1e9, 2e9, 2e9); }

    QFont current_font() const;
};
