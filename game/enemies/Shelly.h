#pragma once
// A shelled walker whose top hurts the ball. A touch from the side or below hurts neither but
// flips it onto its back, where a touch from above kills it until it rights itself. It fires a
// level shot when the ball is level with it; flipped onto a damage tile, it dies.
#include <array>

#include "game/enemies/Enemy.h"

class Shelly : public Enemy {
public:
    static constexpr int ST_WALK = 0;
    static constexpr int ST_PREFIRE = 1;
    static constexpr int ST_FIRE = 2;
    static constexpr int ST_FLIP = 3;    // knocked into the air, upside down
    static constexpr int ST_STUCK = 4;   // lying on its back
    static constexpr int ST_UNFLIP = 5;  // jumping back onto its feet
    static constexpr int ST_TURN = 6;

    static constexpr int SHELLY_WINDOW = 7;
    static constexpr float SHELLY_CONE = 160;  // around straight up: its shell's top
    static constexpr float SHELLY_HALF_SIZE = 10;
    static constexpr float SHELLY_FLIPPED_HALF_WIDTH = 4;
    static constexpr float SHELLY_FLIPPED_WALL_HEIGHT = 16;
    static constexpr float SHELLY_LIFT = 2;  // placed this much higher at set-up
    static constexpr float SHELLY_DEATH_THROW = 2;
    static constexpr float SHELLY_TURN_TIME = 0.1f;
    static constexpr float SHELLY_AFTER_TURN_TIME = 0.4f;  // no shot this long after a turn
    static constexpr float SHELLY_PREFIRE_TIME = 0.3f;
    static constexpr float SHELLY_FIRE_TIME = 0.3f;
    static constexpr float SHELLY_LEVEL_RANGE = 8;  // the ball this close in height is level
    static constexpr float SHELLY_RECOIL = 50;
    static constexpr float SHELLY_RECOIL_DECAY = 2;
    static constexpr float SHELLY_FLIP_THROW_X = 50;
    static constexpr float SHELLY_FLIP_THROW_Y = 100;
    static constexpr float SHELLY_UNFLIP_HOP = 50;
    static constexpr float SHELLY_FALL = 300;

    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> FIRE_TIME{};  // the least time between the end of a shot and the next
    std::array<float, 2> STUCK_TIME{};

    int state = ST_WALK;
    float stateTimer = 0;  // 0 at creation: the first shot can come at once
    int SOUND_FLIP = 3;
    int SOUND_CLANK = 4;

    Shelly();
    void Start() override;
    void OnNeutralHit() override;
    void Update() override;
    void Turn();

private:
    void EndState();
    void Walk();
};
