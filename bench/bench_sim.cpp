// The whole headless game frame under a bot player: ten minutes of game time from fixed
// seeds, one run after another as the simulator plays them. Reports the real-time factor,
// the mean and 99th percentile frame time and the heap allocations per frame, split by the
// parts of the frame and by what the player was doing. A thirty-minute run shows how the
// cost grows with the length of a run. The bot's own thinking is not timed or counted:
// it stands for the player.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchMain.h"
#include "app/AllocationCounter.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "frontends/headless/Bot.h"
#include "frontends/headless/FingerScript.h"
#include "frontends/headless/ReplayFile.h"
#include "game/GameScene.h"
#include "host/object/Log.h"
#include "host/object/World.h"
#include "host/platform/Platform.h"
#include "host/platform/Screen.h"
#include "host/render/RenderRegistry.h"

namespace {

constexpr int kFps = 60;
constexpr float kFrame = 1.f / kFps;
constexpr long kTenMinutes = 10L * 60 * kFps;
constexpr long kThirtyMinutes = 30L * 60 * kFps;
constexpr long kWarmUp = 10L * kFps;  // the first seconds fill pools and buffers
constexpr double kRunCapSeconds = 600.0;
constexpr int kScreenW = 1280, kScreenH = 720;

constexpr int kPhases = static_cast<int>(host::FramePhase::Done);
const char* const kPhaseNames[kPhases] = {"frame_begin", "fixed_steps", "update",
                                          "routines",    "late_update", "end_of_frame"};

enum Situation { kMenu, kRiding, kDrawing, kStrokeEnd, kSituations };
const char* const kSituationNames[kSituations] = {"menu", "riding", "drawing", "stroke_end"};

// Allocations made in each part of the frame, told by the World's phase hook.
struct PhaseAllocations {
    std::array<uint64_t, kPhases> count{};
    host::FramePhase current = host::FramePhase::Done;
    uint64_t mark = 0;

    static void Hook(void* context, host::FramePhase phase) {
        auto& self = *static_cast<PhaseAllocations*>(context);
        const uint64_t now = app::AllocationCount();
        if (self.current != host::FramePhase::Done)
            self.count[static_cast<int>(self.current)] += now - self.mark;
        self.current = phase;
        self.mark = app::AllocationCount();
    }
};

struct Totals {
    double seconds = 0.0;  // wall time of the measured frames
    long frames = 0;
    std::vector<double> frameNs;
    uint64_t allocations = 0;
    uint64_t maxFrameAllocations = 0;
    PhaseAllocations phases;
    std::array<uint64_t, kSituations> situationAllocs{};
    std::array<long, kSituations> situationFrames{};
    long runs = 0;
};

// The game scene with a bot that plays run after run, as `slopeline-sim --bot` does.
class BotSession {
public:
    explicit BotSession(uint32_t seed) : m_world(seed), m_seed(seed) {
        m_world.Get<host::Screen>().SetSize(kScreenW, kScreenH, 96.f);
        m_world.Get<host::RenderRegistry>().SetDrawsWorld(false);  // as the simulator runs
        m_scene = &m_world.Get<game::GameScene>();
        game::SceneOptions options;
        options.sound = false;  // as the simulator builds it
        options.scenery = false;
        m_scene->Build(options);
        host::Log::SetEnabled(false);
        Step(nullptr);  // the menu's first frame
    }

    host::World& world() { return m_world; }

    // Plays `frames` frames; frames after the first `warmUp` are measured into `t`.
    void Play(long frames, long warmUp, Totals& t) {
        t.frameNs.reserve(static_cast<size_t>(frames));
        PhaseAllocations discard;
        m_world.SetFramePhaseHook(&PhaseAllocations::Hook, warmUp > 0 ? &discard : &t.phases);
        for (long f = 0; f < frames; ++f) {
            if (f == warmUp) m_world.SetFramePhaseHook(&PhaseAllocations::Hook, &t.phases);
            NextRunIfDone(t);
            Step(f >= warmUp ? &t : nullptr);
        }
        m_world.SetFramePhaseHook(nullptr, nullptr);
    }

private:
    void NextRunIfDone(Totals& t) {
        GameManager& gm = *m_scene->gameManager;
        if (m_runFrame >= 0) {
            const bool playing =
                gm.IsState(GameManager::State::PLAYING) || gm.IsState(GameManager::State::PAUSE);
            const double played = m_world.time().unscaledTimeAsDouble() - m_runStart;
            if (playing && played < kRunCapSeconds - 1e-9) return;
            if (playing) ActionExt::Raise(GameEvents::BACK_HOME);
            m_runFrame = -1;  // one frame in the menu between runs, as the simulator has
            return;
        }
        ++m_run;
        ++t.runs;
        const uint32_t seed = headless::RunSeed(m_seed, m_run);
        m_bot = std::make_unique<headless::Bot>(*m_scene, seed, 1.0);
        m_before = {};
        m_world.BeginRun(seed);
        m_runFrame = 0;
        m_scene->PlayNextRun();
        m_runStart = m_world.time().unscaledTimeAsDouble();
    }

    void Step(Totals* totals) {
        headless::FingerScript::Step f{m_runFrame, false, 0.f, 0.f};
        if (m_runFrame >= 0 && m_bot) f = m_bot->Next(m_runFrame);
        Situation s = m_runFrame < 0 ? kMenu : f.down ? kDrawing : m_before.down ? kStrokeEnd : kRiding;
        m_in.input = headless::FingerScript::ToInput(m_before, f, static_cast<float>(kScreenH));
        m_before = f;
        const uint64_t a0 = app::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        host::StepFrame(m_world, m_in);
        const auto t1 = std::chrono::steady_clock::now();
        const uint64_t a = app::AllocationCount() - a0;
        if (m_runFrame >= 0) ++m_runFrame;
        if (!totals) return;
        Totals& t = *totals;
        const double ns = std::chrono::duration<double, std::nano>(t1 - t0).count();
        t.seconds += ns * 1e-9;
        t.frameNs.push_back(ns);
        ++t.frames;
        t.allocations += a;
        t.maxFrameAllocations = std::max(t.maxFrameAllocations, a);
        t.situationAllocs[s] += a;
        ++t.situationFrames[s];
    }

    host::World m_world;
    game::GameScene* m_scene = nullptr;
    uint32_t m_seed;
    host::FrameInput m_in;
    std::unique_ptr<headless::Bot> m_bot;
    headless::FingerScript::Step m_before;
    long m_run = 0;
    long m_runFrame = -1;
    double m_runStart = 0.0;
};

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    auto at = v.begin() + static_cast<long>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), at, v.end());
    return *at;
}

// What the summary after the benchmarks prints, from the last ten-minute run.
struct Headline {
    bool set = false;
    double realTimeFactor = 0.0, meanUs = 0.0, p99Us = 0.0, allocsPerFrame = 0.0;
    uint64_t maxFrameAllocs = 0;
};
Headline g_headline;

void Report(benchmark::State& state, const Totals& t) {
    const double frames = static_cast<double>(std::max(1L, t.frames));
    const double gameSeconds = frames * kFrame;
    const double meanUs = t.seconds * 1e6 / frames;
    state.counters["real_time_factor"] = t.seconds > 0.0 ? gameSeconds / t.seconds : 0.0;
    state.counters["mean_us"] = meanUs;
    state.counters["p99_us"] = Percentile(t.frameNs, 0.99) * 1e-3;
    state.counters["allocs_per_frame"] = static_cast<double>(t.allocations) / frames;
    state.counters["max_allocs_frame"] = static_cast<double>(t.maxFrameAllocations);
    state.counters["runs"] = static_cast<double>(t.runs);
    for (int p = 0; p < kPhases; ++p)
        state.counters[std::string("allocs_") + kPhaseNames[p]] =
            static_cast<double>(t.phases.count[p]) / frames;
    uint64_t inPhases = 0;
    for (uint64_t c : t.phases.count) inPhases += c;
    // Feeding the frame's input and the screen size, before the World's frame begins.
    state.counters["allocs_input"] = static_cast<double>(t.allocations - inPhases) / frames;
    for (int s = 0; s < kSituations; ++s) {
        const long n = t.situationFrames[s];
        state.counters[std::string("allocs_") + kSituationNames[s]] =
            n ? static_cast<double>(t.situationAllocs[s]) / static_cast<double>(n) : 0.0;
    }
    g_headline = {true,
                  gameSeconds / t.seconds,
                  meanUs,
                  Percentile(t.frameNs, 0.99) * 1e-3,
                  static_cast<double>(t.allocations) / frames,
                  t.maxFrameAllocations};
}

// Ten minutes of game time after a short warm-up, from the seed given.
void BM_BotTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BotSession session(static_cast<uint32_t>(state.range(0)));
        Totals t;
        state.ResumeTiming();
        session.Play(kWarmUp + kTenMinutes, kWarmUp, t);
        state.PauseTiming();
        Report(state, t);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BotTenMinutes)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

// The menu left alone for ten seconds after start-up.
void BM_MenuIdle(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        BotSession session(1);
        host::World& w = session.world();
        host::FrameInput in;
        for (int f = 0; f < kWarmUp; ++f) host::StepFrame(w, in);
        state.ResumeTiming();
        const uint64_t a0 = app::AllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        for (int f = 0; f < 10 * kFps; ++f) host::StepFrame(w, in);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Read before the counters are written: a new counter's entry is an allocation.
        const uint64_t allocations = app::AllocationCount() - a0;
        state.counters["mean_us"] = s * 1e6 / (10 * kFps);
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / (10 * kFps);
    }
}
BENCHMARK(BM_MenuIdle)->Iterations(1)->Unit(benchmark::kMillisecond);

// Thirty minutes of bot play: the mean frame of each five minutes and the objects alive at
// its end. A flat cost shows as alike figures from the first window to the last.
void BM_BotThirtyMinutesGrowth(benchmark::State& state) {
    constexpr long kWindow = 5L * 60 * kFps;
    for (auto _ : state) {
        state.PauseTiming();
        BotSession session(1);
        state.ResumeTiming();
        for (long w = 0; w < kThirtyMinutes / kWindow; ++w) {
            Totals t;
            session.Play(kWindow, 0, t);
            const std::string at = std::to_string((w + 1) * 5) + "min";
            state.counters["mean_us_" + at] = t.seconds * 1e6 / static_cast<double>(t.frames);
            state.counters["allocs_per_frame_" + at] =
                static_cast<double>(t.allocations) / static_cast<double>(t.frames);
            state.counters["objects_" + at] = static_cast<double>(session.world().ObjectCount());
        }
    }
}
BENCHMARK(BM_BotThirtyMinutesGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

void PrintTargets() {
    if (!g_headline.set) return;
    const Headline& h = g_headline;
    auto row = [](const char* what, double got, const char* target, bool met) {
        std::printf("%-36s %12.3f  %-12s %s\n", what, got, target, met ? "met" : "NOT met");
    };
    std::printf("\nLast ten-minute bot run against the targets:\n");
    std::printf("%-36s %12s  %-12s\n", "figure", "measured", "target");
    row("real-time factor", h.realTimeFactor, ">= 10000", h.realTimeFactor >= 10000.0);
    row("mean frame (us)", h.meanUs, "<= 0.8", h.meanUs <= 0.8);
    row("p99 frame (us)", h.p99Us, "-", true);
    row("heap allocations per frame", h.allocsPerFrame, "0", h.allocsPerFrame == 0.0);
    row("most allocations in one frame", static_cast<double>(h.maxFrameAllocs), "0", h.maxFrameAllocs == 0);
}

}  // namespace

int main(int argc, char** argv) { return bench::RunThenSummarise(argc, argv, &PrintTargets); }
