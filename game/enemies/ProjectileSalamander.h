#pragma once
// A fire drop thrown up by the lava salamander: arcs under gravity and burns out on a tile or
// once it falls back below the height it left from. Kills the ball with the fire look.
#include "game/enemies/Projectile.h"

class ProjectileSalamander : public Projectile {
public:
    static constexpr float SPEED_FALL = 225;
    static constexpr float FIREDROP_BURNOUT_TIME = 0.15f;

    float baseY = 0;  // the height it was thrown from

    void Start() override;
    void Reset() override;
    void HitSomething() override;
    void Update() override;

private:
    void BurnOutHere();
};
