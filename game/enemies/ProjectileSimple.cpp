/*
 * Reset takes the ball's position once and sends the shot along that line, with speed and lifetime
 * picked by dif; the course is not corrected later. An ending through BurnOut turns the collider
 * off first and then shares HitSomething with a real hit.
 */
#include "game/enemies/ProjectileSimple.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/level/GameMaster.h"
#include "game/level/SFXHolder.h"

GLANCE_COMPONENT(ProjectileSimple, Projectile) {}

namespace {
[[maybe_unused]] const bool projectileAnims = eng::AnimatorRequirements::Declare("ProjectileSimple", {{"ProjectileSimple_Hit"}});
}  // namespace

namespace {
constexpr float AIM_MIN_DISTANCE = 1e-5f;
}

ProjectileSimple::ProjectileSimple() {
    SPEED = {50, 75};
    BURNOUT_TIME = {1, 4};
}

void ProjectileSimple::Start() {
    Projectile::Start();
    if (!sounds.empty() && sounds[0] && gm && gm->sfxHolder) {
        const std::string& clip = gm->sfxHolder->Clip(SFXHolder::SFX_PROJECTILESIMPLE);
        if (!clip.empty()) sounds[0]->SetClip(clip);
    }
    WaitInPool();
}

void ProjectileSimple::Reset() {
    Projectile::Reset();
    const eng::Vector3 toBall = ball ? ball->transform()->position() - transform()->position() : eng::Vector3();
    const float len = toBall.magnitude();
    // Below the minimum distance the division would blow up, so the shot gets no velocity at all.
    // An offset of (30, 40) has length 50 and direction (0.6, 0.8), which at speed 50 gives (30,
    // 40).
    const eng::Vector3 dir = len < AIM_MIN_DISTANCE ? eng::Vector3() : toBall * (1 / len);
    vel = dir * SPEED[dif];
    burnOutTime = BURNOUT_TIME[dif];
    PlayFiringSound();
}

void ProjectileSimple::BurnOut() {
    // A shot that has already hit must not replay the animation and set dTime afresh.
    if (hasHit) return;
    hasHit = true;
    if (coll) coll->SetEnabled(false);
    HitSomething();
}

void ProjectileSimple::HitSomething() {
    if (anim) anim->Play("ProjectileSimple_Hit");
    dTime = PROJECTILESIMPLE_HIT_TIME;
}
