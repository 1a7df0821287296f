#pragma once
// The error number a call raises, or 0 when it raises none.
#include <functional>

#include "base/error.h"

inline int error_of(const std::function<void()> &f) {
    try {
        f();
    } catch (const AppError &e) {
        return e.number();
    }
    return 0;
}
