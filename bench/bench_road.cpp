// Road piece rebuild cost: the game's rebuild against the direct de Casteljau construction,
// and a finger held still for ten seconds (samples pile up at one x).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/GameSetting.h"
#include "host/Camera.h"
#include "host/EdgeCollider2D.h"
#include "host/LayerMask.h"
#include "host/LineRenderer.h"
#include "host/Log.h"
#include "host/Screen.h"
#include "host/World.h"
#include "road/RoadPart.h"
#include "scenery/GameCamera.h"

namespace {

struct RoadRig {
    host::World world;
    GameSetting setting;
    RoadPart* part = nullptr;
    RoadRig() {
        host::Log::SetEnabled(false);
        world.Get<host::Screen>().SetSize(1280, 720, 96.f);
        world.LoadScene([&](host::World& w) {
            auto& camObj = w.CreateGameObject("Main Camera");
            auto& cam = camObj.AddComponent<host::Camera>();
            auto& gc = camObj.AddComponent<GameCamera>();
            gc.gameSetting = &setting;
            gc.m_camera = &cam;
            auto& o = w.CreateGameObject("Road");
            o.SetLayer(host::LayerMask::NameToLayer("SnowRoad"));
            o.AddComponent<host::LineRenderer>();
            o.AddComponent<host::EdgeCollider2D>();
            part = &o.AddComponent<RoadPart>();
        });
    }
    // A stroke of n samples across the view, all right of the trimming bound.
    static std::vector<host::Vector2> Stroke(int n) {
        std::vector<host::Vector2> pts;
        for (int i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(std::max(1, n - 1));
            pts.push_back({-5.f + 14.f * t, -1.f - 2.f * t * t});
        }
        return pts;
    }
};

void BM_RoadRebuild(benchmark::State& state) {
    RoadRig rig;
    auto pts = RoadRig::Stroke(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rig.part->roadPointsList = pts;
        rig.part->UpdateRoadWithLineRenderer();
        benchmark::DoNotOptimize(rig.part->lastPositionX);
    }
}
BENCHMARK(BM_RoadRebuild)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_RoadRebuildReference(benchmark::State& state) {
    auto pts2 = RoadRig::Stroke(static_cast<int>(state.range(0)));
    std::vector<host::Vector3> pts;
    for (auto p : pts2) pts.push_back({p.x, p.y, 0.f});
    for (auto _ : state) {
        auto out = RoadPart::MakeSmoothCurveReference(pts, 1.2f);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_RoadRebuildReference)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

// Ten seconds at 60 fps with the finger still: one more sample at the same x every frame,
// each followed by the rebuild. Reports the worst frame.
void BM_FingerHeldStill10s(benchmark::State& state) {
    double worstMs = 0.0;
    for (auto _ : state) {
        RoadRig rig;
        rig.part->roadPointsList.clear();
        for (int frame = 0; frame < 600; ++frame) {
            auto t0 = std::chrono::steady_clock::now();
            rig.part->roadPointsList.push_back({2.f, -1.f});
            rig.part->UpdateRoadWithLineRenderer();
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            worstMs = std::max(worstMs, ms);
        }
        benchmark::DoNotOptimize(rig.part->lastPositionX);
    }
    state.counters["worst_frame_ms"] = worstMs;
}
BENCHMARK(BM_FingerHeldStill10s)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
