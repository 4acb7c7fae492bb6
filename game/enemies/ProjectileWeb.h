#pragma once
// A web shot aimed at the ball when fired; on normal it keeps to the nearest of the eight
// directions. A ball it kills shows the web death.
#include <array>

#include "game/enemies/Projectile.h"

class ProjectileWeb : public Projectile {
public:
    static constexpr float PROJECTILEWEB_BURNOUT_TIME = 1.5f;
    static constexpr float PROJECTILEWEB_DROP = 4;  // leaves this far below where it was placed

    std::array<float, 2> SPEED{};

    ProjectileWeb();
    void Start() override;
    void Reset() override;
    void BurnOut() override;

    // The course toward a ball at offset d from the shot, as a unit vector (zero when d is zero):
    // on normal (dif 0) snapped to a multiple of 45 degrees.
    static eng::Vector3 Aim(eng::Vector3 d, int difficulty);
};
