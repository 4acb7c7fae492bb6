/*
 * Parents the object once, in Start, and then sets its local position; with no main camera at that
 * moment it stays where it was.
 */
#include "game/ui/AttachToMainCamera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

GLANCE_COMPONENT(AttachToMainCamera, eng::Behaviour) { r.Field("destLocalPos", &AttachToMainCamera::destLocalPos); }

void AttachToMainCamera::Start() {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    transform()->SetParent(cam->transform(), false);
    transform()->SetLocalPosition(destLocalPos);
}
