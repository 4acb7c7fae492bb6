/*
 * Times a developers' run by the real clock: Start finds the game master and the ball, and Update
 * notes the starting moment, pushes the ball and logs both times once the level has ended.
 */
#include "game/level/SpeedTest.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/level/GameMaster.h"
#include "game/state/DevMode.h"
#include "game/world/Ball.h"

GLANCE_COMPONENT(SpeedTest, eng::Behaviour) {}

namespace {
// Speed 96 down-right on a slope of one in two.
constexpr eng::Vector3 SPEED_TEST_VEL{85.865005f, -42.932503f, 0};
}  // namespace

void SpeedTest::Start() {
    // It drives the ball: a scene that keeps one by mistake must still play normally.
    if (!DevMode::On()) {
        SetEnabled(false);
        return;
    }
    if (eng::GameObject* go = eng::GameObject::Find("GameMaster")) gm = go->GetComponent<GameMaster>();
    if (eng::GameObject* go = eng::GameObject::Find("Ball")) ball = go->GetComponent<Ball>();
    started = false;
}

void SpeedTest::Update() {
    // Either lookup in Start may have found nothing; the run then does nothing at all.
    if (!gm || !ball) return;
    // The clock starts at the first unpaused update, so a pause before play is not counted.
    if (!started && !GameMaster::gamePaused) {
        startTime = static_cast<float>(eng::Time::realtimeSinceStartup);
        startY = ball->transform()->position().y;
        started = true;
    }
    relaunchTimer += 1;
    if (gm->levelEnded) {
        eng::Log::Info("GameMaster recorded time " + std::to_string(gm->levelTimer));
        eng::Log::Info("My recorded time " +
                       std::to_string(static_cast<float>(eng::Time::realtimeSinceStartup) - startTime));
        // Switching itself off keeps the result from being logged again on the next update.
        SetEnabled(false);
        return;
    }
    if (started && ball->transform()->position().y > startY) ball->SetVel(SPEED_TEST_VEL, true, false, false);
}
