#pragma once
// A canvas that draws nothing and keeps a fingerprint of what would be
// drawn: every operation with its arguments and the drawing state it uses.
// Two runs of the same painters give the same fingerprint exactly when they
// would draw the same thing, so a picture painted once can be kept until
// the fingerprint changes.
#include <QFontMetricsF>
#include <QImage>
#include <cstdint>
#include <cstring>
#include <optional>

#include "canvas/canvas.h"

class Fingerprint {
public:
    Fingerprint() = default;
    // Goes on from a value taken before (what was added then, then more).
    explicit Fingerprint(uint64_t from) : h_(from) {}
    void add(const void *data, size_t n) {
        // Eight bytes at a time, each word mixed in (multiply and fold), the
        // tail one byte at a time.
        const auto *b = static_cast<const unsigned char *>(data);
        size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, b + i, 8);
            mix(w);
        }
        for (; i < n; ++i) mix(b[i] | 0x100u);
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
    void mix(uint64_t w) {
        h_ ^= w;
        h_ *= 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 29;
    }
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
        ds.current_y += line_height();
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
    // Measured in the font of the state, whose metrics are kept while the
    // font stays the same (painters measure many texts in one font).
    QSizeF text_size(const QString &text) const override { return {metrics().horizontalAdvance(text), metrics().height()}; }

    uint64_t value() const { return fp_.value(); }
    Fingerprint &fingerprint() { return fp_; }

private:
    void op(int kind, std::initializer_list<double> args) {
        fp_.add(kind);
        for (double a : args) fp_.add(a);
        // The state each operation draws with; the font's name only when it
        // changes (it is the one field that is not a number).
        const struct {
            int32_t pen_width, pen_style, pen_color, raster_mode, fill_style, fill_color, font_flags, pad;
            double font_size;
        } st{ds.pen_width, ds.pen_style, ds.pen_color, ds.raster_mode, ds.fill_style, ds.fill_color, font_flags(), 0,
             ds.font_size};
        fp_.add(st);
        if (!font_name_hashed_ || ds.font_name != hashed_font_name_) {
            hashed_font_name_ = ds.font_name;
            font_name_hashed_ = true;
            fp_.add(-1);
            fp_.add(ds.font_name);
        }
    }
    double line_height() const { return metrics().height(); }
    const QFontMetricsF &metrics() const {
        if (!metrics_ || font_name_ != ds.font_name || font_size_ != ds.font_size || font_flags_ != font_flags()) {
            font_name_ = ds.font_name;
            font_size_ = ds.font_size;
            font_flags_ = font_flags();
            metrics_.emplace(current_font());
        }
        return *metrics_;
    }
    int font_flags() const {
        return ds.font_bold | ds.font_italic << 1 | ds.font_underline << 2 | ds.font_strikethru << 3;
    }
    QRectF exposed_;
    Fingerprint fp_;
    mutable std::optional<QFontMetricsF> metrics_;
    mutable QString font_name_;
    mutable double font_size_ = 0;
    mutable int font_flags_ = 0;
    QString hashed_font_name_;
    bool font_name_hashed_ = false;
};
