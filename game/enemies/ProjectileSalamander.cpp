/*
 * A drop's flight runs on its own gravity from Reset until it touches something or sinks below the
 * height Reset recorded. Update bends the course each step, and both endings meet in BurnOutHere,
 * which starts the burn-out animation and sets dTime.
 */
#include "game/enemies/ProjectileSalamander.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

GLANCE_COMPONENT(ProjectileSalamander, Projectile) { r.Field("baseY", &ProjectileSalamander::baseY); }

namespace {
[[maybe_unused]] const bool fireDropAnims = eng::AnimatorRequirements::Declare(
    "ProjectileSalamander", {{"ProjectileSalamander"}, {"ProjectileSalamander_BurnOut"}});
}  // namespace

void ProjectileSalamander::Start() {
    Projectile::Start();
    WaitInPool();
}

void ProjectileSalamander::Reset() {
    ballDeathProperty = BALLDEATHEFFECT_FIRE;
    Projectile::Reset();
    baseY = transform()->position().y;
    // A drop moving right is mirrored: vel.x 25 gives an x scale of -1, while -25 or 0 keeps 1.
    transform()->SetLocalScale({vel.x > 0 ? -1.0f : 1.0f, 1, 1});
    if (anim) anim->Play("ProjectileSalamander", 0, 0);
    // Thrown from off screen, it is gone at once.
    hasBeenOnScreen = true;
}

void ProjectileSalamander::BurnOutHere() {
    if (anim) anim->Play("ProjectileSalamander_BurnOut", 0, 0);
    dTime = FIREDROP_BURNOUT_TIME;
}

void ProjectileSalamander::Update() {
    Projectile::Update();
    if (paused || !gameObject()->activeSelf()) return;
    // An upward speed of 150 is used up after 150 / 225, about 0.67 s.
    vel = vel + eng::Vector3::down() * (SPEED_FALL * StepTime());
    // The dTime test keeps the burn-out from restarting on each step the drop spends below baseY.
    if (transform()->position().y < baseY && dTime == 0) BurnOutHere();
}

void ProjectileSalamander::HitSomething() { BurnOutHere(); }
