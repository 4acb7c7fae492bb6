#pragma once
// A story scene's falling particle (a spark, a leaf, a drop): moves by vel, falls by fallSpeed
// and switches itself off when its life runs out. Reset brings back the velocity and life it
// had at creation, optionally scattered, so a scene can throw the same particle again.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class AudioSource;
class SpriteRenderer;
}  // namespace eng
class OverMaster;

class CutsceneParticle : public eng::Behaviour {
public:
    eng::Vector3 vel;
    float dTime = 0.5f;
    float fallSpeed = 0;
    eng::Ref<eng::Animator> anim;  // may be absent
    eng::Vector3 initialVel;
    float initialDTime = 0;
    eng::Ref<eng::SpriteRenderer> rend;
    std::vector<eng::Ref<eng::AudioSource>> sounds;
    bool randomize = false;
    bool randomizeAnimTiming = false;
    bool ignoreTimeScale = false;
    bool resetOnAwake = false;
    bool initialized = false;
    eng::Ref<OverMaster> om;

    void Awake() override;
    virtual void Reset();
    void Update() override;

    // Takes the snapshot that Reset restores.
    void Initialize();
};
