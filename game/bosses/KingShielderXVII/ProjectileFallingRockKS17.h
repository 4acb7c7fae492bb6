#pragma once
// A rock of King Shielder XVII's wall: thrown out and up when the wall bursts, it falls through
// what it started in and breaks on the first tile it meets once it is clear. Only scenery: it
// never touches the ball.
#include <array>
#include <string>
#include <vector>

#include "game/enemies/Projectile.h"

class ProjectileFallingRockKS17 : public Projectile {
public:
    static constexpr float ROCK_HIT_TIME = 0.3f;
    static constexpr int ROCK_SPREAD = 64;  // whole units either way of the burst's centre
    static constexpr float ROCK_LIFT = 32;
    static constexpr float ROCK_THROW = 3;  // velocity per unit of its place in the burst

    std::array<float, 2> SPEED_FALL{};
    std::vector<std::string> sprites;  // level data: three rock looks

    ProjectileFallingRockKS17();
    void Start() override;
    void Reset() override;
    void HitSomething() override;
    void Update() override;
};
