#pragma once
// Bounces on a spring that hurts the ball from above and the sides, turning toward the ball on
// about half of its landings. Only a touch from below kills it.
#include "game/enemies/Enemy.h"

class Pogogo : public Enemy {
public:
    static constexpr float SPEED_FALL = 250;
    static constexpr float SPEED_JUMP = 160;
    static constexpr float SPEED_WALK = 40;
    static constexpr int SOUND_BOUNCE = 3;
    static constexpr int POGOGO_WINDOW = 7;
    static constexpr float POGOGO_CONE = 235;  // above and the sides

    void Start() override;
    void Update() override;
};
