#pragma once
// The first level scene opened straight after the first scene (no wipe), on the fixture map:
// 40 tiles wide (0..640), the camera at (128, 72), the ball placeholder at (64, 40). Play is
// still paused as at every level's start until Play(). Device events can be queued for the next
// frame as lines of the input script ("key down Escape").
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "game/level/GameMaster.h"
#include "game/level/QInput.h"
#include "game/world/Ball.h"
#include "game/state/GameStateFixture.h"

class LevelTest : public GameStateTest {
protected:
    static constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL;
    static constexpr float FIXTURE_WIDTH = 640;

    LevelTest() {
        // Level tests run on the small fixture map, whatever the level's own map is.
        eng::SceneLoader::OverrideMap(LEVEL_SCENE, "levels/Fixture.tmj");
        eng::InputSystem::Reset();
        QInput::ResetState();
        world.onInput = [this] {
            eng::InputSystem::BeginFrame();
            for (const eng::InputEvent& e : script.TakeFrame(0)) eng::InputSystem::Deliver(e);
            script = eng::InputScript{};
        };
    }
    ~LevelTest() override {
        eng::SceneLoader::OverrideMap(LEVEL_SCENE, "");
        eng::Time::timeScale = 1;
        eng::Camera::letterbox = true;
        GameMaster::gamePaused = false;
        eng::InputSystem::Reset();
        QInput::ResetState();
    }

    // Opens the level at a fixed step (both clocks) and difficulty; before its first frame.
    void OpenLevel(float dt = 1.0f / 60.0f, int difficulty = OverMaster::DIF_NORMAL) {
        eng::Time::fixedStep = dt;
        BootAndSetUp();
        // The first scene's opening wipe ends by unpausing whatever level is open then.
        ASSERT_GE(StepUntil([&] { return om().screenWiped; }), 0);
        om().currentDifficulty = difficulty;
        om().currentLevel = 0;
        // A first visit holds play for the title card; these tests start in play.
        om().levelStates[0].haveVisited = true;
        std::string error;
        ASSERT_TRUE(world.LoadSceneImmediate(LEVEL_SCENE, &error)) << error;
        eng::GameObject* go = eng::GameObject::Find("GameMaster");
        ASSERT_NE(go, nullptr);
        master = go->GetComponent<GameMaster>();
        ASSERT_NE(master, nullptr);
    }
    // Runs the first frame and lifts the opening pause, as the end of the opening wipe does.
    // Unless holdBall is off, the ball is held still, so the camera and the frame follow only
    // what a test does.
    void Play() {
        Step();
        if (eng::GameObject* b = eng::GameObject::Find("Ball"); b && holdBall)
            if (Ball* ball = b->GetComponent<Ball>()) ball->vel = {};
        gm().UnpauseAtLevelStart();
    }
    bool holdBall = true;

    void OpenAndPlay(float dt = 1.0f / 60.0f) {
        OpenLevel(dt);
        Play();
    }

    // Device events delivered at the start of the next frame, as script lines without a frame.
    void Next(const std::string& lines) {
        std::string text;
        size_t from = 0;
        while (from <= lines.size()) {
            size_t to = lines.find('\n', from);
            if (to == std::string::npos) to = lines.size();
            if (to > from) text += "0 " + lines.substr(from, to - from) + "\n";
            from = to + 1;
        }
        std::string error;
        ASSERT_TRUE(eng::InputScript::ParseText(text, "test", script, error)) << error;
    }
    // A key pressed in the next frame and released in the one after.
    void Tap(const std::string& key) {
        Next("key down " + key);
        Step();
        Next("key up " + key);
    }

    // Frames run until the time scale is back to 1 (at most limit).
    int StepWhileStunned(int limit = 1000) {
        int n = 0;
        for (; eng::Time::timeScale != 1 && n < limit; ++n) Step();
        return n;
    }

    GameMaster& gm() { return *master; }
    eng::Transform& cam() { return *eng::Camera::main()->transform(); }
    eng::Transform& ball() { return *eng::GameObject::Find("Ball")->transform(); }
    float camX() { return cam().position().x; }
    void SetCamX(float x) {
        eng::Vector3 p = cam().position();
        cam().SetPosition({x, p.y, p.z});
    }
    void SetBallX(float x) {
        eng::Vector3 p = ball().position();
        ball().SetPosition({x, p.y, p.z});
    }

    eng::InputScript script;
    eng::Ref<GameMaster> master;
};
