#pragma once
// The real title scene, reached the way the game does, with device events queued as lines of
// the input script ("key down Escape") for the next frame.
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "game/level/QInput.h"
#include "game/ui/MenuMaster.h"
#include "game/state/GameStateFixture.h"

class TitleTest : public FlowTest {
protected:
    using Menu = MenuMaster::Menu;

    TitleTest() {
        eng::InputSystem::Reset();
        QInput::ResetState();
        eng::AudioDevice::EnsureOpen();
        eng::AudioDevice::ClearHistory();
    }
    ~TitleTest() override {
        eng::InputSystem::Reset();
        QInput::ResetState();
        eng::Time::fixedStep = 1.0f / 60.0f;
    }

    void OpenTitle(float dt = 1.0f / 60.0f) {
        StartAt(1);
        eng::Time::fixedStep = dt;
        world.onInput = [this] {
            eng::InputSystem::BeginFrame();
            for (const eng::InputEvent& e : script.TakeFrame(0)) eng::InputSystem::Deliver(e);
            script = eng::InputScript{};
        };
        mm = om().menum.Get();
        ASSERT_NE(mm, nullptr);
    }
    // Runs until the opening has ended by itself.
    void SkipOpening() {
        ASSERT_GE(StepUntil([&] { return !mm->vignettePlaying; }, 1200), 0);
        Step(3);
    }

    // Delivers the lines at the start of the next frame and runs it.
    void Send(const std::string& lines) {
        std::string error;
        ASSERT_TRUE(eng::InputScript::ParseText(Prefixed(lines), "title test", script, error)) << error;
        Step();
    }
    // A key pressed for one frame and let go the next.
    void Tap(const std::string& key) {
        Send("key down " + key);
        Send("key up " + key);
    }

    MenuMaster* mm = nullptr;

private:
    static std::string Prefixed(const std::string& lines) {
        std::string out, line;
        for (char c : lines + "\n") {
            if (c == '\n') {
                if (!line.empty()) out += "0 " + line + "\n";
                line.clear();
            } else {
                line += c;
            }
        }
        return out;
    }
    eng::InputScript script;
};
