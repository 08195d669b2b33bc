// Cost of the 2D collision service in a long run. The trigger step should grow with the
// number of colliders near each other, not with the square of all colliders: doubling a
// world that is spread along x should about double the step, and a step of a few thousand
// colliders should stay well under a millisecond. Once warm, a step allocates nothing
// (the "allocs" counter reads 0). The rider's four road probes per fixed step should cost
// a few microseconds against a screenful of drawn roads.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "game/SceneLayers.h"
#include "host/object/World.h"
#include "host/physics/BoxCollider2D.h"
#include "host/physics/CircleCollider2D.h"
#include "host/physics/EdgeCollider2D.h"
#include "host/physics/LayerMask.h"
#include "host/physics/Physics2D.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counts every allocation of this program so the benchmark can show the warm step makes none.
// Kept out of line: inlined into callers, the compiler pairs malloc and free by itself and
// then warns about a mismatch that is not there.
[[gnu::noinline]] void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A world spread along x like a run: a road every few units, coins and hazards beside it.
void BuildRun(host::World& world, int colliders) {
    game::SceneLayers{}.Register();
    const int road = host::LayerMask::NameToLayer("SnowRoad");
    for (int i = 0; i < colliders; ++i) {
        float x = 2.f * static_cast<float>(i);
        host::GameObject& o = world.CreateGameObject("thing");
        o.transform().SetPosition({x, 0.3f * static_cast<float>(i % 3), 0.f});
        switch (i % 4) {
            case 0: {
                o.SetLayer(road);
                std::vector<host::Vector2> pts;
                for (int k = 0; k < 40; ++k)
                    pts.push_back({0.2f * static_cast<float>(k), 0.1f * static_cast<float>(k % 5)});
                o.AddComponent<host::EdgeCollider2D>().SetPoints(pts);
                break;
            }
            case 1:
                o.AddComponent<host::CircleCollider2D>().SetIsTrigger(true);
                break;
            case 2:
                o.AddComponent<host::BoxCollider2D>().SetIsTrigger(true);
                break;
            default:
                o.AddComponent<host::CircleCollider2D>().SetRadius(0.8f);
                break;
        }
    }
}

void BM_TriggerStep(benchmark::State& state) {
    host::World world;
    BuildRun(world, static_cast<int>(state.range(0)));
    auto& physics = world.Get<host::Physics2D>();
    for (int i = 0; i < 3; ++i) physics.OnAfterFixedStep();  // warm the scratch vectors
    long before = g_allocations.load();
    for (auto _ : state) {
        physics.OnAfterFixedStep();
        benchmark::DoNotOptimize(physics.contactCount());
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                  benchmark::Counter::kAvgIterations);
    state.counters["contacts"] = static_cast<double>(physics.contactCount());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TriggerStep)->Arg(256)->Arg(1024)->Arg(4096);

void BM_RiderProbes(benchmark::State& state) {
    host::World world;
    game::SceneLayers{}.Register();
    const int road = host::LayerMask::NameToLayer("SnowRoad");
    const int roads = static_cast<int>(state.range(0));
    for (int r = 0; r < roads; ++r) {
        host::GameObject& o = world.CreateGameObject("road");
        o.SetLayer(road);
        std::vector<host::Vector2> pts;
        for (int k = 0; k < 200; ++k) {
            float x = 10.f * static_cast<float>(r) + 0.05f * static_cast<float>(k);
            pts.push_back({x, -2.f + 0.3f * static_cast<float>(k % 9)});
        }
        o.AddComponent<host::EdgeCollider2D>().SetPoints(pts);
    }
    auto& physics = world.Get<host::Physics2D>();
    const int mask = host::LayerMask::GetMask({"SnowRoad"});
    float x = 0.f;
    long before = g_allocations.load();
    for (auto _ : state) {
        host::Vector2 o{x, 0.f};
        benchmark::DoNotOptimize(physics.Raycast(o, {0.f, 1.f}, 5.f, mask));
        benchmark::DoNotOptimize(physics.Raycast(o, {0.f, -1.f}, 5.f, mask));
        benchmark::DoNotOptimize(physics.Raycast(o - host::Vector2{0.1f, 0.f}, {0.f, -1.f}, 2.f, mask));
        benchmark::DoNotOptimize(physics.Raycast(o + host::Vector2{0.1f, 0.f}, {0.f, -1.f}, 2.f, mask));
        x += 0.37f;
        if (x > 10.f * static_cast<float>(roads)) x = 0.f;
    }
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                  benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RiderProbes)->Arg(4)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
