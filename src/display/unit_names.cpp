#include "display/unit_names.h"

#include <QHash>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <typeinfo>
#include <vector>

#include "canvas/canvas.h"
#include "core/campaign_state.h"
#include "display/map_index.h"

namespace map_layers {
namespace {

enum class Where { Below, Beside };

// The width of a name in the canvas's current font. Names far left of the
// painted part are measured to learn whether they reach it; laying a text
// out costs far more than looking it up, and the same names come back on
// every paint, so the widths are kept by text (for one kind of canvas and
// one font: a change of either starts the lists anew). A scroll step of a
// large campaign asks for thousands of far names, so each icon also keeps
// the unit its tag named and the widths of that unit's texts, while the
// units' keys, the tag and the texts are the same (copies of the texts are
// kept, so a text changed in place is a text of its own).
class NameWidths {
public:
    explicit NameWidths(const Canvas &c) {
        const QString font = c.current_font().key();
        const std::type_info *kind = &typeid(c);
        auto &k = kept();
        if (k.kind != kind || k.font != font || k.widths.size() > kMaxKept) {
            k.widths.clear();
            k.icons.clear();
            k.kind = kind;
            k.font = font;
        }
    }
    double of(const Canvas &c, const QString &text) {
        auto &w = kept().widths;
        auto it = w.constFind(text);
        if (it != w.constEnd()) return *it;
        const double width = c.text_size(text).width();
        w.insert(text, width);
        return width;
    }
    // The width of the name (below) or HQ name (beside) of the unit the icon
    // of `index` names by `tag`; raises 5 when no unit bears the tag.
    double of_icon(const Canvas &c, int index, const QString &tag, Where where) {
        auto &icons = kept().icons;
        if (static_cast<size_t>(index) >= icons.size()) icons.resize(static_cast<size_t>(index) + 1);
        Icon &k = icons[static_cast<size_t>(index)];
        const auto &units = state().colUnits;
        if (!k.unit || k.stamp != units.stamp() || k.tag.constData() != tag.constData() || k.tag.size() != tag.size()) {
            const auto &unit = units.item(tag);
            k = Icon{};
            k.unit = unit.get();
            k.stamp = units.stamp();
            k.tag = tag;
        }
        const int w = where == Where::Below ? 0 : 1;
        const QString &text = w == 0 ? k.unit->name : k.unit->parent_name;
        if (!k.measured[w] || k.text[w].constData() != text.constData() || k.text[w].size() != text.size()) {
            k.width[w] = of(c, text);
            k.text[w] = text;
            k.measured[w] = true;
        }
        return k.width[w];
    }

private:
    static constexpr qsizetype kMaxKept = 100000;
    struct Icon {
        const oUnits *unit = nullptr;
        uint64_t stamp = 0;
        QString tag;
        QString text[2];  // name, HQ name
        double width[2] = {0, 0};
        bool measured[2] = {false, false};
    };
    struct Kept {
        const std::type_info *kind = nullptr;
        QString font;
        QHash<QString, double> widths;
        std::vector<Icon> icons;  // by icon index
    };
    static Kept &kept() {
        static Kept k;
        return k;
    }
};

void print_names(Canvas &c, Where where) {
    auto &s = state();
    c.ds.font_size = 8;
    c.ds.font_bold = true;
    c.ds.pen_color = 0;
    const QRectF exposed = c.exposed();
    // Every name is one line of the same font: its height is known without
    // laying it out, only its width depends on the text.
    const double line_height = c.text_size(QString()).height();
    NameWidths widths(c);
    const auto shown = map_index::shown_icons();
    const auto &icons = *shown;
    // Names run right and down from their corner: a name is printed when its
    // corner is not right of or below the painted part and not more than
    // `reach` above it (a name more than 40 pixels above is printed only
    // when its line reaches down into the part). Only icons whose corner
    // can lie there are visited, in their order.
    const double reach = std::max(40.0, line_height);
    const bool below = where == Where::Below;
    const auto near = below ? icons.query(-std::numeric_limits<double>::infinity(), exposed.right(),
                                          exposed.top() - reach - icons.max_height(),
                                          exposed.bottom() - icons.min_height())
                            : icons.query(-std::numeric_limits<double>::infinity(),
                                          exposed.right() - icons.min_width() - 1, exposed.top() - reach,
                                          exposed.bottom());
    for (const auto *e : near) {
        const UnitIconControl &icon = *e->control;
        const double x = below ? icon.left : icon.left + icon.width + 1;
        const double y = below ? icon.top + icon.height : icon.top;
        // Names that cannot reach the painted part are skipped before their
        // unit is looked up.
        if (x > exposed.right() || y > exposed.bottom()) continue;
        const bool far = x + 600 < exposed.left() || y + 40 < exposed.top();
        if (far && y + line_height < exposed.top()) continue;
        // A name far left may still be long enough to reach the part. (A
        // shown icon whose tag names no unit is an error.)
        if (far && x + widths.of_icon(c, e->index, icon.tag, where) < exposed.left()) continue;
        const auto &unit = s.colUnits.item(icon.tag);
        const QString &text = below ? unit->name : unit->parent_name;
        c.ds.current_x = x;
        c.ds.current_y = y;
        c.print(text);
    }
    // The layer leaves the text position of its last name, printed or not:
    // one line below that name's corner.
    if (const auto *e = icons.last()) {
        const UnitIconControl &icon = *e->control;
        c.ds.current_x = below ? icon.left : icon.left + icon.width + 1;
        c.ds.current_y = (below ? icon.top + icon.height : icon.top) + line_height;
    }
    c.ds.font_bold = false;
}

// The units on the way down from the first one, by record (the tree is at
// most a dozen deep, so a short list beats hashing IDs), and the record of
// the campaign's units that bears the current unit's ID (the current unit
// may be a record of its own): the links lead only to records of the list,
// each under its own ID.
struct Path {
    std::vector<const oUnits *> units;
    const oUnits *current = nullptr;
    const QString *current_id = nullptr;  // when no record is found under it as written
    uint64_t stamp = 0;                   // of the units' keys (a paint changes none)
    bool contains(const oUnits *u) const {
        return u == current || std::find(units.begin(), units.end(), u) != units.end() ||
               (current_id && u->ID == *current_id);
    }
};

// The lines a paint can show: a line whose box lies wholly outside `reach`
// (the painted part widened by more than the canvas's own margin for the
// pen) would draw nothing, so it is not handed to the canvas, and whether
// its ends lie in the tray is not asked.
bool may_show(const QRectF &reach, const oUnits &a, const oUnits &b) {
    return std::max(a.xcoord, b.xcoord) >= reach.left() && std::min(a.xcoord, b.xcoord) <= reach.right() &&
           std::max(a.ycoord, b.ycoord) >= reach.top() && std::min(a.ycoord, b.ycoord) <= reach.bottom();
}

void descend(Canvas &c, const oUnits &u, int depth, Path &path, const QRectF &reach) {
    int u_in_tray = -1;  // asked once, when a line first needs it
    for (const auto &link : u.children) {
        const oUnits *sub = kept_linked_unit(*link, path.stamp);
        if (!sub) sub = &linked_unit(*link);
        if (path.contains(sub)) continue;  // a cycle in the links
        if (may_show(reach, u, *sub)) {
            if (u_in_tray < 0) u_in_tray = unit_in_tray(u);
            if (!u_in_tray && !unit_in_tray(*sub)) c.line(u.xcoord, u.ycoord, sub->xcoord, sub->ycoord);
        }
        if (depth < 10) {
            path.units.push_back(sub);
            descend(c, *sub, depth + 1, path, reach);
            path.units.pop_back();
        }
    }
}

}  // namespace

void print_unit_names(Canvas &c) { print_names(c, Where::Below); }
void print_unit_hq_names(Canvas &c) { print_names(c, Where::Beside); }

void draw_hierarchy_lines(Canvas &c, const QString &unit_id) {
    c.ds.pen_color = 0x8000;
    const auto &u = state().colUnits.item(unit_id);
    Path path;
    path.units.reserve(16);
    path.units.push_back(u.get());
    path.stamp = state().colUnits.stamp();
    if (const auto &cu = state().current_unit) {
        // The ID as it is written: the list finds keys without regard to case.
        const auto named = state().colUnits.find(cu->ID);
        if (named && named->ID == cu->ID)
            path.current = named.get();
        else
            path.current_id = &cu->ID;
    }
    const double margin = std::abs(c.ds.pen_width) + 4;
    descend(c, *u, 2, path, c.exposed().adjusted(-margin, -margin, margin, margin));
}

}  // namespace map_layers
