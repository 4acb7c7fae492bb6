/*
 * Flies as an arcing shot: Reset sets its facing, spark timer and firing animation, and Update
 * then adds downward speed and drops sparks from a fixed set of reusable objects. The firing
 * animation's FinishedFire event reaches StartFinishedFire, which launches the short routine that
 * changes to the travel look. While paused is set, the fall and the spark timer both stand still.
 */
#include "game/bosses/KingShielderXVII/ProjectileKSVII.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/effects/Particle.h"
#include "game/level/GameMaster.h"
#include "game/level/SFXHolder.h"

GLANCE_COMPONENT(ProjectileKSVII, Projectile) {
    r.Field("particles", &ProjectileKSVII::particles)
        .Method("FinishedFire", &ProjectileKSVII::StartFinishedFire);
}

namespace {
const bool shotAnims = eng::AnimatorRequirements::Declare(
    "ProjectileKSVII", {{"ProjectileKSVII_Fire"}, {"ProjectileKSVII_Travel"}, {"ProjectileKSVII_Hit"}},
    {"FinishedFire"});
}

ProjectileKSVII::ProjectileKSVII() { SPEED_FALL = {50, 50}; }

void ProjectileKSVII::Start() {
    Projectile::Start();
    if (!sounds.empty() && sounds[0] && gm && gm->sfxHolder) {
        const std::string& clip = gm->sfxHolder->Clip(SFXHolder::SFX_PROJECTILEBIG);
        if (!clip.empty()) sounds[0]->SetClip(clip);
    }
    // The clip is chosen once here, before the wait, so Reset needs no sound set-up.
    WaitInPool();
}

void ProjectileKSVII::Reset() {
    Projectile::Reset();
    eng::Vector3 s = transform()->localScale();
    // Facing is read from vel, so vel must hold the shot's direction by now; a zero x counts as
    // leftward and gives a scale of 1.
    s.x = vel.x > 0 ? -1.0f : 1.0f;
    transform()->SetLocalScale(s);
    particleTimer = KSVII_FIRST_SPARK;
    if (anim) anim->Play("ProjectileKSVII_Fire", -1, 0);
}

void ProjectileKSVII::HitSomething() {
    if (anim) anim->Play("ProjectileKSVII_Hit");
    dTime = KSVII_HIT_TIME;
}

eng::Routine ProjectileKSVII::FinishedFire() {
    co_await eng::WaitSeconds{KSVII_TRAVEL_DELAY};
    if (anim) anim->Play("ProjectileKSVII_Travel");
}

void ProjectileKSVII::StartFinishedFire() { StartRoutine(FinishedFire()); }

void ProjectileKSVII::SpawnSpark() {
    for (auto& p : particles) {
        // Only an inactive spark is taken. With none free the timer is left at or below zero, so
        // the search is repeated on the next unpaused Update.
        if (!p || p->activeSelf()) continue;
        const float a = static_cast<float>(eng::Random::Range(0, 360)) * 3.14159265f / 180.0f;
        const eng::Vector3 offset{std::cos(a) * KSVII_SPARK_DISTANCE, std::sin(a) * KSVII_SPARK_DISTANCE, 0};
        p->transform()->SetParent(nullptr);
        p->transform()->SetPosition(transform()->position() + offset);
        p->SetActive(true);
        if (Particle* script = p->GetComponent<Particle>()) {
            // Reset comes before the velocity is written, so nothing it does to vel can undo the
            // outward drift.
            script->Reset();
            script->vel = offset;
        }
        // Adding the period instead of assigning it keeps the overshoot: a timer at -0.02 becomes
        // 0.08, so the average rate holds on uneven frames.
        particleTimer += KSVII_SPARK_PERIOD;
        return;
    }
}

void ProjectileKSVII::Update() {
    Projectile::Update();
    if (paused) return;
    vel = vel + eng::Vector3::down() * (SPEED_FALL[dif] * StepTime());
    particleTimer -= StepTime();
    if (particleTimer <= 0) SpawnSpark();
}
