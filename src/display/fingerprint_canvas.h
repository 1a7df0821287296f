#pragma once
// A canvas that draws nothing and keeps a fingerprint of what would be
// drawn: every operation with its arguments and the drawing state it uses.
// Two runs of the same painters give the same fingerprint exactly when they
// would draw the same thing, so a picture painted once can be kept until
// the fingerprint changes.
#include <QImage>
#include <cstdint>
#include <cstring>

#include "display/canvas.h"

class Fingerprint {
public:
    void add(const void *data, size_t n) {
        const auto *b = static_cast<const unsigned char *>(data);
        for (size_t i = 0; i < n; ++i) {
            h_ ^= b[i];
            h_ *= 0x100000001B3ull;  // FNV-1a, 64 bits
        }
    }
    template <typename T>
    void add(const T &v) {
        static_assert(std::is_trivially_copyable_v<T>);
        add(&v, sizeof v);
    }
    void add(const QString &s) {
        add(s.size());
        add(s.constData(), sizeof(QChar) * s.size());
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0xCBF29CE484222325ull;
};

class FingerprintCanvas : public Canvas {
public:
    explicit FingerprintCanvas(QRectF exposed) : exposed_(exposed) {}

    void line(double x1, double y1, double x2, double y2) override { op(1, {x1, y1, x2, y2}); }
    void box(double x1, double y1, double x2, double y2, bool filled) override {
        op(2, {x1, y1, x2, y2, filled ? 1.0 : 0.0});
    }
    void circle(double x, double y, double r, double aspect = 1.0) override { op(3, {x, y, r, aspect}); }
    void arc(double x, double y, double r, double s, double e, bool pie) override {
        op(4, {x, y, r, s, e, pie ? 1.0 : 0.0});
    }
    void print(const QString &text) override {
        op(5, {ds.current_x, ds.current_y});
        fp_.add(text);
        ds.current_y += text_size(text).height();
    }
    void polygon(const std::vector<QPointF> &points) override {
        op(6, {double(points.size())});
        for (const auto &p : points) op(0, {p.x(), p.y()});
    }
    void clear() override { op(7, {}); }
    void image(const QRectF &t, const QImage &picture, const QRectF &s, bool smooth = false) override {
        op(8, {t.x(), t.y(), t.width(), t.height(), s.x(), s.y(), s.width(), s.height(), smooth ? 1.0 : 0.0});
        fp_.add(picture.cacheKey());
    }
    QRectF exposed() const override { return exposed_; }

    uint64_t value() const { return fp_.value(); }
    Fingerprint &fingerprint() { return fp_; }

private:
    void op(int kind, std::initializer_list<double> args) {
        fp_.add(kind);
        for (double a : args) fp_.add(a);
        fp_.add(ds.pen_width);
        fp_.add(ds.pen_style);
        fp_.add(ds.pen_color);
        fp_.add(ds.raster_mode);
        fp_.add(ds.fill_style);
        fp_.add(ds.fill_color);
        fp_.add(ds.font_name);
        fp_.add(ds.font_size);
        const int font_flags = ds.font_bold | ds.font_italic << 1 | ds.font_underline << 2 | ds.font_strikethru << 3;
        fp_.add(font_flags);
    }
    QRectF exposed_;
    Fingerprint fp_;
};
