/*
 * Plays the witch's title act as one routine, ChaseAndTransform, that steps through numbered
 * phases. She is moved in two ways: Update adds vel every frame, while the routine also sets her
 * position directly. So vel has to be zero during the leap, and in the eye's rise Update supplies
 * the height and the routine only the sideways swing.
 */
#include "game/cutscenes/TitleVuvez.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorRequirements.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/RumbleMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"

namespace {
// Lists the states the routine plays by name; the two have to agree.
const bool vuvezAnims = eng::AnimatorRequirements::Declare(
    "Vuvez", {{"Vuvez_Run"}, {"Vuvez_Duck"}, {"Vuvez_Quiver"}, {"Vuvez_Jump"}, {"Vuvez_EyeChase"}});

// Read anew at each use, so her marks follow a moving camera; without a main camera the centre is
// 0.
float CamX() {
    eng::Camera* cam = eng::Camera::main();
    return cam ? cam->transform()->position().x : 0;
}
}  // namespace

GLANCE_COMPONENT(TitleVuvez, eng::Behaviour) {
    r.Field("explosion", &TitleVuvez::explosion).RoutineMethod("ChaseAndTransform", &TitleVuvez::ChaseAndTransform);
}

void TitleVuvez::Start() {
    anim = GetComponent<eng::Animator>();
    rend = GetComponent<eng::SpriteRenderer>();
    sounds.clear();
    for (eng::AudioSource* s : gameObject()->GetComponents<eng::AudioSource>()) sounds.emplace_back(s);
    om = OverMaster::Instance();
    StartRoutine(ChaseAndTransform());
}

void TitleVuvez::Update() { transform()->SetPosition(transform()->position() + vel * eng::Time::deltaTime); }

void TitleVuvez::Play(const char* state) {
    if (anim) anim->Play(state);
}

void TitleVuvez::Sound(int which) {
    if (which < static_cast<int>(sounds.size()) && sounds[which]) sounds[which]->Play();
}

eng::Routine TitleVuvez::ChaseAndTransform() {
    eng::Transform* t = transform();
    co_await eng::WaitEndOfFrame{};
    while (!(om && om->screenWiped)) co_await eng::WaitNextFrame{};
    phase = 1;
    vel = {RUN_SPEED, 0, 0};
    Play("Vuvez_Run");
    while (t->position().x < CamX() - DUCK_OFFSET) co_await eng::WaitNextFrame{};
    phase = 2;
    // The run can overshoot the mark by part of a frame, so she is put back on it and the skid
    // starts from the same spot.
    t->SetPosition({CamX() - DUCK_OFFSET, t->position().y, 0});
    Play("Vuvez_Duck");
    while (vel.x > SKID_STOP) {
        co_await eng::WaitNextFrame{};
        // Braking from 60 to 10 at 300 per second takes about 0.17 s and carries her some 6 units
        // past the mark.
        vel.x -= SKID_BRAKE * eng::Time::deltaTime;
    }
    phase = 3;
    // Update would otherwise go on pushing her through the quiver and the leap.
    vel = {};
    Play("Vuvez_Quiver");
    co_await eng::WaitSeconds{QUIVER_TIME};

    phase = 4;
    Play("Vuvez_Jump");
    Sound(SOUND_JUMP);
    const float startX = t->position().x;
    float startY = t->position().y;
    const float range = CamX() - startX;
    float x = startX;
    while (x < CamX()) {
        x += LEAP_SPEED * TimeKeeper::capDeltaTime;
        // The arc is as high as the leap is long: 42 units to the centre give a peak of 42 above
        // startY, halfway across. The check on range keeps the division from zero.
        const float y = range > 0 ? startY + range * std::sin(std::numbers::pi_v<float> * (x - startX) / range) : startY;
        t->SetPosition({x, y, 0});
        co_await eng::WaitNextFrame{};
    }

    phase = 5;
    if (explosion) {
        // The puff stays where she burst while the eye rises away from it.
        explosion->transform()->SetParent(nullptr, true);
        explosion->transform()->SetPosition(t->position());
        explosion->SetActive(true);
    }
    Sound(SOUND_POOF);
    if (om && om->rm) om->rm->Rumble(0.5f, 0.1f);
    co_await eng::WaitSeconds{PUFF_WAIT};

    phase = 6;
    t->SetPosition(t->position() + eng::Vector3{0, -EYE_DROP, 0});
    Play("Vuvez_EyeChase");
    vel = {0, RISE_SPEED, 0};
    // Taken after the drop, so the swing below starts from zero width at the lowered spot.
    startY = t->position().y;
    while (t->position().y < RISE_END) {
        const float y = t->position().y;
        const float h = y - startY;
        // The swing widens with the height h: at h = 12.6 the sine is about 1 and the offset 6.3.
        // A full swing takes about 50 units of rise.
        t->SetPosition({CamX() + std::sin(0.125f * h) * 0.5f * h, y, 0});
        // The animation slows on the way up: speed 2 at y 200, 1 at 250, and still from 300 on.
        if (anim) anim->speed = std::clamp((ANIM_STILL_Y - y) / 50, 0.0f, 300.0f);
        co_await eng::WaitNextFrame{};
    }
    phase = 7;
}
