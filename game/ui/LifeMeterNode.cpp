/*
 * Shows one heart either as a still sprite or as a running animation, by switching the animator
 * off or on. Awake caches both components and must run before SetValue can show anything.
 */
#include "game/ui/LifeMeterNode.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

GLANCE_COMPONENT(LifeMeterNode, eng::Behaviour) { r.Field("sprites", &LifeMeterNode::sprites); }

void LifeMeterNode::Awake() {
    anim = GetComponent<eng::Animator>();
    rend = GetComponent<eng::SpriteRenderer>();
    if (anim) anim->SetEnabled(false);
}

void LifeMeterNode::SetValue(int val) {
    auto show = [&](size_t which) {
        // An index past the end of sprites keeps the old picture, but the animator still stops.
        if (rend && which < sprites.size()) rend->sprite = sprites[which];
        if (anim) anim->SetEnabled(false);
    };
    switch (val) {
        case VALUE_BLINKING:
            // The blink animation owns the sprite.
            if (anim) anim->SetEnabled(true);
            break;
        case VALUE_FULL:
            show(1);
            break;
        case VALUE_EMPTY:
            show(0);
            break;
        default:
            break;
    }
}
