#pragma once
// The force-element catalogue read from data/forces/elements.txt.
#include <QString>
#include <cstdint>

namespace seqtext {
class Reader;
}

namespace refdata {

// The catalogue key of a number: " 12" for 12, "-3" for -3.
QString force_element_key(int number);

// Reads catalogue records into colForceElements; a number listed twice is
// refused (457). Raises on the first error, keeping the entries before it.
void read_force_element_types(seqtext::Reader &in);

// Fills colForceElements from the file; reports its own errors and keeps the entries read
// before a failing record.
void load_force_element_types();

}  // namespace refdata
