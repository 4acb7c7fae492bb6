// Physics queries against a level-sized map: 200 x 12 tiles of terrain (a few hundred boxes and
// slope triangles on layer 8) and 200 actors on layer 10, asked the way the game asks.
// per_query is the figure to watch (goal: under 200 ns on average).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace eng;

namespace {

constexpr int MAP_WIDTH = 200;
constexpr int MAP_HEIGHT = 12;
constexpr int ACTOR_COUNT = 200;
constexpr int QUERY_COUNT = 10000;
constexpr int PROBE_MASK = 1280;  // layers 8 and 10

Vector2 TileCentre(int c, int r) { return {16.0f * c + 8, 168.0f - 16.0f * r}; }

struct Level {
    World world;
    std::vector<Transform*> actors;
    int terrainCount = 0;

    Level() {
        std::mt19937 rng(7);
        GameObject* map = GameObject::Create("Map");
        GameObject* foreground = GameObject::Create("Foreground", map->transform());
        foreground->tag = "Foreground";
        GameObject* terrain = GameObject::Create("Colliders", foreground->transform());
        terrain->layer = 8;
        auto box = [&](int c, int r) {
            auto* b = terrain->AddComponent<BoxCollider2D>();
            b->SetSize({16, 16});
            b->SetOffset(TileCentre(c, r));
            ++terrainCount;
        };
        auto slope = [&](int c, int r, bool rising) {
            Vector2 o = TileCentre(c, r);
            auto* p = terrain->AddComponent<PolygonCollider2D>();
            if (rising)
                p->SetPoints({o + Vector2{-8, -8}, o + Vector2{8, -8}, o + Vector2{8, 8}});
            else
                p->SetPoints({o + Vector2{-8, -8}, o + Vector2{8, -8}, o + Vector2{-8, 8}});
            ++terrainCount;
        };
        // Ground along the bottom, hills with slopes on both sides, and floating platforms.
        for (int c = 0; c < MAP_WIDTH; ++c) box(c, MAP_HEIGHT - 1);
        for (int c = 4; c + 4 < MAP_WIDTH; c += 9) {
            slope(c, MAP_HEIGHT - 2, true);
            box(c + 1, MAP_HEIGHT - 2);
            box(c + 2, MAP_HEIGHT - 2);
            slope(c + 3, MAP_HEIGHT - 2, false);
        }
        for (int c = 2; c + 3 < MAP_WIDTH; c += 6)
            for (int k = 0; k < 3; ++k) box(c + k, 4 + static_cast<int>(rng() % 4));

        GameObject* objects = GameObject::Create("Objects", map->transform());
        std::uniform_real_distribution<float> x(0, 16.0f * MAP_WIDTH), y(24, 160);
        for (int i = 0; i < ACTOR_COUNT; ++i) {
            GameObject* actor = GameObject::Create("Actor", objects->transform());
            actor->layer = 10;
            actor->transform()->SetPosition({x(rng), y(rng), 0});
            if (i % 2)
                actor->AddComponent<CircleCollider2D>()->SetRadius(6);
            else
                actor->AddComponent<BoxCollider2D>()->SetSize({12, 14});
            actors.push_back(actor->transform());
        }
    }
};

// Random places over the whole level; probe rays as long as the ball's (up to a tile), sight
// lines up to eight tiles, circles the size of the ball's and the fireball's.
struct Queries {
    std::vector<Vector2> points, dirs;
    std::vector<float> probeLengths, sightLengths, radii;
    Queries() {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> x(0, 16.0f * MAP_WIDTH), y(0, 176), angle(0, 2 * PI), probe(1, 16),
            sight(16, 128), radius(2, 6);
        for (int i = 0; i < QUERY_COUNT; ++i) {
            points.push_back({x(rng), y(rng)});
            float a = angle(rng);
            dirs.push_back({std::cos(a), std::sin(a)});
            probeLengths.push_back(probe(rng));
            sightLengths.push_back(sight(rng));
            radii.push_back(radius(rng));
        }
    }
};

Level& SharedLevel() {
    static std::unique_ptr<Level> level = std::make_unique<Level>();
    return *level;
}
const Queries& SharedQueries() {
    static Queries q;
    return q;
}

void ReportPerQuery(benchmark::State& state, int queriesPerIteration) {
    // Seconds per query, shown with an SI prefix (150n = 150 ns).
    state.counters["per_query"] = benchmark::Counter(static_cast<double>(state.iterations()) * queriesPerIteration,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["terrain"] = SharedLevel().terrainCount;
}

void RunRays(benchmark::State& state, const std::vector<float>& lengths) {
    SharedLevel();
    const Queries& q = SharedQueries();
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < QUERY_COUNT; ++i)
            hits += static_cast<bool>(Physics2D::Raycast(q.points[i], q.dirs[i], lengths[i], PROBE_MASK));
        benchmark::DoNotOptimize(hits);
    }
    ReportPerQuery(state, QUERY_COUNT);
}
void BM_RaycastProbe(benchmark::State& state) { RunRays(state, SharedQueries().probeLengths); }
BENCHMARK(BM_RaycastProbe)->Unit(benchmark::kMicrosecond);
void BM_RaycastSight(benchmark::State& state) { RunRays(state, SharedQueries().sightLengths); }
BENCHMARK(BM_RaycastSight)->Unit(benchmark::kMicrosecond);

void BM_OverlapCircle(benchmark::State& state) {
    SharedLevel();
    const Queries& q = SharedQueries();
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < QUERY_COUNT; ++i)
            hits += Physics2D::OverlapCircle(q.points[i], q.radii[i], PROBE_MASK) != nullptr;
        benchmark::DoNotOptimize(hits);
    }
    ReportPerQuery(state, QUERY_COUNT);
}
BENCHMARK(BM_OverlapCircle)->Unit(benchmark::kMicrosecond);

// The grid build: one point probe per tile on the wall layer.
void BM_OverlapPointGrid(benchmark::State& state) {
    SharedLevel();
    int hits = 0;
    for (auto _ : state) {
        for (int c = 0; c < MAP_WIDTH; ++c)
            for (int r = 0; r < MAP_HEIGHT; ++r) hits += Physics2D::OverlapPoint(TileCentre(c, r), 256) != nullptr;
        benchmark::DoNotOptimize(hits);
    }
    ReportPerQuery(state, MAP_WIDTH * MAP_HEIGHT);
}
BENCHMARK(BM_OverlapPointGrid)->Unit(benchmark::kMicrosecond);

// A play frame: every actor moves, then the queries of a busy frame run against the new places.
void BM_FrameWithMovingActors(benchmark::State& state) {
    Level& level = SharedLevel();
    const Queries& q = SharedQueries();
    const int perFrame = static_cast<int>(state.range(0));
    int hits = 0, next = 0;
    float step = 0.5f;
    for (auto _ : state) {
        for (Transform* t : level.actors) t->SetPosition(t->position() + Vector3{step, 0, 0});
        step = -step;
        for (int i = 0; i < perFrame; ++i, next = (next + 1) % QUERY_COUNT) {
            hits +=
                static_cast<bool>(Physics2D::Raycast(q.points[next], q.dirs[next], q.probeLengths[next], PROBE_MASK));
            hits += Physics2D::OverlapCircle(q.points[next], q.radii[next], PROBE_MASK) != nullptr;
        }
        benchmark::DoNotOptimize(hits);
    }
    ReportPerQuery(state, 2 * perFrame);
}
BENCHMARK(BM_FrameWithMovingActors)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
