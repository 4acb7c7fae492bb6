/*
 * Lobs a shot that gravity pulls down and the tile grid turns back, until its bounces run out.
 * Update applies gravity first, then probes the map on the side the shot is moving toward and
 * changes vel. Reset refills bounceCount, and BurnOut sets hasHit, after which gravity still acts
 * but the probes stop.
 */
#include "game/enemies/ProjectileFrask.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(ProjectileFrask, Projectile) { r.Field("bounceCount", &ProjectileFrask::bounceCount); }

namespace {
[[maybe_unused]] const bool fraskShotAnims = eng::AnimatorRequirements::Declare(
    "ProjectileFrask", {{"ProjectileFrask_Fire"}, {"ProjectileFrask_Bounce"}, {"ProjectileFrask_Burnout"}});
}  // namespace

ProjectileFrask::ProjectileFrask() { SPEED_FALL = {100, 100}; }

void ProjectileFrask::Start() {
    Projectile::Start();
    WaitInPool();
}

void ProjectileFrask::Reset() {
    Projectile::Reset();
    burnOutTime = 0;
    bounceCount = FRASKSHOT_BOUNCES;
    if (anim) anim->Play("ProjectileFrask_Fire", 0, 0);
}

bool ProjectileFrask::TileAt(float dx, float dy) const {
    // With no map the shot meets no tiles and just keeps falling.
    if (!mapC) return false;
    const eng::Vector3 p = transform()->position();
    return mapC->MapContents(p.x + dx, p.y + dy) != MapContainer::EMPTY;
}

void ProjectileFrask::Update() {
    Projectile::Update();
    if (paused || !gameObject()->activeSelf()) return;
    vel = vel + eng::Vector3::down() * (SPEED_FALL[dif] * StepTime());
    if (hasHit) return;
    // Testing the sign of vel.y means one landing counts once: after the hop the shot moves up,
    // though the floor may still be in reach. At 72 up against a fall of 100 it rises about 26
    // units.
    if (vel.y < 0 && TileAt(0, -FRASKSHOT_PROBE)) {
        vel.y = FRASKSHOT_BOUNCE_SPEED;
        if (anim) anim->Play("ProjectileFrask_Bounce", 0, 0);
        if (!sounds.empty() && sounds[0]) {
            sounds[0]->SetPitch(eng::Random::Range(FRASKSHOT_PITCH_MIN, FRASKSHOT_PITCH_MAX));
            sounds[0]->Play();
        }
        // The count runs 3, 2, 1, 0, so the third landing ends the shot.
        if (--bounceCount == 0) BurnOut();
    } else if (vel.y > 0 && TileAt(0, FRASKSHOT_PROBE)) {
        vel.y = 0;
    }
    if (vel.x < 0 && TileAt(-FRASKSHOT_PROBE, 0)) {
        vel.x = -vel.x;
        // Without this return, a shot just turned right would be tested against the right wall in
        // the same step, and turned back in a narrow gap.
        return;
    }
    if (vel.x > 0 && TileAt(FRASKSHOT_PROBE, 0)) vel.x = -vel.x;
}

void ProjectileFrask::BurnOut() {
    if (hasHit) return;
    hasHit = true;
    if (coll) coll->SetEnabled(false);
    HitSomething();
}

void ProjectileFrask::HitSomething() {
    if (anim) anim->Play("ProjectileFrask_Burnout");
    if (coll) coll->SetEnabled(false);
    dTime = FRASKSHOT_BREAK_TIME;
}
