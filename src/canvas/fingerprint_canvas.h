#pragma once
// A canvas that draws nothing and keeps a fingerprint of what would be
// drawn: every operation with its arguments and the drawing state it uses.
// Two runs of the same painters give the same fingerprint exactly when they
// would draw the same thing, so a picture painted once can be kept until
// the fingerprint changes.
#include <QFontMetricsF>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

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

// What a part of the view shows, tile by tile: the fingerprint of every
// operation that may reach a tile, in order. A tile whose fingerprint is as
// before shows the same pixels (over the same picture), so only the tiles
// whose fingerprints changed need painting again.
struct TileKeys {
    static constexpr int kTile = 128;  // pixels a side
    QRect part;                        // map pixels the tiles cover
    int columns = 0, rows = 0;
    std::vector<uint64_t> keys;  // row by row

    explicit TileKeys(QRect part = {})
        : part(part),
          columns((std::max(0, part.width()) + kTile - 1) / kTile),
          rows((std::max(0, part.height()) + kTile - 1) / kTile),
          keys(size_t(columns) * size_t(rows), 0xCBF29CE484222325ull) {}
    // The map pixels of tile (column, row), cut to the part.
    QRect tile(int column, int row) const {
        return QRect(part.x() + column * kTile, part.y() + row * kTile, kTile, kTile) & part;
    }
    // Mixes an operation's fingerprint into every tile that `box` (map
    // pixels, every pixel the operation may set) meets.
    void add(uint64_t op, const QRectF &box) {
        if (keys.empty() || !(box.right() >= part.left() && box.left() < part.x() + part.width() &&
                              box.bottom() >= part.top() && box.top() < part.y() + part.height()))
            return;
        const int c0 = index(box.left(), part.x(), columns), c1 = index(box.right(), part.x(), columns);
        const int r0 = index(box.top(), part.y(), rows), r1 = index(box.bottom(), part.y(), rows);
        for (int r = r0; r <= r1; ++r) {
            uint64_t *k = keys.data() + size_t(r) * size_t(columns);
            for (int c = c0; c <= c1; ++c) {
                Fingerprint f(k[c]);
                f.add(op);
                k[c] = f.value();
            }
        }
    }
    // The column or row of the tiles that map coordinate v lies in
    // (origin: the part's edge), held to the part.
    static int index(double v, double origin, int count) {
        return int(std::clamp(std::floor((v - origin) / kTile), 0.0, double(count - 1)));
    }
    void add_everywhere(uint64_t op) { add(op, QRectF(part).adjusted(-1, -1, 1, 1)); }
    // The same for a line from (x1, y1) to (x2, y2) that sets pixels within
    // m of it: only the tiles along it.
    void add_line(uint64_t op, double x1, double y1, double x2, double y2, double m) {
        if (!(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2))) {
            add_everywhere(op);
            return;
        }
        const QRectF box = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized().adjusted(-m, -m, m, m);
        if (!(std::abs(y2 - y1) > kTile && std::abs(x2 - x1) > kTile) || !box.intersects(QRectF(part))) {
            add(op, box);
            return;
        }
        // Row by row of tiles: the part of the line within the row's band
        // (widened by m), widened by m across.
        const int r0 = index(box.top(), part.y(), rows), r1 = index(box.bottom(), part.y(), rows);
        for (int r = r0; r <= r1; ++r) {
            const double top = part.y() + double(r) * kTile - m, bottom = part.y() + double(r + 1) * kTile + m;
            double ta = (top - y1) / (y2 - y1), tb = (bottom - y1) / (y2 - y1);
            if (ta > tb) std::swap(ta, tb);
            ta = std::max(ta, 0.0);
            tb = std::min(tb, 1.0);
            if (ta > tb) continue;
            const double xa = x1 + ta * (x2 - x1), xb = x1 + tb * (x2 - x1);
            add(op, QRectF(QPointF(std::min(xa, xb) - m, part.y() + double(r) * kTile),
                           QPointF(std::max(xa, xb) + m, part.y() + double(r + 1) * kTile - 1)));
        }
    }
};

class FingerprintCanvas : public Canvas {
public:
    explicit FingerprintCanvas(QRectF exposed) : exposed_(exposed) {}

    // Also keeps the fingerprints of the tiles of `tiles` (null: none).
    void set_tiles(TileKeys *tiles) { tiles_ = tiles; }

    void line(double x1, double y1, double x2, double y2) override {
        const uint64_t key = op(1, {x1, y1, x2, y2}, QRectF());
        if (tiles_) tiles_->add_line(key, x1, y1, x2, y2, ds.pen_width + 3);
    }
    void box(double x1, double y1, double x2, double y2, bool filled) override {
        const double m = ds.pen_width + 3;
        op(2, {x1, y1, x2, y2, filled ? 1.0 : 0.0},
           QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized().adjusted(-m, -m, m, m));
    }
    void circle(double x, double y, double r, double aspect = 1.0) override {
        op(3, {x, y, r, aspect}, round_box(x, y, r));
    }
    void arc(double x, double y, double r, double s, double e, bool pie) override {
        op(4, {x, y, r, s, e, pie ? 1.0 : 0.0}, tiles_ ? arc_box(x, y, r, s, e, pie) : QRectF());
    }
    void print(const QString &text) override {
        // The text runs right and down from the text position; no line is
        // wider than its characters at the widest glyph (or twice the
        // height), and no text taller than its lines.
        const double x = ds.current_x, y = ds.current_y;
        QRectF box;
        if (tiles_) {
            const QFontMetricsF &m = metrics();
            const double wide = std::max(m.maxWidth(), 2 * m.height()) * text.size() + 2;
            const double high = m.height() * (1 + text.count(u'\n')) + 2;
            box = QRectF(x - 4, y - 4, wide + 8, high + 8);
        }
        Fingerprint one;
        one.add(text);
        op(5, {x, y}, box, one.value());
        ds.current_y += line_height();
    }
    void polygon(const std::vector<QPointF> &points) override {
        Fingerprint one;
        one.add(points.size());
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (const auto &p : points) {
            one.add(p.x());
            one.add(p.y());
            x0 = std::min(x0, p.x());
            y0 = std::min(y0, p.y());
            x1 = std::max(x1, p.x());
            y1 = std::max(y1, p.y());
        }
        const double m = ds.pen_width + 3;
        op(6, {}, points.empty() ? QRectF() : QRectF(QPointF(x0, y0), QPointF(x1, y1)).adjusted(-m, -m, m, m),
           one.value());
    }
    void clear() override {
        op(7, {}, QRectF());
        if (tiles_) tiles_->add_everywhere(0x7);
    }
    void image(const QRectF &t, const QImage &picture, const QRectF &s, bool smooth = false) override {
        op(8, {t.x(), t.y(), t.width(), t.height(), s.x(), s.y(), s.width(), s.height(), smooth ? 1.0 : 0.0},
           t.normalized().adjusted(-2, -2, 2, 2), uint64_t(picture.cacheKey()));
    }
    QRectF exposed() const override { return exposed_; }
    // Measured in the font of the state, whose metrics are kept while the
    // font stays the same (painters measure many texts in one font).
    QSizeF text_size(const QString &text) const override { return {metrics().horizontalAdvance(text), metrics().height()}; }

    uint64_t value() const { return fp_.value(); }
    Fingerprint &fingerprint() { return fp_; }

private:
    // Every pixel a circle, arc or pie of radius r may set: the pen, and
    // the painter's curves laid flat a pixel or so off the true circle.
    QRectF round_box(double x, double y, double r) const {
        const double m = std::abs(r) * (1 + 1e-3) + ds.pen_width + 4;
        return QRectF(x - m, y - m, 2 * m, 2 * m);
    }
    // Every pixel an arc or pie may set: its ends, the compass points it
    // passes and (a pie) the centre, widened as a circle's box is and by
    // the ends' rounding to the painter's sixteenths of a degree.
    QRectF arc_box(double x, double y, double r, double start, double end, bool pie) const {
        const QRectF round = round_box(x, y, r);
        if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(r) && std::isfinite(start) && std::isfinite(end)))
            return round;
        constexpr double kTurn = 2 * 3.14159265358979323846;
        double span = end - start;
        while (span < 0) span += kTurn;
        if (span >= kTurn - 1e-9) return round;
        const double ar = std::abs(r);
        double x0 = pie ? x : 1e300, x1 = pie ? x : -1e300, y0 = pie ? y : 1e300, y1 = pie ? y : -1e300;
        const auto take = [&](double a) {
            const double px = x + ar * std::cos(a), py = y - ar * std::sin(a);
            x0 = std::min(x0, px);
            x1 = std::max(x1, px);
            y0 = std::min(y0, py);
            y1 = std::max(y1, py);
        };
        take(start);
        take(start + span);
        const double first = std::ceil(start / (kTurn / 4)) * (kTurn / 4);
        for (double a = first; a < start + span; a += kTurn / 4) take(a);
        const double m = ar * 3e-3 + ds.pen_width + 4;
        return QRectF(QPointF(x0 - m, y0 - m), QPointF(x1 + m, y1 + m)) & round;
    }
    // An operation: its kind and arguments, what else it draws with
    // (`extra`: a text, the points, a picture) and the drawing state it
    // uses, into the fingerprint and, with tiles, into those its box meets.
    uint64_t op(int kind, std::initializer_list<double> args, const QRectF &box, uint64_t extra = 0) {
        Fingerprint one;
        one.add(kind);
        for (double a : args) one.add(a);
        one.add(extra);
        // The state each operation draws with; the font's name by its own
        // fingerprint, taken when it changes (it is the one field that is
        // not a number).
        if (!font_name_hashed_ || ds.font_name != hashed_font_name_) {
            hashed_font_name_ = ds.font_name;
            font_name_hashed_ = true;
            Fingerprint name;
            name.add(ds.font_name);
            font_name_key_ = name.value();
        }
        const struct {
            int32_t pen_width, pen_style, pen_color, raster_mode, fill_style, fill_color, font_flags, pad;
            double font_size;
            uint64_t font_name;
        } st{ds.pen_width, ds.pen_style, ds.pen_color, ds.raster_mode, ds.fill_style, ds.fill_color, font_flags(), 0,
             ds.font_size, font_name_key_};
        one.add(st);
        fp_.add(one.value());
        if (tiles_ && !box.isNull()) tiles_->add(one.value(), box);
        return one.value();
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
    uint64_t font_name_key_ = 0;
    TileKeys *tiles_ = nullptr;
};
