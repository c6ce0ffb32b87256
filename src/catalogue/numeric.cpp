#include "catalogue/numeric.h"

#include <cmath>
#include <limits>
#include <string>

namespace num {

double RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff < 0.5)
        return lower;
    if (diff > 0.5)
        return lower + 1.0;
    // Exactly half way: take the even neighbour.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

namespace {

template <typename T>
T narrowChecked(double rounded)
{
    if (!(rounded >= double(std::numeric_limits<T>::min())
          && rounded <= double(std::numeric_limits<T>::max())))
        throw OverflowError("overflow: " + std::to_string(rounded) + " does not fit "
                            + std::to_string(sizeof(T) * 8) + " bits");
    return static_cast<T>(rounded);
}

template <typename T>
T narrowChecked(int64_t value)
{
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        throw OverflowError("overflow: " + std::to_string(value) + " does not fit "
                            + std::to_string(sizeof(T) * 8) + " bits");
    return static_cast<T>(value);
}

template <typename T>
T saturate(int64_t value)
{
    if (value < std::numeric_limits<T>::min())
        return std::numeric_limits<T>::min();
    if (value > std::numeric_limits<T>::max())
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

} // namespace

int16_t ToInt16(double value) { return narrowChecked<int16_t>(RoundHalfEven(value)); }
int32_t ToInt32(double value) { return narrowChecked<int32_t>(RoundHalfEven(value)); }
int16_t Narrow16(int64_t value) { return narrowChecked<int16_t>(value); }
int32_t Narrow32(int64_t value) { return narrowChecked<int32_t>(value); }
int16_t Saturate16(int64_t value) { return saturate<int16_t>(value); }
int32_t Saturate32(int64_t value) { return saturate<int32_t>(value); }

} // namespace num
