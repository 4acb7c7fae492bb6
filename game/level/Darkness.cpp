/*
 * Raises the big shots found at wake-up above the dark overlay, then ties the overlay to the main
 * camera.
 */
#include "game/level/Darkness.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/enemies/ProjectileBig.h"

GLANCE_COMPONENT(Darkness, eng::Behaviour) {}

void Darkness::Awake() {
    for (eng::GameObject* go : eng::World::Current().Objects())
        if (go && !go->IsDestroyed())
            if (auto* shot = go->GetComponent<ProjectileBig>()) shot->GoAboveDarkness();
}

void Darkness::Start() {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    // The parent comes first, so the position below is an offset from the camera.
    transform()->SetParent(cam->transform(), false);
    transform()->SetLocalPosition({0, 0, DARKNESS_CAMERA_Z});
}
