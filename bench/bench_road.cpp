// Road piece rebuild cost: the game's rebuild against the direct de Casteljau construction,
// a piece fed the same point for ten seconds, and a finger held still on the drawer for two
// minutes while the view stands (as while the rider waits frozen for a stroke).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameSetting.h"
#include "core/InGameData.h"
#include "game/SceneLayers.h"
#include "host/object/Log.h"
#include "host/object/World.h"
#include "host/physics/EdgeCollider2D.h"
#include "host/physics/LayerMask.h"
#include "host/platform/Input.h"
#include "host/platform/Screen.h"
#include "host/render/Camera.h"
#include "host/render/LineRenderer.h"
#include "road/RoadMeshGenerator.h"
#include "road/RoadPart.h"
#include "scenery/GameCamera.h"
#include "support/BenchMain.h"

namespace {

// A quiet 1280 x 720 world with the game camera at its start.
void SetUpView(host::World& world, GameSetting& setting) {
    host::Log::SetEnabled(false);
    game::SceneLayers{}.Register();
    world.Get<host::Screen>().SetSize(1280, 720, 96.f);
    auto& camObj = world.CreateGameObject("Main Camera");
    auto& cam = camObj.AddComponent<host::Camera>();
    auto& gc = camObj.AddComponent<GameCamera>();
    gc.gameSetting = &setting;
    gc.m_camera = &cam;
}

// What a road piece is made of: a line and an edge on the road layer.
RoadPart& MakeRoadPiece(host::GameObject& o) {
    o.SetLayer(host::LayerMask::NameToLayer("SnowRoad"));
    o.AddComponent<host::LineRenderer>();
    o.AddComponent<host::EdgeCollider2D>();
    return o.AddComponent<RoadPart>();
}

struct RoadRig {
    host::World world;
    GameSetting setting;
    RoadPart* part = nullptr;
    RoadRig() {
        world.LoadScene([&](host::World& w) {
            SetUpView(w, setting);
            part = &MakeRoadPiece(w.CreateGameObject("Road"));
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

// Mean milliseconds per rebuild at 500 samples, game and reference, for the summary.
double g_rebuild500Ms = 0.0, g_reference500Ms = 0.0;

// Runs `body` for every iteration and, at 500 samples, keeps its mean time in `mean`.
template <class F>
void Timed(benchmark::State& state, double& mean, F&& body) {
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) body();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (state.range(0) == 500 && state.iterations() > 0) mean = ms / static_cast<double>(state.iterations());
}

void BM_RoadRebuild(benchmark::State& state) {
    RoadRig rig;
    auto pts = RoadRig::Stroke(static_cast<int>(state.range(0)));
    Timed(state, g_rebuild500Ms, [&] {
        rig.part->roadPointsList = pts;
        rig.part->UpdateRoadWithLineRenderer();
        benchmark::DoNotOptimize(rig.part->lastPositionX);
    });
}
BENCHMARK(BM_RoadRebuild)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_RoadRebuildReference(benchmark::State& state) {
    auto pts2 = RoadRig::Stroke(static_cast<int>(state.range(0)));
    std::vector<host::Vector3> pts;
    for (auto p : pts2) pts.push_back({p.x, p.y, 0.f});
    Timed(state, g_reference500Ms, [&] {
        auto out = RoadPart::MakeSmoothCurveReference(pts, 1.2f);
        benchmark::DoNotOptimize(out.data());
    });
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
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            worstMs = std::max(worstMs, ms);
        }
        benchmark::DoNotOptimize(rig.part->lastPositionX);
    }
    state.counters["worst_frame_ms"] = worstMs;
}
BENCHMARK(BM_FingerHeldStill10s)->Iterations(1)->Unit(benchmark::kMillisecond);

// Two minutes at 60 fps of a finger resting on the play field, through the drawer's frame
// step. Reports the worst frame overall and within the first and the last ten seconds: a
// flat cost shows as the three being alike.
void BM_FingerHeldStillOnTheDrawer120s(benchmark::State& state) {
    constexpr int kFrames = 120 * 60;
    constexpr int kTenSeconds = 10 * 60;
    constexpr float kFrame = 1.f / 60.f;
    double worstMs = 0.0, worstFirstMs = 0.0, worstLastMs = 0.0;
    size_t points = 0;
    for (auto _ : state) {
        host::World world;
        GameSetting setting;
        InGameData inGame;
        inGame.gameSetting = &setting;
        inGame.RegisterEvents();
        RoadMeshGenerator* drawer = nullptr;
        world.LoadScene([&](host::World& w) {
            SetUpView(w, setting);
            drawer = &w.CreateGameObject("RoadDrawer").AddComponent<RoadMeshGenerator>();
            drawer->gameSetting = &setting;
            drawer->inGameData = &inGame;
            drawer->roadPartTemplate = {"RoadPiece", [](host::GameObject& o) { MakeRoadPiece(o); }};
        });
        world.RunFrame(kFrame);
        ActionExt::Raise(GameEvents::GAME_START);
        ActionExt::Raise(GameEvents::UNLOCK_INPUT);
        host::InputFrame held;
        held.buttonHeld = true;
        held.pointer = {700.f, 300.f};
        held.touches.push_back({0, held.pointer, host::TouchPhase::Began});
        for (int frame = 0; frame < kFrames; ++frame) {
            world.Get<host::Input>().Feed(held);
            held.touches.back().phase = host::TouchPhase::Stationary;
            auto t0 = std::chrono::steady_clock::now();
            world.RunFrame(kFrame);
            double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            worstMs = std::max(worstMs, ms);
            if (frame < kTenSeconds) worstFirstMs = std::max(worstFirstMs, ms);
            if (frame >= kFrames - kTenSeconds) worstLastMs = std::max(worstLastMs, ms);
        }
        points = drawer->currentRoadPart ? drawer->currentRoadPart->roadPointsList.size() : 0;
    }
    state.counters["worst_frame_ms"] = worstMs;
    state.counters["worst_first_10s_ms"] = worstFirstMs;
    state.counters["worst_last_10s_ms"] = worstLastMs;
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_FingerHeldStillOnTheDrawer120s)->Iterations(1)->Unit(benchmark::kMillisecond);

void PrintTargets() {
    if (g_rebuild500Ms <= 0.0 || g_reference500Ms <= 0.0) return;
    const double ratio = g_reference500Ms / g_rebuild500Ms;
    std::printf("\nRoad rebuild at 500 samples against the targets (this run):\n");
    std::printf("%-34s %12s  %-10s\n", "figure", "measured", "target");
    std::printf("%-34s %12.4f  %-10s %s\n", "rebuild (ms)", g_rebuild500Ms, "<= 0.1",
                g_rebuild500Ms <= 0.1 ? "met" : "NOT met");
    std::printf("%-34s %12.4f  %-10s\n", "direct construction (ms)", g_reference500Ms, "-");
    std::printf("%-34s %12.1f  %-10s %s\n", "times faster than the direct one", ratio, ">= 250",
                ratio >= 250.0 ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) { return bench::RunThenSummarise(argc, argv, &PrintTargets); }
