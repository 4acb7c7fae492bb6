/*
 * Shows a hold on the ball as an animated overlay and shakes it when the ball's statusStopCount
 * changes. The object's name is the shared state: the Switch methods change it and Play builds the
 * animation state from it, so a switch has to come before Activate to show in the first pose.
 * Start hides the overlay, Activate attaches it to the ball and shows it, Update watches the
 * count, and Break detaches it.
 */
#include "game/world/EffectWeb.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/state/TimeKeeper.h"
#include "game/world/Ball.h"

GLANCE_COMPONENT(EffectWeb, eng::Behaviour) {
    r.Field("iceSound", &EffectWeb::iceSound)
        .Field("iceBreakSound", &EffectWeb::iceBreakSound)
        .Method("Activate", &EffectWeb::Activate)
        .Method("Break", &EffectWeb::Break)
        .Method("SwitchToIce", &EffectWeb::SwitchToIce)
        .Method("SwitchToBubble", &EffectWeb::SwitchToBubble);
}

namespace {

const bool webAnims = eng::AnimatorRequirements::Declare(
    "BallEffectWeb", {{"EffectWeb_Stay"}, {"EffectWeb_Break"}, {"EffectWeb_ShakeRight"}, {"EffectWeb_ShakeLeft"},
                  {"EffectIce_Stay"}, {"EffectIce_Break"}, {"EffectIce_ShakeRight"}, {"EffectIce_ShakeLeft"},
                  {"EffectBubble_Stay"}, {"EffectBubble_ShakeRight"}, {"EffectBubble_ShakeLeft"}});

}  // namespace

// Sets the default look, so a switch made before Awake would be overwritten.
void EffectWeb::Awake() { gameObject()->name = "EffectWeb"; }

void EffectWeb::Start() {
    FindBall();
    rend = gameObject()->GetComponent<eng::SpriteRenderer>();
    anim = gameObject()->GetComponent<eng::Animator>();
    if (anim) anim->SetEnabled(false);
    if (rend) rend->SetEnabled(false);
}

void EffectWeb::FindBall() {
    if (ball) return;
    if (eng::GameObject* go = eng::GameObject::Find("Ball")) {
        ball = go->GetComponent<Ball>();
        ballRend = go->GetComponent<eng::SpriteRenderer>();
    }
}

void EffectWeb::Play(const std::string& suffix) {
    if (anim) anim->Play(gameObject()->name + suffix, -1, 0);
}

void EffectWeb::SwitchToIce() {
    gameObject()->name = "EffectIce";
    FindBall();
    if (ball) ball->SwitchToIceSounds(this);
}

void EffectWeb::SwitchToBubble() { gameObject()->name = "EffectBubble"; }

void EffectWeb::Activate() {
    FindBall();
    if (ball) {
        transform()->SetParent(ball->transform());
        transform()->SetLocalPosition({0, 0, 0});
    }
    if (!rend) rend = gameObject()->GetComponent<eng::SpriteRenderer>();
    if (!anim) anim = gameObject()->GetComponent<eng::Animator>();
    if (rend) rend->SetEnabled(true);
    if (anim) anim->SetEnabled(true);
    Play("_Stay");
    // Starts from the ball's current count, so stops counted before this hold do not cause a
    // shake.
    stopCountLastFrame = ball ? ball->statusStopCount : 0;
}

void EffectWeb::Break() {
    // The bubble has no break state among the declared animations, so it simply vanishes.
    if (gameObject()->name != "EffectBubble") {
        Play("_Break");
    } else {
        if (rend) rend->SetEnabled(false);
        if (anim) anim->SetEnabled(false);
    }
    transform()->SetParent(nullptr);
}

void EffectWeb::Update() {
    if (!ball) return;
    const int count = ball->statusStopCount;
    if (ball->status == Ball::STATUS_WEB || ball->status == Ball::STATUS_BUBBLE) {
        // A change during a running shake is dropped, because stopCountLastFrame moves on
        // regardless. With dir 1 and no shake running, a count going from 3 to 4 shakes right and
        // sets dir to -1, so the next shake goes left.
        if (count != stopCountLastFrame && animTime == 0) {
            if (dir == 1) {
                Play("_ShakeRight");
                dir = -1;
            } else {
                Play("_ShakeLeft");
                dir = 1;
            }
            animTime = eng::Input::GetMouseButton(0) ? SHAKE_TIME_HELD : SHAKE_TIME;
        } else if (animTime > 0) {
            animTime -= TimeKeeper::capDeltaTime;
            // Must land on exactly 0, since the test above starts a shake only then.
            if (animTime < 0) animTime = 0;
        }
    }
    stopCountLastFrame = count;
}
