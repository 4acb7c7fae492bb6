/*
 * Moves a gem under its own simple gravity and reports it to the level when it is hit. Start names
 * the object for its colour and gives the throw; Update then works out the fall until OnHit starts
 * the inherited GetCollected, after which that routine moves the gem instead. A gem that sinks far
 * enough below is switched off, collected or not.
 */
#include "game/world/Gem.h"

#include <algorithm>
#include <cmath>
#include <string>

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

GLANCE_COMPONENT(Gem, Collectible) {
    r.Field("isBlue", &Gem::isBlue)
        .Field("initSpeed", &Gem::initSpeed)
        .Field("maxSpeed", &Gem::maxSpeed)
        .Field("accel", &Gem::accel);
}

namespace {
[[maybe_unused]] const bool gemAnims = eng::AnimatorRequirements::Declare(
    "Gem", {{"GemGreen_Spin"}, {"GemBlue_Spin"}, {"GemGreen_Collect"}, {"GemBlue_Collect"}});
}

void Gem::Start() {
    if (!initialized) Initialize();
    // GetCollected builds its animation name from the object's name, so this has to be GemGreen or
    // GemBlue.
    gameObject()->name = GemName();
    if (isBlue && !sounds.empty() && sounds[0]) sounds[0]->SetPitch(GEM_BLUE_PITCH);
    // One controller holds both colours.
    if (anim) anim->Play(std::string(GemName()) + "_Spin", 0);
    // Thrown up out of whatever released it; less when the blow came from above.
    vel = eng::Vector3{0, 1, 0} * initSpeed * (hitVector.y < 0 ? 1 : GEM_RELEASE_BOOST);
}

void Gem::Initialize() {
    Collectible::Initialize();
    OverMaster* om = OverMaster::Instance();
    if (isBlue && om && om->currentLevel == GEM_BOMBJUGGLE_LEVEL) om->RegisterAchievement(OverMaster::AC_BOMBJUGGLE);
}

void Gem::OnHit() {
    if (collected) return;
    if (gm) gm->GetGem(isBlue);
    StartRoutine(GetCollected());
}

void Gem::Update() {
    CheckPauseStatus();
    if (paused) return;
    eng::Transform* t = transform();
    if (collected) {
        if (anim) anim->SetEnabled(true);
    } else {
        const float dt = TimeKeeper::capDeltaTime;
        eng::Vector3 pos = t->position();
        if (gm && pos.y > gm->topOfScreen + GEM_TOP_MARGIN && vel.y > 0) vel = eng::Vector3();
        pos = pos + vel * dt;
        t->SetPosition(pos);
        vel = vel + eng::Vector3{0, -1, 0} * accel * dt;
        // A ball below and less than 16 units to either side adds accel a second time, doubling
        // the pull.
        if (ball) {
            const eng::Vector3 b = ball->transform()->position();
            if (b.y < pos.y && std::fabs(b.x - pos.x) < GEM_CATCH_WIDTH)
                vel = vel + eng::Vector3{0, -1, 0} * accel * dt;
        }
        if (vel.y < 0) {
            // Only falling is limited: with maxSpeed 200, -250 becomes -200, while an upward throw
            // keeps its speed. maxSpeed must not be negative, as std::clamp needs its lower bound
            // not above the upper.
            vel = {0, std::clamp(vel.y, -maxSpeed, 0.0f), 0};
            clampedSpeed = vel.y;
        }
    }
    const eng::Camera* cam = eng::Camera::main();
    const float half = cam ? cam->orthographicSize : 0;
    if (t->position().y < -GEM_BOTTOM_MARGIN - half) gameObject()->SetActive(false);
}
