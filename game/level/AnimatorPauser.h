#pragma once
// Freezes its object's animation while the game is paused.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
}

class AnimatorPauser : public eng::Behaviour {
public:
    bool paused = false;
    eng::Ref<eng::Animator> anim;

    void Start() override;
    void Update() override;

private:
    void Apply();
};
