/*
 * On Awake, plays the named animation from a random point between its start and end, on the
 * animator set in the data or else its object's own.
 */
#include "game/level/AnimRandomizer.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

GLANCE_COMPONENT(AnimRandomizer, eng::Behaviour) {
    r.Field("anim", &AnimRandomizer::anim).Field("animName", &AnimRandomizer::animName);
}

void AnimRandomizer::Awake() {
    if (!anim) anim = GetComponent<eng::Animator>();
    if (!anim) return;
    if (!animName.empty()) anim->Play(animName, -1, eng::Random::Range(0.0f, 1.0f));
    // Also reached with an empty name, which leaves the animation's phase alone.
    anim->SetEnabled(true);
}
