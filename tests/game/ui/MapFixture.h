// The world map on its real scene, driven by input lines as the input scripts write them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/ActionMap.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "game/level/QInput.h"
#include "game/state/GameStateFixture.h"
#include "game/ui/MapButtons.h"
#include "game/ui/MapMaster.h"

class MapFixture : public FlowTest {
protected:
    MapFixture() {
        eng::InputSystem::Reset();
        QInput::ResetState();
        eng::ActionMap::EnsureLoaded();
        world.onInput = [this] {
            eng::InputSystem::BeginFrame();
            for (const std::string& line : pendingLines) {
                eng::InputScript script;
                std::string error;
                ASSERT_TRUE(eng::InputScript::ParseText("0 " + line, "test", script, error)) << error;
                for (const eng::InputEvent& e : script.TakeFrame(0)) eng::InputSystem::Deliver(e);
            }
            pendingLines.clear();
        };
    }
    ~MapFixture() override {
        eng::Time::timeScale = 1;
        eng::InputSystem::Reset();
        QInput::ResetState();
    }

    // A saved game on slot 0 whose map intro has been seen, changed by seed, then the map opened
    // from the title through the loader (wipe in, load, wipe out).
    void OpenMap(const std::function<void(OverMaster&)>& seed) {
        if (!OverMaster::Instance()) {
            StartAt(OverMaster::SCENE_TITLE);
        } else {
            om().LoadSceneWith(OverMaster::SCENE_TITLE, true);
            ASSERT_TRUE(ReachScene(OverMaster::SCENE_TITLE));
        }
        OverMaster& o = om();
        o.currentSaveSlot = 0;
        o.InitNewGame();
        o.showedTutorial[OverMaster::TUTORIAL_MAP] = o.showedTutorial[OverMaster::TUTORIAL_MAP_BUTTON] = true;
        seed(o);
        o.SaveLevelStates();
        o.SaveTreasureStates();
        o.SaveTutorialState();
        o.SavePlayerInfo();
        o.LoadSceneWith(OverMaster::SCENE_MAP, true);
        ASSERT_GE(StepUntil([&] { return world.ActiveScene() == OverMaster::SCENE_MAP; }), 0);
    }
    // Frames until the wipe that shows the map has gone.
    void WaitReveal() { ASSERT_GE(StepUntil([&] { return map().MapRevealed(); }), 0); }
    void OpenAndReveal(const std::function<void(OverMaster&)>& seed) {
        OpenMap(seed);
        WaitReveal();
    }
    MapMaster& map() { return *eng::GameObject::Find("MapMaster")->GetComponent<MapMaster>(); }
    LevelButton& node(int level) { return *map().levelButtons[static_cast<size_t>(level)]; }
    void Input(const std::string& line) { pendingLines.push_back(line); }
    void Tap(const std::string& key) {
        Input("key down " + key);
        Step();
        Input("key up " + key);
        Step();
    }
    std::vector<std::string> pendingLines;
};
