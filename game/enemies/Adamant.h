#pragma once
// An armoured walker no touch can hurt: every touch is a neutral bounce with a clank that pushes
// it away from the ball. Only the world kills it: a fall of more than 30 units, a landing on a
// damage tile, water over it. Otherwise it walks, turns to the ball, charges and fires like the
// Waddler: one aimed shot on normal, a fan of three level shots on hard.
#include <array>
#include <vector>

#include "game/enemies/Enemy.h"

class Adamant : public Enemy {
public:
    static constexpr int SOUND_CLANK = 3;
    static constexpr int ST_WALKING = 0;
    static constexpr int ST_CHARGING = 1;
    static constexpr int ST_FIRING = 2;
    static constexpr int ST_KNOCKBACK = 3;
    static constexpr int ST_FALL = 4;
    static constexpr int ST_SCRAMBLE = 5;  // climbing back from a ledge's edge

    static constexpr int ADAMANT_WINDOW = 7;
    static constexpr float ADAMANT_TURN_TIME = 0.2f;
    static constexpr float ADAMANT_FIRE_TIME = 0.5f;
    static constexpr float ADAMANT_SCRAMBLE_SETTLE = 0.1f;  // both feet down, then the charge
    static constexpr float ADAMANT_SAFE_FALL = 30;          // a longer fall breaks it
    static constexpr float ADAMANT_FALL_HOP = 50;
    static constexpr float ADAMANT_LANDING_PROBE = -8;      // the tile this far below must not hurt
    static constexpr float ADAMANT_DROWN_DEPTH = 8;         // water this far under its centre drowns it
    static constexpr float ADAMANT_LAUNCH_DROP = -4;

    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> SPEED_KNOCKBACK{};
    std::array<float, 2> SPEED_FALL{};
    std::array<float, 2> KNOCKBACK_STOP_RATE{};
    std::array<float, 2> CHARGE_TIME{};
    std::array<float, 2> WALK_TIME{};
    std::array<float, 2> KNOCKBACK_TIME{};

    int state = ST_WALKING;
    float stateTimer = 0;
    float fallDist = 0;  // height fallen in this fall
    std::vector<eng::Ref<eng::GameObject>> projHoriz;  // the level shots it fires on hard

    Adamant();
    void Start() override;
    void OnHit() override;
    eng::Vector3 GetVel() override;
    void Update() override;
    void GoToState(int st);

private:
    void EndState();
    void StateRules();
    void ApplyMirror();
};
