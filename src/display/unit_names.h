#pragma once
// Unit names under the icons, HQ names beside them, and the lines from a
// unit down through its subordinates.
#include <QString>

class Canvas;

namespace map_layers {

void print_unit_names(Canvas &c);
void print_unit_hq_names(Canvas &c);
// Green lines from the unit to each subordinate, depth first, in the pen
// width and raster mode that are set. Stops on a cycle and ten levels down.
void draw_hierarchy_lines(Canvas &c, const QString &unit_id);

}  // namespace map_layers
