#pragma once
// The force-element catalogue read from data/forces/elements.txt.
#include <QString>
#include <cstdint>

namespace refdata {

// The catalogue key of a number: " 12" for 12, "-3" for -3.
QString force_element_key(int number);

// Fills colForceElements; reports its own errors and keeps the entries read
// before a failing record.
void load_force_element_types();

}  // namespace refdata
