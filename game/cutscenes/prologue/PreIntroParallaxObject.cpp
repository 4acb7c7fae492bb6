/*
 * Slides a layer from startPos to the place it has in the scene, in step with the pos of the
 * controller above it.
 */
#include "game/cutscenes/prologue/PreIntroParallaxObject.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/cutscenes/prologue/PreIntroParallaxController.h"

GLANCE_COMPONENT(PreIntroParallaxObject, eng::Behaviour) { r.Field("startPos", &PreIntroParallaxObject::startPos); }

void PreIntroParallaxObject::Start() {
    // Must be read before the next line overwrites it with startPos.
    destPos = transform()->localPosition();
    transform()->SetLocalPosition(startPos);
    papa = GetComponentInParent<PreIntroParallaxController>();
}

eng::Vector3 PreIntroParallaxObject::PositionAt(eng::Vector3 from, eng::Vector3 to, float p) {
    return from + (to - from) * std::clamp(p, 0.0f, 1.0f);
}

void PreIntroParallaxObject::Update() {
    // Without a controller the layer goes straight to its final place.
    const float p = papa ? papa->pos : 1.0f;
    transform()->SetLocalPosition(PositionAt(startPos, destPos, p));
}
