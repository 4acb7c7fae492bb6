// Level scene 8 headless on the fixture map, with and without 30 Waddlers walking, charging and
// turning inside the screen. The difference between the two is what the enemies cost a frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/System.h"
#include "game/enemies/Waddler.h"
#include "game/level/GameMaster.h"
#include "game/state/OverMaster.h"
#include "game/world/Ball.h"

namespace {

constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL;
constexpr int WADDLERS = 30;
constexpr int WARM_UP_FRAMES = 60;

class Run {
public:
    Run() {
        eng::Time::Reset();
        eng::Time::fixedStepMode = true;
        eng::Time::fixedStep = 1.0f / 60.0f;
        eng::Random::InitState(0);
        eng::InputSystem::Reset();
        eng::Prefs::DeleteAll();
        eng::Prefs::Commit();
        GameMaster::gamePaused = false;
        eng::SceneLoader::OverrideMap(LEVEL_SCENE, "levels/Fixture.tmj");
        game::InstallGame(world);
    }
    ~Run() {
        eng::SceneLoader::OverrideMap(LEVEL_SCENE, "");
        eng::InputSystem::Reset();
    }

    bool Open(int count, std::string& error) {
        if (!game::StartGame(world, -1, error)) return false;
        OverMaster* om = nullptr;
        for (int i = 0; i < 2000; ++i) {
            world.RunFrame();
            om = OverMaster::Instance();
            if (om && om->screenWiped) break;
        }
        if (!om) {
            error = "no game state";
            return false;
        }
        om->currentLevel = 0;
        om->levelStates[0].haveVisited = true;  // no title card
        if (!world.LoadSceneImmediate(LEVEL_SCENE, &error)) return false;
        world.RunFrame();
        eng::GameObject* gmGo = eng::GameObject::Find("GameMaster");
        GameMaster* gm = gmGo ? gmGo->GetComponent<GameMaster>() : nullptr;
        if (!gm) {
            error = "no GameMaster";
            return false;
        }
        // The ball waits high above them, out of their way.
        if (eng::GameObject* b = eng::GameObject::Find("Ball")) {
            b->transform()->SetPosition({40, 130, 0});
            if (Ball* ball = b->GetComponent<Ball>()) ball->vel = {};
        }
        gm->UnpauseAtLevelStart();
        // Ten on each floor of the fixture map: x 0..80 and 160..224 at height 32, the block
        // x 80..160 at height 48 between them.
        struct Floor {
            float x0, y;
        } floors[] = {{10, 40}, {90, 56}, {170, 40}};
        for (int i = 0; i < count; ++i) {
            eng::GameObject* go = eng::SceneLoader::InstantiatePrefab("prefabs/enemies/Waddler.json", nullptr, &error);
            if (!go) return false;
            // No shots: a shot reaching the parked ball would end the run.
            if (Waddler* w = go->GetComponent<Waddler>()) w->projectile.clear();
            const Floor& f = floors[i % 3];
            go->transform()->SetPosition({f.x0 + static_cast<float>(i / 3) * 5, f.y, 0});
            waddlers.emplace_back(go->GetComponent<Waddler>());
        }
        for (int i = 0; i < WARM_UP_FRAMES; ++i) world.RunFrame();
        return true;
    }
    void Frame() { world.RunFrame(); }
    // Why the measured frames did not have the Waddlers at work, or empty.
    std::string Check() const {
        if (GameMaster::gamePaused) return "play is paused";
        int working = 0;
        for (const auto& w : waddlers)
            if (w && w->health > 0 && (w->vel.x != 0 || w->state != Waddler::ST_WALKING)) ++working;
        if (working < static_cast<int>(waddlers.size())) return "some Waddlers are not walking or charging";
        return {};
    }

private:
    eng::World world;
    std::vector<eng::Ref<Waddler>> waddlers;
};

void LevelFrames(benchmark::State& state, int waddlers) {
    eng::Log::SetLevel(eng::LogLevel::Silent);
    eng::System::ConfigureHeadless(1920, 1080, 400);
    Run run;
    std::string error;
    if (!run.Open(waddlers, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) run.Frame();
    error = run.Check();
    if (!error.empty()) state.SkipWithError(error.c_str());
}

}  // namespace

static void BM_Level8Frame(benchmark::State& state) { LevelFrames(state, 0); }
static void BM_Level8FrameWith30Waddlers(benchmark::State& state) { LevelFrames(state, WADDLERS); }
BENCHMARK(BM_Level8Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level8FrameWith30Waddlers)->Unit(benchmark::kMicrosecond);
