#pragma once
// The Doubloon's bottom half, hidden until the split. A surviving bottom lands, runs at the ball
// between ledges and walls, hops back at each end and fires aimed shots. Fireballs pass it.
#include <array>

#include "game/enemies/Enemy.h"

class DoubloonBottom : public Enemy {
public:
    static constexpr int ST_WALKING = 0;
    static constexpr int ST_CHARGING = 1;
    static constexpr int ST_FIRING = 2;
    static constexpr int SOUND_FOOTSTEP = 3;

    static constexpr int DOUBLOONBOTTOM_WINDOW = 7;
    static constexpr float DOUBLOONBOTTOM_LIFT = 1.5f;
    static constexpr float DOUBLOONBOTTOM_SHOT_SPEED = 250;
    static constexpr float DOUBLOONBOTTOM_WALL_GAP = 16;  // it hops back this far before a wall
    static constexpr float DOUBLOONBOTTOM_STEP_TIME = 0.25f;

    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> SPEED_JUMP{};
    std::array<float, 2> SPEED_FALL{};
    std::array<float, 2> SHOT_RATE{};

    int state = ST_WALKING;
    float stateTimer = 0;
    eng::Vector3 basePos;
    bool jumping = true;
    float footstepTimer = 0;

    DoubloonBottom();
    void Start() override;
    bool OnHitByFireball(eng::Vector3 fireballPos) override;
    void Update() override;
};
