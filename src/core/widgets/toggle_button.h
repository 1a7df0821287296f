#pragma once
// Toggle buttons show their state by their background: the pressed colour
// (button shadow) while their tool is on, the released colour (button face)
// while it is off.
class QAbstractButton;

namespace toggle_button {
void set_pressed(QAbstractButton *b, bool pressed);
bool is_pressed(const QAbstractButton *b);
}  // namespace toggle_button
