#pragma once
// The symbols of planned fire missions on the map.
#include <cstdint>

#include "core/records.h"

class Canvas;

namespace map_layers {

// Artillery symbols: a centre dot, then a line of 2 x size metres (north-
// south when line_angle is not 0) or a circle of size metres.
void draw_barrage_symbol(Canvas &c, float x, float y, int16_t size, bool line, int16_t line_angle);
void draw_direct_support_symbol(Canvas &c, float x, float y, int16_t size, bool line, int16_t line_angle);
void draw_general_support_symbol(Canvas &c, float x, float y, int16_t size, bool line, int16_t line_angle);
void draw_safe_target_symbol(Canvas &c, float x, float y);
void draw_unsafe_target_symbol(Canvas &c, float x, float y);
void draw_airstrike_symbol(Canvas &c, float x, float y);
void draw_close_air_support_symbol(Canvas &c, float x, float y);

// One mission with the painter of its class and type; size and line flag
// from its pattern. A combination no painter serves draws nothing.
void draw_fire_mission(Canvas &c, const oFireMission &m);

}  // namespace map_layers
