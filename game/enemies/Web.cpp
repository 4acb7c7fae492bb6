/*
 * Start measures the walls once and derives the facing and one fixed rebound velocity from them.
 * OnHit webs the ball, runs the base hit and then shifts the ball along the direction of that same
 * velocity.
 */
#include "game/enemies/Web.h"

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/world/Ball.h"

GLANCE_COMPONENT(Web, Enemy) {}

namespace {
const bool webAnims = eng::AnimatorRequirements::Declare("Web", {{"Web_Idle"}, {"Web_Jiggle"}});
}  // namespace

void Web::Start() {
    ballDeathProperty = BALLDEATHEFFECT_WEB;
    dontAddToEnemyList = true;
    Enemy::Start();
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_WIN, DCODE_WIN};
    health = 1;
    CheckWalls();
    // Distances of 8 and 200 give FACING_RIGHT; 200 and 8, or no wall closer than 16, give
    // FACING_LEFT.
    const bool wallNear = wallDistance[0] < WEB_WALL_NEAR || wallDistance[1] < WEB_WALL_NEAR;
    // It faces away from the nearer wall.
    facing = (!wallNear || wallDistance[0] > wallDistance[1]) ? FACING_LEFT : FACING_RIGHT;
    directedRebound = true;
    directedReboundVel = {WEB_REBOUND_SPEED * facing.x, -WEB_REBOUND_SPEED, 0};
}

void Web::OnHit() {
    Ball* b = ball ? ball->GetComponent<Ball>() : nullptr;
    // Before the damage: a ball that is already invincible slips through.
    if (b) b->SetStatus(Ball::STATUS_WEB);
    Enemy::OnHit();
    if (ball) {
        eng::Transform* t = ball->transform();
        // Normalizing keeps just the direction, so the shift is 1 unit long, about 0.7 on each
        // axis, however large the rebound speed is.
        t->SetPosition(t->position() + directedReboundVel.normalized() * WEB_PUSH_OUT);
    }
    PlayStateAnimation("Jiggle");
}
