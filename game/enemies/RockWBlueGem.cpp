/*
 * While whole, the rock moves itself in Update by a velocity that grows downward; Reset gives it
 * its starting speed. OnHit wears down health, and the hit that uses it up releases the contents,
 * turns the collider off and sets broken, which switches Update to a steady sinking. Either way
 * the object is deactivated, not destroyed, once low enough, so its dropper can use it again.
 */
#include "game/enemies/RockWBlueGem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/Projectile.h"
#include "game/level/GameMaster.h"
#include "game/level/ObjectPooler.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(RockWBlueGem, Hittable) {
    r.Field("broken", &RockWBlueGem::broken).Field("health", &RockWBlueGem::health).Method("Reset", &RockWBlueGem::Reset);
}

namespace {
[[maybe_unused]] const bool gemRockAnims = eng::AnimatorRequirements::Declare("RockWBlueGem", {{"RockWBlueGem_Break"}});
}  // namespace

RockWBlueGem::RockWBlueGem() {
    SPEED = {50, 50};
    SPEED_FALL = {100, 100};
}

void RockWBlueGem::Start() {
    Hittable::Start();
    // Must come before Reset, which picks the speed by dif.
    dif = Projectile::DifficultyIndex();
    // Its break is the only thing it animates.
    if (anim) anim->SetEnabled(false);
    Reset();
}

// Health, broken and the collider are left alone, so this does not mend a broken rock; RockDropper
// checks broken before dropping it again.
void RockWBlueGem::Reset() {
    vel = {0, -SPEED[dif], 0};
    if (rend) rend->sortingOrder = GEMROCK_SORTING_ORDER;
}

void RockWBlueGem::OnHit() {
    if (broken) return;
    --health;
    if (!sounds.empty() && sounds[0]) sounds[0]->Play();
    // With the default health of 1 the first hit goes on to break it; with 3, the first two would
    // just play the sound.
    if (health > 0) return;
    if (op && ball) op->SpawnImpactStars(ball->transform()->position(), hitVector, false);
    ReleaseContents();
    if (coll) coll->SetEnabled(false);
    broken = true;
    if (anim) {
        // Start switched the animator off, so it has to be on again for the break to play.
        anim->SetEnabled(true);
        anim->Play("RockWBlueGem_Break");
    }
}

void RockWBlueGem::Update() {
    CheckPauseStatus();
    if (GameMaster::gamePaused) return;
    const float dt = TimeKeeper::capDeltaTime;
    if (broken) {
        transform()->Translate({0, -GEMROCK_SINK_SPEED * dt, 0});
    } else {
        // The move uses the speed from before this step's gain: with a dt of 0.02 a fresh rock
        // moves 50 * 0.02 = 1 unit, then its speed becomes 52.
        transform()->Translate(vel * dt);
        vel = vel + eng::Vector3::down() * (SPEED_FALL[dif] * dt);
    }
    if (transform()->position().y < GEMROCK_GONE_BELOW) gameObject()->SetActive(false);
}
