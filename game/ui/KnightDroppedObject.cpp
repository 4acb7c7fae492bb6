/*
 * Moves a tossed object along a simple arc: Start gives it upward speed, and Update moves it,
 * applies gravity and switches it off below the view. The treasure picks its sprite first, then
 * calls the base Start for the hop.
 */
#include "game/ui/KnightDroppedObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(KnightDroppedObject, eng::Behaviour) {}
GLANCE_COMPONENT(KnightDroppedTreasure, KnightDroppedObject) {
    r.Field("which", &KnightDroppedTreasure::which)
        .Field("sprites", &KnightDroppedTreasure::sprites)
        .Field("rend", &KnightDroppedTreasure::rend);
}

void KnightDroppedObject::Start() { vel = {0, HOP_SPEED, 0}; }

void KnightDroppedObject::Update() {
    float dt = TimeKeeper::capDeltaTime;
    transform()->SetPosition(transform()->position() + vel * dt);
    // The speed falls to zero after 150 / 300 = 0.5 s, about 37.5 above the start.
    vel = vel + eng::Vector3{0, -GRAVITY * dt, 0};
    eng::Camera* cam = eng::Camera::main();
    if (cam && transform()->position().y < cam->transform()->position().y - GONE_BELOW) gameObject()->SetActive(false);
}

void KnightDroppedTreasure::Start() {
    if (!rend) rend = GetComponent<eng::SpriteRenderer>();
    // An index outside the list keeps the renderer's own sprite.
    if (rend && which >= 0 && which < static_cast<int>(sprites.size())) rend->sprite = sprites[which];
    KnightDroppedObject::Start();
}
