/*
 * Flies the enemy round a circle and drives its shield at the ball with an accelerating swing. In
 * a living frame the turn about runs first, then DoLogic moves the root, takes the ball's angle
 * from the new place, lets SwingShield change the shield's angle and lays cone and sprite on it.
 * Once health is gone, those steps give way to the tumbling shield and a curved fall.
 */
#include "game/enemies/Shieldwing.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(Shieldwing, ShieldwingBase) { r.Field("shieldRotateVel", &Shieldwing::shieldRotateVel); }

namespace {
const bool shieldwingAnims =
    eng::AnimatorRequirements::Declare("Shieldwing", {{"Shieldwing_Fly"}, {"Shieldwing_Die"}});
}

Shieldwing::Shieldwing() {
    SPEED_FLY = {1, 2};
    RADIUS_FLY = {12, 32};
    SPEED_SHIELD = {500, 500};
    spriteNumOffset = 11;
}

void Shieldwing::Start() {
    Enemy::Start();
    // The root stays unmirrored while it lives; the body and the shield pick their own sides.
    facing = FACING_RIGHT;
    SetUpShieldwing(RADIUS_FLY[dif]);
    PlaceShield(SHIELDWING_START_ANGLE);
}

void Shieldwing::PlaceShield(float a) { PlaceShieldMirrored(a); }

void Shieldwing::Update() {
    if (PausedOrAsleep(SHIELDWING_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) {
        TumbleLooseShield();
        // Die starts the drift against facing; this pulls it back toward facing, harder the faster
        // it moves up or down, so the path curves.
        vel.x += facing.x * std::fabs(vel.y) * DEATH_CURVE * TimeKeeper::capDeltaTime;
        return;
    }
    RunTurnAbout();
    DoLogic();
}

void Shieldwing::DoLogic() {
    const float dt = TimeKeeper::capDeltaTime;
    posTimer += SPEED_FLY[dif] * dt;
    // Saved before the move, because GetVel answers the position less lastPos.
    lastPos = transform()->position();
    transform()->SetPosition(basePos + eng::Vector3{std::sin(posTimer), std::cos(posTimer), 0} * RADIUS_FLY[dif]);
    shieldDestAngle = BallAngle();
    SwingShield();
    PlaceShield(shieldCurAngle);
}

void Shieldwing::SwingShield() {
    const float dt = TimeKeeper::capDeltaTime;
    const float diff = WrappedDiff(shieldCurAngle, shieldDestAngle);
    // Never damped: it passes the ball, brakes and swings back until a frame leaves it in the band,
    // and there it rests with whatever speed it had.
    if (std::fabs(diff) > SHIELD_REST_BAND) {
        // From rest, 500 degrees per second squared reaches the cap of 300 in 0.6 s.
        shieldRotateVel += (diff >= 0 ? 1.0f : -1.0f) * SPEED_SHIELD[dif] * dt;
        shieldRotateVel = std::clamp(shieldRotateVel, -SHIELD_MAX_TURN, SHIELD_MAX_TURN);
        shieldCurAngle += shieldRotateVel * dt;
    }
}

void Shieldwing::Die() {
    Enemy::Die();
    if (eng::Random::value() < 0.5f) facing.x = -facing.x;
    transform()->SetLocalScale({facing.x, facing.y, 1});
    vel.x = -DEATH_DRIFT * facing.x;
    // ShieldLocal has to be read before the shield is loose, since it answers a default vector
    // afterwards.
    LoosenShield({DEAD_SHIELD_THROW_X * ShieldLocal().x, DEAD_SHIELD_THROW_Y, 0});
    PlaySound(SOUND_DIEEXTRA);
}
