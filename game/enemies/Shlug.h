#pragma once
// A slug that walks through foliage. Facing the ball at the end of a walk it hops back, curls up
// and shoots itself at the ball, rebounding off the map, then unrolls and walks again. Walking or
// unrolling it can be hurt; curling it only bounces the ball; flying it hurts the ball.
#include <array>

#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"

namespace eng {
class BoxCollider2D;
class CircleCollider2D;
}  // namespace eng

class Shlug : public Enemy {
public:
    static constexpr int ST_WALKING = 0;
    static constexpr int ST_ROLLING = 1;  // the hop while curling up
    static constexpr int ST_FLYING = 2;
    static constexpr int ST_UNROLLING = 3;
    static constexpr int SOUND_FLY = 3;
    static constexpr int SOUND_IMPACT = 4;

    static constexpr int SHLUG_WINDOW = 11;
    static constexpr float SHLUG_LIFT = 3;
    static constexpr float SHLUG_HALF_HEIGHT = 11;
    static constexpr float SHLUG_WALK_TIME = 1;
    static constexpr float SHLUG_ROLL_TIME = 0.5f;
    static constexpr float SHLUG_TURN_TIME = 0.3f;
    static constexpr float SHLUG_HOP_UP = 150;
    static constexpr float SHLUG_AIM_ABOVE_BALL = 12;
    static constexpr float SHLUG_UNROLL_SPEED = 60;
    static constexpr float SHLUG_UNROLL_HOP = 80;
    static constexpr float SHLUG_LOW_CEILING = 8;
    static constexpr float SHLUG_CEILING_PUSH = 2;
    static constexpr float SHLUG_LEAVES_BELOW = 12;
    static constexpr int SHLUG_LEAVES = 3;

    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> SPEED_FALL{};
    std::array<float, 2> SPEED_FLY{};
    std::array<int, 2> REBOUND_COUNT{};

    int state = ST_WALKING;
    float stateTimer = 0;
    eng::Ref<eng::CircleCollider2D> circColl;  // curled and flying
    eng::Ref<eng::BoxCollider2D> boxColl;      // walking and unrolling
    int reboundCounter = 0;

    Shlug();
    void Start() override;
    void OnPostRebound(eng::Vector3 normal) override;
    void Update() override;

    void Unroll();

private:
    void UseCollider(bool curled);
    void ApplyMirror();
    void EndState();
    void Leaves();
};
