// A frame of 500 moving sprites and 20 texts in the software renderer, scaled to 1024 x 576.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace {

constexpr int BENCH_SPRITES = 500;
constexpr int BENCH_TEXTS = 20;

// Fills the scene around a camera centred on a 256 x 144 area. Positions, orders and texts all
// derive from the index, so every run draws the same picture. The World must exist first, since
// Create is not told which one to use.
void BuildFrame() {
    eng::GameObject* camGo = eng::GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform()->SetPosition({128, 72, -10});
    camGo->AddComponent<eng::Camera>();
    for (int i = 0; i < BENCH_SPRITES; ++i) {
        eng::GameObject* go = eng::GameObject::Create("S" + std::to_string(i));
        // 37 and 53 share no factor with 256 and 144, so the sprites scatter and no two of the 500
        // share a spot: sprite 7 lands at x 3, y 83, depth 0.
        go->transform()->SetPosition({float((i * 37) % 256), float((i * 53) % 144), float(i % 7)});
        auto* sr = go->AddComponent<eng::SpriteRenderer>();
        sr->sprite = "BenchSprite" + std::to_string(i % 24);  // placeholders: 24 sheets
        // Cycles of 5 here and 7 for depth keep the two sort keys from following each other.
        sr->sortingOrder = i % 5;
        // Every tenth sprite, 50 in all, carries its own recolour block.
        if (i % 10 == 0) {
            eng::MaterialPropertyBlock b;
            b.SetColor(eng::MATERIAL_RECOLOR_BLACK, {0, 0, 0.3f, 1});
            b.SetColor(eng::MATERIAL_RECOLOR_GRAY, {1, 0, 0, 1});
            b.SetColor(eng::MATERIAL_RECOLOR_WHITE, {1, 1, 0, 1});
            sr->SetPropertyBlock(b);
        }
    }
    for (int i = 0; i < BENCH_TEXTS; ++i) {
        eng::GameObject* go = eng::GameObject::Create("T" + std::to_string(i));
        // Four columns 60 apart and five rows 26 apart: text 19 sits at x 190, y 114.
        go->transform()->SetPosition({float(10 + (i % 4) * 60), float(10 + (i / 4) * 26), 0});
        auto* t = go->AddComponent<eng::TextMesh>();
        t->text = "Score " + std::to_string(i * 1234);
        t->font = "Fonts/Born2bSportyV2";
        t->fontSize = 100;
        t->sortingLayerName = "UI";
    }
}

void RenderFrame(benchmark::State& state) {
    const int renderScale = static_cast<int>(state.range(0));
    eng::Log::SetLevel(eng::LogLevel::Error);
    eng::Time::Reset();
    eng::World world;
    eng::Window window;
    std::string error;
    eng::WindowSettings settings;
    settings.headless = true;
    settings.width = 1024;
    settings.height = 576;
    if (!window.Open(settings, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    eng::Renderer renderer(window);
    renderer.SetRenderScale(renderScale);
    renderer.SetDrawEveryFrame(true);
    world.onDraw = [&] { renderer.DrawFrame(); };
    BuildFrame();
    world.RunFrame();  // loads sheets and renders the texts once
    float step = 0.25f;
    for (auto _ : state) {
        // Moving everything to and fro keeps the sort and the transforms honest.
        step = -step;
        // The sign flips each iteration, so sprites swing by a quarter unit and never drift away,
        // however long the run. The first letter picks them out; the camera and the texts stay
        // put.
        for (eng::GameObject* go : world.Objects())
            if (go->name[0] == 'S') go->transform()->Translate({step, 0, 0});
        world.RunFrame();
    }
    // Taken once after the loop, so it describes the last frame, not a total.
    state.counters["drawn"] = renderer.lastDrawnCount();
}

}  // namespace

// Each Arg reaches RenderFrame as range(0) and becomes the render scale, giving two separate
// results.
BENCHMARK(RenderFrame)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
