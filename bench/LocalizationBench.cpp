// Language file loading: a long text full of written line breaks must load in time linear in
// its length (an 8 MB file once took minutes).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/object/Log.h"
#include "host/data/Resources.h"
#include "host/object/World.h"
#include "ui/Localization.h"

namespace {

// The file is written once before the loop, so the timed part is constructing a Localization and
// loading English into it.
void BM_LoadValueOfLineBreaks(benchmark::State& state) {
    host::Log::SetEnabled(false);
    // mkdtemp overwrites the six X's in place, so the name must sit in a writable string and
    // become a path only afterwards.
    std::string tmpl = (std::filesystem::temp_directory_path() / "slopeline-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path dir = tmpl;
    std::filesystem::create_directories(dir / "Localizations");
    const auto bytes = static_cast<size_t>(state.range(0));
    // Each round adds four characters, a backslash and an n among them rather than a real newline,
    // so the value stays on one line. For 131072 bytes, 32767 rounds give 131073.
    std::string text = "LONG=";
    while (text.size() < bytes) text += "ab\\n";
    text += "\nSHORT=x\n";
    // The unnamed stream closes at the end of this statement, flushing the file before the first
    // load.
    std::ofstream(dir / "Localizations/English.txt", std::ios::binary) << text;

    host::World world;
    world.Get<host::Resources>().SetRoot(dir.string());
    for (auto _ : state) {
        Localization texts;
        texts.SetLanguage(world, Language::English);
        benchmark::DoNotOptimize(texts.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadValueOfLineBreaks)
    ->RangeMultiplier(4)
    ->Range(128 << 10, 8 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
