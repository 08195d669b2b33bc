// The simulator's play-log flags end to end: a session row and a run row per death, the
// outbox of remote events next to the store, and clearing the log.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "analytics/SimpleTracker.h"
#include "frontends/WindowTestSupport.h"
#include "host/StoreTestSupport.h"

namespace {

int RunSim(const std::vector<std::string>& args, std::string* err = nullptr) {
    std::vector<std::string> argv{SLOPELINE_SIM_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    windowtest::Child child;
    if (!child.Start(argv, windowtest::Environment({}, {}))) return -1;
    const int code = child.Finish(120.0);
    if (err) *err = child.err();
    return code;
}

std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

TEST(SimReports, ExportWritesARowPerDeathAndClearingEmptiesTheLog) {
    storetest::TempDir dir;
    const std::string d = dir.path().string();
    std::string err;
    ASSERT_EQ(RunSim({"--bot", "--bot-skill", "0.3", "--runs", "3", "--seconds", "120", "--data-dir", d,
                      "--export-csv"},
                     &err),
              0)
        << err;
    const std::vector<std::string> paths = SimpleTracker::ReportPaths(d);
    const auto runs = Lines(paths[2]);
    ASSERT_GE(runs.size(), 2u) << "a header and a row per death";
    const size_t deaths = runs.size() - 1;  // runs sent home are not in the local log
    for (size_t i = 1; i < runs.size(); ++i) {
        EXPECT_NE(runs[i].find(", \"" + std::to_string(i) + "\", \"DEFAULT\", "), std::string::npos)
            << runs[i];
        EXPECT_EQ(runs[i].find("\"HOME\""), std::string::npos) << runs[i];
    }
    EXPECT_EQ(Lines(paths[1]).size(), 1 + deaths) << "one session row per death";
    EXPECT_EQ(Lines(paths[3]).size(), 1u);
    // A fresh folder plays the guided first run: its steps are in the tutorial report.
    const size_t steps = Lines(paths[0]).size() - 1;
    EXPECT_GE(steps, 3u) << "the guided run's three roads";
    // For both services: a tutorial event per step, a session and a run per death, a run per
    // run sent home, and a session on quitting.
    EXPECT_EQ(Lines(d + "/AnalyticsOutbox.jsonl").size(), 2 * (steps + 2 * deaths + (3 - deaths) + 1));

    ASSERT_EQ(RunSim({"--clear-tracker-report", "--export-csv", "--data-dir", d}), 0);
    for (const std::string& p : paths) EXPECT_EQ(Lines(p).size(), 1u) << p;
}

}  // namespace
