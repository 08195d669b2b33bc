#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/SimProcess.h"

using simtest::Result;
using simtest::RunSim;

namespace {

Result Play(const char* skill) {
    return RunSim({"--bot", "--bot-skill", skill, "--runs", "3", "--seed", "4", "--seconds", "60", "--json"});
}

TEST(Bot, AFullSkillBotOutlivesAZeroSkillOneAndBothPlayAlikeTwice) {
    Result strong = Play("1"), weak = Play("0");
    ASSERT_EQ(strong.exitCode, 0) << strong.err;
    ASSERT_EQ(weak.exitCode, 0) << weak.err;
    // One line for each of the three runs, then the summary at index 3.
    ASSERT_EQ(strong.lines.size(), 4u) << strong.out;
    ASSERT_EQ(weak.lines.size(), 4u) << weak.out;
    // Compared through Deterministic, since reports carry wall-clock figures that vary between
    // launches.
    EXPECT_EQ(simtest::Deterministic(Play("1")), simtest::Deterministic(strong));
    EXPECT_EQ(simtest::Deterministic(Play("0")), simtest::Deterministic(weak));

    std::set<double> weakDistances;
    for (size_t i = 0; i < 3; ++i) {
        const auto& s = strong.lines[i];
        const auto& w = weak.lines[i];
        EXPECT_EQ(s["seed"], w["seed"]) << "the same runs";
        // Stages bring rockets, lasers and zones that can end any run: the strong bot still
        // lands perfectly again and again while it rides.
        EXPECT_GE(s["perfectLandings"].get<double>(), s["seconds"].get<double>() / 4.0) << s.dump();
        EXPECT_NE(w["deadBy"], "HOME") << w.dump();
        EXPECT_GT(s["distance"].get<double>(), w["distance"].get<double>());
        weakDistances.insert(w["distance"].get<double>());
    }
    EXPECT_GT(weakDistances.size(), 1u) << "a weak bot's errors are seeded per run";

    const auto& summary = strong.lines[3];
    int home = 0, frames = 0;
    for (size_t i = 0; i < 3; ++i) {
        // The comparison yields 0 or 1, so this counts the runs that ended with HOME.
        home += strong.lines[i]["deadBy"] == "HOME";
        frames += strong.lines[i]["frames"].get<int>();
    }
    // The summary is const here, and operator[] on a const JSON object requires the key to exist,
    // so HOME is looked up only when some run ended that way.
    if (home > 0) {
        EXPECT_EQ(summary["deadBy"]["HOME"], home);
    }
    EXPECT_GT(summary["distance"]["max"].get<double>(), 100.0);
    EXPECT_GE(summary["flightsPerRun"].get<double>(), summary["perfectLandingsPerRun"].get<double>());
    EXPECT_EQ(summary["runFrames"], frames);
    EXPECT_GT(summary["wall"]["realTimeFactor"].get<double>(), 0.0);
}

// A new player's folder: the bot traces the guided run in the first run, finishes the first
// tutorial with its first free road, and plays free from the second run on. The in-memory
// save starts past the guided runs unless --new-player asks for an empty one.
TEST(Bot, OnAFreshFolderTheFirstRunIsTheGuidedRunAndTheSecondIsFree) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("slopeline-bot-guided-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Result fresh = RunSim({"--bot", "--runs", "2", "--seconds", "40", "--data-dir", dir.string(), "--json"});
    fs::remove_all(dir);
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    ASSERT_EQ(fresh.lines.size(), 3u) << fresh.out;
    EXPECT_EQ(fresh.lines[0]["firstTutorialDone"], true) << fresh.lines[0].dump();
    EXPECT_GT(fresh.lines[0]["flights"].get<int>(), 4) << "three guided roads, then roads of its own";
    EXPECT_EQ(fresh.lines[1]["firstTutorialDone"], true);

    // The same first run in memory: from an empty save it is the guided run, from the default one free play.
    Result guided = RunSim({"--bot", "--runs", "1", "--seconds", "40", "--new-player", "--json"});
    Result played = RunSim({"--bot", "--runs", "1", "--seconds", "40", "--json"});
    ASSERT_EQ(guided.exitCode, 0) << guided.err;
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(guided.lines[0]["distance"], fresh.lines[0]["distance"]);
    EXPECT_NE(played.lines[0]["distance"], fresh.lines[0]["distance"]);
    Result clash = RunSim({"--new-player", "--data-dir", dir.string(), "--runs", "1"});
    EXPECT_EQ(clash.exitCode, 2) << "a data folder keeps its own save";
}

}  // namespace
