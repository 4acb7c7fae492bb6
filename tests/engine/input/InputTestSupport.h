#pragma once
// A world whose frames take their input from a script, through the same delivery as the game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ActionMap.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/System.h"
#include "support/WorldFixture.h"

namespace inputtest {

// A name no earlier test used, so lines logged once per name show again.
inline std::string Fresh(const std::string& stem) {
    static int counter = 0;
    return stem + "#" + std::to_string(++counter);
}

class InputTest : public WorldTest {
protected:
    InputTest() {
        eng::InputSystem::Reset();
        eng::System::Reset();
        std::string error;
        loaded = eng::ActionMap::Load(eng::ActionMap::DefaultPath(), error);
        EXPECT_TRUE(loaded) << error;
        world.onInput = [this] {
            eng::InputSystem::BeginFrame();
            for (const eng::InputEvent& e : script.TakeFrame(frame)) eng::InputSystem::Deliver(e);
            ++frame;
        };
    }
    ~InputTest() override {
        eng::InputSystem::Reset();
        eng::System::Reset();
    }

    // Frame numbers count from 0: the first Step() is frame 0.
    void Play(const std::string& text) {
        std::string error;
        ASSERT_TRUE(eng::InputScript::ParseText(text, "test", script, error)) << error;
    }

    // Runs n frames and reads something at the end of each.
    template <typename Read>
    auto Frames(int n, Read read) {
        std::vector<decltype(read())> seen;
        for (int i = 0; i < n; ++i) {
            Step();
            seen.push_back(read());
        }
        return seen;
    }

    eng::InputScript script;
    long frame = 0;
    bool loaded = false;
};

}  // namespace inputtest
