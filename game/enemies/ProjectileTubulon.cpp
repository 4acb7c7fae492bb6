/*
 * A shot's course is worked out in Reset but not flown at once: it waits in cachedVel with vel at
 * zero until Update has run holdTimer down. On a hit or a burn-out the shot loses its collider,
 * slows to half speed and plays its last animation while dTime is set.
 */
#include "game/enemies/ProjectileTubulon.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/SFXHolder.h"

GLANCE_COMPONENT(ProjectileTubulon, Projectile) {
    r.Field("holdTimer", &ProjectileTubulon::holdTimer).Field("cachedVel", &ProjectileTubulon::cachedVel);
}

namespace {
[[maybe_unused]] const bool tubeShotAnims = eng::AnimatorRequirements::Declare(
    "ProjectileTubulon", {{"ProjectileTubulon_Fly"}, {"ProjectileTubulon_Burnout"}});
}  // namespace

ProjectileTubulon::ProjectileTubulon() {
    SPEED = {60, 60};
    HOLDTIME = {0.01f, 0.01f};
}

void ProjectileTubulon::Start() {
    Projectile::Start();
    if (rend) rend->sortingOrder = PROJECTILETUBULON_SORTING_ORDER;
    if (!sounds.empty() && sounds[0] && gm && gm->sfxHolder) {
        const std::string& clip = gm->sfxHolder->Clip(SFXHolder::SFX_PROJECTILENICHE);
        if (!clip.empty()) sounds[0]->SetClip(clip);
    }
    WaitInPool();
}

void ProjectileTubulon::Reset() {
    Projectile::Reset();
    // A shot handed a velocity keeps that course. The epsilon is held against the squared length,
    // so a speed under about 0.003 counts as none, and the offset to the ball is taken with its
    // height left out.
    if (vel.sqrMagnitude() < PROJECTILETUBULON_AIM_EPSILON && ball) {
        const eng::Vector3 b = ball->transform()->position();
        const eng::Vector3 p = transform()->position();
        vel = {b.x - p.x, 0, b.z - p.z};
    }
    // Just the sign of x survives: a ball 12 units to the left gives -12 and so -60, and one
    // straight above or below gives +60.
    vel.x = vel.x >= 0 ? SPEED[dif] : -SPEED[dif];
    cachedVel = vel;
    vel = {};
    holdTimer = HOLDTIME[dif];
    transform()->SetLocalScale({1, 1, 0});
    if (anim) anim->Play("ProjectileTubulon_Fly", 0, 0);
    PlayFiringSound();
}

void ProjectileTubulon::Update() {
    Projectile::Update();
    if (paused) return;
    // Once the hold is spent, cachedVel is not copied again, so it cannot overwrite the slowed
    // course that HitSomething leaves.
    if (holdTimer > 0 && CountDown(holdTimer, StepTime())) vel = cachedVel;
}

void ProjectileTubulon::HitSomething() {
    if (anim) anim->Play("ProjectileTubulon_Burnout");
    if (coll) coll->SetEnabled(false);
    dTime = PROJECTILETUBULON_HIT_TIME;
    vel = vel * 0.5f;
}

void ProjectileTubulon::BurnOut() {
    // A second pass would set dTime again and halve the speed once more, from 30 to 15.
    if (hasHit) return;
    hasHit = true;
    if (coll) coll->SetEnabled(false);
    HitSomething();
}
