#pragma once
// Hammer lizards keep turning to face the ball and throw hammers at it. The plain one walks to
// and fro on its ledge, always facing the ball, and throws one hammer at a time; the yellow one
// walks faster and throws a fan (a weaving pair on hard). Any touch of the ball kills either;
// only the hammers are dangerous. The standing green one is HammerLizardGreen.
#include <array>

#include "game/enemies/Enemy.h"

class HammerLizard : public Enemy {
public:
    static constexpr int ST_WALKING = 0;
    static constexpr int ST_CHARGING = 1;
    static constexpr int ST_FIRING = 2;
    static constexpr int ST_TURNING = 3;

    static constexpr int HAMMERLIZARD_WINDOW = 15;
    static constexpr float HAMMERLIZARD_LIFT = 3;
    static constexpr float HAMMERLIZARD_WINDUP_TIME = 0.3f;
    static constexpr float HAMMERLIZARD_TURN_TIME = 0.2f;
    static constexpr float HAMMERLIZARD_MIN_WALK_AFTER_TURN = 0.4f;

    // [normal, hard]
    std::array<float, 2> SPEED_WALK{};
    std::array<float, 2> TIME_WALK{};

    int state = ST_WALKING;
    float stateTimer = 0;
    float cachedTimer = 0;  // the walk left when a turn cut in
    eng::Vector3 cachedVel;  // the walk set aside while winding up, throwing or turning

    HammerLizard();
    void Start() override;
    void Update() override;

protected:
    // What differs between the walkers.
    virtual float FirstWalkTime() const { return TIME_WALK[dif] - 1.2f; }
    virtual float RecoveryTime() const { return 0.35f; }
    // The throw at the end of the wind-up.
    virtual void ThrowHammers() { FireProjectile({}); }

private:
    void EndState();
};
