/*
 * Moves the panel through two targets: destPos is where it should end up, and bouncePos is the
 * point Update eases towards, which itself falls until it meets destPos. Enter and Exit set the
 * targets and Update does the moving, so a subclass must run this Start and Update from its own.
 */
#include "game/tutorial/TutorialPanel.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/level/GameMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"

namespace {
const bool panelAnims = eng::AnimatorRequirements::Declare(
    "TutorialPanel", {{"TutorialPanel_Swipe"}, {"TutorialPanel_Stop"}, {"TutorialPanel_Shake"},
                      {"TutorialPanel_ThumbsUpShine"}});
}  // namespace

GLANCE_COMPONENT(TutorialPanel, eng::Behaviour) {}

void TutorialPanel::Start() {
    if (eng::Camera* cam = eng::Camera::main()) transform()->SetParent(cam->transform(), false);
    transform()->SetLocalPosition(LOWPOS);
    destPos = bouncePos = LOWPOS;
    anim = GetComponent<eng::Animator>();
    om = OverMaster::Instance();
    dingSound = GetComponent<eng::AudioSource>();
    ballObj = eng::GameObject::Find("Ball");
}

void TutorialPanel::Update() {
    // The hint's animation stops together with its movement.
    if (GameMaster::gamePaused) {
        if (anim) anim->speed = 0;
        return;
    }
    if (anim) anim->speed = 1;
    const float dt = TimeKeeper::capDeltaTime;
    eng::Transform* t = transform();
    t->SetLocalPosition(eng::Vector3::Lerp(t->localPosition(), bouncePos, std::clamp(MOVE_RATE * dt, 0.0f, 1.0f)));
    if (bouncePos.y > destPos.y) {
        // After Enter bouncePos falls from y 28 to -36, which takes 64 / 300, about 0.21 s, and
        // then snaps to destPos so that it cannot run past. After Exit the same step lowers it to
        // -192.
        bouncePos.y -= BOUNCE_FALL * dt;
        if (bouncePos.y < destPos.y) bouncePos = destPos;
    }
}

void TutorialPanel::Enter() {
    destPos = HIGHPOS;
    bouncePos = HIGHPOS + eng::Vector3{0, BOUNCE_HEIGHT, 0};
    eng::Camera* cam = eng::Camera::main();
    // Without a ball or a camera the panel rises on HIGHPOS's own side.
    if (!ballObj || !cam) return;
    // Positive means the ball is right of the camera: at +30 it shares the side of HIGHPOS.x, 72,
    // so the panel goes to -72.
    const float ballSide = ballObj->transform()->position().x - cam->transform()->position().x;
    // The side is judged by where the panel is going, and it rises on that side, so a panel
    // that was moved across before cannot come up over the ball.
    if ((ballSide >= 0) == (destPos.x >= 0)) {
        destPos.x = -destPos.x;
        bouncePos.x = -bouncePos.x;
    }
    eng::Vector3 local = transform()->localPosition();
    local.x = destPos.x;
    transform()->SetLocalPosition(local);
}

void TutorialPanel::Exit() {
    destPos = LOWPOS;
    // Sinks on the side it stands on; the settle below the view carries it back.
    destPos.x = transform()->localPosition().x >= 0 ? LOWPOS.x : -LOWPOS.x;
}

void TutorialPanel::ThumbsUp() {
    if (anim) anim->Play("TutorialPanel_ThumbsUpShine");
    if (dingSound) dingSound->Play();
}
