// Saving the play log after a run: with 10,000 runs played the stored document is a few MB.
// BM_TrackerDocument joins the texts each record got when it was added (what a save does);
// BM_TrackerSerialize writes every record again, as a save would without them. Both give the
// same bytes (checked before timing). BM_TrackerStoreSave is the whole save, store write included.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "analytics/TrackerLog.h"
#include "host/data/DataDir.h"
#include "host/data/JsonUtility.h"
#include "host/data/PlayerPrefs.h"
#include "host/object/Log.h"
#include "host/object/World.h"

namespace {

TrackerLog LogOfRuns(int runs) {
    TrackerLog log;
    const std::string user = "0f8fad5b-d9cb-469f-a165-70867728950e";
    for (int i = 0; i < runs; ++i) {
        log.Add(GameSessionEvent{user, 60.5f + static_cast<float>(i), 42.25f, i % 3, i % 40 + 1});
        SingleRunEvent r;
        r.UserID = user;
        r.DeadBy = i % 2 ? "WALL" : "FALL";
        r.Coin = i % 17;
        r.ScoreFinal = static_cast<float>(i * 7 % 900);
        r.Distance = 123.456f + static_cast<float>(i);
        r.StageEnd = "Stage_Rocket_02(Clone)";
        r.SubStageEnd = "SubStage_Coins_1";
        r.Character = "DEFAULT";
        r.EnergyRegenNum = i % 11;
        r.HighestMultiplier = 1 + i % 4;
        log.Add(std::move(r));
    }
    return log;
}

void BM_TrackerDocument(benchmark::State& state) {
    const TrackerLog log = LogOfRuns(static_cast<int>(state.range(0)));
    if (log.Document() != host::JsonUtility::ToJson(log.data())) {
        state.SkipWithError("the joined document differs from the serializer's");
        return;
    }
    size_t bytes = 0;
    for (auto _ : state) {
        std::string doc = log.Document();
        bytes = doc.size();
        benchmark::DoNotOptimize(doc.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_TrackerSerialize(benchmark::State& state) {
    const TrackerLog log = LogOfRuns(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string doc = host::JsonUtility::ToJson(log.data());
        benchmark::DoNotOptimize(doc.data());
    }
}

// The whole save as the tracker does it: the joined document into the store, and the store's
// write to its SQLite file.
void BM_TrackerStoreSave(benchmark::State& state) {
    host::Log::SetEnabled(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "slopeline-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const TrackerLog log = LogOfRuns(static_cast<int>(state.range(0)));
    {
        host::World world;
        auto& prefs = world.Get<host::PlayerPrefs>();
        prefs.OpenFile((std::filesystem::path(tmpl) / host::kPrefsFileName).string());
        for (auto _ : state) {
            prefs.SetString("SimpleTracker", log.Document());
            prefs.Save();
        }
    }
    std::filesystem::remove_all(tmpl);
}

BENCHMARK(BM_TrackerDocument)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrackerSerialize)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrackerStoreSave)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
