/*
 * Moves the crawler up and down beside its vine, reversing at the ceiling and the floor. Start
 * shifts it from the vine's centre to one side, and DestroyVine undoes that same shift to find the
 * vine when Die runs, so facing must not change in between.
 */
#include "game/enemies/Beeder.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/state/TimeKeeper.h"
#include "game/world/MapContainer.h"
#include "game/world/SpikyVine.h"

GLANCE_COMPONENT(Beeder, Enemy) {
    r.Field("stateTimer", &Beeder::stateTimer).Field("flip", &Beeder::flip).Method("DestroyVine", &Beeder::DestroyVine);
}

namespace {
[[maybe_unused]] const bool beederAnims =
    eng::AnimatorRequirements::Declare("Beeder", {{"Beeder_Walk"}, {"Beeder_Die"}});
}  // namespace

Beeder::Beeder() { SPEED_WALK = {40, 100}; }

void Beeder::Start() {
    Enemy::Start();
    projectileLaunchOffset = {0, BEEDER_LAUNCH_DROP, 0};
    damageRange = 90;
    damageVector = {0, 1, 0};
    damageCode = {DCODE_LOSE, DCODE_LOSE};
    health = 1;
    deathXVelModifier = BEEDER_DEATH_X_MODIFIER;
    walkOnBlocks = false;
    vel = {0, SPEED_WALK[dif], 0};
    // Twice the pulse, so the first lunge on hard holds full speed for half a second before it
    // starts to slow.
    stateTimer = BEEDER_PULSE * 2;
    facing = flip ? FACING_RIGHT : FACING_LEFT;
    // Placed on the vine's centre: it clings to the vine's side, a little up.
    transform()->Translate(facing * BEEDER_VINE_OFFSET);
    if (anim) {
        if (dif == 1) anim->speed = 2;
        anim->Play("Beeder_Walk");
    }
    // The death animation is the class's whatever the scene named the object.
    gameObject()->name = "Beeder";
}

void Beeder::Update() {
    if (PausedOrAsleep(BEEDER_WINDOW)) return;
    Enemy::Update();
    if (health <= 0) return;

    if (dif == 1) {
        stateTimer -= TimeKeeper::capDeltaTime;
        // Adding the pulse keeps the overshoot. It also comes before the speed is worked out, so
        // the factor stays above zero and vel.y keeps the sign that tells up from down.
        if (stateTimer <= 0) stateTimer += BEEDER_PULSE;
        const float sign = vel.y < 0 ? -1.0f : 1.0f;
        // Fades from full speed to nearly nothing over each pulse: with 0.25 seconds left the
        // factor is 0.5, giving 50 of 100.
        vel.y = sign * SPEED_WALK[dif] * std::clamp(2 * stateTimer, 0.0f, 1.0f);
    }
    // Tests only the end it is moving toward, so it does not flip back while still within a unit
    // of the end it just left.
    if ((vel.y > 0 && LowestCeilingDistance() < BEEDER_TURN_DISTANCE) ||
        (vel.y < 0 && LowestGroundDistance() < BEEDER_TURN_DISTANCE))
        vel = {0, -vel.y, 0};
}

void Beeder::Die() {
    Enemy::Die();
    DestroyVine();
}

void Beeder::DestroyVine() {
    const eng::Vector3 behind = transform()->position() - facing * BEEDER_VINE_OFFSET;
    const eng::Vector3 c = MapContainer::CenterOfCurrentTile(behind);
    for (eng::Collider2D* col : eng::Physics2D::OverlapPointAll({c.x, c.y}, BEEDER_VINE_MASK)) {
        SpikyVine* vine = col->gameObject()->GetComponent<SpikyVine>();
        // Other colliders may share the tile and the mask, so those without a vine are passed
        // over.
        if (!vine) continue;
        vine->Wither();
        vine->DisableNeighborColliders();
    }
}
