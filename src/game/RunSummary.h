#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/RunReport.h"

namespace game {

/// The totals of many runs' reports, as a balance check reads them: how far runs get,
/// how often the rider lands well and flies, and what ends the runs.
class RunSummary {
public:
    void Add(const RunReport& run);

    long runs() const { return m_runs; }
    int bestScore() const { return m_bestScore; }
    /// Writes "distance" (p10, p50, p90 and max, nearest rank), "perfectLandingsPerRun",
    /// "flightsPerRun", "deadBy" (runs per cause) and "runFrames"; nothing without runs.
    void WriteTotals(RunReport::Json& j) const;

private:
    long m_runs = 0;
    int m_bestScore = 0;
    std::vector<double> m_distances;
    std::map<std::string, int> m_deaths;
    long m_perfectLandings = 0;
    long m_flights = 0;
    long m_frames = 0;
};

}  // namespace game
