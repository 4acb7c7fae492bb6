#pragma once
// Lies in the ground showing only a lure. A ball that comes close makes it snap upward; jaws that
// touch the ball hurt it and hold it a moment, then spit it straight up. After a miss it keeps its
// eye open for a second and sinks back, vulnerable from the sides and below all that time. On hard
// a miss also spits two shots sideways. A held ball is always let go: at the spit, at its death,
// when it is switched off and when the level goes away.
#include <array>

#include "game/enemies/Enemy.h"

namespace eng {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace eng

class Craw : public Enemy {
public:
    static constexpr int ST_LURING = 0;
    static constexpr int ST_ABOUTTOATTACK = 1;
    static constexpr int ST_HIDING = 2;
    static constexpr int ST_SNAPPING = 3;
    static constexpr int ST_ABOUTTORETRACT = 4;
    static constexpr int ST_RETRACTING = 5;
    static constexpr int ST_ABOUTTOLURE = 6;
    static constexpr int SOUND_THUD = 3;

    static constexpr int CRAW_WINDOW = 7;
    static constexpr float CRAW_RAISE = 3;         // above the tile it is placed on
    static constexpr float CRAW_SNAP_HEIGHT = 16;  // from home to the top of the bite
    static constexpr float CRAW_SINK_DEPTH = 8;    // below home while it waits to lure again
    static constexpr float CRAW_REACH_X = 16;      // the ball this close sideways sets it off...
    static constexpr float CRAW_REACH_Y = 24;      // ...unless it is this far above
    static constexpr float CRAW_CONE = 120;
    static constexpr float CRAW_TELL_TIME = 0.1f;
    static constexpr float CRAW_HIDE_TIME = 0.1f;
    static constexpr float CRAW_SNAP_TIME = 0.3f;
    static constexpr float CRAW_HOLD_EXTRA = 0.2f;  // a caught ball is held this much longer
    static constexpr float CRAW_SPIT_DELAY = 0.1f;
    static constexpr float CRAW_EYE_OPEN_TIME = 1;
    static constexpr float CRAW_LURE_DELAY = 0.3f;
    static constexpr float CRAW_LURE_RETRY = 0.1f;
    static constexpr float CRAW_SHOT_DELAY = 0.2f;
    static constexpr float CRAW_SPIT_SPEED = 50;
    static constexpr int CRAW_BALL_IN_MOUTH_ORDER = 0;
    static constexpr int CRAW_BALL_ORDER = 16;  // the ball's own sorting order
    static constexpr int CRAW_DEAD_ORDER = 3;
    static constexpr float CRAW_SHOT_OFFSET_X = 10;
    static constexpr float CRAW_SHOT_OFFSET_Y = -2;
    static inline const eng::Vector2 CRAW_BITE_SIZE{16, 24};

    // [normal, hard]
    std::array<float, 2> UPSPEED{};
    std::array<float, 2> DOWNSPEED{};

    int state = ST_LURING;
    float stateTimer = 0;
    eng::Vector3 downPos, upPos;
    eng::Ref<eng::BoxCollider2D> boxColl;
    bool holdingBall = false;
    eng::Ref<eng::SpriteRenderer> ballRend;
    float shotTimer = 0;

    Craw();
    void Start() override;
    eng::Vector3 GetVel() override;
    void OnHitBall() override;
    void Die() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Lets a held ball go: normal status, its own drawing order back; spat up when spit is set.
    void ReleaseBall(bool spit);

private:
    void EndState();
    void StateStep();
    void HardShots();
    float BallDX() const;
    float BallDY() const;
};
