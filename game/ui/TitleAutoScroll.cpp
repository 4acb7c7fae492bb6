/*
 * Places the scenery from the camera's x alone, keeping no state between frames.
 */
#include "game/ui/TitleAutoScroll.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

GLANCE_COMPONENT(TitleAutoScroll, eng::Behaviour) {}

float TitleAutoScroll::PieceX(float c) {
    // fmod keeps the dividend's sign, as the step rule asks.
    return c - std::fmod(c - OFFSET, STEP) - OFFSET;
}

void TitleAutoScroll::Update() {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    transform()->SetPosition({PieceX(cam->transform()->position().x), HEIGHT, 0});
}
