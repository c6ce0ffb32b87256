#include "play/random_source.h"

#include <array>
#include <bit>
#include <chrono>
#include <cmath>

namespace mRandom {

namespace {

// xoshiro256** for the sequence; the SplitMix64 step and finalizer to spread
// a seed over the state.
using State = std::array<uint64_t, 4>;

constexpr uint64_t Golden = 0x9E3779B97F4A7C15u;

constexpr uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// A bijection of 64-bit words; mix(0) == 0.
constexpr uint64_t mix(uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

// xoshiro must never hold four zero words.
constexpr void keepNonZero(State& s)
{
    if ((s[0] | s[1] | s[2] | s[3]) == 0)
        s[0] = Golden;
}

// Every word of the state goes through a bijection keyed by the seed, so the
// state after the re-seed depends on the seed and on the whole state before.
constexpr State keysOf(uint64_t seed)
{
    State keys{};
    uint64_t z = seed;
    for (uint64_t& key : keys) {
        z += Golden;
        key = mix(z);
    }
    return keys;
}

constexpr State fromSeed(uint64_t seed)
{
    State s = keysOf(seed);
    keepNonZero(s);
    return s;
}

constexpr void mixInto(State& s, const State& keys)
{
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = mix(s[i] ^ keys[i]);
    keepNonZero(s);
}

constexpr uint64_t next(State& s)
{
    const uint64_t result = rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

// The exact value of a number as 64 bits; both zeros and all NaNs are one each.
uint64_t seedBits(double seed)
{
    if (seed == 0)
        return 0;
    if (std::isnan(seed))
        return 0x7FF8000000000000u;
    return std::bit_cast<uint64_t>(seed);
}

// The state before the first reset or re-seed.
State g_state = fromSeed(0);

} // namespace

double Sequence::Draw() { return ToUnit(next(m_state)); }

Sequence Current()
{
    Sequence s;
    s.m_state = g_state;
    return s;
}

double Draw() { return ToUnit(next(g_state)); }

double Reset(double seed)
{
    g_state = fromSeed(seedBits(seed));
    return Draw();
}

void Reseed(double seed) { mixInto(g_state, keysOf(seedBits(seed))); }

void ReseededDraws(double seed, std::span<double> draws)
{
    // The keys are made once; the state stays in registers from one draw to
    // the next.
    const State keys = keysOf(seedBits(seed));
    State s = g_state;
    for (double& d : draws) {
        mixInto(s, keys);
        d = ToUnit(next(s));
    }
    g_state = s;
}

void ReseedFromClock()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    mixInto(g_state, keysOf(uint64_t(ticks) ^ rotl(uint64_t(wall), 32)));
}

} // namespace mRandom
