#include "display/unit_names.h"

#include <algorithm>
#include <vector>

#include "core/campaign_state.h"
#include "display/canvas.h"

namespace map_layers {
namespace {

enum class Where { Below, Beside };

void print_names(Canvas &c, Where where) {
    auto &s = state();
    c.ds.font_size = 8;
    c.ds.font_bold = true;
    c.ds.pen_color = 0;
    const QRectF exposed = c.exposed();
    // Every name is one line of the same font: its height is known without
    // laying it out, only its width depends on the text.
    const double line_height = c.text_size(QString()).height();
    s.frmMain.imgUnit.for_each_loaded([&](int i, UnitIconControl &icon) {
        if (i >= s.unit_icon_count || !icon.visible || icon.in_tray) return;
        const double x = where == Where::Below ? icon.left : icon.left + icon.width + 1;
        const double y = where == Where::Below ? icon.top + icon.height : icon.top;
        // Names run right and down from their corner. Skipping those that
        // cannot reach the painted part leaves the drawing state as
        // printing them would: the text position is set anew for every name.
        // A name far left or above may still be long enough to reach it:
        // only its laid-out extent tells.
        const auto &unit = s.colUnits.item(icon.tag);  // a tag that names no unit is an error, seen or not
        if (x > exposed.right() || y > exposed.bottom()) return;
        const QString &text = where == Where::Below ? unit->name : unit->parent_name;
        if (x + 600 < exposed.left() || y + 40 < exposed.top()) {
            if (y + line_height < exposed.top()) return;
            if (x + c.text_size(text).width() < exposed.left()) return;
        }
        c.ds.current_x = x;
        c.ds.current_y = y;
        c.print(text);
    });
    c.ds.font_bold = false;
}

// The units on the way down from the first one, by record (the tree is at
// most a dozen deep, so a short list beats hashing IDs).
struct Path {
    std::vector<const oUnits *> units;
    const QString *current_id = nullptr;  // the current unit, by ID: it may not be a record of the list
    bool contains(const oUnits *u) const {
        return std::find(units.begin(), units.end(), u) != units.end() || (current_id && u->ID == *current_id);
    }
};

void descend(Canvas &c, const oUnits &u, int depth, Path &path) {
    const bool u_in_tray = unit_in_tray(u);
    for (const auto &link : u.children) {
        const auto &sub = state().colUnits.item(link->ID);
        if (path.contains(sub.get())) continue;  // a cycle in the links
        if (!u_in_tray && !unit_in_tray(*sub)) c.line(u.xcoord, u.ycoord, sub->xcoord, sub->ycoord);
        if (depth < 10) {
            path.units.push_back(sub.get());
            descend(c, *sub, depth + 1, path);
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
    if (state().current_unit) path.current_id = &state().current_unit->ID;
    descend(c, *u, 2, path);
}

}  // namespace map_layers
