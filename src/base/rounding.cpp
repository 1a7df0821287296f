#include "base/rounding.h"

#include <cfenv>
#include <cmath>

#include "base/error.h"

namespace rounding {

double round_even(double v) {
    // nearbyint honours the current rounding mode; the program never changes
    // it from round-to-nearest-even, but guard against a library that did.
    if (std::fegetround() != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    return std::nearbyint(v);
}

double floor_val(double v) { return std::floor(v); }

int16_t to_int16(double v) {
    if (std::isnan(v)) raise_error(err::Overflow);
    double r = round_even(v);
    if (r < -32768.0 || r > 32767.0) raise_error(err::Overflow);
    return static_cast<int16_t>(r);
}

int32_t to_int32(double v) {
    if (std::isnan(v)) raise_error(err::Overflow);
    double r = round_even(v);
    if (r < -2147483648.0 || r > 2147483647.0) raise_error(err::Overflow);
    return static_cast<int32_t>(r);
}

int16_t check_int16(long long v) {
    if (v < -32768 || v > 32767) raise_error(err::Overflow);
    return static_cast<int16_t>(v);
}

int32_t check_int32(long long v) {
    if (v < INT32_MIN || v > INT32_MAX) raise_error(err::Overflow);
    return static_cast<int32_t>(v);
}

}  // namespace rounding
