/*
 * Cycles through looking, firing and hiding at one spot, driven by stateTimer. The shot leaves as
 * looking ends, the creature stays in view for the firing time, then hides with its collider off
 * until it appears again. Start must leave the collider on and the state at looking, since the
 * cycle switches the collider only on the way into and out of hiding.
 */
#include "game/enemies/LeafMeeloneSneaky.h"

#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/level/ObjectPooler.h"

GLANCE_COMPONENT(LeafMeeloneSneaky, Enemy) {
    r.Field("state", &LeafMeeloneSneaky::state).Field("stateTimer", &LeafMeeloneSneaky::stateTimer);
}

namespace {
const bool leafMeeloneSneakyAnims = eng::AnimatorRequirements::Declare(
    "LeafMeeloneSneaky",
    {{"LeafMeeloneSneaky_Appear"}, {"LeafMeeloneSneaky_Disappear"}, {"LeafMeeloneSneaky_Die"}});
}  // namespace

void LeafMeeloneSneaky::Start() {
    Enemy::Start();
    projectileLaunchOffset = {0, -4, 0};
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = 1;
    walkOnBlocks = false;
    vel = {};
    if (coll) coll->SetEnabled(true);
    state = ST_LOOKING;
    // Only the first look depends on height. Placed at y 160 it fires at 2.5 s, hides at 3.5,
    // appears at 4.5 and fires again at 5. Placed lower it first fires at 0.5 s, and from then on
    // both repeat every 2.5 s.
    stateTimer = transform()->position().y >= LEAFMEELONESNEAKY_HIGH_Y ? LEAFMEELONESNEAKY_HIGH_LOOK_TIME
                                                                      : LEAFMEELONESNEAKY_LOOK_TIME;
    PlayStateAnimation("Appear");
    dontFallOnDeath = true;
}

// A ball pushed by it is pushed down, whatever it is doing.
eng::Vector3 LeafMeeloneSneaky::GetVel() { return {0, -1, 0}; }

void LeafMeeloneSneaky::Die() {
    Enemy::Die();
    // The body stays in its bush: without a fall to turn it, the death hop would carry it away.
    vel = {};
    PlaySound(SOUND_SQUEAK);
}

void LeafMeeloneSneaky::Update() {
    if (PausedOrAsleep(LEAFMEELONESNEAKY_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;
    if (!RunStateTimerEveryFrame(stateTimer)) return;
    switch (state) {
        case ST_LOOKING:
            state = ST_FIRING;
            stateTimer = LEAFMEELONESNEAKY_FIRE_TIME;
            FireProjectile({});
            break;
        case ST_FIRING:
            state = ST_HIDING;
            stateTimer = LEAFMEELONESNEAKY_HIDE_TIME;
            PlayStateAnimation("Disappear");
            if (coll) coll->SetEnabled(false);  // out of reach while hidden
            if (op) op->SpawnLeafBomb(transform()->position(), 1);
            break;
        case ST_HIDING:
            // Undoes the switch made on entering ST_HIDING; without it the creature would show and
            // fire with its collider still off.
            if (coll) coll->SetEnabled(true);
            state = ST_LOOKING;
            stateTimer = LEAFMEELONESNEAKY_LOOK_TIME;
            PlayStateAnimation("Appear");
            if (op) op->SpawnLeafBomb(transform()->position(), 1);
            break;
        default:
            break;
    }
}
