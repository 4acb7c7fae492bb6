// Ten seconds of level 1-1 headless: 600 frames at a fixed 1/60 s from the script's first launch,
// steered by the level's recorded input script, so the ball flies, rebounds (its probes), stops,
// launches and takes gems while the camera, the HUD and the pickups run; no drawing, as in a
// headless run.
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/System.h"
#include "game/level/GameMaster.h"
#include "game/state/OverMaster.h"
#include "game/world/Ball.h"

namespace {

constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL;  // level 1-1
constexpr int LEVEL_FRAMES = 600;
// The script holds the ball from the start of play until it launches it at this frame.
constexpr long SCRIPT_LAUNCH_FRAME = 300;
// By the end of the measured frames the script has taken two green gems and the blue one.
constexpr int GREEN_GEMS_BY_THEN = 2;

std::string ScriptPath() { return eng::SceneLoader::AssetsDir() + "/../tests/data/scripts/level0.txt"; }

class Run {
public:
    explicit Run(const eng::InputScript& script) : script(script) {
        eng::Time::Reset();
        eng::Time::fixedStepMode = true;
        eng::Time::fixedStep = 1.0f / 60.0f;
        eng::Random::InitState(0);
        eng::InputSystem::Reset();
        // Every run is a first visit on a fresh game, as the script expects.
        eng::Prefs::DeleteAll();
        eng::Prefs::Commit();
        GameMaster::gamePaused = false;
        game::InstallGame(world);
        // Frames are counted from the start of the game, as the script counts them.
        world.onInput = [this] {
            eng::InputSystem::BeginFrame();
            for (const eng::InputEvent& e : this->script.TakeFrame(frame)) eng::InputSystem::Deliver(e);
        };
    }
    ~Run() { eng::InputSystem::Reset(); }

    void Frame() {
        world.RunFrame();
        ++frame;
    }
    // Boots straight into the level the way --scene does and runs up to the script's launch.
    bool Open(std::string& error) {
        if (!game::StartGame(world, LEVEL_SCENE, error)) return false;
        while (frame < SCRIPT_LAUNCH_FRAME) Frame();
        OverMaster* om = OverMaster::Instance();
        if (world.ActiveScene() == LEVEL_SCENE && om && !om->loading && !GameMaster::gamePaused) return true;
        error = "level 1-1 is not playing by the script's launch";
        return false;
    }
    // Why the measured frames did not play the level as the script does, or empty.
    std::string Check() const {
        eng::GameObject* ballGo = eng::GameObject::Find("Ball");
        eng::GameObject* gmGo = eng::GameObject::Find("GameMaster");
        Ball* ball = ballGo ? ballGo->GetComponent<Ball>() : nullptr;
        GameMaster* gm = gmGo ? gmGo->GetComponent<GameMaster>() : nullptr;
        if (!ball || !gm) return "the level has no ball or no GameMaster";
        if (ball->vel.x == 0 && ball->vel.y == 0) return "the ball is not flying";
        if (gm->gemCountG < GREEN_GEMS_BY_THEN || gm->gemCountB < 1) return "the script did not take its gems";
        return {};
    }

private:
    eng::World world;
    eng::InputScript script;
    long frame = 0;
};

}  // namespace

static void BM_Level0TenSeconds(benchmark::State& state) {
    eng::Log::SetLevel(eng::LogLevel::Error);
    eng::System::ConfigureHeadless(1920, 1080, 400);
    eng::InputScript script;
    std::string error;
    if (!eng::InputScript::ParseFile(ScriptPath(), script, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        {
            Run run(script);
            if (!run.Open(error)) {
                state.SkipWithError(error.c_str());
                break;
            }
            state.ResumeTiming();
            for (int i = 0; i < LEVEL_FRAMES; ++i) run.Frame();
            state.PauseTiming();
            error = run.Check();
            if (!error.empty()) {
                state.SkipWithError(error.c_str());
                break;
            }
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Level0TenSeconds)->Unit(benchmark::kMillisecond)->Iterations(10);
