// The whole windowed frame of level 1-1 in a 1024x576 window, as `glance --scene 8` plays it:
// input, logic, drawing, the scaled copy to the window, the sound update and the pacer's wait.
// Wall time per frame should be the 1/60 s period; CPU time is what a frame costs the machine.
// Needs an X display: `make bench` runs it under Xvfb, and it is skipped without one.
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameSetup.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "game/level/GameMaster.h"
#include "game/state/OverMaster.h"

namespace {
constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL;  // level 1-1
constexpr int SETTLE_FRAMES = 120;                           // the scene load and the first frames
constexpr int MEASURED_FRAMES = 600;
}  // namespace

static void BM_WindowedLevelFrame(benchmark::State& state) {
    std::string reason;
    if (!eng::Window::DisplayAvailable(&reason)) {
        state.SkipWithError(("skipped: " + reason + "; make bench runs this under Xvfb").c_str());
        return;
    }
    eng::Log::SetLevel(eng::LogLevel::Error);
    eng::Time::Reset();
    eng::Time::fixedStepMode = false;
    eng::Random::InitState(0);
    eng::InputSystem::Reset();
    eng::Prefs::DeleteAll();
    eng::Prefs::Commit();
    GameMaster::gamePaused = false;

    eng::Window window;
    eng::WindowSettings ws;
    ws.width = 1024;
    ws.height = 576;
    ws.sizeGiven = true;
    std::string error;
    if (!window.Open(ws, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    bool sound = eng::AudioDevice::Open(false);
    {
        eng::World world;
        game::InstallGame(world);
        eng::Renderer renderer(window);
        world.onDraw = [&] { renderer.DrawFrame(); };
        world.onInput = [] { eng::InputSystem::BeginFrame(); };
        auto frame = [&] {
            world.RunFrame(window.PaceFrame());
            eng::AudioDevice::Update();
        };
        if (!renderer.ok() || !game::StartGame(world, LEVEL_SCENE, error)) {
            state.SkipWithError(renderer.ok() ? error.c_str() : renderer.error().c_str());
        } else {
            for (int i = 0; i < SETTLE_FRAMES; ++i) frame();
            long droppedBefore = window.pacer().droppedFrames();
            for (auto _ : state) frame();
            state.counters["dropped"] = double(window.pacer().droppedFrames() - droppedBefore);
            state.counters["software"] = renderer.software() ? 1 : 0;
            state.counters["sound"] = sound ? 1 : 0;
            if (world.ActiveScene() != LEVEL_SCENE) state.SkipWithError("level 1-1 is not playing");
        }
    }
    eng::AudioDevice::Close();
    window.Close();
    eng::InputSystem::Shutdown();
}
BENCHMARK(BM_WindowedLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(MEASURED_FRAMES);
