#pragma once
// The pop-up weed: hides in the ground, pops up 10 units, looks, fires once and ducks again. A
// hittable block lying on top of it holds it in whatever it is doing. On hard it does not fire
// when up but every 0.3 s from hiding.
#include <array>

#include "engine/core/Math.h"
#include "game/enemies/Enemy.h"

class Weedler : public Enemy {
public:
    static constexpr int ST_HIDING = 0;
    static constexpr int ST_EMERGING = 1;
    static constexpr int ST_LOOKING = 2;
    static constexpr int ST_FIRING = 3;
    static constexpr int ST_DUCKING = 4;

    static constexpr int WEEDLER_WINDOW = 7;
    static constexpr float WEEDLER_SINK = 16;    // placed on the floor, it hides one tile lower
    static constexpr float WEEDLER_RISE = 10;    // how far it pops up from hiding
    static constexpr float WEEDLER_LAUNCH_DROP = -4;
    static constexpr float WEEDLER_SHOT_TIME = 0.3f;  // hard: between shots from hiding
    static constexpr float WEEDLER_LID_PROBE = 16;    // where a block on top of it would lie

    // [normal, hard]
    std::array<float, 2> UPSPEED{};
    std::array<float, 2> DOWNSPEED{};
    std::array<float, 2> HIDETIME{};
    std::array<float, 2> LOOKTIME{};
    std::array<float, 2> STARTHIDETIME{};

    int state = ST_HIDING;
    float stateTimer = 0;
    eng::Vector3 downPos;
    eng::Vector3 upPos;
    float shotTimer = 0;

    Weedler();
    void Start() override;
    void Update() override;
    // A hittable block (or lock) lies on top of it.
    bool Lidded() const;

private:
    void EndState();
};
