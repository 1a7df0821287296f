/*
 * Draws the fire-mission symbols through the canvas's drawing state. Each symbol sets the raster
 * mode, fill and pen, and draws a solid centre dot. Artillery symbols then add a line or a ring,
 * and target and air symbols add a cross. Each symbol ends by resetting fill, pen colour and
 * width. draw_fire_mission picks the painter from a mission's class and type, and takes the size
 * and line flag from its pattern.
 */
#include "operations/fire_mission_symbols.h"

#include "canvas/canvas.h"

namespace map_layers {
namespace {

// Every symbol ends with these settings.
void close_settings(Canvas &c) {
    // Every painter that finishes here leaves the same fill, pen colour and width behind, so the
    // next symbol's outline starts from pen width 1.
    c.ds.fill_color = 0;
    c.ds.pen_color = 0;
    c.ds.fill_style = fill::Transparent;
    c.ds.pen_width = 1;
}

// The dot's outline keeps the pen width in force (each symbol leaves 1).
void dot(Canvas &c, float x, float y, double radius, int32_t fill_color, int32_t outline) {
    c.ds.fill_style = fill::Solid;
    c.ds.fill_color = fill_color;
    c.ds.pen_color = outline;
    c.circle(x, y, radius);
}

void artillery(Canvas &c, float x, float y, int16_t size, bool line, int16_t line_angle, int32_t fill_color,
               int32_t line_color) {
    c.ds.raster_mode = raster::CopyPen;
    dot(c, x, y, 6, fill_color, line_color);
    const double L = size / 1000.0 * 150.0;
    c.ds.pen_color = line_color;
    if (line) {
        c.ds.pen_width = 6;
        if (line_angle != 0)
            c.line(x, y - L, x, y + L);
        else
            c.line(x - L, y, x + L, y);
    } else {
        c.ds.pen_width = 2;
        c.ds.fill_style = fill::Transparent;
        c.circle(x, y, L);
    }
    close_settings(c);
}

void cross(Canvas &c, float x, float y, double arm) {
    c.line(x - arm, y, x + arm, y);
    c.line(x, y - arm, x, y + arm);
}

void target(Canvas &c, float x, float y, double radius, double arm, int32_t fill_color, int32_t outline) {
    c.ds.raster_mode = raster::CopyPen;
    dot(c, x, y, radius, fill_color, outline);
    // An arm of 0, as close air support passes, leaves only the dot.
    if (arm > 0) {
        c.ds.pen_width = 1;
        cross(c, x, y, arm);
    }
    close_settings(c);
}

}  // namespace

void draw_barrage_symbol(Canvas &c, float x, float y, int16_t size, bool line, int16_t line_angle) {
    artillery(c, x, y, size, line, line_angle, 0xC0, 0xC0);
}
void draw_direct_support_symbol(Canvas &c, float x, float y, int16_t size, bool line, int16_t line_angle) {
    artillery(c, x, y, size, line, line_angle, 0x80FF, 0x40C0);
}
void draw_general_support_symbol(Canvas &c, float x, float y, int16_t size, bool line, int16_t line_angle) {
    artillery(c, x, y, size, line, line_angle, 0xFFFF, 0xC0C0);
}
void draw_safe_target_symbol(Canvas &c, float x, float y) { target(c, x, y, 6, 10, 0xFF00, 0x8000); }
void draw_unsafe_target_symbol(Canvas &c, float x, float y) { target(c, x, y, 6, 10, 0xFF, 0xC0); }
void draw_airstrike_symbol(Canvas &c, float x, float y) { target(c, x, y, 8, 12, 0xFF0000, 0xC00000); }
void draw_close_air_support_symbol(Canvas &c, float x, float y) { target(c, x, y, 6, 0, 0xC00000, 0xFF0000); }

void draw_fire_mission(Canvas &c, const oFireMission &m) {
    static const int16_t radius_m[] = {100, 200, 400, 1000};
    // For example, pattern 2 gives size 400 and a ring, while pattern 4 takes line_length as the
    // size and draws a line.
    int16_t size = 100;  // a pattern outside 0-4 draws as the smallest circle
    bool line = false;
    if (m.pattern >= 0 && m.pattern <= 3) {
        size = radius_m[m.pattern];
    } else if (m.pattern == 4) {
        size = m.line_length;
        line = true;
    }
    const float x = m.xcoord, y = m.ycoord;
    // In class 0, types 0 to 2 are the artillery painters and types 3 and 4 the numbered targets.
    // Class 1 serves only types 0 and 1.
    if (m.missionclass == 0) {
        switch (m.missiontype) {
        case 0: draw_barrage_symbol(c, x, y, size, line, m.line_angle); break;
        case 1: draw_direct_support_symbol(c, x, y, size, line, m.line_angle); break;
        case 2: draw_general_support_symbol(c, x, y, size, line, m.line_angle); break;
        case 3: draw_safe_target_symbol(c, x, y); break;
        case 4: draw_unsafe_target_symbol(c, x, y); break;
        default: break;
        }
    } else if (m.missionclass == 1) {
        if (m.missiontype == 0) draw_airstrike_symbol(c, x, y);
        if (m.missiontype == 1) draw_close_air_support_symbol(c, x, y);
    }
}

}  // namespace map_layers
