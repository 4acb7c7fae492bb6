/*
 * Launches a shot flat or at 45 degrees and levels it once it has covered a short horizontal
 * distance. Reset turns the firer's direction into a velocity and zeroes distTrav; Update adds to
 * distTrav and drops the vertical part past the limit.
 */
#include "game/enemies/ProjectileHoriz.h"

#include <cmath>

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

GLANCE_COMPONENT(ProjectileHoriz, Projectile) { r.Field("distTrav", &ProjectileHoriz::distTrav); }

namespace {
[[maybe_unused]] const bool projectileAnims = eng::AnimatorRequirements::Declare("ProjectileHoriz", {{"ProjectileHoriz_Hit"}});
}  // namespace

ProjectileHoriz::ProjectileHoriz() { SPEED = {175, 175}; }

void ProjectileHoriz::Start() {
    Projectile::Start();
    if (!sounds.empty() && sounds[0]) {
        if (gm && gm->sfxHolder) {
            // The shared clip replaces the source's own only when there is one; otherwise the
            // source keeps what it has.
            const std::string& clip = gm->sfxHolder->Clip(SFXHolder::SFX_PROJECTILENICHE);
            if (!clip.empty()) sounds[0]->SetClip(clip);
        }
        sounds[0]->SetPitch(PROJECTILEHORIZ_PITCH);
    }
    if (rend) rend->sortingOrder = PROJECTILEHORIZ_SORTING_ORDER;
    WaitInPool();
}

void ProjectileHoriz::Reset() {
    Projectile::Reset();
    distTrav = 0;
    burnOutTime = PROJECTILEHORIZ_BURNOUT_TIME;
    // vel comes in as a direction and is scaled here: (1, 0.3) becomes (175, 52.5), and the lines
    // below then raise y to 175.
    vel = vel * SPEED[dif];
    if (vel.x > 0) transform()->SetLocalScale({1, 1, 0});
    if (vel.x < 0) transform()->SetLocalScale({-1, 1, 0});
    // Leaves at exactly 45 degrees, or flat.
    if (vel.y > 0) vel.y = std::fabs(vel.x);
    if (vel.y < 0) vel.y = -std::fabs(vel.x);
    PlayFiringSound();
}

// A shot that has already hit ignores this, so its hit animation and end timer are not restarted.
void ProjectileHoriz::BurnOut() {
    if (hasHit) return;
    hasHit = true;
    if (coll) coll->SetEnabled(false);
    HitSomething();
}

void ProjectileHoriz::HitSomething() {
    if (anim) anim->Play("ProjectileHoriz_Hit");
    dTime = PROJECTILEHORIZ_HIT_TIME;
}

void ProjectileHoriz::Update() {
    Projectile::Update();
    if (paused) return;
    // Only horizontal travel counts, so at 175 per second the limit of 34 is passed after about
    // 0.2 seconds.
    distTrav += std::fabs(vel.x * StepTime());
    if (distTrav > PROJECTILEHORIZ_FLATTEN_DIST) vel.y = 0;
}
