#pragma once
// The tube shot: fired with no course of its own it heads for the ball's side, flat along its
// row at a fixed speed, after holding still a moment at the mouth.
#include <array>

#include "engine/core/Math.h"
#include "game/enemies/Projectile.h"

class ProjectileTubulon : public Projectile {
public:
    static constexpr int PROJECTILETUBULON_SORTING_ORDER = 7;
    static constexpr float PROJECTILETUBULON_HIT_TIME = 0.3f;
    static constexpr float PROJECTILETUBULON_AIM_EPSILON = 1e-5f;

    std::array<float, 2> SPEED{};
    std::array<float, 2> HOLDTIME{};
    eng::Vector3 cachedVel;  // the flight, waiting out the hold
    float holdTimer = 0;

    ProjectileTubulon();
    void Start() override;
    void Reset() override;
    void BurnOut() override;
    void HitSomething() override;
    void Update() override;
};
