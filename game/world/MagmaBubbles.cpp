/*
 * Moves its object after the camera in whole steps, at a fixed height over the water found in
 * Start.
 */
#include "game/world/MagmaBubbles.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

GLANCE_COMPONENT(MagmaBubbles, eng::Behaviour) {}

float MagmaBubbles::BandX(float cameraX) {
    // Camera x 300 gives floor(172 / 256) = 0 and so 256; 400 gives floor(272 / 256) = 1 and so
    // 512.
    return MAGMABUBBLES_STEP * std::floor((cameraX - MAGMABUBBLES_STEP / 2) / MAGMABUBBLES_STEP) + MAGMABUBBLES_STEP;
}

void MagmaBubbles::Start() { water = eng::GameObject::Find("Water"); }

void MagmaBubbles::Update() {
    // Also while paused: the band must stay put under a moving camera.
    eng::Camera* cam = eng::Camera::main();
    if (!cam || !water) return;
    float y = water->transform()->position().y + MAGMABUBBLES_ABOVE_WATER;
    transform()->SetPosition({BandX(cam->transform()->position().x), y, MAGMABUBBLES_Z});
}
