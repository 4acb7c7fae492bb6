#pragma once
// The fixture level, playing, with a tutorial controller spawned into it: its three crystals,
// its instruction text, board and quit box as children, and tutorial doors where a test wants
// them. The ball is held (its own step off); tests write its launch and velocity directly, as
// its steering would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../objects/LockFixture.h"
#include "engine/anim/Animator.h"
#include "engine/platform/System.h"
#include "engine/render/TextMesh.h"
#include "game/tutorial/TutorialMaster.h"
#include "game/world/LockTutorial.h"

class TutorialTest : public LockTest {
protected:
    // Plays of the test before can still land in the first frames: counts start after one.
    void Quiet() {
        Step();
        eng::AudioDevice::ClearHistory();
    }
    ~TutorialTest() override { QInput::mostRecentInputType = QInput::InputType::Touch; }

    // Any prefab-free tree of objects, made as the scene loader makes one.
    eng::GameObject* Make(nlohmann::json object) {
        nlohmann::json objects = nlohmann::json::array({object});
        std::string error;
        EXPECT_TRUE(eng::SceneLoader::Prepare(objects, "tutorial test", error)) << error;
        auto made = eng::SceneLoader::Instantiate(objects, nullptr);
        EXPECT_EQ(made.size(), 1u);
        return made.empty() ? nullptr : made[0];
    }
    template <class T>
    T* SpawnPrefab(const std::string& path, eng::Vector3 pos = {}) {
        eng::GameObject* go = Make({{"prefab", path}, {"transform", {{"position", {pos.x, pos.y, pos.z}}}}});
        T* t = go ? go->GetComponent<T>() : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t;
    }

    // Opens the level and makes the controller; doors at the given x (one per room).
    void OpenTutorial(float dt, std::vector<float> doors = {}) {
        OpenHeld(dt);
        for (float x : doors) locks.push_back(SpawnObject<LockTutorial>("LockTutorial", {x, DOOR_Y, 0}));
        auto crystal = [](int i) {
            return nlohmann::json{{"name", "Crystal" + std::to_string(i)},
                                  {"components", {{{"type", "SpriteRenderer"}}, {{"type", "Animator"}, {"fields", {{"controller", "TutorialCrystal"}}}}}}};
        };
        eng::GameObject* go = Make(
            {{"name", "TutorialMaster"},
             {"components",
              {{{"type", "AudioSource"}, {"fields", {{"clip", "SFX/TutorialChime"}, {"playOnAwake", false}}}},
               {{"type", "TutorialMaster"},
                {"fields",
                 {{"crystals", {"./Crystal0", "./Crystal1", "./Crystal2"}},
                  {"text", {"./Board/Text"}},
                  {"UIbillboard", "./Board"},
                  {"quitMenu", "./Quit"}}}}}},
             {"children",
              {crystal(0), crystal(1), crystal(2),
               {{"name", "Board"},
                {"transform", {{"position", {0, TutorialMaster::BOARD_HIDDEN_Y, TutorialMaster::BOARD_Z}}}},
                {"children",
                 {{{"name", "Text"},
                   {"components",
                    {{{"type", "TextMesh"}, {"fields", {{"font", "Fonts/Born2bSportyV2"}}}}, {{"type", "FontReplacer"}}}}}}}},
               {{"name", "Quit"}}}}});
        ASSERT_NE(go, nullptr);
        tm = go->GetComponent<TutorialMaster>();
        ASSERT_NE(tm, nullptr);
        for (LockTutorial* l : locks) tm->locks.emplace_back(l);
        // As the tutorial scene's controller is set: its own quit box answers the pause input.
        gm().tutorial = true;
        Quiet();
    }

    // A launch as the ball's steering makes one: a new initial velocity and the ball flying.
    void Launch(eng::Vector3 dir) {
        theBall->initialVel = dir.normalized() * 96;
        theBall->vel = theBall->initialVel;
    }
    void Stop() { theBall->vel = {}; }

    std::string Shown() { return tm->text.empty() || !tm->text[0] ? "" : tm->text[0]->text; }
    std::string Instruction(int i) {
        return TutorialMaster::InstructionKey(i, QInput::mostRecentInputType, TutorialMaster::KeyboardIsSteering());
    }
    bool CrystalIs(int i, const char* state) {
        return tm->crystals[i]->GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    // Pointer events at a world point, delivered at the start of the next frame.
    std::string ScreenOf(eng::Vector3 world) {
        eng::Vector3 s = eng::Camera::main()->WorldToScreenPoint(world);
        const float y = static_cast<float>(eng::System::ScreenHeight()) - s.y;
        return std::to_string(s.x) + " " + std::to_string(y);
    }
    void PointerDown(eng::Vector3 world) { Next("pointer down " + ScreenOf(world)); }
    void PointerUp(eng::Vector3 world) { Next("pointer up " + ScreenOf(world)); }

    // Frames run for about `seconds` of game time.
    void Run(float seconds) {
        const int n = static_cast<int>(seconds / eng::Time::fixedStep + 0.5f);
        for (int i = 0; i < n; ++i) Step();
    }

    std::vector<LockTutorial*> locks;
    TutorialMaster* tm = nullptr;
};
