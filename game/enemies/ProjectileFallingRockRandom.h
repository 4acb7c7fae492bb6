#pragma once
// A dropped rock with a random start speed, dropped from a point the firer chooses.
#include <array>
#include <string>
#include <vector>

#include "game/enemies/Projectile.h"

class ProjectileFallingRockRandom : public Projectile {
public:
    static constexpr float FALLINGROCKRANDOM_HIT_TIME = 0.5f;
    static constexpr int FALLINGROCKRANDOM_SPEED_STEPS = 3;

    std::array<float, 2> SPEED{};
    std::array<float, 2> SPEED_FALL{};  // units per second squared
    std::vector<std::string> sprites;   // three rock looks

    ProjectileFallingRockRandom();
    void Start() override;
    void Reset() override;
    void HitSomething() override;
    void Update() override;
};
