#pragma once
// A bare HUD world: the game installed, a main camera away from the origin on black, the shared
// time step, the input layer, a level controller holding the level's tallies (its own steps off)
// and an "OverMaster" object carrying only the dictionary. Boxes come from their prefabs. Device
// events can be queued for the next frame as lines of the input script ("key down Return").
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "game/level/GameMaster.h"
#include "game/level/QInput.h"
#include "game/state/LocalizationMaster.h"
#include "game/state/TimeKeeper.h"
#include "support/WorldFixture.h"

class BoxTest : public WorldTest {
protected:
    static constexpr float CAM_X = 300, CAM_Y = 72;

    BoxTest() {
        game::InstallGame(world);
        eng::InputSystem::Reset();
        QInput::ResetState();
        eng::AudioDevice::EnsureOpen();
        eng::AudioDevice::ClearHistory();
        TimeKeeper::capDeltaTime = 0;
        LocalizationMaster::localizedDict.clear();
        world.onInput = [this] {
            eng::InputSystem::BeginFrame();
            for (const eng::InputEvent& e : script.TakeFrame(0)) eng::InputSystem::Deliver(e);
            script = eng::InputScript{};
        };
    }
    ~BoxTest() override {
        eng::Time::timeScale = 1;
        GameMaster::gamePaused = false;
        TimeKeeper::capDeltaTime = 0;
        LocalizationMaster::localizedDict.clear();
        eng::InputSystem::Reset();
        QInput::ResetState();
    }

    // The world around the boxes, at a fixed step for both clocks.
    void Build(float dt = 1.0f / 60.0f) {
        eng::Time::fixedStep = dt;
        nlohmann::json objects = nlohmann::json::array({
            {{"name", "Main Camera"},
             {"tag", "MainCamera"},
             {"transform", {{"position", {CAM_X, CAM_Y, -10}}}},
             {"components",
              {{{"type", "Camera"}, {"fields", {{"orthographicSize", 72}, {"backgroundColor", {0, 0, 0, 1}}}}}}}},
            {{"name", "TimeKeeper"}, {"components", {{{"type", "TimeKeeper"}}}}},
            {{"prefab", "prefabs/QInput.json"}},
            {{"name", "OverMaster"}, {"components", {{{"type", "LocalizationMaster"}}}}},
            {{"name", "GameMaster"}, {"components", {{{"type", "GameMaster"}, {"enabled", false}}}}},
        });
        std::string error;
        ASSERT_TRUE(eng::SceneLoader::Prepare(objects, "box test", error)) << error;
        eng::SceneLoader::Instantiate(objects, nullptr);
        GameMaster::gamePaused = false;
        gm = eng::GameObject::Find("GameMaster")->GetComponent<GameMaster>();
        lm = eng::GameObject::Find("OverMaster")->GetComponent<LocalizationMaster>();
        Step();
    }

    // A prefab made in the running world; switched off as the prefab says.
    eng::GameObject* Make(const std::string& prefab) {
        std::string error;
        eng::GameObject* go = eng::SceneLoader::InstantiatePrefab(prefab, nullptr, &error);
        EXPECT_NE(go, nullptr) << error;
        return go;
    }

    // Frames run until done() holds, at most limit; -1 when it never did.
    template <class F>
    int StepUntil(int limit, F done) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Step();
        }
        return done() ? limit : -1;
    }

    // Device events delivered at the start of the next frame, as script lines without a frame.
    void Next(const std::string& line) {
        std::string error;
        ASSERT_TRUE(eng::InputScript::ParseText("0 " + line + "\n", "test", script, error)) << error;
    }

    eng::InputScript script;
    eng::Ref<GameMaster> gm;
    eng::Ref<LocalizationMaster> lm;
};
