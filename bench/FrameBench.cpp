// One headless frame of a scene with 1,000 behaviours.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {
class Spinner : public eng::Behaviour {
public:
    float angle = 0;
    void Update() override {
        // Scaling by deltaTime makes the turn depend on elapsed time, not on frame count: a 1/60 s
        // frame adds 1.5. The angle is never wrapped.
        angle += 90.0f * eng::Time::deltaTime;
        transform()->SetLocalRotation(angle);
    }
};
}  // namespace

static void BM_FrameWith1000Behaviours(benchmark::State& state) {
    eng::Time::Reset();
    eng::World world;
    for (int i = 0; i < 1000; ++i) eng::GameObject::Create("Spinner")->AddComponent<Spinner>();
    // One frame runs untimed so first-frame work stays out of the result.
    world.RunFrame();
    for (auto _ : state) world.RunFrame();
}
BENCHMARK(BM_FrameWith1000Behaviours)->Unit(benchmark::kMicrosecond);
