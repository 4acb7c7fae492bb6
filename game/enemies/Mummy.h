#pragma once
// A Waddler with two hit points that the ball knocks back: a touch that does not kill it pushes it
// away, and a push over a ledge makes it fall. Turns toward the ball at most once a walk. On death
// it spins a moment before its wrappings fly off.
#include <array>

#include "game/enemies/Enemy.h"

class Mummy : public Enemy {
public:
    static constexpr int ST_WALKING = 0;
    static constexpr int ST_CHARGING = 1;
    static constexpr int ST_FIRING = 2;
    static constexpr int ST_KNOCKBACK = 3;
    static constexpr int ST_FALL = 4;
    static constexpr int SOUND_SPIN = 3;

    static constexpr int MUMMY_WINDOW = 7;
    static constexpr int MUMMY_HEALTH = 2;
    static constexpr float MUMMY_TURN_TIME = 0.2f;
    static constexpr float MUMMY_LEDGE_TURN_TIME = 0.1f;  // added to the walk at each ledge turn
    static constexpr float MUMMY_FIRE_TIME = 0.5f;
    static constexpr float MUMMY_HARD_RECOVER_CHARGE = 0.1f;  // hard: the charge after a push
    static constexpr float MUMMY_SPIN_TIME = 0.85f;           // the spin before the wrappings fly
    static constexpr float MUMMY_SPIN_FALL = 250;  // the body's fall while it spins
    static constexpr float MUMMY_BODY_FALL = 300;  // and once the wrappings are off
    static constexpr float MUMMY_FALL_HOP = 50;
    static constexpr float MUMMY_LAUNCH_DROP = -4;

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
    float particleReleaseTimer = 0;
    bool alreadyTurnedOnce = false;

    Mummy();
    void Start() override;
    void ReleaseParticles() override;
    void OnHit() override;
    void Die() override;
    void Update() override;
    void GoToState(int st);

private:
    void EndState();
    void Spin();
    eng::AudioSource* Sound(int slot) const;
};
