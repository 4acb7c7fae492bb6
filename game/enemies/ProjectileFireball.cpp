/*
 * Flies a fireball through a short start animation, then shows it in one of 16 directions until
 * something takes it or it burns out. Reset arms the start timer and notes whether it began inside
 * a tile. Update ends that exemption, runs the timer and offers the fireball to what it overlaps.
 * hasHit divides flight from burnout: once it is set, the offers and the travel look stop.
 */
#include "game/enemies/ProjectileFireball.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/level/GameMaster.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(ProjectileFireball, Projectile) {
    r.Field("animName", &ProjectileFireball::animName).Field("mySprite", &ProjectileFireball::mySprite);
}

namespace {
[[maybe_unused]] const bool fireballAnims = eng::AnimatorRequirements::Declare(
    "ProjectileFireball", {{"ProjectileFireball_Start"},
                           {"ProjectileFireball_Travel0"},
                           {"ProjectileFireball_Travel1"},
                           {"ProjectileFireball_Travel2"},
                           {"ProjectileFireball_Travel3"},
                           {"ProjectileFireball_Burnout"}});
constexpr float FIREBALL_HALF_STEP = 11.25f;  // half of one of the 16 directions
constexpr float FIREBALL_STEP = 22.5f;
}  // namespace

void ProjectileFireball::Start() {
    ballDeathProperty = BALLDEATHEFFECT_FIRE;
    Projectile::Start();
    if (mySprite) mySpriteAnim = mySprite->GetComponent<eng::Animator>();
    pushStoppedBall = true;
    WaitInPool();
}

// False tells the offering fireball that it was not taken, so its own HitSomething is not called.
bool ProjectileFireball::OnHitByFireball(eng::Vector3) { return false; }

bool ProjectileFireball::TileHere() const {
    if (!mapC) return false;
    const eng::Vector3 p = transform()->position();
    return mapC->MapContents(p.x, p.y) != MapContainer::EMPTY;
}

// The tile test reads the current position, so the fireball must already stand at its start point
// when this runs.
void ProjectileFireball::Reset() {
    Projectile::Reset();
    if (!mySpriteAnim && mySprite) mySpriteAnim = mySprite->GetComponent<eng::Animator>();
    if (mySpriteAnim) mySpriteAnim->Play("ProjectileFireball_Start", 0, 0);
    if (mySprite) mySprite->transform()->SetLocalRotation(0);
    animTimer = FIREBALL_START_TIME;
    startedInWall = false;
    if (TileHere()) {
        ignoreColliders = true;
        startedInWall = true;
    }
}

void ProjectileFireball::Update() {
    Projectile::Update();
    if (!gameObject()->activeSelf()) return;
    // Keeps the last flight velocity for the rebound, because HitSomething slows vel.
    if (!hasHit) ballReboundAngle = vel;
    if (startedInWall && !TileHere()) {
        ignoreColliders = false;
        startedInWall = false;
    }
    if (GameMaster::gamePaused) return;

    if (animTimer > 0) {
        animTimer -= StepTime();
        if (animTimer <= 0) {
            animTimer = 0;
            // A fireball that hit during the start animation must not have its burnout replaced by
            // the travel look.
            if (hasHit) return;
            PlayAnimByAngle();
        }
    }
    if (hasHit) return;

    const eng::Vector3 p = transform()->position();
    const int n = eng::Physics2D::OverlapCircleNonAlloc({p.x, p.y}, FIREBALL_REACH,
                                                        std::span<eng::Collider2D*>(hitObjects), FIREBALL_MASK);
    // Every one found is offered the fireball, even after one took it.
    for (int i = 0; i < n; ++i) {
        eng::Collider2D* c = hitObjects[static_cast<size_t>(i)];
        if (!c) continue;
        hittable = c->gameObject()->GetComponent<Hittable>();
        if (hittable && hittable->OnHitByFireball(p)) HitSomething();
    }
    // Cleared so that no reference to the last object outlives the loop.
    hittable = nullptr;
}

// Angles run from up, growing toward the left. The half step centres each look on its direction:
// (-50, 50) gives 45 + 11.25 = 56.25, so rotation 0 and frame 2. Flight to the right, (60, 0),
// gives 270 + 11.25 = 281.25, so rotation 270 and frame 0.
ProjectileFireball::Look ProjectileFireball::LookFor(eng::Vector3 v) {
    const float len = v.magnitude();
    float e = 0;  // degrees between up and the flight
    // Rounding can push the ratio just past 1, where acos gives NaN, hence the clamp. Zero
    // velocity keeps e at 0 and looks like upward flight.
    if (len > 0) e = std::acos(std::clamp(v.y / len, -1.0f, 1.0f)) * 180.0f / 3.14159265358979323846f;
    float a = (v.x > 0 ? 360 - e : e) + FIREBALL_HALF_STEP;
    // A flight 5 degrees right of up gives 355 + 11.25 = 366.25, which wraps to 6.25 and shares
    // the look of straight up.
    if (a > 360) a -= 360;
    const float r = std::floor(a / 90) * 90;
    const int n = std::clamp(static_cast<int>((a - r) / FIREBALL_STEP), 0, 3);
    return {r, n};
}

void ProjectileFireball::PlayAnimByAngle() {
    const Look look = LookFor(vel);
    if (mySprite) mySprite->transform()->SetLocalRotation(look.rotation);
    // The frame becomes a digit on the state name, so animName must be the common stem of the four
    // travel states.
    if (mySpriteAnim) mySpriteAnim->Play(animName + static_cast<char>('0' + look.frame));
}

void ProjectileFireball::BurnOut() {
    if (hasHit) return;
    hasHit = true;
    if (coll) coll->SetEnabled(false);
    HitSomething();
}

void ProjectileFireball::HitSomething() {
    // Update calls this directly, without BurnOut, so the flag has to be set here as well.
    hasHit = true;
    if (mySpriteAnim) mySpriteAnim->Play("ProjectileFireball_Burnout", 0, 0);
    if (SOUND_BURNOUT < static_cast<int>(sounds.size()) && sounds[SOUND_BURNOUT]) sounds[SOUND_BURNOUT]->Play();
    if (coll) coll->SetEnabled(false);
    vel = vel / FIREBALL_SLOWDOWN;
    if (gm) gm->ShakeScreen(FIREBALL_SHAKE);
    dTime = FIREBALL_BURNOUT_TIME;
}
