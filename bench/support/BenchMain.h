#pragma once

#include <benchmark/benchmark.h>

namespace bench {

/// The benchmark main, then `summary` (figures against their targets, from this run).
inline int RunThenSummarise(int argc, char** argv, void (*summary)()) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    summary();
    return 0;
}

}  // namespace bench
