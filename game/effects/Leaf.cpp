/*
 * Adds a random choice of layer at each reset and random flutters during the fall to the feather's
 * motion. Reset runs the feather's reset first, then slows background leaves and replaces the
 * feather's 2 seconds of life with 5. A leaf is also switched off once it is below y 0.
 */
#include "game/effects/Leaf.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

GLANCE_COMPONENT(Leaf, FeatherParticle) { r.Field("isFlowerParticle", &Leaf::isFlowerParticle); }

// The constant exists so that the declaration runs during static initialization.
[[maybe_unused]] static const bool leafAnims =
    eng::AnimatorRequirements::Declare("Leaf", {{"LeafParticle"}, {"LeafParticle_BG"}, {"FlowerParticle_BG"}});

void Leaf::Reset() {
    FeatherParticle::Reset();
    windWeight = LEAF_WIND_WEIGHT;
    if (!rend) {
        // Level data without the leaf's sprite: the leaf still flies, just unseen.
        eng::Log::Once(eng::LogLevel::Error, "leaf-no-sprite:" + gameObject()->name,
                       "Leaf '" + gameObject()->name + "' has no sprite renderer");
    }
    if (eng::Random::value() < LEAF_BG_CHANCE) {
        if (anim) anim->Play(isFlowerParticle ? "FlowerParticle_BG" : "LeafParticle_BG");
        isBGParticle = true;
        if (rend) rend->sortingOrder = LEAF_ORDER_BG;
        vel *= LEAF_BG_SLOWDOWN;
    } else {
        isBGParticle = false;
        if (rend) rend->sortingOrder = LEAF_ORDER_FG;
    }
    dTime = LEAF_LIFE;
}

void Leaf::Update() {
    FeatherParticle::Update();
    // Tested once a frame, so at 60 frames a second a falling foreground leaf flutters about once
    // in eight seconds. A fall of -100 becomes -2, and lockedVel takes the new velocity so that
    // the swing's centre slows down with the leaf.
    if (!Paused() && !isFlowerParticle && !isBGParticle && vel.y < 0 && eng::Random::value() < LEAF_FLUTTER_CHANCE) {
        lockedVel.z = vel.z;
        vel.y /= LEAF_FLUTTER_DAMPING;
        lockedVel.x = vel.x;
        lockedVel.y = vel.y;
        if (anim) anim->Play("LeafParticle", 0, 0);
    }
    if (transform()->position().y < 0) gameObject()->SetActive(false);
}
