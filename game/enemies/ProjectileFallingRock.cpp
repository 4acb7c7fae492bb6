/*
 * Drops a rock straight down, speeds it up as it falls and breaks it with an animation, a sound
 * and halved speed. Reset sets ignoreColliders so the rock can leave whatever it began inside, and
 * Update clears that flag once both upper corners are free. The static helpers work on a plain
 * Projectile, so another rock class can share them.
 */
#include "game/enemies/ProjectileFallingRock.h"

#include "engine/anim/AnimHash.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(ProjectileFallingRock, Projectile) { r.Field("sprites", &ProjectileFallingRock::sprites); }

namespace {
[[maybe_unused]] const bool projectileAnims = eng::AnimatorRequirements::Declare("ProjectileFallingRock", {{"ProjectileFallingRock_Hit"}});
}  // namespace

ProjectileFallingRock::ProjectileFallingRock() {
    SPEED = {50, 50};
    SPEED_FALL = {100, 100};
}

bool ProjectileFallingRock::UpperCornersBlocked(eng::Vector3 pos) {
    const int mask = ~(1 << FALLINGROCK_IGNORED_LAYER);
    const float c = FALLINGROCK_CORNER;
    return eng::Physics2D::OverlapPoint({pos.x - c, pos.y + c}, mask) != nullptr ||
           eng::Physics2D::OverlapPoint({pos.x + c, pos.y + c}, mask) != nullptr;
}

// The flag only goes from true to false here, so a rock that has cleared once gets no second
// exemption until a Reset sets it again.
void ProjectileFallingRock::CheckClearedDrop(Projectile& rock) {
    if (rock.hasHit || !rock.ignoreColliders) return;
    if (!UpperCornersBlocked(rock.transform()->position())) rock.ignoreColliders = false;
}

void ProjectileFallingRock::PlayHit(Projectile& rock, const std::string& state, float endTime) {
    if (rock.anim) {
        rock.anim->SetEnabled(true);
        rock.anim->Play(state);
    }
    rock.ReleaseParticles();
    if (!rock.sounds.empty() && rock.sounds[0]) {
        rock.sounds[0]->SetPitch(eng::Random::Range(FALLINGROCK_PITCH_MIN, FALLINGROCK_PITCH_MAX));
        if (rock.OnScreen(0)) rock.sounds[0]->Play();
    }
    // A non-zero dTime also marks the rock as breaking: Update asks for dTime == 0 before its
    // magma check, so the magma does not replay the hit every frame.
    rock.dTime = endTime;
    rock.vel = rock.vel * 0.5f;
}

void ProjectileFallingRock::PickSprite(Projectile& rock, const std::vector<std::string>& looks) {
    if (looks.empty() || !rock.rend) return;
    // Only the first three looks can be chosen, and a shorter list uses what it has. The index
    // relies on Range not returning n.
    const int n = looks.size() < 3 ? static_cast<int>(looks.size()) : 3;
    rock.rend->sprite = looks[eng::Random::Range(0, n)];
}

void ProjectileFallingRock::Start() {
    Projectile::Start();
    destroyOnHit = true;
    WaitInPool();
}

void ProjectileFallingRock::Reset() {
    Projectile::Reset();
    ignoreColliders = true;
    dontDestroyIfOffScreen = true;
    // The velocity given by the firer is discarded; only dif decides the start speed.
    vel = eng::Vector3::down() * SPEED[dif];
    if (anim) anim->SetEnabled(false);
    PickSprite(*this, sprites);
}

void ProjectileFallingRock::HitSomething() {
    // A rock placed under its own name ("Rock3") breaks with the class's state when its data
    // has none of its own.
    std::string state = gameObject()->name + "_Hit";
    if (anim && !anim->HasState(0, eng::AnimHash(state))) state = "ProjectileFallingRock_Hit";
    PlayHit(*this, state, FALLINGROCK_HIT_TIME);
}

void ProjectileFallingRock::Update() {
    Projectile::Update();
    CheckClearedDrop(*this);
    if (paused) return;
    // Starting at 50 and gaining 100 per second, a rock reaches 150 after one second.
    vel = vel + eng::Vector3::down() * (SPEED_FALL[dif] * StepTime());
    if (gm && gm->magmaLevel && dTime == 0 && transform()->position().y < gm->waterLevel + FALLINGROCK_MAGMA_MARGIN)
        HitSomething();
}
