/*
 * Eases a window toward dest, which Reset and LeaveAndDeactivate compute from the camera's
 * position at the moment of the call; Update doesn't follow a camera that moves later.
 */
#include "game/ui/PauseBox.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(PauseBox, eng::Behaviour) {
    r.Field("yOffset", &PauseBox::yOffset)
        .Field("respectTimeScale", &PauseBox::respectTimeScale)
        .Method("Reset", &PauseBox::Reset)
        .Method("LeaveAndDeactivate", &PauseBox::LeaveAndDeactivate);
}

using eng::Vector3;

namespace {

Vector3 CameraPos() {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->transform()->position() : Vector3{};
}

}  // namespace

void PauseBox::Reset() {
    Vector3 c = CameraPos();
    dest = {c.x, c.y + yOffset, -1};
    transform()->SetPosition(dest + Vector3{PAUSEBOX_SLIDE_DISTANCE, 0, 0});
    // Cancels a departure still under way, which could otherwise switch the returning box off.
    deactivateWhenOffScreen = false;
}

void PauseBox::LeaveAndDeactivate() {
    Vector3 c = CameraPos();
    dest = {c.x - PAUSEBOX_SLIDE_DISTANCE, c.y + yOffset, dest.z};
    deactivateWhenOffScreen = true;
}

void PauseBox::Update() {
    float dt = respectTimeScale ? TimeKeeper::capDeltaTime : eng::Time::unscaledDeltaTime;
    Vector3 p = transform()->position();
    transform()->SetPosition(p + (dest - p) * eng::Mathf::Clamp(PAUSEBOX_EASE_RATE * dt, 0.0f, 1.0f));
    // Easing covers only a share of the remaining way, so arrival is tested with a margin: with
    // the camera at x 0, dest is -256 and the box goes off below -246.
    if (deactivateWhenOffScreen && transform()->position().x < dest.x + PAUSEBOX_OFF_MARGIN)
        gameObject()->SetActive(false);
}
