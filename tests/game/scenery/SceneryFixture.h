#pragma once
// A bare world with the game installed: a main camera at (128, 72), an object named "GameMaster"
// (the scenery only reads the pause flag), a fixed game step (1/60 s unless a test picks
// another) and device events queued for the next frame as input-script lines.
#include <gtest/gtest.h>

#include <string>

#include "app/GameSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/System.h"
#include "engine/render/Camera.h"
#include "game/level/GameMaster.h"
#include "game/state/DevMode.h"
#include "game/state/TimeKeeper.h"
#include "support/QueuedInput.h"
#include "support/WorldFixture.h"

class SceneryTest : public WorldTest {
protected:
    explicit SceneryTest(float dt = 1.0f / 60.0f) {
        eng::Time::fixedStep = dt;
        TimeKeeper::capDeltaTime = dt;
        GameMaster::gamePaused = false;
        DevMode::Set(false);
        eng::System::Reset();
        eng::InputSystem::Reset();
        game::InstallGame(world);
        camObj = eng::GameObject::Create("Main Camera");
        camObj->tag = "MainCamera";
        cam = camObj->AddComponent<eng::Camera>();
        camObj->transform()->SetPosition({128, 72, -10});
        gmObj = eng::GameObject::Create("GameMaster");
        input.AttachTo(world);
    }
    ~SceneryTest() override {
        GameMaster::gamePaused = false;
        TimeKeeper::capDeltaTime = 0;
        DevMode::Set(false);
        eng::Camera::letterbox = true;
        eng::InputSystem::Reset();
        eng::System::Reset();
    }

    // A device event at the start of the next frame: "key down Up", "pointer down 10 20".
    void Queue(const std::string& line) { input.Queue(line); }
    void MoveCamera(float x, float y = 72) { camObj->transform()->SetPosition({x, y, -10}); }

    eng::GameObject* camObj = nullptr;
    eng::Camera* cam = nullptr;
    eng::GameObject* gmObj = nullptr;
    QueuedInput input;
};
