/*
 * One countdown in Update drives both the attack animation and the shot. Start seeds it from the
 * block's ID, so papa must be numbered before the face starts. Damage goes the other way:
 * TakeDamage reports to papa, and Update calls Die once papa has no health.
 */
#include "game/enemies/Tubulon.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/effects/Particle.h"
#include "game/enemies/TubulonBlock.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(Tubulon, Enemy) {
    r.Field("papa", &Tubulon::papa)
        .Field("shotTimer", &Tubulon::shotTimer)
        .Field("glass", &Tubulon::glass)
        .Field("playedAttackAnim", &Tubulon::playedAttackAnim);
}

namespace {
[[maybe_unused]] const bool tubulonAnims = eng::AnimatorRequirements::Declare(
    "Tubulon", {{"Tubulon_Wait"},
                {"Tubulon_Fire", Tubulon::TUBULON_FIRE_LENGTH},
                {"Tubulon_FireNoEye", Tubulon::TUBULON_FIRE_LENGTH}, {"Tubulon_WaitNoEye"}, {"Tubulon_Die"}});
}  // namespace

Tubulon::Tubulon() { FIRING_RATE = {1, 0.75f}; }

void Tubulon::Start() {
    Enemy::Start();
    projectileLaunchOffset = {TUBULON_MOUTH, 0, 0};
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = 2;
    walkOnBlocks = true;
    facing = FACING_LEFT;
    vel = {};
    // Free of its block, so the two fly apart when the column breaks.
    transform()->SetParent(nullptr, true);
    const int id = papa ? papa->ID : 0;
    // On normal, IDs 0 to 3 start at 0, 1, 2 and 0 seconds; a face without a block counts as ID 0.
    shotTimer = FIRING_RATE[dif] * static_cast<float>(id % TUBULON_RIPPLE);
    Enemy::Update();
    spawnHitSparkOnDeath = false;
    if (papa) transform()->SetPosition(papa->transform()->position() + eng::Vector3{TUBULON_FACE_OFFSET, 0, 0});
}

void Tubulon::PlayAttack(float normalizedTime) {
    if (anim) anim->Play(StateAnimationName(health >= 2 ? "Fire" : "FireNoEye"), 0, normalizedTime);
    playedAttackAnim = true;
}

void Tubulon::Update() {
    if (PausedOrAsleep(TUBULON_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    if (papa && papa->health <= 0) {
        Die();
        return;
    }

    const float before = shotTimer;
    shotTimer -= TimeKeeper::capDeltaTime;
    // Only the frame that crosses the half-second mark starts the animation from 0. A timer seeded
    // at 0 has no such crossing before its first shot: after a 0.02 frame it joins at 0.52 / 0.7,
    // about 0.74 through.
    if (before > TUBULON_WARN_TIME && shotTimer <= TUBULON_WARN_TIME) {
        PlayAttack(0);
    } else if (shotTimer < TUBULON_WARN_TIME && !playedAttackAnim) {
        // Due at once: the animation joins where it would be by now.
        PlayAttack((TUBULON_WARN_TIME - shotTimer) / TUBULON_FIRE_LENGTH);
    }
    if (shotTimer <= 0 && (!papa || papa->deathTimer == 0)) {
        FireProjectile({});
        // Adding the period (3 seconds on normal, 2.25 on hard) keeps the overshoot, so the ripple
        // does not drift.
        shotTimer += TUBULON_RIPPLE * FIRING_RATE[dif];
    }
}

bool Tubulon::OnHitByFireball(eng::Vector3) {
    if (health == 2) TakeDamage();
    return true;
}

void Tubulon::TakeDamage() {
    Enemy::TakeDamage();
    if (health > 0) {
        damageCode = {DCODE_NEUTRAL, DCODE_NEUTRAL};
        PlayStateAnimation("WaitNoEye");
        const eng::Vector3 p = transform()->position();
        for (auto& g : glass) {
            if (!g) continue;
            g->transform()->SetPosition(p);
            g->gameObject()->SetActive(true);
            g->Reset();
        }
        // WaitNoEye has just replaced any running warning, so a shot this close waits a whole
        // period: 0.3 becomes 3.3 on normal and the warning plays again.
        if (shotTimer < TUBULON_WARN_TIME) shotTimer += TUBULON_RIPPLE * FIRING_RATE[dif];
    }
    if (papa) papa->LoseFace();
}

void Tubulon::Die() {
    Enemy::Die();
    invincTime = 0;
    DisableRecolorGradient();
    // With originalCount 4 the master's face leaves at -55 and the bottom one at -15.
    const float k = papa ? static_cast<float>(papa->originalCount - papa->ID) : 0;
    vel.x = -TUBULON_FLING_X * k - TUBULON_FLING_X_BASE;
    vel.y += TUBULON_FLING_Y * k;
}
