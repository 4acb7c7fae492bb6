#pragma once
// A spiny urchin floating on the spot with a long spike along one diagonal. Both ends of the
// spike hurt the ball; the rest of it can be hit (one hit kills it). The spike holds its
// diagonal a while, warns, then swings to the other one. Urchins on odd tile columns swing first,
// so even and odd neighbours stand crossed nearly all the time.
#include <array>

#include "game/enemies/Enemy.h"

namespace eng {
class CircleCollider2D;
class PolygonCollider2D;
}  // namespace eng

class Durrchin : public Enemy {
public:
    static constexpr int ST_LEFT = 0;   // spike from up-left to down-right
    static constexpr int ST_RIGHT = 1;  // spike from up-right to down-left
    static constexpr int SOUND_SWITCH = 3;
    static constexpr int SOUND_DURR = 4;

    static constexpr int DURRCHIN_WINDOW = 7;
    static constexpr float DURRCHIN_SWING_TIME = 0.2f;
    static constexpr float DURRCHIN_WARNING_TIME = 0.4f;
    static constexpr float DURRCHIN_ODD_FIRST_SWING = 0.01f;
    static constexpr float DURRCHIN_FLOAT_RATE = 2;  // radians per second, doubled
    static constexpr float DURRCHIN_DEATH_GRAVITY = 150;
    static constexpr float DURRCHIN_SPIKE_RANGE = 60;

    // [normal, hard]
    std::array<float, 2> SWITCH_RATE{};
    std::array<float, 2> DIST_FLOAT{};

    int state = ST_LEFT;
    float stateTimer = 0;
    float switchTimer = 0;
    eng::Vector3 basePos;
    float posTimer = 0;
    eng::Ref<eng::CircleCollider2D> circColl;   // on during a swing
    eng::Ref<eng::PolygonCollider2D> polyColl;  // the spiky shape otherwise, on a child it mirrors

    Durrchin();
    void Start() override;
    int CalcDamageAngle() override;
    void Die() override;
    void Update() override;

private:
    void StartSwing();
    void EndSwing();
};
