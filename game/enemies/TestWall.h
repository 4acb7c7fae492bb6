#pragma once
// A developer actor for trying contacts: a patrolling wall that nudges the ball toward the
// screen's centre on each touch.
#include "engine/core/Math.h"
#include "game/world/Hittable.h"

class TestWall : public Hittable {
public:
    static constexpr float TESTWALL_SPEED = 50;
    static constexpr float TESTWALL_LEFT = 0;
    static constexpr float TESTWALL_RIGHT = 200;

    eng::Vector3 oldBallVel;  // the ball's velocity at the last contact

    void Start() override;
    void OnHit() override;
    void DoAfterHit() override {}
    void Update() override;
};
