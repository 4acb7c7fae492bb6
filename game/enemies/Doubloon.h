#pragma once
// A walking coin made of two halves. Whole, it walks, turns to the ball and fires without
// stopping. Killed, it splits: the half on the ball's side dies with it and the other half lives
// on as an enemy of its own (DoubloonTop bounces away, DoubloonBottom runs at the ball).
#include <array>

#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"

class DoubloonTop;
class DoubloonBottom;

class Doubloon : public Enemy {
public:
    static constexpr int ST_WALKING = 0;
    static constexpr int SOUND_FOOTSTEP = 3;

    static constexpr int DOUBLOON_WINDOW = 7;
    static constexpr float DOUBLOON_LIFT = 8;
    static constexpr float DOUBLOON_TURN_TIME = 0.25f;
    static constexpr float DOUBLOON_STEP_TIME = 0.5f;
    static constexpr float DOUBLOON_FIRST_STEP = 0.1f;

    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> SHOT_TIME{};

    int state = ST_WALKING;
    float stateTimer = 0;
    eng::Ref<DoubloonTop> top;
    eng::Ref<DoubloonBottom> bottom;
    float footstepTimer = 0;

    Doubloon();
    void Start() override;
    void Die() override;
    void Update() override;
};
