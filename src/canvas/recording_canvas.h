/*
 * Each call is appended to `ops` as a CanvasOp with its kind, its numbers in call order, any text
 * or points, and a copy of ds. Nothing is drawn. kinds() and of_kind() read the record back in
 * order.
 */
#pragma once
// A canvas that records every drawing operation with the state in force.
#include <QStringList>

#include "canvas/canvas.h"

// args keep the call's order, with a box's `filled` stored as 1 or 0.
struct CanvasOp {
    QString kind;  // "line", "box", "circle", "arc", "print", "polygon", "clear", "image"
    std::vector<double> args;
    QString text;  // printed text
    std::vector<QPointF> points;
    DrawState state;  // as it was when the operation ran
};

class RecordingCanvas : public Canvas {
public:
    void line(double x1, double y1, double x2, double y2) override { add("line", {x1, y1, x2, y2}); }
    void box(double x1, double y1, double x2, double y2, bool filled) override {
        add("box", {x1, y1, x2, y2, filled ? 1.0 : 0.0});
    }
    void circle(double x, double y, double r, double aspect = 1.0) override { add("circle", {x, y, r, aspect}); }
    void arc(double x, double y, double r, double s, double e, bool pie) override {
        // Pies are recorded under the kind "pie".
        add(pie ? "pie" : "arc", {x, y, r, s, e});
    }
    void print(const QString &text) override {
        // The position recorded is from before the print; current_y then moves down by the text's
        // height, so successive prints come one under another.
        CanvasOp op{"print", {ds.current_x, ds.current_y}, text, {}, ds};
        ops.push_back(op);
        ds.current_y += text_size(text).height();
    }
    void polygon(const std::vector<QPointF> &points) override {
        ops.push_back({"polygon", {}, {}, points, ds});
    }
    void clear() override { add("clear", {}); }
    void image(const QRectF &t, const QImage &, const QRectF &s, bool smooth = false) override {
        // Only the rectangles and the smooth flag are recorded, not the picture.
        add("image", {t.x(), t.y(), t.width(), t.height(), s.x(), s.y(), s.width(), s.height(), smooth ? 1.0 : 0.0});
    }
    QRectF exposed() const override { return exposed_; }
    void set_exposed(const QRectF &r) { exposed_ = r; }

    // The kinds of all operations, in order.
    QStringList kinds() const {
        QStringList k;
        for (const auto &o : ops) k << o.kind;
        return k;
    }
    std::vector<CanvasOp> of_kind(const QString &kind) const {
        std::vector<CanvasOp> out;
        for (const auto &o : ops)
            if (o.kind == kind) out.push_back(o);
        return out;
    }

    std::vector<CanvasOp> ops;

private:
    void add(const QString &kind, std::vector<double> args) { ops.push_back({kind, std::move(args), {}, {}, ds}); }
    QRectF exposed_{-1e9, -1e9, 2e9, 2e9};
};
