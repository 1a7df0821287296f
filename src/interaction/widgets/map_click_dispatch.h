#pragma once
// A press on the map goes through one dispatcher that tests the tool modes
// in a fixed order and hands the press to the tool that owns it. The order
// is a table of steps {number, applies when, work, ends or goes on}; presses
// on unit icons and on map labels / shape captions run their own shorter
// tables over the same work. A step whose feature is not in the program has
// no work and is skipped (its condition is not even tested).
//
// A feature adds its click work by filling in its row's work function here;
// nothing in the main window changes.
#include <string>
#include <vector>

namespace map_click {

// Mouse buttons and modifier bits by their numbers.
constexpr int kLeft = 1, kRight = 2, kMiddle = 4;
constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

// One press: button, modifiers, the point in map pixels (not rounded) and,
// for a press on a unit icon or a label, the control's index.
struct Press {
    int button = kLeft;
    int shift = 0;
    double x = 0, y = 0;
    int index = 0;
    bool shape_caption = false;  // a press on a shape's note (lblShapeLabel), not a map label
};

struct Result {
    bool repaint = false;  // what the press changed needs a repaint
    std::vector<std::string> steps;  // the steps that did their work, in order
};

enum class Then { Ends, GoesOn };

struct Step {
    const char *number;                    // "1" .. "38", or a letter of an order's own
    bool (*applies)(const Press &);        // the condition
    void (*work)(const Press &, Result &); // null: the feature is not in the program
    Then then;
};

// The three orders.
const std::vector<Step> &map_order();    // a press on the map picture
const std::vector<Step> &icon_order();   // a press on a unit icon
const std::vector<Step> &label_order();  // a press on a map label or a shape caption
// A press on an icon parked in the unit tray: the icon order's own steps
// (T, C, D, I, S, Z) without the tools', which work at map points.
const std::vector<Step> &tray_icon_order();

// Runs a press through an order: the first step that applies and has work
// does it; the press ends there unless the step goes on.
Result run(const std::vector<Step> &order, const Press &press);

// The map's press (picMap_MouseDown), x and y in map pixels.
Result picMap_MouseDown(int button, double x, double y, int shift = 0);

// A double click on the map, x and y in map pixels: on a map label (left
// button) it opens the label for editing and answers true; elsewhere it
// answers false and the click counts as a press.
bool picMap_DblClick(int button, double x, double y);

}  // namespace map_click
