#include "game/world/LavaBubble.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(LavaBubble, PosLockedAnimator) { r.Field("bubbleSound", &LavaBubble::bubbleSound); }

float LavaBubble::SoundDelayFor(float x) {
    // A tile left of x 0 gets a negative remainder, which starts at once.
    return std::fmod(x * 0.0625f * 0.7f, 1.0f);
}

void LavaBubble::Start() {
    PosLockedAnimator::Start();
    if (!bubbleSound) bubbleSound = GetComponent<eng::AudioSource>();
    if (bubbleSound) bubbleSound->PlayDelayed(std::fmax(0.0f, SoundDelayFor(transform()->position().x)));
    paused = GameMaster::gamePaused;
    ApplyPause();
}

void LavaBubble::Update() {
    if (GameMaster::gamePaused == paused) return;
    paused = GameMaster::gamePaused;
    ApplyPause();
}

void LavaBubble::ApplyPause() {
    // Levels open paused: a tile must wake up again when play starts, and stay quiet until then.
    if (anim) anim->SetEnabled(!paused);
    if (bubbleSound) bubbleSound->SetVolume(paused ? 0 : LAVABUBBLE_VOLUME);
}
