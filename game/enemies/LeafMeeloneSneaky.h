#pragma once
// A leaf creature hidden in foliage at a fixed spot: it pops out, fires, and ducks back in,
// shedding a leaf each time it moves. It can be hit only while it shows.
#include "game/enemies/Enemy.h"

class LeafMeeloneSneaky : public Enemy {
public:
    static constexpr int ST_HIDING = 0;
    static constexpr int ST_EMERGING = 1;
    static constexpr int ST_LOOKING = 2;
    static constexpr int ST_FIRING = 3;
    static constexpr int ST_DUCKING = 4;
    static constexpr int SOUND_SQUEAK = 3;

    static constexpr int LEAFMEELONESNEAKY_WINDOW = 7;
    static constexpr float LEAFMEELONESNEAKY_LOOK_TIME = 0.5f;
    static constexpr float LEAFMEELONESNEAKY_HIGH_LOOK_TIME = 2.5f;  // placed near the top of the map
    static constexpr float LEAFMEELONESNEAKY_HIGH_Y = 152;
    static constexpr float LEAFMEELONESNEAKY_FIRE_TIME = 1;
    static constexpr float LEAFMEELONESNEAKY_HIDE_TIME = 1;

    int state = ST_LOOKING;
    float stateTimer = 0;

    void Start() override;
    eng::Vector3 GetVel() override;
    void Die() override;
    void Update() override;
};
