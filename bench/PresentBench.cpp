// Frame costs of the presentation layer: sorting the draw list, the UI pointer test,
// and stepping particle systems. Targets: a 2000-renderer sort well under 1 ms, a
// pointer test over a 300-widget HUD under 0.1 ms, 50 systems of 200 particles under 0.5 ms.
#include <benchmark/benchmark.h>

#include "game/SceneLayers.h"
#include "host/object/GameObject.h"
#include "host/object/World.h"
#include "host/platform/Input.h"
#include "host/platform/Screen.h"
#include "host/render/ParticleSystem.h"
#include "host/render/RenderRegistry.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Canvas.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"

namespace {

void BM_SortRenderers(benchmark::State& state) {
    host::World world;
    game::SceneLayers{}.Register();
    const char* layers[] = {"Background", "Road", "Character", "Item", "Effect"};
    for (int i = 0; i < state.range(0); ++i) {
        auto& r = world.CreateGameObject("R").AddComponent<host::SpriteRenderer>();
        r.SetSortingLayerName(layers[i % 5]);
        r.SetSortingOrder((i * 7919) % 13);
    }
    auto& reg = world.Get<host::RenderRegistry>();
    for (auto _ : state) benchmark::DoNotOptimize(reg.Renderers().data());
}
BENCHMARK(BM_SortRenderers)->Arg(200)->Arg(2000);

void BM_PointerOverHud(benchmark::State& state) {
    host::World world;
    world.Get<host::Screen>().SetSize(1920, 1080, 96.f);
    host::GameObject& canvasObj = world.CreateGameObject("Canvas");
    canvasObj.AddComponent<host::Canvas>();
    // Panels three deep, so rectangles are computed through their parents.
    for (int i = 0; i < state.range(0) / 3; ++i) {
        host::GameObject* parent = &canvasObj;
        for (int d = 0; d < 3; ++d) {
            host::GameObject& go = world.CreateGameObject("W", parent);
            auto& rt = go.AddComponent<host::RectTransform>();
            rt.SetAnchors({0.1f * (i % 10), 0.f}, {0.1f * (i % 10), 0.f});
            rt.SetSizeDelta({20, 20});
            go.AddComponent<host::Image>();
            parent = &go;
        }
    }
    // The pointer misses every widget: the worst case, every rectangle is tested.
    host::InputFrame miss;
    miss.pointer = {1900, 1000};
    world.Get<host::Input>().Feed(miss);
    auto& es = world.Get<host::EventSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(es.IsPointerOverGameObject(-1));
}
BENCHMARK(BM_PointerOverHud)->Arg(30)->Arg(300);

void BM_StepParticles(benchmark::State& state) {
    host::World world(3);
    for (int i = 0; i < 50; ++i) {
        auto& ps = world.CreateGameObject("FX").AddComponent<host::ParticleSystem>();
        ps.SetRateOverTime(120.f);
        ps.SetStartLifetime({1.f, 2.f});
        ps.SetMaxParticles(200);
        ps.SetGravityModifier(0.5f);
    }
    for (int i = 0; i < 120; ++i) world.RunFrame(1.f / 60.f);  // fill up
    for (auto _ : state) world.RunFrame(1.f / 60.f);
}
BENCHMARK(BM_StepParticles);

}  // namespace

BENCHMARK_MAIN();
