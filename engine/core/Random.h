#pragma once
// The one shared, seedable generator behind all gameplay randomness.
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

class Random {
public:
    static void InitState(uint64_t seed);
    // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max], both ends inclusive.
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();

private:
    static uint64_t Next();
    static inline uint64_t state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};
};

}  // namespace eng
