/*
 * Gathers the reports of finished runs into running sums, then prints them as averages, counts and
 * distance percentiles. Add keeps the distances one by one, because percentiles need the sorted
 * values and not a sum. WriteTotals sorts a copy, so it can be called between Adds.
 */
#include "game/RunSummary.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game {

namespace {

// The value at quantile q of sorted values (nearest rank).
double Percentile(const std::vector<double>& sorted, double q) {
    // The rank counts from 1 and the index from 0: with 4 values, 0.5 gives rank 2 and index 1,
    // while 0.1 gives ceil(0.4) = 1 and index 0.
    if (sorted.empty()) return 0.0;
    size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size() - 1, i > 0 ? i - 1 : 0)];
}

}  // namespace

void RunSummary::Add(const RunReport& run) {
    ++m_runs;
    m_bestScore = std::max(m_bestScore, run.score());
    m_distances.push_back(run.distance());
    ++m_deaths[run.deadBy()];
    m_perfectLandings += run.perfectLandings();
    m_flights += run.flights();
    m_frames += run.frames();
}

void RunSummary::WriteTotals(RunReport::Json& j) const {
    // Leaves before the divisions by the run count below.
    if (m_runs == 0) return;
    std::vector<double> sorted = m_distances;
    std::sort(sorted.begin(), sorted.end());
    RunReport::Json pct;
    for (auto [name, q] :
         {std::pair{"p10", 0.1}, std::pair{"p50", 0.5}, std::pair{"p90", 0.9}, std::pair{"max", 1.0}})
        pct[name] = RunReport::Round(Percentile(sorted, q), 3);
    j["distance"] = pct;
    const double n = static_cast<double>(m_runs);
    j["perfectLandingsPerRun"] = RunReport::Round(static_cast<double>(m_perfectLandings) / n, 3);
    j["flightsPerRun"] = RunReport::Round(static_cast<double>(m_flights) / n, 3);
    j["deadBy"] = m_deaths;
    j["runFrames"] = m_frames;
}

}  // namespace game
