/*
 * Picks a facing once from the walls beside it, then alternates between being ready and a timed
 * pause after firing. Update ends a finished pause before it looks for the ball, so it can become
 * ready and fire in the same frame. BallInSights depends on the facing chosen in Start.
 */
#include "game/enemies/Niche.h"

#include <cmath>

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

GLANCE_COMPONENT(Niche, Enemy) { r.Field("state", &Niche::state).Field("stateTimer", &Niche::stateTimer); }

namespace {
[[maybe_unused]] const bool nicheAnims = eng::AnimatorRequirements::Declare(
    "Niche", {{"Niche_Wait"}, {"Niche_Recoil"}, {"Niche_Jiggle"}, {"Niche_Die"}});
}  // namespace

Niche::Niche() {
    DELAY_BLINK = {2, 2};
    Y_RANGE = {20, 20};
    X_RANGE = {112, 112};
}

void Niche::Start() {
    Enemy::Start();
    if (rend) rend->sortingOrder = NICHE_SORTING_ORDER;
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = 1;
    walkOnBlocks = false;
    state = ST_READY;
    stateTimer = 0;
    CheckWalls();
    const bool noWall = wallDistance[0] >= NICHE_WALL_NEAR && wallDistance[1] >= NICHE_WALL_NEAR;
    // Distances of 8 and 40 give FACING_RIGHT, 40 and 8 give FACING_LEFT. Two equal near walls
    // give right, and with both at 16 or more it faces left.
    facing = noWall || wallDistance[0] > wallDistance[1] ? FACING_LEFT : FACING_RIGHT;
    if (auto* box = gameObject()->GetComponent<eng::BoxCollider2D>()) box->SetSize({NICHE_BOX, NICHE_BOX});
}

bool Niche::BallInSights() const {
    if (!ball) return false;
    const eng::Vector3 b = ball->transform()->position();
    const eng::Vector3 p = transform()->position();
    const float side = b.x - p.x >= 0 ? 1.0f : -1.0f;
    // Both limits are exclusive: a ball 111 ahead and 19 up is seen, one at 112 or 20 is not. A
    // ball at the same x counts as being on the right.
    return std::fabs(b.y - p.y) < static_cast<float>(Y_RANGE[dif]) && side == facing.x &&
           std::fabs(b.x - p.x) < static_cast<float>(X_RANGE[dif]);
}

void Niche::Update() {
    if (PausedOrAsleep(NICHE_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;

    // The timer runs in either state, but its end matters only while blinking.
    if (RunStateTimer(stateTimer) && state == ST_BLINKING) {
        PlayStateAnimation("Jiggle");
        state = ST_READY;
    }
    if (state == ST_READY && BallInSights()) {
        FireProjectile({facing.x, 0, 0});
        // The two extra shots have equal x and y parts, so they point 45 degrees up and down.
        if (dif == 1) {
            FireProjectile({facing.x, 1, 0});
            FireProjectile({facing.x, -1, 0});
        }
        PlayStateAnimation("Recoil");
        state = ST_BLINKING;
        stateTimer = DELAY_BLINK[dif];
    }
}

void Niche::Die() {
    Enemy::Die();
    // Set again after the base death so that this order holds whatever Enemy::Die leaves.
    if (rend) rend->sortingOrder = NICHE_SORTING_ORDER;
}
