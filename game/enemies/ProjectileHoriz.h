#pragma once
// A shot that leaves at 45 degrees (or flat) and flattens out after a short run.
#include <array>

#include "game/enemies/Projectile.h"

class ProjectileHoriz : public Projectile {
public:
    static constexpr float PROJECTILEHORIZ_BURNOUT_TIME = 4;
    static constexpr float PROJECTILEHORIZ_HIT_TIME = 0.35f;
    static constexpr float PROJECTILEHORIZ_FLATTEN_DIST = 34;
    static constexpr float PROJECTILEHORIZ_PITCH = 1.1f;
    static constexpr int PROJECTILEHORIZ_SORTING_ORDER = 32;

    std::array<float, 2> SPEED{};
    float distTrav = 0;  // horizontal distance flown

    ProjectileHoriz();
    void Start() override;
    void Reset() override;
    void BurnOut() override;
    void HitSomething() override;
    void Update() override;
};
