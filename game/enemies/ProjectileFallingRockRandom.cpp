/*
 * Drops a rock from a given point at one of three random start speeds, then accelerates it while
 * unpaused. Sprite choice, clearing of the drop point and the hit effects come from
 * ProjectileFallingRock's static helpers, while the speeds and the hit time are its own.
 */
#include "game/enemies/ProjectileFallingRockRandom.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/enemies/ProjectileFallingRock.h"

GLANCE_COMPONENT(ProjectileFallingRockRandom, Projectile) {
    r.Field("sprites", &ProjectileFallingRockRandom::sprites);
}

ProjectileFallingRockRandom::ProjectileFallingRockRandom() {
    SPEED = {30, 30};
    SPEED_FALL = {200, 200};
}

void ProjectileFallingRockRandom::Start() {
    Projectile::Start();
    WaitInPool();
}

// vel holds a position on entry and a velocity on exit, so the move must come before vel is
// overwritten below.
void ProjectileFallingRockRandom::Reset() {
    // The firing vector is the drop point.
    transform()->SetPosition(vel);
    Projectile::Reset();
    if (anim) anim->SetEnabled(false);
    ignoreColliders = true;
    ProjectileFallingRock::PickSprite(*this, sprites);
    // steps is 1, 2 or 3, so the rock starts at 30, 60 or 90.
    const int steps = eng::Random::Range(1, FALLINGROCKRANDOM_SPEED_STEPS + 1);
    vel = eng::Vector3::down() * (SPEED[dif] * static_cast<float>(steps));
}

void ProjectileFallingRockRandom::HitSomething() {
    ProjectileFallingRock::PlayHit(*this, "ProjectileFallingRock_Hit", FALLINGROCKRANDOM_HIT_TIME);
}

void ProjectileFallingRockRandom::Update() {
    Projectile::Update();
    ProjectileFallingRock::CheckClearedDrop(*this);
    if (paused) return;
    vel = vel + eng::Vector3::down() * (SPEED_FALL[dif] * StepTime());
}
