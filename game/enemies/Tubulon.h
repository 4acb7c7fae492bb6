#pragma once
// A face on a block of the face-column turret. It fires a tube shot at the ball every three
// firing periods, offset by its block's place in the column so the column fires in a ripple. One
// hit (the ball or a fireball) knocks its eye out in a burst of glass; an eyeless face only
// bounces the ball but keeps firing. It dies with its block.
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"

class Particle;
class TubulonBlock;

class Tubulon : public Enemy {
public:
    static constexpr int TUBULON_WINDOW = 7;
    static constexpr float TUBULON_WARN_TIME = 0.5f;  // the attack animation leads the shot by this
    static constexpr float TUBULON_FIRE_LENGTH = 0.7f;  // the attack animation: the lead, the shot, the close
    static constexpr int TUBULON_RIPPLE = 3;          // every third face fires together
    static constexpr float TUBULON_FACE_OFFSET = -8;  // on its block's left side
    static constexpr float TUBULON_MOUTH = -3;
    static constexpr float TUBULON_FLING_X = 10;
    static constexpr float TUBULON_FLING_X_BASE = 15;
    static constexpr float TUBULON_FLING_Y = 5;

    // [normal, hard]
    std::array<float, 2> FIRING_RATE{};

    eng::Ref<TubulonBlock> papa;
    float shotTimer = 0;
    std::vector<eng::Ref<Particle>> glass;
    bool playedAttackAnim = false;

    Tubulon();
    void Start() override;
    void Update() override;
    // A face with its eye loses it; the fireball is spent either way.
    bool OnHitByFireball(eng::Vector3 fireballPos) override;
    void TakeDamage() override;
    void Die() override;

private:
    void PlayAttack(float normalizedTime);
};
