/*
 * Aims itself at the ball on Reset, flies straight while dropping trail particles, and ends with a
 * timed hit animation. BurnOut and tile contacts lead to HitSomething, which sets dTime; the base
 * Update counts that down and switches the shot off. The trail reuses a fixed set of particles,
 * taking whichever is inactive.
 */
#include "game/enemies/ProjectileBig.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/Particle.h"
#include "game/level/GameMaster.h"
#include "game/level/SFXHolder.h"

GLANCE_COMPONENT(ProjectileBig, Projectile) {
    r.Field("particles", &ProjectileBig::particles).Method("GoAboveDarkness", &ProjectileBig::GoAboveDarkness);
}

namespace {
[[maybe_unused]] const bool projectileAnims = eng::AnimatorRequirements::Declare("ProjectileBig", {{"ProjectileBig_Fire"}, {"ProjectileBig_Hit"}});
}  // namespace

namespace {
constexpr float AIM_MIN_DISTANCE = 1e-5f;
}

ProjectileBig::ProjectileBig() { SPEED = {150, 150}; }

void ProjectileBig::Start() {
    Projectile::Start();
    if (!sounds.empty() && sounds[0] && gm && gm->sfxHolder) {
        const std::string& clip = gm->sfxHolder->Clip(SFXHolder::SFX_PROJECTILEBIG);
        if (!clip.empty()) sounds[0]->SetClip(clip);
    }
    // Must come last: it runs this class's Reset, without the sound, and then switches the shot
    // off.
    WaitInPool();
}

void ProjectileBig::Reset() {
    Projectile::Reset();
    const eng::Vector3 toBall = ball ? ball->transform()->position() - transform()->position() : eng::Vector3();
    const float len = toBall.magnitude();
    // Replaces any velocity given at firing, so the shot must already be in place. A ball 30 right
    // and 40 up is 50 away, giving (90, 120). With no ball, or one on the same spot, the velocity
    // is zero instead of a division by zero.
    vel = (len < AIM_MIN_DISTANCE ? eng::Vector3() : toBall * (1 / len)) * SPEED[dif];
    burnOutTime = PROJECTILEBIG_BURNOUT_TIME;
    particleTimer = PROJECTILEBIG_TRAIL_START;
    if (anim) anim->Play("ProjectileBig_Fire");
    PlayFiringSound();
}

void ProjectileBig::BurnOut() {
    // A shot that has already hit must not start its ending again.
    if (hasHit) return;
    hasHit = true;
    if (coll) coll->SetEnabled(false);
    HitSomething();
}

void ProjectileBig::HitSomething() {
    if (anim) anim->Play("ProjectileBig_Hit");
    dTime = PROJECTILEBIG_HIT_TIME;
}

void ProjectileBig::Update() {
    Projectile::Update();
    // The base step may just have switched the shot off, and a spent shot must not drop another
    // particle.
    if (paused || !gameObject()->activeSelf()) return;
    // Not CountDown: what the timer overshoots carries into the next interval.
    particleTimer -= StepTime();
    // From 0.15, eight steps of 0.02 s reach -0.01; adding 0.05 leaves 0.04, so the average
    // spacing stays 0.05 s. At most one particle is dropped a frame.
    if (particleTimer <= PROJECTILEBIG_TRAIL_EPSILON) EmitTrailParticle();
}

void ProjectileBig::EmitTrailParticle() {
    for (auto& p : particles) {
        if (!p || p->activeSelf()) continue;
        const float a = static_cast<float>(eng::Random::Range(0, 360)) * eng::DEG2RAD;
        // The up vector turned counter-clockwise by a.
        const eng::Vector3 offset{-std::sin(a) * PROJECTILEBIG_TRAIL_RADIUS, std::cos(a) * PROJECTILEBIG_TRAIL_RADIUS, 0};
        p->transform()->SetParent(transform());
        p->transform()->SetPosition(transform()->position() + offset);
        Particle* script = p->GetComponent<Particle>();
        // The offset doubles as velocity, so the particle drifts straight away from the shot's
        // centre.
        if (script) script->vel = offset;
        // Detached so that the particle stays behind instead of travelling with the shot.
        p->transform()->SetParent(nullptr);
        p->SetActive(true);
        if (script) script->Reset();
        particleTimer += PROJECTILEBIG_TRAIL_INTERVAL;
        return;
    }
    // No free particle: try again next frame (the timer stays run out).
}

void ProjectileBig::GoAboveDarkness() {
    // The search covers a call made before rend is linked.
    eng::SpriteRenderer* own = rend ? rend.Get() : GetComponentInChildren<eng::SpriteRenderer>(true);
    if (own) {
        own->sortingOrder = PROJECTILEBIG_DARK_ORDER;
        own->sortingLayerName = PROJECTILEBIG_DARK_LAYER;
    }
    // Dropped particles are no longer children of the shot, so each is changed through the list.
    for (auto& p : particles) {
        if (!p) continue;
        if (eng::SpriteRenderer* r = p->GetComponentInChildren<eng::SpriteRenderer>(true)) {
            r->sortingOrder = PROJECTILEBIG_DARK_ORDER;
            r->sortingLayerName = PROJECTILEBIG_DARK_LAYER;
        }
    }
}
