#pragma once
// Paces its floor facing the ball and, once the ball comes close, leaps at it beak first in a low,
// fast arc. During the leap and a moment after, a touch hurts the ball; any other touch kills it.
#include "game/enemies/Enemy.h"

class BirdMask : public Enemy {
public:
    static constexpr int ST_WALKING = 0;
    static constexpr int ST_ATTACKING = 1;
    static constexpr int ST_POSTATTACK = 2;

    static constexpr float SPEED_WALK = 40;
    static constexpr float SPEED_ATTACK = 300;
    static constexpr float SPEED_FALL = 300;     // px/s^2, airborne after the leap
    static constexpr float ATTACK_RANGE = 3000;  // squared distance to the ball, about 55 px
    static constexpr float ATTACK_DURATION = 0.2f;
    static constexpr float ATTACK_RECOVERY = 1;
    static constexpr float ATTACK_ENDDELAY = 0.2f;

    static constexpr int BIRDMASK_WINDOW = 7;
    static constexpr float BIRDMASK_FIRST_WAIT = 1.5f;
    static constexpr float BIRDMASK_LEAP_RISE = 1.0f / 3;  // rise per unit sideways: 18.4 degrees

    int state = ST_WALKING;
    float stateTimer = 0;

    void Start() override;
    void Update() override;

private:
    void EndState();
    void Walk();
    void Airborne();
};
