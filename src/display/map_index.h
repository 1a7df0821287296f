#pragma once
// A grid of the controls that lie on the map in thousands (unit icons, state
// markers), so that a paint of a small part of the map visits only the
// controls near it.
//
// The grid is built anew for every paint, in one pass over the controls'
// plain numbers (index, box), and dropped after it (but where the view
// stamp vouches for it: Paint below). Positions change in many
// places (drags, loads, copies, deletes, "Move to...", the tray, Delete
// everything) by writing the records directly, so nothing could tell a kept
// grid that it is out of date; a grid that lives only for one paint never is.
// The pass is a small part of a strip's repaint even at 20,000 units; what it
// saves is the per-control work behind it (unit lookups by ID, names laid
// out, boxes tested one by one through their records).
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/campaign_state.h"
#include "core/control_array.h"

namespace map_index {

template <typename T>
class Grid {
public:
    struct Entry {
        int index;    // the control's index in its array
        double left, top, width, height;
        T *control;   // valid while the paint lasts (a paint unloads nothing)
    };

    // The loaded controls of `controls` below index `end` for which
    // keep(control) holds.
    template <typename Keep>
    Grid(ControlArray<T> &controls, int end, Keep keep) {
        for (int i = 1; i < end; ++i) {
            T *c = controls.find(i);
            if (!c || !keep(*c)) continue;
            const Entry e{i, double(c->left), double(c->top), double(c->width), double(c->height), c};
            if (!std::isfinite(e.left) || !std::isfinite(e.top) || !std::isfinite(e.width) ||
                !std::isfinite(e.height)) {
                odd_.push_back(e);  // no cell holds it: every query offers it
                continue;
            }
            entries_.push_back(e);
        }
        if (entries_.empty()) return;
        min_left_ = max_left_ = entries_[0].left;
        min_top_ = max_top_ = entries_[0].top;
        for (const Entry &e : entries_) {
            min_left_ = std::min(min_left_, e.left);
            max_left_ = std::max(max_left_, e.left);
            min_top_ = std::min(min_top_, e.top);
            max_top_ = std::max(max_top_, e.top);
            min_w_ = std::min(min_w_, e.width);
            max_w_ = std::max(max_w_, e.width);
            min_h_ = std::min(min_h_, e.height);
            max_h_ = std::max(max_h_, e.height);
        }
        // 256-pixel cells; larger ones where the controls spread far beyond
        // any map, so that the grid stays small.
        cell_ = kCell;
        while ((max_left_ - min_left_) / cell_ > kMaxCells || (max_top_ - min_top_) / cell_ > kMaxCells) cell_ *= 2;
        cols_ = static_cast<int>((max_left_ - min_left_) / cell_) + 1;
        rows_ = static_cast<int>((max_top_ - min_top_) / cell_) + 1;
        // Counting sort into the cells, each cell's entries in ascending index.
        start_.assign(static_cast<size_t>(cols_) * rows_ + 1, 0);
        std::vector<int> cell_of(entries_.size());
        for (size_t k = 0; k < entries_.size(); ++k) {
            cell_of[k] = row(entries_[k].top) * cols_ + col(entries_[k].left);
            ++start_[cell_of[k] + 1];
        }
        for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
        sorted_.resize(entries_.size());
        std::vector<int> fill(start_.begin(), start_.end() - 1);
        for (size_t k = 0; k < entries_.size(); ++k) sorted_[fill[cell_of[k]]++] = static_cast<int>(k);
    }

    // Entries whose left lies in [left_min, left_max] and whose top lies in
    // [top_min, top_max] (and the odd ones with a position that is not a
    // number), in ascending index: the order the controls are drawn in.
    std::vector<const Entry *> query(double left_min, double left_max, double top_min, double top_max) const {
        std::vector<const Entry *> out;
        for (const Entry &e : odd_) out.push_back(&e);
        if (!entries_.empty() && left_min <= max_left_ && left_max >= min_left_ && top_min <= max_top_ &&
            top_max >= min_top_) {
            const int c0 = col(std::max(left_min, min_left_)), c1 = col(std::min(left_max, max_left_));
            const int r0 = row(std::max(top_min, min_top_)), r1 = row(std::min(top_max, max_top_));
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) {
                    const int cell = r * cols_ + c;
                    for (int k = start_[cell]; k < start_[cell + 1]; ++k) {
                        const Entry &e = entries_[sorted_[k]];
                        if (e.left >= left_min && e.left <= left_max && e.top >= top_min && e.top <= top_max)
                            out.push_back(&e);
                    }
                }
        }
        std::sort(out.begin(), out.end(), [](const Entry *a, const Entry *b) { return a->index < b->index; });
        return out;
    }

    // Entries whose box may meet r: a superset of those that do, for the
    // caller's own exact test.
    std::vector<const Entry *> near(const QRectF &r) const {
        // A box of negative size reaches back from its corner.
        const double w_after = std::max(max_width(), 0.0), w_before = std::max(-min_width(), 0.0);
        const double h_after = std::max(max_height(), 0.0), h_before = std::max(-min_height(), 0.0);
        return query(r.left() - w_after - 1, r.right() + w_before + 1, r.top() - h_after - 1,
                     r.bottom() + h_before + 1);
    }

    bool empty() const { return entries_.empty() && odd_.empty(); }
    // The entry of the highest index (nullptr with none): the control drawn
    // last when all are drawn.
    const Entry *last() const {
        const Entry *a = entries_.empty() ? nullptr : &entries_.back();
        const Entry *b = odd_.empty() ? nullptr : &odd_.back();
        if (!a) return b;
        return b && b->index > a->index ? b : a;
    }
    // The extremes of the boxes' sizes (0 with no entries).
    double min_width() const { return entries_.empty() ? 0 : min_w_; }
    double max_width() const { return entries_.empty() ? 0 : max_w_; }
    double min_height() const { return entries_.empty() ? 0 : min_h_; }
    double max_height() const { return entries_.empty() ? 0 : max_h_; }

    static constexpr double kCell = 256;

private:
    static constexpr double kMaxCells = 512;
    int col(double left) const { return std::clamp(static_cast<int>((left - min_left_) / cell_), 0, cols_ - 1); }
    int row(double top) const { return std::clamp(static_cast<int>((top - min_top_) / cell_), 0, rows_ - 1); }

    std::vector<Entry> entries_, odd_;
    std::vector<int> start_;   // first position in sorted_ of each cell, row by row
    std::vector<int> sorted_;  // entry numbers by cell
    double cell_ = kCell;
    int cols_ = 0, rows_ = 0;
    double min_left_ = 0, max_left_ = 0, min_top_ = 0, max_top_ = 0;
    double min_w_ = std::numeric_limits<double>::max(), max_w_ = std::numeric_limits<double>::lowest();
    double min_h_ = std::numeric_limits<double>::max(), max_h_ = std::numeric_limits<double>::lowest();
};

// The grid of the shown unit icons (visible, not in the tray) of the
// campaign. While a Paint lives (one paint of the map: the layers that print
// names and the controls, none of which moves, shows, hides or parks an
// icon) the grid is built once and shared; outside one every call builds a
// grid of its own. A paint given a view stamp it may trust
// (core/view_stamp.h) keeps its grid when it ends, and the next paint under
// the same stamp starts from it: nothing moved, showed, hid, parked, loaded
// or unloaded an icon meanwhile (the steps of a scroll, of a drag, of the
// band).
class Paint {
public:
    explicit Paint(std::optional<uint64_t> trusted_stamp = std::nullopt) {
        if (++depth() > 1) return;
        auto &k = kept();
        if (!trusted_stamp || !k.valid || k.stamp != *trusted_stamp || k.icon_count != state().unit_icon_count)
            shared().reset();
        k.valid = trusted_stamp.has_value();
        k.stamp = trusted_stamp.value_or(0);
        k.icon_count = state().unit_icon_count;
    }
    ~Paint() {
        if (--depth() == 0 && !kept().valid) shared().reset();
    }
    Paint(const Paint &) = delete;
    Paint &operator=(const Paint &) = delete;

private:
    friend std::shared_ptr<const Grid<UnitIconControl>> shown_icons();
    struct Kept {
        bool valid = false;
        uint64_t stamp = 0;
        int icon_count = 0;
    };
    static Kept &kept() {
        static Kept k;
        return k;
    }
    static int &depth() {
        static int d = 0;
        return d;
    }
    static std::shared_ptr<const Grid<UnitIconControl>> &shared() {
        static std::shared_ptr<const Grid<UnitIconControl>> g;
        return g;
    }
};

inline std::shared_ptr<const Grid<UnitIconControl>> shown_icons() {
    auto make = [] {
        auto &s = state();
        return std::make_shared<const Grid<UnitIconControl>>(
            s.frmMain.imgUnit, s.unit_icon_count, [](const UnitIconControl &c) { return c.visible && !c.in_tray; });
    };
    if (Paint::depth() == 0) return make();
    auto &g = Paint::shared();
    if (!g) g = make();
    return g;
}

}  // namespace map_index
