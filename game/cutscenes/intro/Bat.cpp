/*
 * Update moves the bat by vel and then steers vel toward destPos, while a squeak timer runs beside
 * it. The script methods move nothing themselves: they change the offset from mama, the
 * acceleration, the squeak interval and the animations, and the next Update acts on them. A
 * running surpriseTimer suspends both the chase and the squeaks, and its end leads into GoFaster.
 */
#include "game/cutscenes/intro/Bat.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/RumbleMaster.h"
#include "game/state/TimeKeeper.h"

GLANCE_COMPONENT(Bat, eng::Behaviour) {
    r.Field("mama", &Bat::mama)
        .Field("surpriseIcon", &Bat::surpriseIcon)
        .Method("GetAgitated", &Bat::GetAgitated)
        .Method("GoFaster", &Bat::GoFaster)
        .Method("FlyUp", &Bat::FlyUp)
        .Method("Signal", &Bat::Signal)
        .Method("FollowAgain", &Bat::FollowAgain)
        .RoutineMethod("SqueakAnim", &Bat::SqueakAnim);
}

namespace {
const bool batAnims = eng::AnimatorRequirements::Declare(
    "IntroBat", {{"Bat_Flutter"}, {"Bat_Surprise"}, {"Bat_Freakout"}, {"Bat_FreakoutAngry"}, {"Bat_FlutterAngry"}});
const bool bubbleAnims = eng::AnimatorRequirements::Declare("IntroBatSqueaky", {{"Bat_Squeaky"}, {"Bat_SqueakyAngry"}});

constexpr float RUMBLE_STRENGTH = 1;
constexpr float RUMBLE_TIME = 0.25f;
constexpr float NEAR_ENOUGH = 0.00001f;
}  // namespace

void Bat::Start() {
    trackingOffset = {-15, 30, 0};
    if (!mama) mama = eng::GameObject::Find("Vuvez");
    if (mama) destPos = mama->transform()->position() + trackingOffset;
    // Starts 8 to the left of its target and already falling at the speed cap, so it swings from
    // the first frame.
    transform()->SetPosition(destPos + eng::Vector3{-8, 0, 0});
    vel = {0, -40, 0};
    squeakTimer = squeakTime = START_SQUEAK_TIME;
    anim = GetComponent<eng::Animator>();
    if (eng::GameObject* bubble = eng::GameObject::Find("BatSqueaky")) {
        squeakyAnim = bubble->GetComponent<eng::Animator>();
        squeakyRend = bubble->GetComponent<eng::SpriteRenderer>();
    }
    if (eng::GameObject* om = eng::GameObject::Find("OverMaster")) rm = om->GetComponent<RumbleMaster>();
    // The SOUND_ constants index this list, so the order of the audio sources on the object
    // matters.
    sounds.clear();
    for (eng::AudioSource* s : gameObject()->GetComponents<eng::AudioSource>()) sounds.emplace_back(s);
}

void Bat::Sound(int which) {
    if (which >= 0 && which < static_cast<int>(sounds.size()) && sounds[static_cast<size_t>(which)])
        sounds[static_cast<size_t>(which)]->Play();
}

void Bat::PlayBubble(const char* state) {
    if (squeakyAnim) squeakyAnim->Play(state, 0, 0);
}

// Holds the bat where it is for SURPRISE_TIME; Update starts the panic when that runs out. The
// facing is fixed from here on, as no other method clears lockFacing.
void Bat::GetAgitated() {
    vel = {};
    destPos = transform()->position();
    surpriseTimer = SURPRISE_TIME;
    if (anim) anim->Play("Bat_Surprise");
    Sound(SOUND_ALARM);
    if (rm) rm->Rumble(RUMBLE_STRENGTH, RUMBLE_TIME, RumbleMaster::RumblePattern::Out);
    if (surpriseIcon) surpriseIcon->SetActive(true);
    if (squeakyRend) squeakyRend->SetEnabled(false);
    transform()->SetLocalScale({-1, 1, 1});
    lockFacing = true;
}

// The higher acceleration and animator speeds outlast the panic: FlyUp and FollowAgain leave them
// alone, and only Signal sets accel back to 100. While freakingOut is set, squeaks still sound but
// Update shows no bubble.
void Bat::GoFaster() {
    if (anim) anim->speed = 1.5f;
    if (squeakyAnim) squeakyAnim->speed = 1.5f;
    accel = 200;
    trackingOffset = {-30, 10, 0};
    squeakTime = PANIC_SQUEAK_TIME;
    freakingOut = true;
    if (anim) anim->Play("Bat_FreakoutAngry", 0, 0);
}

void Bat::FlyUp() {
    trackingOffset = {-16, 32, 0};
    squeakTime = CALM_SQUEAK_TIME;
    if (anim) anim->Play("Bat_FlutterAngry", 0, 0);
    PlayBubble("Bat_SqueakyAngry");
    freakingOut = false;
}

void Bat::Signal() {
    trackingOffset = {16, 16, 0};
    accel = 100;
}

void Bat::FollowAgain() {
    trackingOffset = {-24, 30, 0};
    squeakTime = CALM_SQUEAK_TIME;
    if (anim) anim->Play("Bat_Flutter", 0, 0);
    PlayBubble("Bat_Squeaky");
    freakingOut = false;
}

eng::Routine Bat::SqueakAnim() {
    if (squeakyRend) squeakyRend->SetEnabled(true);
    co_await eng::WaitSeconds{SQUEAK_SHOWN};
    if (squeakyRend) squeakyRend->SetEnabled(false);
}

// Adds a push of fixed strength toward dest, however far it is, then caps each axis by itself, so
// a diagonal flight can reach about 56. With v.x 39, a 100, dt 0.02 and dest straight to the
// right, 39 + 2 is cut to 40. Closer than NEAR_ENOUGH there is no push, which avoids dividing by
// zero.
eng::Vector3 Bat::Steer(eng::Vector3 pos, eng::Vector3 dest, eng::Vector3 v, float a, float dt) {
    eng::Vector3 d = dest - pos;
    d.z = 0;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    d = len > NEAR_ENOUGH ? d * (1 / len) : eng::Vector3{};
    v.z = 0;
    v.x = std::clamp(v.x + d.x * a * dt, -VEL_CAP, VEL_CAP);
    v.y = std::clamp(v.y + d.y * a * dt, -VEL_CAP, VEL_CAP);
    return v;
}

void Bat::Update() {
    const float dt = eng::Time::deltaTime;
    // Zero means not surprised. The exact comparison works because the countdown is set to 0 when
    // it reaches or passes it.
    if (surpriseTimer != 0) {
        surpriseTimer -= dt;
        if (surpriseTimer <= 0) {
            surpriseTimer = 0;
            if (surpriseIcon) surpriseIcon->SetActive(false);
            GoFaster();
            // Wins over the angry state GoFaster starts: the first panic is a plain one.
            if (anim) anim->Play("Bat_Freakout", 0, 0);
            squeakTimer = PANIC_SQUEAK_TIME;
        }
    } else {
        squeakTimer -= dt;
        if (squeakTimer < 0) {
            // Adding the interval keeps the overshoot, so the rhythm does not drift: at -0.01 with
            // an interval of 1.5 the next squeak is due in 1.49 seconds.
            squeakTimer += squeakTime;
            Sound(SOUND_SQUEAK);
            if (!freakingOut) StartRoutine(SqueakAnim());
        }
    }
    if (!lockFacing) transform()->SetLocalScale({vel.x < 0 ? 1.0f : -1.0f, 1, 1});
    // In the frame the surprise ends the timer is 0 by now, so the chase resumes at once with
    // GoFaster's values.
    if (surpriseTimer != 0) return;
    if (mama) destPos = mama->transform()->position() + trackingOffset;
    const eng::Vector3 pos = transform()->position() + vel * TimeKeeper::capDeltaTime;
    transform()->SetPosition(pos);
    // Steers from the position just reached, so the new velocity first shows in the next frame's
    // move.
    vel = Steer(pos, destPos, vel, accel, TimeKeeper::capDeltaTime);
}
