/*
 * Starts an object's animation at a phase computed from its position, so that neighbours run
 * offset from each other in a fixed pattern; Start does this once.
 */
#include "game/level/PosLockedAnimator.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

GLANCE_COMPONENT(PosLockedAnimator, eng::Behaviour) {
    r.Field("animName", &PosLockedAnimator::animName)
        .Field("anim", &PosLockedAnimator::anim)
        .Field("randomizeTime", &PosLockedAnimator::randomizeTime);
}

float PosLockedAnimator::PhaseFor(float x, float y, bool randomizeTime) {
    // fmod keeps the dividend's sign, as the pattern was laid out with.
    if (randomizeTime) {
        float cell = (x - 8) / 16;
        // Despite the flag's name the result is repeatable and depends on x alone: x = 24 gives
        // cell 1 and phase 0.6 - 0.25 = 0.35.
        return std::fmod(cell * 0.6f + std::fmod(cell, 2.0f) * -0.25f, 1.0f);
    }
    return std::fmod(y / 16 - x / 16, POS_RATE) / POS_RATE;
}

void PosLockedAnimator::Start() {
    if (!anim) anim = GetComponent<eng::Animator>();
    if (!anim || animName.empty()) return;
    eng::Vector3 p = transform()->position();
    anim->Play(animName, -1, PhaseFor(p.x, p.y, randomizeTime));
}
