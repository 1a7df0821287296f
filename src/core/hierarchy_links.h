#pragma once
// What the hierarchy repair and the renewal of IDs share: how IDs compare
// and how a list of subordinate links is rebuilt.
#include <memory>
#include <vector>

#include "core/collection.h"
#include "core/records.h"

namespace hierarchy_repair::links {

// IDs compare as the collections compare their keys: without regard to
// letter case. A reference spelt in another case than the ID it names is
// found by every lookup, so it names that unit and is left as written.
using collection_keys::Folded;
inline bool same_id(const QString &a, const QString &b) { return collection_keys::equal(a, b); }

// Whether a link stands in its list under a key (its ID): links may also
// stand without one, after a repeated ID.
inline bool keyed(const Collection<oChildren> &children, const std::shared_ptr<oChildren> &link) {
    return children.find(link->ID) == link;
}

// Rebuilds a list of subordinate links in one pass: the links in their new
// order, each keyed by its ID unless told otherwise or the key is taken.
// Removing or moving links one at a time costs a pass over the list each.
struct Rebuilt {
    std::shared_ptr<oChildren> link;
    bool keyed;
};
inline void rebuild(Collection<oChildren> &children, const std::vector<Rebuilt> &links) {
    Collection<oChildren> fresh;
    for (const auto &l : links) {
        if (l.keyed && !fresh.contains(l.link->ID))
            fresh.add(l.link, l.link->ID);
        else
            fresh.add(l.link);
    }
    children = std::move(fresh);
}

}  // namespace hierarchy_repair::links
