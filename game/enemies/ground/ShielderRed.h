#pragma once
// The red shield bearer: it always turns its shield (a wide 170-degree cone) toward the side the
// ball is travelling from and walks slowly that way; at a ledge or wall it steps back for a frame
// and chooses again, so it shuffles in place there. Its health comes from the level data.
#include <array>

#include "game/enemies/ground/ShieldBearer.h"

class ShielderRed : public ShieldBearer {
public:
    static constexpr float RED_CONE = 170;
    static constexpr int RED_WINDOW = 7;
    // A placement that gives no health (or none above 0) would leave a bearer no hit can kill.
    static constexpr int RED_DEFAULT_HEALTH = 3;

    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};

    ShielderRed();
    void Start() override;
    void TakeDamage() override;
    void Update() override;

private:
    void Walk(float side);
};
