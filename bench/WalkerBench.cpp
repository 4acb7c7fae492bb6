// Level scene 8 headless on the fixture map with 30 walkers the ball knocks about (five each of
// Mummy, Hothead, HotheadRed, Shelly, Aggro and Adamant) walking, charging, burning, jumping and
// chasing inside the screen, against the same level without them: the difference is what they
// cost a frame (the goal is under 0.1 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/System.h"
#include "game/enemies/Enemy.h"
#include "game/level/GameMaster.h"
#include "game/state/OverMaster.h"
#include "game/world/Ball.h"

namespace {

constexpr int LEVEL_SCENE = OverMaster::OFFSET_FIRST_LEVEL;
constexpr int WARM_UP_FRAMES = 120;
const char* const KINDS[] = {"Mummy", "Hothead", "HotheadRed", "Shelly", "Aggro", "Adamant"};
constexpr int EACH = 5;

class WalkerLevel {
public:
    WalkerLevel() {
        eng::Time::Reset();
        eng::Time::fixedStepMode = true;
        eng::Prefs::DeleteAll();
        eng::SceneLoader::OverrideMap(LEVEL_SCENE, "levels/Fixture.tmj");
        game::InstallGame(world);
    }
    ~WalkerLevel() {
        eng::SceneLoader::OverrideMap(LEVEL_SCENE, "");
        eng::InputSystem::Reset();
    }

    // Into the level as --scene does, play under way, then the walkers placed on the floors.
    bool Open(bool withWalkers, std::string& error) {
        if (!game::StartGame(world, LEVEL_SCENE, error)) return false;
        for (int i = 0; i < 2000 && (GameMaster::gamePaused || world.ActiveScene() != LEVEL_SCENE); ++i)
            world.RunFrame();
        if (GameMaster::gamePaused) {
            error = "the level never started playing";
            return false;
        }
        // The ball waits high above them: no lunge, jump or shot reaches it there.
        if (eng::GameObject* b = eng::GameObject::Find("Ball")) {
            b->transform()->SetPosition({40, 130, 0});
            if (Ball* ball = b->GetComponent<Ball>()) ball->vel = {};
        }
        if (withWalkers && !Place(error)) return false;
        for (int i = 0; i < WARM_UP_FRAMES; ++i) world.RunFrame();
        return true;
    }
    void Frame() { world.RunFrame(); }
    std::string Check() const {
        if (GameMaster::gamePaused) return "play is paused";
        for (const auto& e : walkers)
            if (!e || e->health <= 0 || !e->gameObject()->activeInHierarchy()) return "a walker is gone";
        return {};
    }

private:
    // On the fixture map's floors: x 0..80 and 160..224 stand at 32, the block x 80..160 at 48.
    bool Place(std::string& error) {
        const float xs[] = {20, 60, 110, 130, 180, 200};
        int n = 0;
        for (const char* kind : KINDS) {
            for (int i = 0; i < EACH; ++i, ++n) {
                eng::GameObject* go =
                    eng::SceneLoader::InstantiatePrefab(std::string("prefabs/enemies/") + kind + ".json", nullptr, &error);
                if (!go) return false;
                const float x = xs[n % 6] + static_cast<float>(n / 6);
                const float floor = x > 80 && x < 160 ? 48 : 32;
                go->transform()->SetPosition({x, floor + 8, 0});
                walkers.emplace_back(go->GetComponent<Enemy>());
            }
        }
        return true;
    }
    eng::World world;
    std::vector<eng::Ref<Enemy>> walkers;
};

void Frames(benchmark::State& state, bool withWalkers) {
    eng::Log::SetLevel(eng::LogLevel::Silent);
    eng::System::ConfigureHeadless(1920, 1080, 400);
    WalkerLevel level;
    std::string error;
    if (!level.Open(withWalkers, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) level.Frame();
    error = level.Check();
    if (!error.empty()) state.SkipWithError(error.c_str());
}

}  // namespace

static void BM_FixtureLevelFrame(benchmark::State& state) { Frames(state, false); }
static void BM_FixtureLevelFrameWith30Walkers(benchmark::State& state) { Frames(state, true); }
BENCHMARK(BM_FixtureLevelFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FixtureLevelFrameWith30Walkers)->Unit(benchmark::kMicrosecond);
