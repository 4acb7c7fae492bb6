#pragma once
// A developer actor: a harmful object standing still, hurting the ball on contact.
#include "game/enemies/Projectile.h"

class ProjectileTest : public Projectile {
public:
    static constexpr float SPEED = 50;

    void Start() override;
};
