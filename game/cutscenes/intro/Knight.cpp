/*
 * Update moves the knight by vel every frame, and the routines steer him only by setting vel and
 * watching his position. GetGoing brings him in and ends with him at rest, CatchItem answers each
 * landing item, and TakeOff sends him off again. The bag overlay is a separate object, found by
 * name in Start, that is shown and hidden around the catching.
 */
#include "game/cutscenes/intro/Knight.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

GLANCE_COMPONENT(Knight, eng::Behaviour) {
    r.Field("airPuff", &Knight::airPuff)
        .Method("CatchItem", &Knight::CatchItem)
        .RoutineMethod("GetGoing", &Knight::GetGoing)
        .RoutineMethod("TakeOff", &Knight::TakeOff);
}

namespace {
const bool knightAnims = eng::AnimatorRequirements::Declare(
    "IntroKnight",
    {{"Knight_Run"}, {"Knight_SlideAndPullOutBag"}, {"Knight_Catch"}, {"Knight_CloseBagAndTurn"}, {"Knight_RunOut"}});
const bool bagAnims = eng::AnimatorRequirements::Declare("IntroBagOverlay", {{"BagOverlay_Catch"}});
}  // namespace

void Knight::Start() {
    anim = GetComponent<eng::Animator>();
    vel = {};
    if (eng::GameObject* bag = eng::GameObject::Find("BagOverlay")) {
        bagOverlayAnim = bag->GetComponent<eng::Animator>();
        bagOverlayRend = bag->GetComponent<eng::SpriteRenderer>();
    }
    sounds.clear();
    for (eng::AudioSource* s : gameObject()->GetComponents<eng::AudioSource>()) sounds.emplace_back(s);
}

void Knight::Update() { transform()->SetPosition(transform()->position() + vel * eng::Time::deltaTime); }

// which follows the order of the audio sources on the object; an index without a source is
// silently skipped.
void Knight::Sound(int which, float delay) {
    if (which < 0 || which >= static_cast<int>(sounds.size()) || !sounds[static_cast<size_t>(which)]) return;
    if (delay > 0)
        sounds[static_cast<size_t>(which)]->PlayDelayed(delay);
    else
        sounds[static_cast<size_t>(which)]->Play();
}

void Knight::CatchItem() {
    ++catches;
    Sound(SOUND_CATCH);
    if (bagOverlayAnim) bagOverlayAnim->Play("BagOverlay_Catch", 0, 0);
    if (anim) anim->Play("Knight_Catch", 0, 0);
}

void Knight::EnableBagOverlay(bool enable) {
    if (bagOverlayRend) bagOverlayRend->SetEnabled(enable);
}

eng::Routine Knight::GetGoing() {
    if (anim) anim->Play("Knight_Run", 0, 0);
    vel = {-RUN_SPEED, 0, 0};
    while (transform()->position().x > STOP_X) co_await eng::WaitNextFrame{};
    Sound(SOUND_SKID);
    if (anim) anim->Play("Knight_SlideAndPullOutBag");
    if (airPuff) {
        // The dust stays where his heels dug in.
        airPuff->transform()->SetParent(nullptr, true);
        airPuff->SetActive(true);
    }
    Sound(SOUND_BAG, BAG_SOUND_DELAY);
    // Braking from 80 at 100 per second squared carries him about 32 further, to an x near 128.
    // The break comes before the wait, so Update does not get to move him with a velocity that has
    // turned positive.
    while (vel.x < 0) {
        vel.x += SKID_BRAKE * eng::Time::deltaTime;
        if (vel.x >= 0) break;
        co_await eng::WaitNextFrame{};
    }
    vel.x = 0;
}

// Expects him to stand still after GetGoing, as vel is not touched for the first two seconds. The
// overlay goes first because the bag closes in the new animation. Nothing here stops him once he
// runs.
eng::Routine Knight::TakeOff() {
    EnableBagOverlay(false);
    if (anim) anim->Play("Knight_CloseBagAndTurn", 0, 0);
    co_await eng::WaitSeconds{1};
    co_await eng::WaitSeconds{1};
    if (anim) anim->Play("Knight_RunOut", 0, 0);
    vel = {RUN_SPEED, 0, 0};
}
