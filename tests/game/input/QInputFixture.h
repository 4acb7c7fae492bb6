#pragma once
// A world with one "QInput" object whose frames take their device events from a script, delivered
// at frame start exactly as the game delivers them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/ActionMap.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/System.h"
#include "game/level/QInput.h"
#include "support/WorldFixture.h"

class QInputTest : public WorldTest {
protected:
    QInputTest() {
        eng::InputSystem::Reset();
        eng::System::Reset();
        QInput::ResetState();
        std::string error;
        EXPECT_TRUE(eng::ActionMap::Load(eng::ActionMap::DefaultPath(), error)) << error;
        world.onInput = [this] {
            eng::InputSystem::BeginFrame();
            for (const eng::InputEvent& e : script.TakeFrame(frame)) eng::InputSystem::Deliver(e);
            ++frame;
        };
    }
    ~QInputTest() override {
        eng::InputSystem::Reset();
        eng::System::Reset();
        QInput::ResetState();
    }

    // A clean slate inside the same world, for one case of a table: no QInput object, no pads,
    // the first state of a run and an empty script from frame 0.
    void Restart() {
        for (QInput* q : eng::GameObject::FindObjectsOfType<QInput>(true)) eng::GameObject::Destroy(q->gameObject());
        eng::InputSystem::Reset();
        QInput::ResetState();
        script = eng::InputScript{};
        frame = 0;
    }
    QInput* AddQInput(const std::string& name = "QInput") {
        return eng::GameObject::Create(name)->AddComponent<QInput>();
    }
    // Frame numbers count from 0: the first Step() is frame 0.
    void Play(const std::string& text) {
        std::string error;
        ASSERT_TRUE(eng::InputScript::ParseText(text, "test", script, error)) << error;
    }

    eng::InputScript script;
    long frame = 0;
};
