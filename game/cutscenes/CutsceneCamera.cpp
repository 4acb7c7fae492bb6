/*
 * Moves whatever camera is main at the moment, one step per frame, through two routines. Glide
 * works out a fixed velocity at its start and measures the distance left before each step. Shake
 * keeps its state in the object, so a second call can lengthen the running shake and wait for it
 * instead of driving the camera too.
 */
#include "game/cutscenes/CutsceneCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace {
eng::Transform* MainCameraTransform() {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->transform() : nullptr;
}

float DistanceXY(eng::Vector3 a, eng::Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

eng::Routine CutsceneCamera::Glide(eng::Vector3 dest, float time) {
    eng::Transform* t = MainCameraTransform();
    if (!t) co_return;
    eng::Vector3 start = t->position();
    dest.z = start.z;
    if (time <= 0) {
        t->SetPosition(dest);
        co_return;
    }
    // A distance of 300 units in 6 seconds gives 50 units per second; the speed is not worked out
    // again later.
    const eng::Vector3 vel = (dest - start) * (1.0f / time);
    for (;;) {
        // The camera is looked up again after every wait, since the main one may have changed or
        // gone in between.
        t = MainCameraTransform();
        if (!t) co_return;
        const eng::Vector3 at = t->position();
        const float left = DistanceXY(at, {dest.x, dest.y, at.z});
        if (left <= GLIDE_ARRIVAL) co_return;
        const eng::Vector3 step = vel * eng::Time::deltaTime;
        // A step as long as what is left, or longer, would only carry the camera to and fro
        // around dest for ever: it lands on dest.
        if (DistanceXY(step, {}) >= left) {
            t->SetPosition({dest.x, dest.y, at.z});
            co_return;
        }
        t->SetPosition(at + step);
        co_await eng::WaitEndOfFrame{};
    }
}

eng::Routine CutsceneCamera::Shake(float time) {
    if (shaking) {
        shakeLeft = std::max(shakeLeft, time);
        co_await eng::WaitWhile{[this] { return shaking; }};
        co_return;
    }
    eng::Transform* t = MainCameraTransform();
    if (!t) co_return;
    // However the shake ends (done, or stopped with its owner), the next one may start.
    struct Driving {
        CutsceneCamera& cc;
        explicit Driving(CutsceneCamera& c) : cc(c) { cc.shaking = true; }
        ~Driving() {
            cc.shaking = false;
            cc.shakeLeft = 0;
        }
    } driving(*this);
    shakeLeft = time;
    // Home is stored once and every offset is measured from it, so the swings cannot add up to a
    // drift.
    shakeHome = t->position();
    while (shakeLeft > 0) {
        t = MainCameraTransform();
        if (!t) break;
        // At time scale 0 no shake time passes, and without this test the camera would go on
        // swapping sides behind the dialog.
        if (eng::Time::timeScale > 0) {
            const float offset = SHAKE_AMPLITUDE * shakeLeft;
            // The side comes from where the camera stands now, so it alternates each frame. A
            // shake of 0.5 seconds starts 5 units to the right, and with 0.2 seconds left swings
            // by 2.
            const bool rightOfHome = t->position().x > shakeHome.x;
            t->SetPosition(shakeHome + eng::Vector3{rightOfHome ? -offset : offset, 0, 0});
            shakeLeft -= eng::Time::deltaTime;
        }
        co_await eng::WaitNextFrame{};
    }
    // This runs before driving is destroyed, so the camera is home before shaking turns false and
    // a new shake can store its own home.
    if ((t = MainCameraTransform())) t->SetPosition(shakeHome);
}
