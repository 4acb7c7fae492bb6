#pragma once
// A world with the game installed, an empty in-memory store, an English phone screen and a game
// service that answers the sign-in after half a second, signed out.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/GameSetup.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/GameService.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/System.h"
#include "game/level/GameMaster.h"
#include "game/state/DataMaster.h"
#include "game/state/OverMaster.h"
#include "game/state/TimeKeeper.h"
#include "support/WorldFixture.h"

class GameStateTest : public WorldTest {
protected:
    GameStateTest() {
        eng::Prefs::DeleteAll();
        eng::Prefs::Commit();
        eng::GameService::Reset();
        eng::System::Reset();
        eng::System::SetLocaleOverride("en_US");
        eng::AudioMixer::Main().Reset();
        GameMaster::gamePaused = false;
        TimeKeeper::capDeltaTime = 0;
        game::InstallGame(world);
    }
    ~GameStateTest() override {
        eng::Prefs::DeleteAll();
        eng::System::Reset();
        eng::GameService::Reset();
    }

    // Scene 0 as a launch builds it; startScene above 0 skips the logos.
    void Boot(int startScene = -1) {
        std::string error;
        ASSERT_TRUE(game::StartGame(world, startScene, error)) << error;
        ASSERT_NE(OverMaster::Instance(), nullptr);
    }
    // Boots and runs the first frame, so the saved options are read.
    void BootAndSetUp() {
        Boot();
        Step();
    }
    OverMaster& om() { return *OverMaster::Instance(); }

    // Frames run until done() holds, at most limit; -1 when it never did.
    int StepUntil(const std::function<bool()>& done, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Step();
        }
        return done() ? limit : -1;
    }
    // Runs until a scene change has finished on scene n.
    bool ReachScene(int n, int limit = 2000) {
        return StepUntil([&] { return world.ActiveScene() == n && !om().loading; }, limit) >= 0;
    }

    eng::LogCapture log;
};

// Starts past the logos at a scene, on a fresh game in slot 0, and waits until it is open.
class FlowTest : public GameStateTest {
protected:
    void StartAt(int scene) {
        Boot(scene);
        ASSERT_TRUE(ReachScene(scene)) << "scene " << scene;
    }
};
