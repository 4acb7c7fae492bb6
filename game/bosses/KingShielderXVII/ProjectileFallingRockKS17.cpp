/*
 * Places the rock at a random offset from its parent, throws it along that same offset and cuts it
 * loose, then adds downward speed each frame that is not paused. Start ends in Reset, so starting
 * the object is already the throw. Sprite choice, the drop check and the hit go through static
 * helpers of ProjectileFallingRock that take this object.
 */
#include "game/bosses/KingShielderXVII/ProjectileFallingRockKS17.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/enemies/ProjectileFallingRock.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(ProjectileFallingRockKS17, Projectile) { r.Field("sprites", &ProjectileFallingRockKS17::sprites); }

ProjectileFallingRockKS17::ProjectileFallingRockKS17() { SPEED_FALL = {500, 500}; }

void ProjectileFallingRockKS17::Start() {
    Projectile::Start();
    destroyOnHit = true;
    // It runs when the burst switches the rocks on: that is its throw, not a wait in a pool.
    Reset();
}

void ProjectileFallingRockKS17::Reset() {
    Projectile::Reset();
    if (coll) coll->SetEnabled(false);
    ignoreColliders = true;
    dontDestroyIfOffScreen = true;
    eng::Vector3 local{static_cast<float>(eng::Random::Range(-ROCK_SPREAD, ROCK_SPREAD)),
                       static_cast<float>(eng::Random::Range(-ROCK_SPREAD, ROCK_SPREAD)), 0};
    // The lift comes before vel is worked out, so it adds upward speed as well as height: an
    // offset of (10, -20) becomes (10, 12) and gives a velocity of (30, 36).
    local.y += ROCK_LIFT;
    transform()->SetLocalPosition(local);
    vel = local * ROCK_THROW;
    transform()->SetParent(nullptr);
    if (anim) anim->SetEnabled(false);
    ProjectileFallingRock::PickSprite(*this, sprites);
}

void ProjectileFallingRockKS17::HitSomething() {
    ProjectileFallingRock::PlayHit(*this, "ProjectileFallingRock_Hit", ROCK_HIT_TIME);
}

void ProjectileFallingRockKS17::Update() {
    Projectile::Update();
    ProjectileFallingRock::CheckClearedDrop(*this);
    if (paused) return;
    vel = vel + eng::Vector3::down() * (SPEED_FALL[dif] * StepTime());
    // A non-zero dTime skips this magma check.
    if (gm && gm->magmaLevel && dTime == 0 &&
        transform()->position().y < gm->waterLevel + ProjectileFallingRock::FALLINGROCK_MAGMA_MARGIN)
        HitSomething();
}
