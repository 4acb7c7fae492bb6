/*
 * Compares the global pause flag with its own copy every frame and switches the animator only when
 * the two differ.
 */
#include "game/level/AnimatorPauser.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "game/level/GameMaster.h"

GLANCE_COMPONENT(AnimatorPauser, eng::Behaviour) {}

void AnimatorPauser::Start() {
    anim = GetComponent<eng::Animator>();
    paused = GameMaster::gamePaused;
    // The copy already matches here, so Update would not notice a pause that began earlier.
    if (paused) Apply();
}

void AnimatorPauser::Update() {
    if (paused == GameMaster::gamePaused) return;
    paused = GameMaster::gamePaused;
    Apply();
}

void AnimatorPauser::Apply() {
    if (anim) anim->SetEnabled(!paused);
}
