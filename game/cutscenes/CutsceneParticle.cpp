/*
 * Moves a short-lived particle every frame and switches its object off when its time is up. Awake
 * collects the components, mirrors the velocity and takes the snapshot of velocity and life that
 * Reset later works from, so one object can be thrown many times. Reset leaves the object's
 * position and active state alone.
 */
#include "game/cutscenes/CutsceneParticle.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(CutsceneParticle, eng::Behaviour) {
    r.Field("vel", &CutsceneParticle::vel)
        .Field("dTime", &CutsceneParticle::dTime)
        .Field("fallSpeed", &CutsceneParticle::fallSpeed)
        .Field("randomize", &CutsceneParticle::randomize)
        .Field("randomizeAnimTiming", &CutsceneParticle::randomizeAnimTiming)
        .Field("ignoreTimeScale", &CutsceneParticle::ignoreTimeScale)
        .Field("resetOnAwake", &CutsceneParticle::resetOnAwake)
        .Method("Reset", &CutsceneParticle::Reset)
        .Method("Initialize", &CutsceneParticle::Initialize);
}

void CutsceneParticle::Awake() {
    anim = GetComponent<eng::Animator>();
    rend = GetComponent<eng::SpriteRenderer>();
    sounds.clear();
    for (eng::AudioSource* s : gameObject()->GetComponents<eng::AudioSource>()) sounds.emplace_back(s);
    // A mirrored particle flies the other way.
    vel.x *= transform()->localScale().x;
    if (eng::GameObject* go = eng::GameObject::Find("OverMaster")) {
        om = go->GetComponent<OverMaster>();
        for (auto& s : sounds)
            if (s) s->SetOutputAudioMixerGroup("SFX");
    }
    // Has to come after the mirroring: the snapshot then holds the mirrored velocity and Reset
    // need not flip it again.
    if (!initialized) Initialize();
    if (resetOnAwake) Reset();
}

void CutsceneParticle::Initialize() {
    initialVel = vel;
    initialDTime = dTime;
    initialized = true;
}

void CutsceneParticle::Reset() {
    if (!initialized) Initialize();
    if (randomize) {
        const eng::Vector2 r = eng::Random::insideUnitCircle();
        // The scatter is at most as long as the initial velocity itself: from (3, 4, 0), speed 5,
        // x lands between -2 and 8 and y between -1 and 9.
        const float speed =
            std::sqrt(initialVel.x * initialVel.x + initialVel.y * initialVel.y + initialVel.z * initialVel.z);
        vel = {initialVel.x + r.x * speed, initialVel.y + r.y * speed, 0};
    } else {
        vel = initialVel;
    }
    dTime = initialDTime;
    if (randomizeAnimTiming && anim) {
        const eng::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo(0);
        // Restarts the current state at a random point of its length, so particles thrown together
        // don't animate in step. A zero hash is taken as no state to restart.
        if (info.shortNameHash != 0) anim->Play(info.shortNameHash, 0, eng::Random::Range(0.0f, 1.0f));
    }
}

void CutsceneParticle::Update() {
    if (anim) anim->SetEnabled(true);
    const float dt = ignoreTimeScale ? eng::Time::unscaledDeltaTime : TimeKeeper::capDeltaTime;
    transform()->Translate(vel * dt);
    vel += eng::Vector3{0, -1, 0} * (fallSpeed * dt);
    dTime -= dt;
    if (dTime < 0) gameObject()->SetActive(false);
}
