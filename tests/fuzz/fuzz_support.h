#pragma once
// What every fuzz target shares: the input as a QByteArray, a user interface
// that answers every box, and a check that stops the run like a crash.
//
// An input the readers refuse raises AppError (with the program's error
// number): that is the answer expected for bad data, so the targets catch
// it. Anything else thrown, a sanitizer report, a hang or a leak is a fault.
#include <QByteArray>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/campaign_state.h"
#include "core/headless_ui.h"

namespace fuzz {

inline QByteArray bytes(const uint8_t *data, size_t size) {
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// Installed once for the whole run; the readers ask nothing, but a loader
// that reports an error must not block. It counts the messages shown.
inline HeadlessUi &headless_ui() {
    static HeadlessUi headless;
    return headless;
}
inline void install_headless_ui() { ui::set_current(&headless_ui()); }

// A property of the data read that must hold: a failure aborts, so
// libFuzzer keeps the input as a crash.
inline void require(bool ok, const char *what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

}  // namespace fuzz
