#pragma once
// Whole-number conventions of the program.
//
// Every conversion from floating point to a 16- or 32-bit integer rounds to
// the nearest value with halves to even, and a result outside the width is an
// overflow. Such an overflow can only come from a programming error (the
// values of the catalogue and of the play logic always fit), so it throws
// num::OverflowError, which nothing catches: the program stops there instead
// of going on with a wrong value. Where outside data (the settings store, a
// very long game) can leave a range, callers use the saturating forms instead.

#include <cstdint>
#include <stdexcept>

namespace num {

struct OverflowError : std::overflow_error {
    using std::overflow_error::overflow_error;
};

// Nearest integer, halves to even; NaN and infinities are returned unchanged.
double RoundHalfEven(double value);

// Checked narrowing: round half to even where a double is given, then throw
// OverflowError when the result does not fit the width.
int16_t ToInt16(double value);
int32_t ToInt32(double value);
int16_t Narrow16(int64_t value);
int32_t Narrow32(int64_t value);

// Saturating narrowing: the value held at the end of the width's range.
int16_t Saturate16(int64_t value);
int32_t Saturate32(int64_t value);

} // namespace num
