#pragma once
// A small jumping spider that its owner drops into an arena. It lands, waits, turns to the ball
// and jumps at it, firing a shot at the top of each jump. Hidden until launched, re-armed by its
// owner for every launch; always as fierce as on hard, drops nothing and is not one of the
// level's enemies to beat.
#include <array>

#include "game/enemies/Enemy.h"

class AraknoidPurple : public Enemy {
public:
    static constexpr int ST_LAUNCH = 0;  // dropped by the owner, falling
    static constexpr int ST_IDLE = 1;
    static constexpr int ST_JUMP = 2;
    static constexpr int SOUND_JUMP = 3;

    static constexpr int ARAKNOID_WINDOW = 48;  // asleep at this distance or more
    static constexpr float ARAKNOID_TURN_TIME = 0.1f;
    static constexpr float ARAKNOID_LAUNCH_GRACE = 0.2f;  // untouchable and unstopped by the map
    static constexpr float ARAKNOID_HALF_HEIGHT = 4;
    static constexpr float ARAKNOID_JUMP_PITCH = 2;
    static constexpr float ARAKNOID_JUMP_VOLUME = 0.75f;
    static constexpr float ARAKNOID_LAUNCH_AHEAD = -4;  // shots leave ahead of it

    // [normal, hard]; it always reads hard.
    std::array<float, 2> SPEED_FALL{};
    std::array<float, 2> SPEED_JUMP{};
    std::array<float, 2> WAIT_TIME{};
    std::array<float, 2> SPEED_X{};

    int state = ST_LAUNCH;
    float stateTimer = 0;
    float turnTimer = 0;        // a turn in progress
    float collDetectTimer = 0;  // time left before the map stops it again

    AraknoidPurple();
    void Start() override;
    void Update() override;

    // Called by the owner for each launch, once it has placed the spider and given it its
    // velocity, and before it switches it on.
    void Reset();
    void DoJump();
};
