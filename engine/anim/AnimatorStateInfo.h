#pragma once
// What an animator layer is playing right now.
#include <string>
#include <string_view>

#include "engine/anim/AnimHash.h"

namespace eng {

struct AnimatorStateInfo {
    int shortNameHash = 0;  // AnimHash of the state name; 0 when nothing plays
    int fullPathHash = 0;   // AnimHash of "Base Layer." + the state name
    // Seconds played / length. Keeps growing past 1 for loops and for finished once-clips
    // (a once-clip is done when this reaches 1); negative while a delayed start waits.
    float normalizedTime = 0;
    float length = 0;  // seconds
    bool loop = false;
    float speed = 1;            // the state's own speed
    float speedMultiplier = 1;  // from the state's speed parameter, 1 without one

    // True for the state's name, with or without the "Base Layer." prefix.
    bool IsName(std::string_view name) const {
        if (shortNameHash == 0) return false;
        int h = AnimHash(name);
        return h == shortNameHash || h == fullPathHash;
    }
};

}  // namespace eng
