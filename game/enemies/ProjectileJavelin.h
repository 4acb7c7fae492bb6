#pragma once
// The thrown javelin: aimed at the ball's position with a lift that cancels its fall over the
// horizontal distance, it falls under gravity and points along its flight in 32 directions. The
// sword strikes it away; a thrower that dies with it raised lets it drop, spinning and harmless.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/enemies/Projectile.h"

namespace eng {
class SpriteRenderer;
}

class ProjectileJavelin : public Projectile {
public:
    static constexpr float LIFT_PER_UNIT = 0.8f;  // px/s of lift per px of horizontal distance
    static constexpr float HALF_STEP = 5.625f;
    static constexpr float ANGLE_STEP = 11.25f;
    static constexpr int QUARTER_PICTURES = 8;
    static constexpr float SWORD_KICK = 15;
    static constexpr float SWORD_SPIN = 4000;
    static constexpr float DROP_SPIN = 1000;
    static constexpr float DROP_LIFT = 100, DROP_PULL = 3;

    // [normal, hard]
    std::array<float, 2> SPEED{};
    std::array<float, 2> FALL_RATE{};
    std::array<float, 2> MAX_VEL{};

    std::vector<std::string> javelinSprites;  // a quarter turn in 11.25 degree steps
    bool deflected = false;
    float deflectRotateSpeed = 0;
    float curAngle = 0;
    float volCache = 1;

    ProjectileJavelin();
    void Start() override;
    void OnHitBySword() override;
    void Reset() override;
    void Update() override;

    // Degrees for the picture, mirrored for leftward flight: 5.625 .. 185.625.
    float AngleFromVel();
    void SetSpriteAngle(float a);
    // Its thrower died with it raised: it pops up toward the ball, spinning, unable to hurt.
    void OnAttackInterrupted();

private:
    eng::Ref<eng::GameObject> spriteObject;  // turned and mirrored
    eng::Ref<eng::GameObject> hitbox;        // turned along the flight
};
