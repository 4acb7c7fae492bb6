/*
 * Patrols between two x limits and shifts the ball one unit toward the camera's x on contact.
 */
#include "game/enemies/TestWall.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/level/ObjectPooler.h"
#include "game/state/TimeKeeper.h"
#include "game/world/Ball.h"

GLANCE_COMPONENT(TestWall, Hittable) {}

void TestWall::Start() {
    Hittable::Start();
    pushStoppedBall = true;
    makeImpactSound = true;
}

void TestWall::OnHit() {
    if (!ball) return;
    if (Ball* b = ball->GetComponent<Ball>()) oldBallVel = b->vel;
    eng::Vector3 p = ball->transform()->position();
    const eng::Camera* cam = eng::Camera::main();
    const float camX = cam ? cam->transform()->position().x : p.x;
    // With the camera at 160 a ball at 100 moves to 101. A tie, or no camera, moves it right.
    p.x += camX >= p.x ? 1.0f : -1.0f;
    p.z = 0;
    ball->transform()->SetPosition(p);
    if (op) op->SpawnNeutralImpactEffect(p);
}

void TestWall::Update() {
    // A test prop: it patrols even while play is paused.
    const float x = transform()->position().x;
    // The direction is set by side rather than flipped, so overshooting a limit for several frames
    // cannot reverse it back outward.
    if (x > TESTWALL_RIGHT) vel.x = -TESTWALL_SPEED;
    if (x < TESTWALL_LEFT) vel.x = TESTWALL_SPEED;
    transform()->Translate(vel * TimeKeeper::capDeltaTime);
}
