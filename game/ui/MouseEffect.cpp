/*
 * Moves a trail renderer to the pointer's world position each frame, shifted down out of the
 * level's sight. Pausing is handled through the trail's lifetime alone.
 */
#include "game/ui/MouseEffect.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "game/level/GameMaster.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(MouseEffect, eng::Behaviour) {
    r.Field("trail", &MouseEffect::trail)
        .Field("maxLength", &MouseEffect::maxLength)
        .Field("ySize", &MouseEffect::ySize);
}

void MouseEffect::Start() {
    basePos = transform()->position();
    mouseCam = eng::GameObject::Find("MouseEffectCam");
    if (eng::GameObject* go = eng::GameObject::Find("GameMaster")) gm = go->GetComponent<GameMaster>();
    if (!trail) trail = GetComponent<eng::TrailRenderer>();
}

void MouseEffect::Update() {
    if (!trail) return;
    if (GameMaster::gamePaused) {
        // Returning here also skips the move below, so the paused trail neither loses old points
        // nor gains new ones.
        trail->time = MOUSE_EFFECT_FROZEN;
        return;
    }
    trail->SetEnabled(true);
    trail->time = MOUSE_EFFECT_LIFETIME;
    timer -= TimeKeeper::capDeltaTime;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    eng::Vector2 m = eng::Input::mousePosition();
    eng::Vector3 p = cam->ScreenToWorldPoint({m.x, m.y, 0});
    // A pointer at world y 20 puts the trail at -980; x is unchanged, so the shape stays the same.
    p.y -= MOUSE_EFFECT_DEPTH;
    // The trail records a point wherever its object moves.
    trail->transform()->SetPosition(p);
}
