#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace game {

class GameScene;

/// What the driver of a run knows about it and the scene does not.
struct RunEnd {
    long run = 0;           // counted from 1 in the process
    uint32_t seed = 0;      // the run's own random seed
    long frames = 0;        // from its start to its end
    double seconds = 0.0;   // unscaled time it lasted
    bool wentHome = false;  // sent home when its time was up, rather than lost
};

/// The game as reports print it, in two shapes: a finished run (the simulator's line per
/// run, replay ends, the summary's totals) and the scene as it stands (a window's state
/// dump). Each shape is one list of named fields in RunReport.cpp, in printed order; a
/// field is one line of its list.
class RunReport {
public:
    using Json = nlohmann::ordered_json;

    /// A report read back from its printed line.
    explicit RunReport(Json fields) : m_json(std::move(fields)) {}

    /// The run that has just ended, read from the scene before another frame runs.
    static RunReport Take(const GameScene& scene, const RunEnd& end);
    /// The scene as it stands, at any frame, in a run or not.
    static Json State(const GameScene& scene);
    /// `v` rounded to `decimals` places, as every report prints its fractions.
    static double Round(double v, int decimals);

    /// Every field, in printed order.
    const Json& json() const { return m_json; }
    // The fields the drivers act on.
    long frames() const;
    int score() const;
    double distance() const;
    std::string deadBy() const;
    int perfectLandings() const;
    int flights() const;

private:
    Json m_json;
};

}  // namespace game
