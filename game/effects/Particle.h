#pragma once
// A short-lived sprite effect that moves itself, falls, drifts with the level's wind and switches
// itself off when its life runs out, which hands it back to its pool or owner. Reused, never
// destroyed: whoever plays one switches it on, places it and calls its reset.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class GameMaster;

namespace eng {
class Animator;
class AudioSource;
class SpriteRenderer;
}  // namespace eng

class Particle : public eng::Behaviour {
public:
    static constexpr float PARTICLE_WIND_FACTOR = 5;
    static constexpr float PARTICLE_SPATIAL_BLEND = 0.5f;

    // Picks a type's own reset, which runs only when called on that type: a reset called through
    // Particle runs the base reset instead.
    struct OwnReset {};

    eng::Vector3 facing;  // for subclasses
    eng::Vector3 vel;     // units per second
    float dTime = 0.5f;   // seconds of life left
    float fallSpeed = 0;  // downward acceleration; negative rises
    eng::Ref<eng::Animator> anim;
    eng::Ref<eng::SpriteRenderer> rend;
    eng::Vector3 initialVel;
    float initialDTime = 0;
    std::vector<eng::AudioSource*> sounds;
    eng::Ref<GameMaster> gm;
    bool ignoreWind = false;
    bool randomize = false;
    bool randomizeAnimTiming = false;
    bool ignoreTimeScale = false;
    bool preserveOrientation = false;
    bool initialized = false;
    bool resetOnAwake = false;
    bool resetAnimation = false;
    float windWeight = 1;

    // For a pooled particle this runs when it is first switched on, before the pool's reset.
    void Awake() override;
    // Remembers the velocity and life that every reset restores.
    void Initialize();
    virtual void Reset();
    void Update() override;

protected:
    static bool Paused();
    // The step of this frame: real time for particles that ignore slow motion, else the game's.
    float StepTime() const;
    // Replays the current animation state from a normalised time.
    void ReplayAnimation(float normalizedTime);
};
