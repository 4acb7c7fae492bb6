#pragma once
// A large aimed shot that leaves a trail of particles behind it.
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "game/enemies/Projectile.h"

class ProjectileBig : public Projectile {
public:
    static constexpr float PROJECTILEBIG_BURNOUT_TIME = 4;
    static constexpr float PROJECTILEBIG_HIT_TIME = 0.35f;
    static constexpr float PROJECTILEBIG_TRAIL_START = 0.15f;
    static constexpr float PROJECTILEBIG_TRAIL_INTERVAL = 0.05f;
    static constexpr float PROJECTILEBIG_TRAIL_RADIUS = 8;
    // Float steps leave the trail timer a hair above 0 on the step it is due.
    static constexpr float PROJECTILEBIG_TRAIL_EPSILON = 1e-5f;
    static constexpr int PROJECTILEBIG_DARK_ORDER = 51;
    static constexpr const char* PROJECTILEBIG_DARK_LAYER = "FG Parallax";

    std::array<float, 2> SPEED{};
    std::vector<eng::Ref<eng::GameObject>> particles;  // trail
    float particleTimer = 0;

    ProjectileBig();
    void Start() override;
    void Reset() override;
    void BurnOut() override;
    void HitSomething() override;
    void Update() override;

    // Shows the shot and its trail above a darkened level.
    void GoAboveDarkness();

private:
    void EmitTrailParticle();
};
