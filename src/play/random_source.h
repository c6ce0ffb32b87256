#pragma once
// The single pseudo-random generator of the program. All its users share one
// state: shuffling, the random deal pattern, and drawing game numbers and
// player IDs.
//
// The arithmetic is done on fixed-width unsigned integers only, so a sequence
// is bit-identical on every compiler, library and processor: a game number
// always gives the same deal. Any change to the constants or the steps below
// changes every deal (the tests pin the values).

#include <array>
#include <cstdint>
#include <span>

namespace mRandom {

// A copy of the generator's state that draws on by itself: it gives the draws
// that the shared source would have given from where the copy was taken, and
// nothing done to the shared source afterwards changes them.
class Sequence {
public:
    double Draw();

private:
    friend Sequence Current();
    std::array<uint64_t, 4> m_state{};
};

// The shared source as it stands now.
Sequence Current();

// The next number r of the sequence, 0 <= r < 1 (53 random bits).
double Draw();

// Replaces the state with one made from `seed` only (earlier draws and seeds
// stop mattering) and returns the first draw. Callers pass a negative number;
// the shuffle uses -10.
double Reset(double seed);

// Mixes `seed` (its exact value; -0 counts as 0) into the current state. The
// result depends on the seed and on the state the last draw left, so draws
// that each follow a re-seed from the same number still differ.
void Reseed(double seed);

// Fills `draws` with what Reseed(seed) then Draw() give, again and again: the
// draws of the shuffle, one for each card. The shared source ends where the
// last Draw() would leave it.
void ReseededDraws(double seed, std::span<double> draws);

// Mixes a reading of the high-resolution clock into the current state.
void ReseedFromClock();

// The draw made from 64 generator bits: the top 53 bits times 2^-53. The
// largest result, for all bits set, is 1 - 2^-53.
inline double ToUnit(uint64_t bits) { return double(bits >> 11) * 0x1.0p-53; }

} // namespace mRandom
