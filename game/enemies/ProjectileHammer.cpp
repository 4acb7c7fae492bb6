/*
 * Throws a hammer that arcs under gravity when dif is 0 and otherwise weaves about its starting
 * height. Reset settles the velocity, the side of the first swing and startPos; Update then needs
 * startPos and yMod unchanged for the whole flight.
 */
#include "game/enemies/ProjectileHammer.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/enemies/Enemy.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(ProjectileHammer, Projectile) { r.Field("yMod", &ProjectileHammer::yMod); }

namespace {
const bool hammerAnims = eng::AnimatorRequirements::Declare("ProjectileHammer", {{"ProjectileHammer_Travel"}});
constexpr float HAMMER_ZERO_SQR = 1e-10f;
}  // namespace

ProjectileHammer::ProjectileHammer() {
    SPEED = {125, 175};
    SPEED_FALL = {175, 450};
}

void ProjectileHammer::Start() {
    triggerLeaves = true;
    Projectile::Start();
    WaitInPool();
}

void ProjectileHammer::Reset() {
    Projectile::Reset();
    // A near-zero velocity asks for the hammer's own throw, facing the way of the parent's x
    // scale. With forward 1 and dif 0, count 0 gives about (56, 112) and count 1 about (112, 112):
    // the same rise, twice the reach.
    if (vel.sqrMagnitude() < HAMMER_ZERO_SQR && parent) {
        const float forward = parent->transform()->localScale().x;
        const eng::Vector3 dir = eng::Vector3{forward, HAMMER_RISE, 0}.normalized();
        vel = {dir.x * SPEED[dif] * static_cast<float>(count + 1), dir.y * SPEED[dif], 0};
    }
    if (dif > 0) {
        // Each hard throw picks its side anew: a pooled hammer thrown down-first once must not
        // keep swinging down on every later throw, or the yellow lizard's pair stops crossing.
        yMod = vel.y < 0 ? -1.0f : 1.0f;
        vel.y = 0;
    }
    transform()->SetLocalScale({vel.x > 0 ? -1.0f : 1.0f, 1, 1});
    if (anim) anim->Play("ProjectileHammer_Travel");
    startPos = transform()->position();
    PlayFiringSound();
}

void ProjectileHammer::Update() {
    Projectile::Update();
    if (paused || !gameObject()->activeSelf()) return;
    eng::Vector3 p = transform()->position();
    if (dif > 0) {
        const float side = vel.x < 0 ? -1.0f : 1.0f;
        // The height is computed from startPos, not added up, so the weave does not drift. For
        // leftward flight side and the sine are both negative at first, so yMod alone decides the
        // first swing. A full wave takes about 94 units.
        p.y = startPos.y + yMod * HAMMER_WEAVE_HEIGHT * side * std::sin((p.x - startPos.x) / HAMMER_WEAVE_LENGTH);
        p.z = 0;
        transform()->SetPosition(p);
    } else {
        vel.y -= SPEED_FALL[dif] * TimeKeeper::capDeltaTime;
    }
}
