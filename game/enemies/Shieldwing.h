#pragma once
// A small winged enemy that circles a point with a shield on the ball's side of its body. The
// shield swings toward the ball with limited acceleration and speed, overshoots and swings back,
// so the ball can strike while it lags. A touch within 50 degrees of the shield hurts the ball;
// any other touch kills it, and the shield comes loose and tumbles away.
#include <array>

#include "game/enemies/ShieldwingBase.h"

class Shieldwing : public ShieldwingBase {
public:
    static constexpr int SOUND_DIEEXTRA = 3;
    static constexpr int SHIELDWING_WINDOW = 31;
    static constexpr float SHIELD_MAX_TURN = 300;  // degrees per second
    static constexpr float SHIELD_REST_BAND = 2;   // degrees
    static constexpr float DEATH_DRIFT = 50;
    static constexpr float DEAD_SHIELD_THROW_X = 10, DEAD_SHIELD_THROW_Y = 50;
    static constexpr float DEATH_CURVE = 2;

    // [normal, hard]
    std::array<float, 2> SPEED_FLY{};     // radians of phase per second
    std::array<float, 2> RADIUS_FLY{};    // px
    std::array<float, 2> SPEED_SHIELD{};  // the shield's angular acceleration, degrees per second squared

    float shieldRotateVel = 0;

    Shieldwing();
    void Start() override;
    void Die() override;
    void Update() override;
    void DoLogic() override;

    // The angle a (degrees clockwise from up) on the shield and its cone.
    void PlaceShield(float a);
    // One frame of the swing toward shieldDestAngle.
    void SwingShield();
};
