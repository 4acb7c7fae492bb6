#pragma once
// A slow shell creature. Inside its shell nothing hurts it: every touch knocks on the shell and
// bounces. At the end of a walk, facing the ball, it comes out on normal, fires, looks about and
// hides again; while it is out a touch from its front or top kills it. On hard it fires from
// inside the shell and comes out only when the ball knocks.
#include <array>

#include "game/enemies/Enemy.h"

class Whelk : public Enemy {
public:
    static constexpr int ST_WALKING = 0;
    static constexpr int ST_EMERGING = 1;
    static constexpr int ST_LOOKING = 2;
    static constexpr int ST_FIRING = 3;
    static constexpr int ST_REHIDING = 4;
    static constexpr int ST_TURNING = 5;
    static constexpr int ST_PREFIRENOLOOK = 6;
    static constexpr int SOUND_NEUTRALHIT = 3;  // the knock on the shell

    static constexpr int WHELK_WINDOW = 7;
    static constexpr float WHELK_TURN_TIME = 0.2f;
    static constexpr float WHELK_EMERGE_TIME = 0.4f;
    static constexpr float WHELK_FIRE_TIME = 0.1f;
    static constexpr float WHELK_HIDE_TIME = 0.3f;
    static constexpr float WHELK_PREFIRE_TIME = 0.2f;
    static constexpr float WHELK_NEXT_FRAME = 0.01f;  // a timer that runs out on the next frame
    static constexpr float WHELK_LIFT = 1;
    static constexpr float WHELK_CONE_DOWN = -0.5f;  // the cone's axis leans this far down
    static constexpr float WHELK_CONE_RANGE = 200;
    static constexpr float WHELK_HALF_WIDTH = 10, WHELK_HALF_HEIGHT = 9;

    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> DELAY_POST_FIRE{};
    std::array<float, 2> TIME_WALK{};

    int state = ST_WALKING;
    float stateTimer = 0;
    // The walk's remaining time and velocity, kept through a turn.
    float cachedTimer = 0;
    eng::Vector3 cachedVel;

    Whelk();
    void Start() override;
    void OnNeutralHit() override;
    void Update() override;
    void Turn();

private:
    void EndState();
    void Emerge();
};
