#pragma once
// The shield a ShielderOrange throws: out on an ellipse whose far end lies toward where the ball
// was, and back to be caught after 0.95 of the loop. A sword knocks it away for good; a shield
// whose thrower has died flies on, falls and spins off the screen, harmless.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/enemies/Projectile.h"

class ShielderOrange;

class ProjectileShield : public Projectile {
public:
    // Of the ellipse parameter, a full loop less 5%: the catch.
    static constexpr float SHIELD_LOOP = 5.969026f;
    static constexpr float SHIELD_FALL_SPEED = 150;
    static constexpr float SHIELD_GRAVITY = 300;
    static constexpr float SHIELD_SPIN = 1000;  // degrees per second while falling
    static constexpr float SHIELD_WIND_GAIN = 5;
    static constexpr float SHIELD_SWORD_KICK = 15;
    static constexpr float SHIELD_CATCH_DELAY = 0.001f;

    // [normal, hard]
    std::array<float, 2> SPEED{};         // radians of the ellipse parameter per second
    std::array<float, 2> RADIUS_BIG{};    // half the long axis, toward the ball
    std::array<float, 2> RADIUS_SMALL{};  // half the short axis

    float flip = 1;
    std::vector<std::string> shieldSprites;  // nine pictures, as its thrower's
    float shieldCurAngle = 0;
    bool parentDead = false;
    float posTimer = 0;
    float posCounter = 0;
    float ellipseAngle = 0;
    eng::Vector3 basePos;
    eng::Vector3 lastPos;
    float xOffset = 0, yOffset = 0;
    bool deflected = false;
    eng::Ref<ShielderOrange> papa;
    eng::Vector3 targetPos;

    ProjectileShield();
    void Start() override;
    void OnHitBySword() override;
    eng::Vector3 GetVel() override;
    void Reset() override;
    void Update() override;

    void PlaceShield(float degrees);

private:
    eng::Vector3 BallPosition() const;
    bool ThrowerAlive() const;
    void FaceAwayFromTarget();
    void Fly(float dt);
    void Fall(float dt);
};
