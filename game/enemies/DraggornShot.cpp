#include "game/enemies/DraggornShot.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

GLANCE_COMPONENT(DraggornShot, Projectile) {}

namespace {
const bool draggornShotAnims =
    eng::AnimatorRequirements::Declare("DraggornShot", {{"DraggornShot_Fly"}, {"DraggornShot_Hit"}});
}  // namespace

void DraggornShot::Start() {
    Projectile::Start();
    WaitInPool();
}

void DraggornShot::Reset() {
    Projectile::Reset();
    burnOutTime = DRAGGORNSHOT_BURNOUT_TIME;
    if (anim) anim->Play("DraggornShot_Fly", -1, 0);
    PlayFiringSound();
}

void DraggornShot::BurnOut() {
    if (hasHit) return;
    hasHit = true;
    if (coll) coll->SetEnabled(false);
    HitSomething();
}

void DraggornShot::HitSomething() {
    // The flame bursts where it met rock or the ball: flying on through its burst, it would reach
    // a ball sheltering behind the rock.
    vel = {};
    if (coll) coll->SetEnabled(false);
    if (anim) anim->Play("DraggornShot_Hit", -1, 0);
    dTime = DRAGGORNSHOT_HIT_TIME;
}
