/*
 * Hangs the object on the main camera, then flips its local position between two heights on a
 * countdown.
 */
#include "game/level/StaticBGObject.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/level/GameMaster.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(StaticBGObject, eng::Behaviour) { r.Field("hoverTime", &StaticBGObject::hoverTime); }

void StaticBGObject::Start() {
    if (eng::Camera* cam = eng::Camera::main()) transform()->SetParent(cam->transform());
    // Read after SetParent, so the resting place is relative to the camera.
    basePos = transform()->localPosition();
    hoverTimer = hoverTime;
    anim = GetComponent<eng::Animator>();
}

void StaticBGObject::Update() {
    if (GameMaster::gamePaused) {
        if (anim) anim->SetEnabled(false);
        return;
    }
    if (anim) anim->SetEnabled(true);
    if (!(hoverTimer > 0)) return;
    hoverTimer -= TimeKeeper::capDeltaTime;
    if (hoverTimer > 0) return;
    // Adding keeps the overshoot: with hoverTime 0.5, a timer at -0.03 restarts at 0.47, so the
    // steps do not drift.
    hoverTimer += hoverTime;
    eng::Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition(p.y < basePos.y ? basePos : basePos - eng::Vector3{0, 1, 0});
}
