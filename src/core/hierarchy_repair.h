#pragma once
// Keeping the two sides of every HQ/subordinate link in agreement, and
// giving all units new IDs with their links carried over.

namespace hierarchy_repair {

// Repairs the links of all units in place and reports the number of counted
// repairs ("Found and fixed ...") when it is not 0. Returns that number.
int check_hq_links();

// Gives every unit a new object ID and rewrites every HQ link, subordinate
// link, icon tag and selection key. No unit is ever lost: the new IDs are
// worked out for all units first; a link that names no unit is left as it is
// for check_hq_links.
void assign_new_ids();

}  // namespace hierarchy_repair
