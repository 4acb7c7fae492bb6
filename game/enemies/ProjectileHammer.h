#pragma once
// The hammer lizards' hammer. Thrown with no velocity it picks its own throw: forwards and
// steeply up, each hammer of a pool a different distance by its count. On normal it falls in an
// arc; on hard it flies level and weaves about the height it left from.
#include <array>

#include "game/enemies/Projectile.h"

class ProjectileHammer : public Projectile {
public:
    static constexpr float HAMMER_RISE = 2;          // up per unit forward, for its own throw
    static constexpr float HAMMER_WEAVE_HEIGHT = 28;
    static constexpr float HAMMER_WEAVE_LENGTH = 15;  // units of travel per radian

    // [normal, hard]
    std::array<float, 2> SPEED{};
    std::array<float, 2> SPEED_FALL{};

    eng::Vector3 startPos;
    float yMod = 1;  // the side a weaving hammer swings to first

    ProjectileHammer();
    void Start() override;
    void Reset() override;
    void Update() override;
};
