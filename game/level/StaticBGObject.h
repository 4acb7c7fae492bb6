#pragma once
// A background piece fixed to the camera that bobs by one unit, one step every hoverTime
// seconds, and freezes its animation while the game is paused.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
}

class StaticBGObject : public eng::Behaviour {
public:
    float hoverTime = 0;  // level data; 0 never bobs
    float hoverTimer = 0;
    eng::Vector3 basePos;
    eng::Ref<eng::Animator> anim;

    void Start() override;
    void Update() override;
};
