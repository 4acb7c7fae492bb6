#pragma once
// A decoration whose animation phase follows its place in the world, so neighbours ripple in
// a pattern instead of moving in lock-step. Derived decorations extend the set-up.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
}

class PosLockedAnimator : public eng::Behaviour {
public:
    static constexpr float POS_RATE = 24.0f;

    std::string animName;
    eng::Ref<eng::Animator> anim;
    bool randomizeTime = false;

    void Start() override;

    // The normalised start time for a decoration at (x, y); may be negative.
    static float PhaseFor(float x, float y, bool randomizeTime);
};
