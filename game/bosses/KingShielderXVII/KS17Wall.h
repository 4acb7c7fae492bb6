#pragma once
// The breakable wall King Shielder XVII waits in. When it comes on screen the ball is held, the
// wall trembles for a second, bursts in a spray of rocks and lets the boss drop into the arena.
// It only ever bounces the ball.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"

namespace eng {
class GameObject;
}

class KS17Wall : public Enemy {
public:
    static constexpr int ST_WAIT = 0;
    static constexpr int ST_PREEXPLODE = 1;
    static constexpr int ST_EXPLODE = 2;
    static constexpr int SOUND_BURST = 0;
    static constexpr int SOUND_RUBBLE = 1;
    static constexpr int SOUND_RUMBLE = 2;  // the trembling, stopped by the burst
    static constexpr int WALL_TRIGGER_DISTANCE = 8;
    static constexpr float WALL_TREMBLE_TIME = 1;
    static constexpr float WALL_RUBBLE_TIME = 2;

    int state = ST_WAIT;
    float stateTimer = 0;
    eng::Vector3 basePos;
    // Level data.
    eng::Ref<eng::GameObject> rockBomb;
    eng::Ref<eng::GameObject> ks17;
    eng::Ref<eng::GameObject> eyes;

    void Start() override;
    void Update() override;

private:
    void Burst();
};
