/*
 * Moves a sprite by its velocity, then applies fall and wind to that velocity and counts its life
 * down, switching the object off below zero. Awake gathers the components and stores the starting
 * velocity and life, which Reset restores for the next use. The subclasses here run this step
 * first and adjust vel afterwards, so their changes show in the next frame's move.
 */
#include "game/effects/Particle.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(Particle, eng::Behaviour) {
    r.Field("facing", &Particle::facing)
        .Field("vel", &Particle::vel)
        .Field("dTime", &Particle::dTime)
        .Field("fallSpeed", &Particle::fallSpeed)
        .Field("anim", &Particle::anim)
        .Field("rend", &Particle::rend)
        .Field("ignoreWind", &Particle::ignoreWind)
        .Field("randomize", &Particle::randomize)
        .Field("randomizeAnimTiming", &Particle::randomizeAnimTiming)
        .Field("ignoreTimeScale", &Particle::ignoreTimeScale)
        .Field("preserveOrientation", &Particle::preserveOrientation)
        .Field("resetOnAwake", &Particle::resetOnAwake)
        .Field("resetAnimation", &Particle::resetAnimation)
        .Field("windWeight", &Particle::windWeight);
}

void Particle::Awake() {
    if (!anim) anim = GetComponent<eng::Animator>();
    if (!rend) rend = GetComponent<eng::SpriteRenderer>();
    if (eng::GameObject* go = eng::GameObject::Find("GameMaster")) gm = go->GetComponent<GameMaster>();
    sounds = gameObject()->GetComponents<eng::AudioSource>();
    for (eng::AudioSource* s : sounds) {
        if (gm) s->SetOutputAudioMixerGroup("SFX");
        s->SetSpatialBlend(PARTICLE_SPATIAL_BLEND);
    }
    if (!initialized) Initialize();
    // Being virtual, this runs a subclass's Reset() override before the rest of that subclass's
    // Awake.
    if (resetOnAwake) Reset();
}

void Particle::Initialize() {
    initialVel = vel;
    initialDTime = dTime;
    initialized = true;
}

void Particle::Reset() {
    // A reset may come before Awake, and the starting values must be stored before they are
    // overwritten below.
    if (!initialized) Initialize();
    if (randomize) {
        eng::Vector2 p = eng::Random::insideUnitCircle();
        float spread = initialVel.magnitude();
        // The offset lies in a circle as wide as the starting speed: (30, 40) has speed 50, so
        // vel.x falls between -20 and 80.
        vel = {initialVel.x + p.x * spread, initialVel.y + p.y * spread, 0};
    } else {
        vel = initialVel;
    }
    dTime = initialDTime;
    vel.x *= transform()->localScale().x;
    if (randomizeAnimTiming && anim) ReplayAnimation(eng::Random::Range(0.0f, 1.0f));
    // Comes after the random start, so with both flags set the animation begins at 0.
    if (resetAnimation && anim) ReplayAnimation(0);
}

void Particle::Update() {
    if (Paused()) {
        if (anim) anim->SetEnabled(false);
        return;
    }
    if (anim) anim->SetEnabled(true);
    const float dt = StepTime();
    // Uses the velocity from before this frame's fall: from rest with fallSpeed 300 and dt 0.02
    // the particle stays put now and moves at -6 next frame.
    transform()->Translate(vel * dt);
    vel += eng::Vector3::down() * (fallSpeed * dt);
    dTime -= dt;
    // The wind always pushes by the game's step, whatever clock the particle keeps.
    if (gm && !ignoreWind && gm->windVel != 0)
        vel.x += windWeight * gm->windVel * TimeKeeper::capDeltaTime * PARTICLE_WIND_FACTOR;
    if (dTime < 0) gameObject()->SetActive(false);
}

bool Particle::Paused() { return GameMaster::gamePaused; }

float Particle::StepTime() const { return ignoreTimeScale ? eng::Time::unscaledDeltaTime : TimeKeeper::capDeltaTime; }

void Particle::ReplayAnimation(float normalizedTime) {
    // Callers check anim first, as it is used here without a test. A hash of 0 is taken as no
    // current state and nothing is replayed.
    int state = anim->GetCurrentAnimatorStateInfo(0).shortNameHash;
    if (state != 0) anim->Play(state, 0, normalizedTime);
}
