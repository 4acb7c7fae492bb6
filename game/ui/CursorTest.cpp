/*
 * Puts its object at the pointer's world position in each developer-mode frame.
 */
#include "game/ui/CursorTest.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/state/DevMode.h"

GLANCE_COMPONENT(CursorTest, eng::Behaviour) {}

void CursorTest::Update() {
    if (!DevMode::On()) return;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    eng::Vector2 m = eng::Input::mousePosition();
    eng::Vector3 c = cam->transform()->position();
    // The camera sits at the view's centre, so half the view comes off: pointer 640, 360 gives 128
    // - 128 and 72 - 72, the camera's own position.
    transform()->SetPosition({c.x + m.x / CURSOR_PIXELS_PER_UNIT - 128, c.y + m.y / CURSOR_PIXELS_PER_UNIT - 72, 0});
}
