#include "game/enemies/ground/ShielderRed.h"

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/world/Ball.h"

GLANCE_COMPONENT(ShielderRed, ShieldBearer) {}

namespace {
const bool shielderRedAnims =
    eng::AnimatorRequirements::Declare("ShielderRed", {{"ShielderRed_Walk"}, {"ShielderRed_Die"}});
constexpr float RED_SHORT_VECTOR = 0.00001f;
}  // namespace

ShielderRed::ShielderRed() { SPEED_WALK = {10, 10}; }

void ShielderRed::Start() {
    Enemy::Start();
    HoldShieldLeft(RED_CONE);
    if (health <= 0) health = RED_DEFAULT_HEALTH;
    walkOnBlocks = true;
    facing = FACING_LEFT;
    vel = {-SPEED_WALK[dif], 0, 0};
}

void ShielderRed::TakeDamage() { Enemy::TakeDamage(); }

void ShielderRed::Walk(float side) {
    facing = side < 0 ? FACING_LEFT : FACING_RIGHT;
    vel = {facing.x * SPEED_WALK[dif], 0, 0};
    damageVector = vel.magnitude() > RED_SHORT_VECTOR ? vel.normalized() : eng::Vector3();
}

void ShielderRed::Update() {
    if (PausedOrAsleep(RED_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    // The shield goes to the side the ball comes from; a resting ball counts as coming from
    // the left.
    const Ball* b = ball ? ball->GetComponent<Ball>() : nullptr;
    const float ballVx = b ? b->vel.x : 0;
    Walk(ballVx < 0 ? 1.0f : -1.0f);
    // For this frame only: the next one chooses by the ball again.
    if (vel.x < 0 && LeftBlocked()) Walk(1);
    if (vel.x > 0 && RightBlocked()) Walk(-1);
}
