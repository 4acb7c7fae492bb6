/*
 * GetGoing is the timeline of the whole scene: it moves the witch through vel, which Update
 * applies, and cues the knight, the bat, the flying items and the music at fixed moments. The
 * knight's routines run beside hers, so her waits have to leave time for what the others do. Start
 * looks the actors up by name, and a cue for one that was not found is skipped. At the end
 * finished is set.
 */
#include "game/cutscenes/intro/Vuvez.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/cutscenes/CutsceneIntro.h"
#include "game/cutscenes/intro/Bat.h"
#include "game/cutscenes/intro/FlyingTreasure.h"
#include "game/cutscenes/intro/Knight.h"

GLANCE_COMPONENT(Vuvez, eng::Behaviour) {
    r.Field("treasure", &Vuvez::treasure).RoutineMethod("GetGoing", &Vuvez::GetGoing);
}

namespace {
const bool vuvezAnims = eng::AnimatorRequirements::Declare("IntroVuvez", {{"Vuvez_Read"},
                                                                          {"Vuvez_PutAwayBook"},
                                                                          {"Vuvez_Smile"},
                                                                          {"Vuvez_TurnToWalk"},
                                                                          {"Vuvez_TurnAndOpenChest"},
                                                                          {"Vuvez_ThrowIngredient"},
                                                                          {"Vuvez_LookUp"},
                                                                          {"Vuvez_SwatAtBat"},
                                                                          {"Vuvez_LookInChest"},
                                                                          {"Vuvez_TurnAndShout"},
                                                                          {"Vuvez_Aggravated"},
                                                                          {"Vuvez_Run"}});

// Gives null both when the object is missing and when it lacks the component, so callers need a
// single check.
template <class T>
T* FindOn(const char* name) {
    eng::GameObject* go = eng::GameObject::Find(name);
    return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

void Vuvez::Start() {
    anim = GetComponent<eng::Animator>();
    // The chest's animator is off in the scene until she opens it; Find sees the object anyway.
    chestAnim = FindOn<eng::Animator>("Chest");
    knight = FindOn<Knight>("Knight");
    bat = FindOn<Bat>("Bat");
    ci = FindOn<CutsceneIntro>("CutsceneIntro");
    sounds.clear();
    for (eng::AudioSource* s : gameObject()->GetComponents<eng::AudioSource>()) sounds.emplace_back(s);
}

void Vuvez::Update() { transform()->SetPosition(transform()->position() + vel * eng::Time::deltaTime); }

void Vuvez::Play(const char* state) {
    if (anim) anim->Play(state);
}

void Vuvez::Sound(int which) {
    if (which >= 0 && which < static_cast<int>(sounds.size()) && sounds[static_cast<size_t>(which)])
        sounds[static_cast<size_t>(which)]->Play();
}

// item picks the flying object and sprite the picture it wears. speed is passed on as the flight
// time in seconds.
void Vuvez::Throw(int item, int sprite, float speed, float height) {
    Sound(SOUND_THROW);
    // The throw loops reach, fling, follow through; a throw during it lets it run on.
    Play("Vuvez_ThrowIngredient");
    if (item >= 0 && item < static_cast<int>(treasure.size()) && treasure[static_cast<size_t>(item)])
        treasure[static_cast<size_t>(item)]->Reset(sprite, speed, height);
}

eng::Routine Vuvez::GetGoing() {
    using eng::WaitSeconds;
    Play("Vuvez_Read");
    co_await WaitSeconds{4};
    Play("Vuvez_PutAwayBook");
    co_await WaitSeconds{2.7f};
    Play("Vuvez_Smile");
    co_await WaitSeconds{1};

    Play("Vuvez_TurnToWalk");
    // Reaches 50 at 60 per second squared in about 0.83 seconds; the line after the loop removes
    // the overshoot of the last step.
    while (vel.x > -WALK_SPEED) {
        vel = vel + eng::Vector3{-WALK_ACCEL * eng::Time::deltaTime, 0, 0};
        co_await eng::WaitNextFrame{};
    }
    vel = {-WALK_SPEED, 0, 0};
    while (transform()->position().x > CHEST_X) co_await eng::WaitNextFrame{};

    vel = {};
    Play("Vuvez_TurnAndOpenChest");
    co_await WaitSeconds{1};
    if (chestAnim) chestAnim->SetEnabled(true);
    Sound(SOUND_CLICK);
    co_await WaitSeconds{1};
    // Started on the knight and not awaited, so he runs in while her own timeline goes on.
    if (knight) knight->StartRoutine(knight->GetGoing());
    co_await WaitSeconds{3.5f};
    if (bat) bat->GetAgitated();
    // The bat's surprise takes the first of these seconds, so it is already in its panic when the
    // throwing starts.
    co_await WaitSeconds{2};

    // Has to come before the first item lands, 0.8 seconds after its throw, for the catch to be
    // seen on the bag.
    if (knight) knight->EnableBagOverlay(true);
    for (int n = 0; n < TREASURE_COUNT; ++n) {
        // One flying object serves all twelve treasures: each flight lasts 0.8 seconds and the
        // next throw comes after 0.9. A longer flight would be reset before it lands and its catch
        // would be lost.
        Throw(0, n, 0.8f, 48);
        co_await WaitSeconds{0.9f};
    }
    co_await WaitSeconds{1};
    Play("Vuvez_LookUp");
    co_await WaitSeconds{2};
    Play("Vuvez_SwatAtBat");
    Sound(SOUND_THROW);
    if (bat) bat->FlyUp();
    co_await WaitSeconds{1};
    Play("Vuvez_LookInChest");
    co_await WaitSeconds{1};

    for (int i = 0; i < FLURRY_COUNT; ++i) {
        // Five objects in turn at 0.2 seconds apart give each a full second before reuse, enough
        // for the 0.75 second flight. Throw 5 takes object 0 again. Throws 0, 4, 8 and so on show
        // sprite 13, the rest 12.
        Throw(i % FLURRY_ITEMS, FlurrySprite(i), 0.75f, 32);
        if (i == FLURRY_BAT_PANIC && bat) bat->GoFaster();
        co_await WaitSeconds{0.2f};
    }
    // With the loop's last 0.2 this makes a second since the final throw, so that item has landed
    // before the knight closes his bag.
    co_await WaitSeconds{0.8f};
    if (knight) knight->StartRoutine(knight->TakeOff());
    // He spends two seconds closing the bag and turning, so he has been running for about one when
    // she looks up.
    co_await WaitSeconds{3};

    Play("Vuvez_LookUp");
    if (ci) {
        ci->PlaySound(CutsceneIntro::SOUND_RECORDSCRATCH);
        ci->StopMusic();
    }
    co_await WaitSeconds{1.5f};
    Play("Vuvez_TurnAndShout");
    if (bat) bat->FollowAgain();
    co_await WaitSeconds{0.1f};
    Sound(SOUND_HEY);
    co_await WaitSeconds{1.4f};
    Play("Vuvez_Aggravated");
    co_await WaitSeconds{1};

    Play("Vuvez_Run");
    // vel is left set, so she keeps running after finished becomes true.
    vel = {RUN_SPEED, 0, 0};
    while (transform()->position().x < RUN_END_X) co_await eng::WaitNextFrame{};
    finished = true;
}
