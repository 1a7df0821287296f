#pragma once
// The steps of their own that presses on the controls lying on the map run
// (the icon and label click orders): selecting units by click and
// Ctrl+click, arming drags, and the unit pop-up menu.
namespace object_press {

// --- A press on unit icon `index` ------------------------------------------
// Step C (Ctrl alone, left button): the unit goes into the selection or out
// of it, its mark following; a selection growing past one unit closes the
// unit panel; the menu state follows the count. The panel is not filled.
void ctrl_toggle(int index);
// Step D (no Ctrl alone, fewer than two selected): the selection is dropped.
void clear_single();
// Step I: the pressed icon is the one the drops and "Move to..." act on,
// except while a unit is placed with the line tools on.
void record_pressed(int index);
// Step S (Shift alone, left button): the icon's drag is armed.
void arm_icon_drag(int index);
// Step Z: with fewer than two selected, the pressed unit becomes the only
// selected one (every other mark cleared) and is shown in the panel; a
// right press then opens the unit pop-up menu.
void select_and_show(int index, int button);

// --- A press on a map label or a shape's note ------------------------------
// Step Z: a note's shape becomes current_shape; the control's drag is armed.
void arm_label_drag(int index, bool shape_caption);

}  // namespace object_press
