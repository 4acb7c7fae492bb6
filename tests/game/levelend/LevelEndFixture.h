#pragma once
// The first level opened as a level seen before (no title card), with the ball held still so
// nothing but the test ends the level, and helpers for the level's end.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/GameMaster.h"
#include "game/level/InputRecorder.h"
#include "game/level/LevelFixture.h"
#include "game/state/MusicMaster.h"
#include "game/ui/TimerText.h"
#include "game/world/Ball.h"

class LevelEndTest : public LevelTest {
protected:
    // Opens level 0 at the fixed step dt, on difficulty, and lifts the opening pause.
    void Open(float dt = 1.0f / 60.0f, int difficulty = OverMaster::DIF_NORMAL, bool visited = true) {
        eng::Time::fixedStep = dt;
        BootAndSetUp();
        ASSERT_GE(StepUntil([&] { return om().screenWiped; }), 0);
        FreshRun();
        om().currentDifficulty = difficulty;
        om().currentLevel = 0;
        om().levelStates[0].haveVisited = visited;
        std::string error;
        ASSERT_TRUE(world.LoadSceneImmediate(LEVEL_SCENE, &error)) << error;
        eng::GameObject* go = eng::GameObject::Find("GameMaster");
        ASSERT_NE(go, nullptr);
        master = go->GetComponent<GameMaster>();
        ASSERT_NE(master, nullptr);
        ASSERT_NE(gm().BallScript(), nullptr);
        Play();
        // Set up, then held still: only the test moves the ball or ends its life.
        gm().BallScript()->SetEnabled(false);
    }

    // The game state outlives a reopened level: each case starts from a new game's records.
    void FreshRun() {
        OverMaster& o = om();
        o.loading = false;
        o.levelStates.fill(OverMaster::LevelState());
        o.treasureCollection.fill(false);
        o.savedSpeedrunTimes.fill(0);
        o.srSplits.fill(0);
        o.anySplits.fill(0);
        o.hundoSplits.fill(0);
        o.inSpeedrun = o.speedrunTimeHundo = false;
        o.speedrunTime = 0;
        o.lastGhostSaveSlot = 0;
        o.timerOn = o.ghostOn = false;
        eng::Prefs::DeleteAll();
        log.Clear();
    }
    // The game state's reload is asked for but not carried out, so the level stays to look at.
    void BlockReload() { om().loading = true; }
    bool ReloadAsked() const { return log.Contains("Already loading!"); }

    Ball& ballScript() { return *gm().BallScript(); }
    MusicMaster& music() { return *MusicMaster::Instance(); }

    // A stand-in enemy at x, counted as unbeaten while *standing holds.
    eng::SpriteRenderer* AddEnemy(const std::string& name, float x, const bool* standing) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->transform()->SetPosition({x, 60, 0});
        auto* rend = go->AddComponent<eng::SpriteRenderer>();
        gm().AddToEnemyList(rend, [standing] { return *standing; });
        return rend;
    }

    void TakeAllGems() {
        for (int i = 0; i < 3; ++i) gm().GetGem(false);
        gm().GetGem(true);
    }

    // Frames until cond holds, at most limit; -1 when it never did.
    int FramesUntil(const std::function<bool()>& cond, int limit = 2000) { return StepUntil(cond, limit); }
};
