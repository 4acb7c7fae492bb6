#pragma once
// A running brute that hurts the ball on any touch. It chases the ball along the floor with
// inertia; close in front of the ball it skids, rages and lunges. A lunge into a wall throws it
// onto its back with a shake of the screen: only then can it be killed, from above as it falls
// or by any touch while it lies stunned.
#include <array>

#include "game/enemies/Enemy.h"

class Aggro : public Enemy {
public:
    static constexpr int SOUND_ATTACK = 3;
    static constexpr int SOUND_HITWALL = 4;
    static constexpr int SOUND_FLIPBACK = 5;
    static constexpr int SOUND_RUN = 6;  // the running loop
    static constexpr int SOUND_STOP = 7;  // a skid
    static constexpr int ST_WALK = 0;
    static constexpr int ST_PREATTACK = 1;
    static constexpr int ST_ATTACK = 2;
    static constexpr int ST_POSTATTACK = 3;
    static constexpr int ST_FLIP = 4;
    static constexpr int ST_STUCK = 5;
    static constexpr int ST_FLIPBACK = 6;
    static constexpr float X_RANGE = 48;
    static constexpr float Y_RANGE = 48;

    static constexpr int AGGRO_WINDOW = 7;
    static constexpr float AGGRO_BELOW_BALL = 16;   // a lunge still goes for a ball this far below
    static constexpr float AGGRO_SKID_SPEED = 80;   // faster than this, stopping skids audibly
    static constexpr float AGGRO_SKID_DECAY = 4;
    static constexpr float AGGRO_FLIP_THROW = 100;
    static constexpr float AGGRO_FLIPBACK_HOP = 150;
    static constexpr float AGGRO_SHAKE_TIME = 0.5f;
    static constexpr float AGGRO_STUCK_CONE = 180;
    static constexpr float AGGRO_RUN_RANGE = 200;   // the run loop is heard this far from the ball
    static constexpr float AGGRO_RUN_VOLUME = 0.2f;

    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};  // acceleration while running; the speed clamp after a lunge
    std::array<float, 2> SPEED_WALK_MAX{};
    std::array<float, 2> SPEED_FALL{};
    std::array<float, 2> SPEED_ATTACK{};
    std::array<float, 2> PREATTACK_TIME{};
    std::array<float, 2> ATTACK_TIME{};
    std::array<float, 2> STUCK_TIME{};

    int state = ST_WALK;
    float stateTimer = 0;

    Aggro();
    void Start() override;
    void OnHitBall() override {}
    void Update() override;
    void GoToState(int st);
    void CheckForChargeAttack();

private:
    void EndState();
    void StateRules();
    // Toward the ball at the lunge speed, never steeper than 45 degrees upward.
    eng::Vector3 LungeVelocity() const;
    void SetRunVolume();
    eng::Vector3 BallPosition() const;
};
