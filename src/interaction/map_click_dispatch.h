#pragma once
// A press on the map goes through one dispatcher that tests the tool modes
// in a fixed order and hands the press to the tool that owns it.
namespace map_click {

// Mouse buttons by their numbers.
constexpr int kLeft = 1, kRight = 2, kMiddle = 4;

struct Result {
    bool repaint = false;  // what the press changed needs a repaint
};

// x, y in map pixels.
Result picMap_MouseDown(int button, double x, double y);

}  // namespace map_click
