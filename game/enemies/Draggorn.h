#pragma once
// A small dragon that paces its floor always facing the ball, then winds up and breathes a burst
// of fire shots while sliding back from the recoil. Green ones spray single aimed shots; blue ones
// fire fans of three at where the ball was when the wind-up ended. A touch it survives throws it
// away from the nearer wall. Once seen it never sleeps; fireballs pass it.
#include <array>
#include <string>

#include "game/enemies/Enemy.h"

class Draggorn : public Enemy {
public:
    static constexpr int ST_WALKING = 0;
    static constexpr int ST_CHARGING = 1;
    static constexpr int ST_FIRING = 2;
    static constexpr int ST_JUMPING = 3;  // thrown by a hit
    static constexpr int ST_POSTATTACK = 4;
    static constexpr int ST_TURNING = 5;

    static constexpr int DRAGGORN_WAKE_MARGIN = 8;
    static constexpr float DRAGGORN_LIFT = 3;
    static constexpr float DRAGGORN_SHOT_SPEED = 250;
    static constexpr float DRAGGORN_FAN_ANGLE = 40;
    static constexpr float DRAGGORN_RECOIL = 75;
    static constexpr float DRAGGORN_RECOIL_DECAY = 8;
    static constexpr float DRAGGORN_THROW_SPEED = 300;
    static constexpr float DRAGGORN_THROW_RISE = 50;
    static constexpr float DRAGGORN_THROW_FALL = 300;
    static constexpr float DRAGGORN_LANDING_CHARGE = 0.5f;
    static constexpr float DRAGGORN_LANDING_NUDGE = 4;
    static constexpr float DRAGGORN_POSTATTACK_TIME = 0.1f;
    static constexpr float DRAGGORN_TURN_TIME = 0.05f;

    // [green normal, green hard, blue normal, blue hard]
    static std::array<float, 4> SPEED_WALK;
    static std::array<float, 4> SHOT_RATE;
    static std::array<float, 4> FIRE_TIME;
    static std::array<float, 4> WALK_TIME;
    // [normal, hard]
    static std::array<float, 2> CHARGE_TIME;
    static std::array<int, 2> BASE_HEALTH;

    int state = ST_WALKING;
    float stateTimer = 0;
    int isBlue = 0;
    float shotTimer = 0;
    eng::Vector3 target;  // the ball when the wind-up ended
    bool activated = false;
    float cachedTimer = 0;
    eng::Vector3 cachedVel;

    Draggorn();
    void Start() override;
    void OnHit() override;
    bool OnHitByFireball(eng::Vector3 fireballPos) override;
    void Update() override;

    void GoToState(int st);
    // The index into the four-entry tables.
    int Index() const { return dif + 2 * isBlue; }

private:
    void PlayColourAnimation(const std::string& name);
    void EndState();
    void Breathe();
    void Walk();
};
