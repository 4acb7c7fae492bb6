#pragma once
// The fossil shield bearer: a walker with its shield in front. At a ledge or wall it stops,
// charges, lobs a shot, turns, charges again and throws once more before walking on. A ball behind
// it makes it run at twice its pace to the next ledge or wall, where it turns to face the ball.
// The ball is hurt head-on (within 45 degrees of its front); any other touch breaks it.
#include <array>

#include "engine/core/Math.h"
#include "game/enemies/ground/ShieldBearer.h"

class ShielderFossil : public ShieldBearer {
public:
    static constexpr int ST_WALK = 0;
    static constexpr int ST_RUN = 1;
    static constexpr int ST_PREATTACK = 2;
    static constexpr int ST_ATTACK = 3;
    static constexpr int SOUND_CRUMBLE = 3;

    static constexpr int FOSSIL_WINDOW = 7;
    static constexpr float FOSSIL_CONE = 90;
    static constexpr float FOSSIL_LIFT = BEARER_LIFT;
    static constexpr float FOSSIL_LEDGE_CHARGE = 0.5f;
    static constexpr float FOSSIL_ATTACK_TIME = 0.2f;
    static constexpr float FOSSIL_THROW_X = 32, FOSSIL_THROW_Y = 64;
    static constexpr float FOSSIL_RUN_FACTOR = 2;

    float TURN_TIME = 0.1f;
    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> TIME_CHARGE{};

    int state = ST_WALK;
    float stateTimer = 0;
    float turnTimer = 0;
    eng::Vector3 nextFacing{-1, 1, 0};

    ShielderFossil();
    void Start() override;
    void Die() override;
    void Update() override;

    // Turns toward a side: side < 0 left, otherwise right.
    void TurnToward(float side);

private:
    void Charge(float time);
    void EndStateTimer();
};
