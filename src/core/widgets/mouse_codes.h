#pragma once
// Qt's mouse buttons and modifier keys as the program numbers them: buttons
// 1 left, 2 right, 4 middle (a move gives the held ones as a mask), shift
// as 1 Shift, 2 Ctrl, 4 Alt.
#include <Qt>

namespace mouse_codes {

inline int button_of(Qt::MouseButton b) { return b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : 4; }
inline int buttons_of(Qt::MouseButtons bs) {
    return (bs & Qt::LeftButton ? 1 : 0) | (bs & Qt::RightButton ? 2 : 0) | (bs & Qt::MiddleButton ? 4 : 0);
}
inline int shift_of(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace mouse_codes
