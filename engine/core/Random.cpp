/*
 * Produces random numbers from one static four-word state that every draw advances. InitState
 * expands a seed into that state, Next steps it, and the public helpers shape the raw bits into
 * ranges and points. Adding or reordering draws therefore changes all later results for a seed.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace eng {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
inline uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::InitState(uint64_t seed) {
    uint64_t s = seed;
    // Distinct SplitMix outputs ensure the state is not all zero, where the generator would stay
    // stuck.
    for (auto& w : state) w = SplitMix(s);
}

// xoshiro256**: fully specified, so a seed gives the same run on every platform.
uint64_t Random::Next() {
    uint64_t result = Rotl(state[1] * 5, 7) * 9;
    uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits first, because the difference of two ints can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = Next(); while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 reaches both 0 and 1.
    return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        float x = Range(-1.0f, 1.0f), y = Range(-1.0f, 1.0f);
        // Redrawing points outside the circle keeps the density even over its area.
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        float sq = v.sqrMagnitude();
        // Rejecting the cube's corners avoids favouring diagonals; the lower bound avoids dividing
        // by a tiny length.
        if (sq > 1e-6f && sq <= 1.0f) return v / std::sqrt(sq);
    }
}

}  // namespace eng
