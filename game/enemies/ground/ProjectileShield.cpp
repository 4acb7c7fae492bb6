/*
 * Flies a thrown shield round an ellipse and back to its thrower, or drops it. Reset fixes the
 * ellipse from the shield's position and the ball's at that moment; each Update then runs the base
 * step and chooses Fly while the thrower lives and no sword has struck, otherwise Fall. Fly tracks
 * the last position, from which Fall takes its first direction.
 */
#include "game/enemies/ground/ProjectileShield.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/ground/ShielderOrange.h"
#include "game/level/GameMaster.h"
#include "game/level/ObjectPooler.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(ProjectileShield, Projectile) {
    r.Field("shieldSprites", &ProjectileShield::shieldSprites)
        .Field("posCounter", &ProjectileShield::posCounter)
        .Field("deflected", &ProjectileShield::deflected);
}

namespace {
const bool shieldAnims =
    eng::AnimatorRequirements::Declare("ProjectileShield", {{"ProjectileShield_Spin"}});
constexpr float SHIELD_PI = 3.14159265358979323846f;
constexpr float SHIELD_SHORT_VECTOR = 1e-5f;
constexpr float SWORD_PITCH_LOW = 0.75f, SWORD_PITCH_HIGH = 1.25f;
}  // namespace

ProjectileShield::ProjectileShield() {
    SPEED = {4, 5};
    RADIUS_BIG = {40, 60};
    RADIUS_SMALL = {15, 12};
}

eng::Vector3 ProjectileShield::BallPosition() const {
    return ball ? ball->transform()->position() : eng::Vector3();
}

// Also false when the parent is no ShielderOrange. Update calls Fly only when this holds, which is
// why Fly can use papa unchecked.
bool ProjectileShield::ThrowerAlive() const { return papa && papa->health > 0; }

void ProjectileShield::Start() {
    Projectile::Start();
    papa = parent ? dynamic_cast<ShielderOrange*>(parent.Get()) : nullptr;
    WaitInPool();
    // A shield thrown before its set-up ran keeps the target of that throw.
    if (!firedBeforeSetUp) targetPos = transform()->position();
}

void ProjectileShield::Reset() {
    Projectile::Reset();
    // A throw can come before Start has run, so the thrower is looked up here as well.
    if (!papa && parent) papa = dynamic_cast<ShielderOrange*>(parent.Get());
    deflected = false;
    parentDead = false;
    const eng::Vector3 p0 = transform()->position();
    lastPos = p0;
    if (!sounds.empty() && sounds[0]) sounds[0]->SetLoop(true);
    // The loop starts at pi, the near end of the long axis. With the ball level on the right,
    // basePos is 40 to the right on normal and the offset is -40, so the shield starts exactly
    // where it is; the far end lies 80 away.
    posTimer = SHIELD_PI;
    posCounter = 0;
    targetPos = BallPosition();
    // The sign reverses the run for a ball on the left, so a level throw goes out over the top and
    // comes back underneath on both sides.
    flip = targetPos.x > p0.x ? 1.0f : -1.0f;
    const float theta = ShieldBearer::BallAngle(p0, targetPos);
    ellipseAngle = theta * SHIELD_PI / 180;
    basePos = p0 + ShieldBearer::AngleAxis(theta) * RADIUS_BIG[dif];
    ellipseAngle += SHIELD_PI / 2;
    FaceAwayFromTarget();
    vel = {};
    if (anim) anim->SetEnabled(true);
    // The loop may leave the view and must still come back; Fall clears this again.
    dontDestroyIfOffScreen = true;
    if (!preparingPool) PlayFiringSound();
}

void ProjectileShield::FaceAwayFromTarget() {
    // Its picture leans the way the loop runs.
    const eng::Vector3 thrower = papa ? papa->transform()->position() : transform()->position();
    float x;
    if (thrower.y >= targetPos.y)
        x = thrower.x >= targetPos.x ? -1.0f : 1.0f;
    else
        x = thrower.x >= targetPos.x ? 1.0f : -1.0f;
    transform()->SetLocalScale({x, 1, 1});
}

// A displacement per frame, not per second, so Fall uses just its direction.
eng::Vector3 ProjectileShield::GetVel() { return transform()->position() - lastPos; }

void ProjectileShield::PlaceShield(float degrees) {
    const int step = ShieldBearer::ShieldPictureStep(degrees);
    transform()->SetLocalScale({ShieldBearer::ShieldPictureScaleX(step), 1, 1});
    const size_t i = static_cast<size_t>(ShieldBearer::ShieldPictureIndex(step));
    if (rend && i < shieldSprites.size()) rend->sprite = shieldSprites[i];
}

void ProjectileShield::OnHitBySword() {
    if (coll) coll->SetEnabled(false);
    // The kick grows with the distance: 10 units from the ball give a speed of 150.
    vel = (transform()->position() - BallPosition()) * SHIELD_SWORD_KICK;
    if (sounds.size() > 1 && sounds[1]) {
        sounds[1]->SetPitch(eng::Random::Range(SWORD_PITCH_LOW, SWORD_PITCH_HIGH));
        sounds[1]->Play();
    }
    if (op) op->SpawnImpactStars(transform()->position(), eng::Vector3(), false);
    deflected = true;
}

void ProjectileShield::Fly(float dt) {
    lastPos = transform()->position();
    posTimer -= flip * SPEED[dif] * dt;
    posCounter += SPEED[dif] * dt;
    const float t = posTimer, phi = SHIELD_PI - ellipseAngle;
    const float a = RADIUS_BIG[dif], b = RADIUS_SMALL[dif];
    xOffset = a * std::cos(t) * std::cos(phi) - b * std::sin(t) * std::sin(phi);
    yOffset = a * std::cos(t) * std::sin(phi) + b * std::sin(t) * std::cos(phi);
    transform()->SetPosition({basePos.x + xOffset, basePos.y + yOffset, 0});
    FaceAwayFromTarget();
    // posCounter grows whichever way flip runs, so one limit serves both. The catch comes after
    // about 1.49 s on normal (5.969 / 4) and 1.19 s on hard.
    if (posCounter > SHIELD_LOOP) {
        if (!sounds.empty() && sounds[0]) sounds[0]->Stop();
        papa->CatchShield();
        // The base step switches it off on the next frame.
        dTime = SHIELD_CATCH_DELAY;
    }
}

void ProjectileShield::Fall(float dt) {
    // Runs once per throw. The flag marks the start of the fall, also for a shield knocked away
    // while its thrower lives.
    if (!parentDead) {
        parentDead = true;
        if (coll) coll->SetEnabled(false);
        if (anim) anim->SetEnabled(false);
        // A sword has already set vel. Otherwise the last step gives the direction, and a shield
        // that has not moved yet starts from rest, as a zero step has no direction.
        if (!deflected) {
            const eng::Vector3 step = GetVel();
            vel = step.magnitude() > SHIELD_SHORT_VECTOR ? step.normalized() * SHIELD_FALL_SPEED : eng::Vector3();
        }
        dontDestroyIfOffScreen = false;
        if (!sounds.empty() && sounds[0]) sounds[0]->Stop();
    }
    // The angle may be negative, above -360; ShieldPictureStep adds 360, so -90 shows step 12.
    shieldCurAngle = std::fmod(shieldCurAngle - SHIELD_SPIN * flip * dt, 360.0f);
    PlaceShield(shieldCurAngle);
    vel.y -= SHIELD_GRAVITY * dt;
    if (gm) vel.x += gm->windVel * dt * SHIELD_WIND_GAIN;
}

void ProjectileShield::Update() {
    Projectile::Update();
    // Tested after the base step, which may just have switched the shield off.
    if (paused || !gameObject()->activeSelf()) return;
    const float dt = StepTime();
    if (ThrowerAlive() && !deflected) {
        // Caught: nothing more until the base step switches it off.
        if (dTime > 0) return;
        Fly(dt);
    } else {
        Fall(dt);
    }
}
