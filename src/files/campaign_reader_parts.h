#pragma once
// The steps the campaign reader's parts share: counts, points, and adding
// under a key unless it is there.
#include <memory>

#include "base/error.h"
#include "base/seq_text.h"
#include "core/collection.h"
#include "core/records.h"

namespace campaign_file::reading {

// A count line: a signed 16-bit number; 0 or less reads no entry.
inline int read_count(seqtext::Reader &r) {
    const int n = r.int16();
    r.end_record();
    return n;
}

inline std::shared_ptr<oCoordinates> read_point(seqtext::Reader &r) {
    auto p = std::make_shared<oCoordinates>();
    p->x_cor = r.int32();
    p->y_cor = r.int32();
    r.end_record();
    return p;
}

inline void read_points(seqtext::Reader &r, Collection<oCoordinates> &into) {
    const int n = read_count(r);
    into.reserve(n);
    for (int i = 0; i < n; ++i) into.add(read_point(r));
}

// Adds under the entry's ID unless the list holds that key already.
template <typename T>
void add_unless_present(Collection<T> &list, const std::shared_ptr<T> &entry) {
    // One lookup: the collection refuses a present key itself (457).
    try {
        list.add(entry, entry->ID);
    } catch (const AppError &e) {
        if (e.number() != err::DuplicateKey) throw;
    }
}

}  // namespace campaign_file::reading
