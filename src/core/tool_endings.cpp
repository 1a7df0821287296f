/*
 * Keeps one ending per name in a static map; set replaces a name's ending and end_all calls them
 * in name order.
 */
#include "core/tool_endings.h"

#include <map>

namespace tool_endings {
namespace {

std::map<QString, std::function<void()>> &endings() {
    static std::map<QString, std::function<void()>> all;
    return all;
}

}  // namespace

void set(const QString &name, std::function<void()> end) { endings()[name] = std::move(end); }

void end_all() {
    // Empty endings are skipped.
    for (const auto &[name, end] : endings())
        if (end) end();
}

}  // namespace tool_endings
