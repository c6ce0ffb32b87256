#pragma once
// Whole-number conventions of the program.
//
// Every conversion from floating point to a 16- or 32-bit integer rounds to
// the nearest value with halves to even; a value that then does not fit the
// target type counts as overflow. That can only come from a programming error
// (the values of the catalogue and of the play logic always fit), so it throws
// num::OverflowError, which nothing catches: the program stops there instead
// of going on with a wrong value. Where outside data (the settings store, a
// very long game) can leave a range, callers use the saturating forms instead.

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace num {

struct OverflowError : std::overflow_error {
    using std::overflow_error::overflow_error;
};

// Nearest integer, halves to even; NaN and infinities are returned unchanged,
// and so is a zero, with its sign.
inline double RoundHalfEven(double value)
{
    // In the default rounding mode, adding 2^52 to a smaller magnitude leaves no
    // bits for a fraction, and rounds it half to even; taking 2^52 away again is
    // exact. A magnitude of 2^52 or more is whole already. No branch depends on
    // the fraction, which is often random.
    constexpr double whole = 0x1p52;
    if (value > 0 && value < whole)
        return (value + whole) - whole;
    if (value < 0 && value > -whole)
        return (value - whole) + whole;
    return value;
}

// Throw an OverflowError naming the value and the width.
[[noreturn]] void ThrowOverflow(double value, int bits);
[[noreturn]] void ThrowOverflow(int64_t value, int bits);

// Checked narrowing: round half to even where a double is given, then throw
// OverflowError when the result does not fit the width. The checks are
// inline: they lie on the path of every card move.
template <typename T>
inline T NarrowChecked(int64_t value)
{
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) [[unlikely]]
        ThrowOverflow(value, int(sizeof(T) * 8));
    return static_cast<T>(value);
}

template <typename T>
inline T RoundChecked(double value)
{
    const double rounded = RoundHalfEven(value);
    // Also false for NaN.
    if (!(rounded >= double(std::numeric_limits<T>::min()) && rounded <= double(std::numeric_limits<T>::max())))
        [[unlikely]] ThrowOverflow(rounded, int(sizeof(T) * 8));
    return static_cast<T>(rounded);
}

inline int16_t ToInt16(double value) { return RoundChecked<int16_t>(value); }
inline int32_t ToInt32(double value) { return RoundChecked<int32_t>(value); }
inline int16_t Narrow16(int64_t value) { return NarrowChecked<int16_t>(value); }
inline int32_t Narrow32(int64_t value) { return NarrowChecked<int32_t>(value); }

// Saturating narrowing: the value held at the end of the width's range.
int16_t Saturate16(int64_t value);
int32_t Saturate32(int64_t value);

} // namespace num
