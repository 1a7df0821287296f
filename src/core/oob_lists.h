#pragma once
// Order-of-battle lists: the hierarchy of units flattened into rows of
// oChildren (ID, depth "0".."10" or "<divider>").
#include <QString>

#include "core/collection.h"
#include "core/records.h"

namespace oob_lists {

// Deepest level below a unit that the lists show.
constexpr int kMaxOobDepth = 10;

// Appends the subordinates of unit_ID (depth first, ten levels deep) to col,
// without keys. A link that leads back to a unit on the current path (a
// cycle) is not followed. Raises 5 when an ID is not in colUnits.
void collect_subordinates(const QString &unit_ID, Collection<oChildren> &col);

// Appends the order of battle of "Allied", "Axis" or "All" (both) to col,
// keyed by unit ID, each group followed by a divider. Reports its own errors.
void build_oob_list(Collection<oChildren> &col, const QString &side);

}  // namespace oob_lists
