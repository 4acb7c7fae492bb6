#pragma once
// The red Shieldwing circles a small ring, then winds up and dashes at the ball, glides to a stop
// and circles again about where the dash ended. On hard a feint 30 degrees off the line comes
// first. Its shield turns steadily toward the ball, except during the dash.
#include <array>

#include "game/enemies/ShieldwingBase.h"

class ShieldwingRed : public ShieldwingBase {
public:
    static constexpr int ST_CIRCLING = 0;
    static constexpr int ST_PREATTACK = 1;
    static constexpr int ST_ATTACKING = 2;
    static constexpr int ST_POSTATTACK = 3;
    static constexpr int ST_FIRSTATTACK = 4;
    static constexpr int SOUND_ATTACK = 3;
    static constexpr int SOUND_DIEEXTRA = 4;

    static constexpr int RED_WINDOW = 79;
    static constexpr float FIRST_CIRCLE_TIME = 1;
    static constexpr float WINDUP_TIME = 1;
    static constexpr float WINDUP_ANIM_SPEED = 2;
    static constexpr float FEINT_TIME = 0.25f;
    static constexpr float HARD_DASH_TIME = 0.25f;
    static constexpr float DASH_TIME = 0.15f;
    static constexpr float GLIDE_TIME = 0.7f;
    static constexpr float GLIDE_STOP_RATE = 6;
    static constexpr float FEINT_ANGLE = 30;
    static constexpr float FEINT_BOOST = 1.5f;
    static constexpr float SHIELD_SNAP_BAND = 5;
    static constexpr float DEATH_DRIFT = 50;
    static constexpr float DEATH_CURVE = 2;
    static constexpr float DEAD_SHIELD_THROW_X = 5, DEAD_SHIELD_THROW_Y = 2.5f;

    // [normal, hard]
    std::array<float, 2> SPEED_FLY{};
    std::array<float, 2> RADIUS_FLY{};
    std::array<float, 2> SPEED_SHIELD{};  // degrees per second
    std::array<float, 2> SPEED_ATTACK{};
    std::array<float, 2> ATTACK_DELAY{};

    int state = ST_CIRCLING;
    float stateTimer = 0;

    ShieldwingRed();
    void Start() override;
    eng::Vector3 GetVel() override;
    void Die() override;
    void Update() override;
    void DoLogic() override;

    void PlaceShield(float a) { PlaceShieldMirrored(a); }
    void MoveShield();
    void UpdateTurnOverlay() { PlaceOverlay(); }
    // The feint's line: toward the ball, bent 30 degrees toward the camera's middle height.
    static eng::Vector3 FeintDirection(eng::Vector3 toBall, bool ballLeft, bool atOrAboveCamera);

private:
    void EndState();
    eng::Vector3 TowardBall() const;
};
