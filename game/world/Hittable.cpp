/*
 * Gives the actors the ball can strike their common behaviour: look-ups, contact handling,
 * pausing, carried contents, particles and position tests. Start gathers the references that the
 * rest relies on. GetHit opens a contact, records its direction and calls OnHit; a routine then
 * holds the hit flag until the ball is clear, so one touch counts once. Nothing here calls polling
 * methods such as CheckPauseStatus, CheckForTrappedBall and CheckIfOnScreen, so a subclass has to
 * do it, as Gem and Heart do with the first.
 */
#include "game/world/Hittable.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/effects/Particle.h"
#include "game/level/GameMaster.h"
#include "game/level/ObjectPooler.h"
#include "game/state/TimeKeeper.h"
#include "game/world/BallTarget.h"
#include "game/world/MapContainer.h"

GLANCE_COMPONENT(Hittable, eng::Behaviour) {
    r.Field("reflectsBall", &Hittable::reflectsBall)
        .Field("preventBallTrap", &Hittable::preventBallTrap)
        .Field("makeImpactSound", &Hittable::makeImpactSound)
        .Field("pushBall", &Hittable::pushBall)
        .Field("pushStoppedBall", &Hittable::pushStoppedBall)
        .Field("hardRebound", &Hittable::hardRebound)
        .Field("directedRebound", &Hittable::directedRebound)
        .Field("directedReboundVel", &Hittable::directedReboundVel)
        .Field("contentsPrefab", &Hittable::contentsPrefab)
        .Field("damageVectorOffset", &Hittable::damageVectorOffset)
        .Field("ignorePause", &Hittable::ignorePause)
        .Field("crushedBallEscapes", &Hittable::crushedBallEscapes)
        .Field("deathParticle", &Hittable::deathParticle)
        .Field("triggerLeaves", &Hittable::triggerLeaves)
        .Field("ballDeathProperty", &Hittable::ballDeathProperty)
        .Method("DoAfterHit", &Hittable::DoAfterHit)
        .Method("OnHit", &Hittable::OnHit)
        .Method("OnHitBySword", &Hittable::OnHitBySword)
        .Method("CheckPauseStatus", &Hittable::CheckPauseStatus)
        .Method("ReleaseContents", &Hittable::ReleaseContents)
        .Method("ReleaseParticles", &Hittable::ReleaseParticles)
        .RoutineMethod("CycleParticles", &Hittable::CycleParticles);
}

void Hittable::Start() {
    eng::GameObject* self = gameObject();
    // The ball's contact probes only search these two layers.
    const int layer = self->layer;
    if (layer != eng::LayerMask::NameToLayer("TestCollision") && layer != eng::LayerMask::NameToLayer("Objects"))
        eng::Log::Error("Hittable " + self->name + " not set to TestCollision or Objects layer!");

    if (eng::GameObject* go = eng::GameObject::Find("MapContainer")) mapC = go->GetComponent<MapContainer>();
    const eng::Vector3 pos = transform()->position();
    tilePosX = MapContainer::XtoTilePos(pos.x);
    tilePosY = MapContainer::YtoTilePos(pos.y);

    hit = false;
    ballReboundAngle = eng::Vector3();

    coll = self->GetComponent<eng::Collider2D>();
    if (coll) bnds = coll->bounds();
    rend = self->GetComponentInChildren<eng::SpriteRenderer>(true);
    anim = self->GetComponentInChildren<eng::Animator>(true);

    ball = eng::GameObject::Find("Ball");
    if (eng::GameObject* go = eng::GameObject::Find("GameMaster")) gm = go->GetComponent<GameMaster>();
    // Start can run more than once, as Heart::Reset shows, so the list is emptied before it is
    // refilled.
    sounds.clear();
    for (eng::AudioSource* s : self->GetComponents<eng::AudioSource>()) {
        s->SetOutputAudioMixerGroup("SFX");
        s->SetSpatialBlend(SOUND_SPATIAL_BLEND);
        sounds.emplace_back(s);
    }

    if (gm) op = gm->gameObject()->GetComponentInChildren<ObjectPooler>(true);

    InstantiateContents();

    deathParticleScripts.clear();
    // Keeps a null entry for a missing particle, so both lists share their indices;
    // ReleaseParticles depends on that.
    for (auto& p : deathParticle) deathParticleScripts.emplace_back(p ? p->GetComponent<Particle>() : nullptr);

    // Sets the starting side of the surface, so an actor placed under water does not splash on the
    // first check.
    inWater = gm && pos.y < gm->waterLevel;
}

eng::Routine Hittable::CycleParticles() {
    if (deathParticle.empty()) co_return;
    for (auto& p : deathParticle)
        if (p) p->SetActive(true);
    co_await eng::WaitEndOfFrame{};
    for (auto& p : deathParticle)
        if (p) p->SetActive(false);
}

void Hittable::ReleaseParticles() {
    // A mirrored actor (-1) hands its mirroring on to its particles, unless their script preserves
    // orientation. They are detached before being scaled, so that the actor's own scale is not
    // applied on top.
    const float facing = transform()->localScale().x;
    for (size_t i = 0; i < deathParticle.size(); ++i) {
        eng::GameObject* p = deathParticle[i];
        if (!p) continue;
        Particle* script = i < deathParticleScripts.size() ? deathParticleScripts[i].Get() : nullptr;
        p->SetActive(true);
        p->transform()->SetParent(nullptr);
        if (!script || !script->preserveOrientation) p->transform()->SetLocalScale({facing, 1, 1});
        if (script) script->Reset();
    }
}

// Makes the copy early and keeps it as an inactive child, so it travels with the carrier until
// ReleaseContents frees it. contentsOffset is zeroed here, so a subclass has to set its own offset
// after this has run.
void Hittable::InstantiateContents() {
    contentsOffset = eng::Vector3();
    if (!contentsPrefab) return;
    eng::GameObject* copy =
        eng::GameObject::Instantiate(contentsPrefab, transform()->position(), transform()->rotation());
    copy->name = contentsPrefab->name;
    if (Hittable* h = copy->GetComponent<Hittable>()) h->hitVector = hitAngle;
    copy->transform()->SetParent(transform());
    copy->SetActive(false);
    contents = copy;
}

void Hittable::ReleaseContents() {
    if (!contents) return;
    contents->transform()->Translate(contentsOffset);
    contents->SetActive(true);
    contents->transform()->SetParent(nullptr);
    contents->transform()->SetLocalScale({1, 1, 0});
}

// Probes four points around the ball's centre, not the centre itself. The collider is switched on
// for the probes and then put back, so the answer does not depend on whether the actor has its
// collider off. Without a collider or a ball the answer is false.
bool Hittable::OverlapsBall() {
    if (!coll || !ball) return false;
    const bool wasOn = coll->enabled();
    coll->SetEnabled(true);
    const eng::Vector3 c = BallPosition();
    const float d = OVERLAP_PROBE_DISTANCE;
    const bool overlaps = coll->OverlapPoint({c.x, c.y + d}) || coll->OverlapPoint({c.x, c.y - d}) ||
                          coll->OverlapPoint({c.x - d, c.y}) || coll->OverlapPoint({c.x + d, c.y});
    coll->SetEnabled(wasOn);
    return overlaps;
}

void Hittable::CheckPauseStatus() {
    if (ignorePause) return;
    if (!paused && GameMaster::gamePaused) {
        paused = true;
        if (anim) {
            // An animator that was already off is remembered, so the end of the pause does not
            // start it.
            if (!anim->enabled()) dontReanimateOnUnpause = true;
            anim->SetEnabled(false);
        }
        for (auto& s : sounds)
            if (s) s->Pause();
    } else if (paused && !GameMaster::gamePaused) {
        paused = false;
        if (anim && !dontReanimateOnUnpause) anim->SetEnabled(true);
        for (auto& s : sounds)
            if (s) s->UnPause();
    }
}

void Hittable::OnHitByVidavazezazud(eng::Vector3) { OnHitBySword(); }

bool Hittable::OnHitByFireball(eng::Vector3) { return false; }

eng::Vector3 Hittable::GetVel() { return vel; }

// Does nothing while the previous contact lasts. hitVector points from the ball to this object: an
// object at y 50 hit by a ball at y 60, with no offset, gets y -10, so a negative y means a blow
// from above.
void Hittable::GetHit(eng::Vector3 ha) {
    if (hit) return;
    if (ball) {
        if (BallTarget* b = ballTarget()) {
            b->lastContactedObjectName = gameObject()->name + " (" + initialParentName + ")";
            b->lastContactedObject = this;
        }
        hitVector = transform()->position() + damageVectorOffset - BallPosition();
    }
    if (reflectsBall && preventBallTrap) justReflectedBall = true;
    hitAngle = ha;
    hit = true;
    StartRoutine(TurnOffHitFlag());
    OnHit();
}

// The loop can read the collider's real state, because OverlapsBall restores it before returning.
// justPushedBall is cleared one wait later than hit.
eng::Routine Hittable::TurnOffHitFlag() {
    co_await eng::WaitEndOfFrame{};
    // One contact lasts until the ball has left, or the object has switched its collider off.
    while (OverlapsBall() && coll && coll->enabled()) co_await eng::WaitNextFrame{};
    hit = false;
    co_await eng::WaitEndOfFrame{};
    justPushedBall = false;
}

// Acts once per reflection: GetHit raises the flag only for objects with both reflectsBall and
// preventBallTrap, and it stays up until the ball has left.
void Hittable::CheckForTrappedBall() {
    if (!justReflectedBall || OverlapsBall()) return;
    justReflectedBall = false;
    if (BallTarget* b = ballTarget()) b->LeaveCollider();
}

BallTarget* Hittable::ballTarget() const { return ball ? ball->GetComponent<BallTarget>() : nullptr; }

eng::Vector3 Hittable::BallPosition() const { return ball ? ball->transform()->position() : eng::Vector3(); }

// The view's bottom is taken as y 0 here and in the tests below, so the top is twice the
// half-height: size 90 gives 180.
float Hittable::ScreenTop() const {
    const eng::Camera* cam = eng::Camera::main();
    return cam ? 2 * cam->orthographicSize : 0;
}

// Distance outside the scroll limits, cut to whole units: 20.7 to the right gives 20, and less
// than one unit gives 0, the same as inside.
int Hittable::ScreenDistH() const {
    if (!gm) return 0;
    const float x = transform()->position().x;
    if (x < gm->scrollPosL) return static_cast<int>(gm->scrollPosL - x);
    if (x > gm->scrollPosR) return static_cast<int>(x - gm->scrollPosR);
    return 0;
}

int Hittable::ScreenDistV() const {
    const float y = transform()->position().y;
    const float top = ScreenTop();
    if (y < 0) return static_cast<int>(std::fabs(y));
    if (y > top) return static_cast<int>(y - top);
    return 0;
}

bool Hittable::OnScreen(int distance) const {
    if (!gm) return false;
    const eng::Vector3 p = transform()->position();
    const float d = static_cast<float>(distance);
    return p.x > gm->scrollPosL - d && p.x < gm->scrollPosR + d && p.y > -d && p.y < ScreenTop() + d;
}

void Hittable::CheckIfOnScreen() {
    if (OnScreen(0)) hasBeenOnScreen = true;
    onScreen = OnScreen(static_cast<int>(ONSCREEN_MARGIN));
}

int Hittable::CenterScreenMaxPerpDist() const {
    const eng::Camera* cam = eng::Camera::main();
    if (!cam) return 0;
    const eng::Vector3 p = transform()->position();
    const eng::Vector3 c = cam->transform()->position();
    return static_cast<int>(std::fmax(std::fabs(p.x - c.x), std::fabs(p.y - c.y)));
}

void Hittable::CheckForLeaves() {
    leafTimer -= TimeKeeper::capDeltaTime;
    if (leafTimer > 0) return;
    // Added instead of assigned, so the time by which the timer overran shortens the next wait.
    leafTimer += LEAF_INTERVAL;
    if (vel == eng::Vector3()) return;
    const eng::Vector3 p = transform()->position();
    if (eng::Physics2D::OverlapPoint({p.x, p.y + LEAF_PROBE_HEIGHT}, FOLIAGE_MASK) && op) op->SpawnLeafBomb(p, 1);
}

// True for the one call in which the actor is found to have crossed the surface, either way;
// inWater remembers the side.
bool Hittable::CheckForSplash() {
    if (!gm || gm->waterLevel <= GameMaster::WATER_LEVEL_NONE) return false;
    const float y = transform()->position().y;
    if (inWater) {
        if (y > gm->waterLevel) {
            inWater = false;
            return true;
        }
        return false;
    }
    if (y <= gm->waterLevel) {
        inWater = true;
        return true;
    }
    return false;
}

// 1 at the ball, falling evenly with the sum of both axis distances: 30 across and 20 up in a
// range of 100 gives 0.5. Beyond the range the result is negative, and range must not be 0.
float Hittable::SetProximityVolume(float range) const {
    if (paused) return 0;
    const eng::Vector3 p = transform()->position();
    const eng::Vector3 b = BallPosition();
    return 1 - (std::fabs(p.x - b.x) + std::fabs(p.y - b.y)) / range;
}
