/*
 * Puts the static clock and random generator in the same state before each test, so results do not
 * depend on which tests ran earlier.
 */
#pragma once
// A fresh world with fixed-step clocks for each test.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

class WorldTest : public ::testing::Test {
protected:
    WorldTest() {
        eng::Time::Reset();
        eng::Time::fixedStepMode = true;
        eng::Time::fixedStep = 1.0f / 60.0f;
        eng::Random::InitState(0);
    }
    // Step(30) covers half a second at this step.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.RunFrame();
    }
    eng::World world;
};
