#pragma once
// A block-like bubble the ball only bounces off: an enemy that never hurts and is never hurt by
// the ball. Only a fireball pops it; popping hides it and its edge decoration and lets out what
// it holds, like any enemy's death.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"

namespace eng {
class GameObject;
}

class BubbleBlock : public Enemy {
public:
    static constexpr int BUBBLEBLOCK_WINDOW = 7;  // activity window, units outside the screen

    eng::Ref<eng::GameObject> edges;  // the block's edge decoration

    void Start() override;
    // Pops it; the fireball is spent.
    bool OnHitByFireball(eng::Vector3 fireballPos) override;
    void Die() override;
    void Update() override;
};
