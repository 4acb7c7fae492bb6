#pragma once
// Starts its object's animation at a random phase, so copies of one decoration do not move in
// lock-step.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
}

class AnimRandomizer : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> anim;
    std::string animName;

    void Awake() override;
};
