#pragma once
// Rounding as the program's arithmetic does it: "rounded" means halves to the
// even neighbour (2.5 -> 2, 3.5 -> 4), "integer part" means towards minus
// infinity, and 16/32-bit values raise error 6 outside their range.
#include <cstdint>

namespace rounding {

// Nearest whole number, halves to even (std::nearbyint in the default mode).
double round_even(double v);
// Largest whole number not above v.
double floor_val(double v);

// Round half to even, then check the range; error 6 (overflow) outside it.
int16_t to_int16(double v);
int32_t to_int32(double v);

// Range checks of values that are already whole.
int16_t check_int16(long long v);
int32_t check_int32(long long v);

}  // namespace rounding
