#pragma once
// Input lines a test queues ("key down Return", "pointer down 10 20"), delivered at the start of
// the next frame through the same path as an input script's.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

class QueuedInput {
public:
    void Queue(const std::string& line) { pending += "0 " + line + "\n"; }

    void AttachTo(eng::World& world) {
        world.onInput = [this] {
            eng::InputSystem::BeginFrame();
            if (pending.empty()) return;
            eng::InputScript script;
            std::string error;
            ASSERT_TRUE(eng::InputScript::ParseText(pending, "test", script, error)) << error;
            pending.clear();
            for (const eng::InputEvent& e : script.TakeFrame(0)) eng::InputSystem::Deliver(e);
        };
    }

private:
    std::string pending;
};
