#pragma once
// The blue Shieldwing circles wide and turns its shield at a steady speed. While the ball rests it
// holds the shield toward the ball; while the ball moves it holds it against the direction the
// player last launched the ball, so the side the ball came from is the one covered.
#include "game/enemies/ShieldwingBase.h"

class ShieldwingBlue : public ShieldwingBase {
public:
    static constexpr int BLUE_WINDOW = 7;
    static constexpr float SPEED_FLY = 1.5f;     // radians per second
    static constexpr float RADIUS_FLY = 42;      // px
    static constexpr float SPEED_SHIELD = 720;   // degrees per second
    static constexpr float SHIELD_SNAP_BAND = 8;  // degrees
    static constexpr float DEAD_SHIELD_THROW_X = 5, DEAD_SHIELD_THROW_Y = 2.5f;
    static constexpr float BALL_REST_SQR = 1e-10f;

    ShieldwingBlue();
    void Start() override;
    void Die() override;
    void Update() override;
    void DoLogic() override;

    void PlaceShield(float a);
    // Four pictures over a quarter turn, turned in 90 degree steps.
    void SetShieldSpriteAngle(int i);
    void PlaceShieldDead();
    // The shield's drop for the wing beat: the frame digit less 3 ('5' drops 1); nothing for a
    // letter or a name too short.
    static float FrameDrop(const std::string& spriteName, int index);
};
