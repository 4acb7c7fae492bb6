#pragma once
// The fire flask: walks its ledge lobbing bouncing flask shots toward the ball. A neutral touch
// (every touch on hard) or a fireball knocks it into the air; 0.75 s after it lands, flashing
// white at the end, it bursts into a ring of 18 fireballs, which knock the next flask in turn.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/enemies/Enemy.h"

class Frask : public Enemy {
public:
    static constexpr int ST_WALK = 0;
    static constexpr int ST_PREFIRE = 1;
    static constexpr int ST_FIRE = 2;
    static constexpr int ST_HIT = 3;
    static constexpr int ST_CLOSE = 4;
    static constexpr int ST_EXPLODE = 5;

    static constexpr int SOUND_BUBBLE = 3;  // looping
    static constexpr int SOUND_EXPLODE = 4;

    static constexpr int FRASK_WINDOW = 7;
    static constexpr float FRASK_FIRST_WALK = 0.25f;
    static constexpr float FRASK_PREFIRE_TIME = 0.2f;
    static constexpr float FRASK_FIRE_TIME = 0.3f;
    static constexpr float FRASK_CLOSE_TIME = 0.75f;
    static constexpr float FRASK_FLASH_TIME = 0.25f;  // the white flashing at the end of the close
    static constexpr float FRASK_EXPLODE_TIME = 0.2f;
    static constexpr float FRASK_JUST_HIT = 0.1f;
    static constexpr float FRASK_BUBBLE_RANGE = 128;
    static constexpr float FRASK_LIFT = 4;  // placed on a tile centre, it stands on its feet
    static constexpr float FRASK_SHOT_SPEED_X = 50;
    static constexpr float FRASK_SHOT_SPEED_Y = 40;
    static constexpr float FRASK_KNOCK_GAIN = 6;   // times the hit vector
    static constexpr float FRASK_KNOCK_LIFT = 50;  // and at least this much upward
    static constexpr float FRASK_GRAVITY = 225;
    static constexpr int FRASK_FIREBALLS = 18;
    static constexpr float FRASK_FIREBALL_SPEED = 250;
    static constexpr int FRASK_BURST_SORTING_ORDER = 16;
    static constexpr float FRASK_BURST_RISE = 5;

    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> WALK_TIME{};

    int state = ST_WALK;
    float stateTimer = 0;
    eng::Vector3 cachedVel;  // the walk, kept across a shot
    std::vector<eng::Ref<eng::GameObject>> fireBall;  // the burst's pool
    float justHit = 0;

    Frask();
    void Start() override;
    void Update() override;
    // The knock: into the air, to burst after it lands.
    void OnNeutralHit() override;
    // Knocks it as a neutral touch does; the fireball is spent.
    bool OnHitByFireball(eng::Vector3 fireballPos) override;
    void Die() override;

private:
    void EndState(float remainder);
    void Burst();
    void SetBubbleVolume(float v);
};
