#pragma once
// A small shot that aims at the ball when fired and burns out after a while.
#include <array>

#include "game/enemies/Projectile.h"

class ProjectileSimple : public Projectile {
public:
    static constexpr float PROJECTILESIMPLE_HIT_TIME = 0.2f;

    std::array<float, 2> SPEED{};
    std::array<float, 2> BURNOUT_TIME{};

    ProjectileSimple();
    void Start() override;
    void Reset() override;
    void BurnOut() override;
    void HitSomething() override;
};
