/*
 * Throws the overflow errors and clamps values for the narrowing functions declared in the header;
 * the throws sit out of line, which keeps the inline checks there small.
 */
#include "catalogue/numeric.h"

#include <string>

namespace num {

void ThrowOverflow(double value, int bits)
{
    throw OverflowError("overflow: " + std::to_string(value) + " does not fit " + std::to_string(bits) + " bits");
}

void ThrowOverflow(int64_t value, int bits)
{
    throw OverflowError("overflow: " + std::to_string(value) + " does not fit " + std::to_string(bits) + " bits");
}

namespace {

template <typename T>
T saturate(int64_t value)
{
    // Compared in 64 bits, before the cast can lose anything: for int16_t, 40000 gives 32767.
    if (value < std::numeric_limits<T>::min())
        return std::numeric_limits<T>::min();
    if (value > std::numeric_limits<T>::max())
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

} // namespace

int16_t Saturate16(int64_t value) { return saturate<int16_t>(value); }
int32_t Saturate32(int64_t value) { return saturate<int32_t>(value); }

} // namespace num
