/*
 * Launches the built simulator as a child process and judges it by its exit code, its JSON lines
 * and the files it leaves behind. Each launch is independent, so anything shared between two of
 * them passes through the data folder, an input file or a recording. The tests follow saved
 * progress from one launch to the next, the ways a run can end, and whether equal seeds and inputs
 * give equal results. With --json a launch prints one line per run and then a summary, which is
 * why the expected line counts are one more than the number of runs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "app/SimProcess.h"
#include "host/data/PlayerPrefs.h"
#include "host/object/World.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

using simtest::Result;
using simtest::RunSim;

// The process id and the test's name make the path unique, so tests running side by side do not
// share a store. The folder is not created here: tests that put files in it create it first, the
// others leave that to the simulator.
struct Sim : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("slopeline-sim-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Removing a path that does not exist is no error, so tests that never use the folder need no
    // special case.
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(Sim, RunsPrintOneObjectEachAndASummary) {
    Result r = RunSim({"--runs", "2", "--json", "--seconds", "2", "--data-dir", dir.string()});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    ASSERT_EQ(r.lines.size(), 3u) << r.out;
    for (int i = 0; i < 2; ++i) {
        const Json& run = r.lines[static_cast<size_t>(i)];
        EXPECT_EQ(run["run"], i + 1);
        for (const char* key : {"score", "distance", "deadBy", "seconds", "highScore", "gold", "patternLevel"})
            EXPECT_TRUE(run.contains(key)) << key;
        // Nobody touches the screen, so the run lasts until the two-second limit and is sent home.
        EXPECT_EQ(run["deadBy"], "HOME");
        EXPECT_NEAR(run["seconds"].get<double>(), 2.0, 0.05);
    }
    EXPECT_EQ(r.lines[2]["summary"], true);
    EXPECT_TRUE(fs::exists(dir / "prefs.sqlite3"));
}

// Works in three steps: a first launch creates the store, the test reads and edits it directly,
// and a second launch must show the edited values.
TEST_F(Sim, ASecondLaunchSeesWhatTheFirstSaved) {
    ASSERT_EQ(RunSim({"--runs", "1", "--seconds", "1", "--data-dir", dir.string()}).exitCode, 0);
    {
        // The inner scope ends this world before the second launch, so the test no longer holds
        // the store when the simulator opens it.
        host::World world;
        auto& prefs = world.Get<host::PlayerPrefs>();
        prefs.OpenFile((dir / "prefs.sqlite3").string());
        // The text is compared as a whole, so field order and spacing are part of what is checked.
        EXPECT_EQ(prefs.GetString("Inventory"), R"({"HighScore":0,"unlockedChars":["DEFAULT"],"TotalGold":0,"RewardGoldBag":[]})");
        EXPECT_FALSE(prefs.HasKey("HIGHSCORE")) << "going home records no score";
        EXPECT_TRUE(prefs.HasKey("Tutorial"));
        prefs.SetInt("HIGHSCORE", 77);
        // 12 gold in hand and 3 in the reward bag: the second launch must report 12 + 3 = 15.
        prefs.SetString("Inventory", R"({"HighScore":0,"unlockedChars":["DEFAULT"],"TotalGold":12,"RewardGoldBag":[3]})");
        ASSERT_TRUE(prefs.Save());
    }
    Result second = RunSim({"--runs", "1", "--json", "--seconds", "1", "--data-dir", dir.string()});
    ASSERT_EQ(second.exitCode, 0);
    ASSERT_EQ(second.lines.size(), 2u);
    EXPECT_EQ(second.lines[0]["highScore"], 77);
    EXPECT_EQ(second.lines[0]["gold"], 15) << "the reward bag is paid on load";
}

TEST_F(Sim, AStoreOverwrittenWithRandomBytesStillStartsAndPlays) {
    fs::create_directories(dir);
    // The standard fixes the output of mt19937 for a given seed, so the same 8192 bytes are
    // written every time.
    std::mt19937 rng(7);
    std::ofstream f(dir / "prefs.sqlite3", std::ios::binary);
    for (int i = 0; i < 8192; ++i) f.put(static_cast<char>(rng()));
    // Closing flushes the bytes to disk. Without it the simulator could meet a shorter file.
    f.close();
    Result r = RunSim({"--runs", "1", "--json", "--seconds", "1", "--data-dir", dir.string()});
    ASSERT_EQ(r.exitCode, 0) << r.out;
    ASSERT_EQ(r.lines.size(), 2u);
    bool movedAside = false;
    // The unreadable file must be kept under a new name containing ".bad-" and not deleted. Its
    // full name is not fixed here, so the folder is searched.
    for (auto& e : fs::directory_iterator(dir)) movedAside |= e.path().filename().string().find(".bad-") != std::string::npos;
    EXPECT_TRUE(movedAside);
    // The next launch meets both the set-aside file and the store that replaced it, and must start
    // normally.
    Result again = RunSim({"--runs", "1", "--json", "--seconds", "1", "--data-dir", dir.string()});
    EXPECT_EQ(again.exitCode, 0);
}

TEST_F(Sim, SameSeedSameSummaryAndBadFlagsAreRefused) {
    Result a = RunSim({"--runs", "1", "--seconds", "1", "--seed", "5"});
    Result b = RunSim({"--runs", "1", "--seconds", "1", "--seed", "5"});
    // Without --json the runs print no objects, so the summary is the only JSON line.
    ASSERT_EQ(a.lines.size(), 1u);
    EXPECT_EQ(a.lines[0]["stateHash"], b.lines[0]["stateHash"]);
    // One example for each kind of mistake: a value out of range, a missing value, an unknown flag
    // and a value that is not a number. All must end with exit code 2.
    for (auto args : std::vector<std::vector<std::string>>{{"--runs", "-1"}, {"--seconds"}, {"--frobnicate"}, {"--seed", "x"}})
        EXPECT_EQ(RunSim(args).exitCode, 2) << args[0];
    EXPECT_EQ(RunSim({"--frames", "600", "--seed", "1"}).exitCode, 0);
    EXPECT_EQ(RunSim({"--check-content"}).exitCode, 0);
}

std::string Input(const char* name) { return std::string(SLOPELINE_TEST_DATA_DIR) + "/input/" + name; }

TEST_F(Sim, RunsEndAsTheGameEndsThem) {
    // Without a stroke the rider waits, frozen, after the intro: the run only ends by going home.
    Result idle = RunSim({"--runs", "1", "--json", "--seconds", "6"});
    ASSERT_EQ(idle.lines.size(), 2u) << idle.out;
    EXPECT_EQ(idle.lines[0]["deadBy"], "HOME");

    // Two runs with one input file show that the file starts again for each run: equal scores in
    // both, and a high score after the second that is still the first run's score. The limit of 30
    // seconds is only a ceiling, as the fall must come earlier.
    Result two = RunSim({"--runs", "2", "--json", "--seconds", "30", "--input", Input("two-strokes.jsonl")});
    ASSERT_EQ(two.lines.size(), 3u) << two.out;
    const Json& run = two.lines[0];
    EXPECT_EQ(run["deadBy"], "FALL");
    EXPECT_GE(run["flights"].get<int>(), 1);
    EXPECT_GT(run["score"].get<int>(), idle.lines[0]["score"].get<int>());
    EXPECT_LT(run["seconds"].get<double>(), 30.0);
    EXPECT_EQ(two.lines[1]["score"], run["score"]) << "the same file plays in every run";
    EXPECT_EQ(two.lines[1]["highScore"], run["score"]);

    // The summary's wall-clock member is dropped before comparing, because it differs even between
    // identical runs.
    Result again = RunSim({"--runs", "2", "--json", "--seconds", "30", "--input", Input("two-strokes.jsonl")});
    EXPECT_EQ(simtest::Deterministic(again), simtest::Deterministic(two))
        << "same seed and input, same runs to the bit";

    Result longStroke = RunSim({"--runs", "1", "--json", "--input", Input("long-stroke.jsonl")});
    ASSERT_EQ(longStroke.lines.size(), 2u);
    EXPECT_EQ(longStroke.lines[0]["deadBy"], "FALL");
}

TEST_F(Sim, TheResultsMessageIsClosedBeforeTheNextRun) {
    // Once the gold reaches the shop hint, the results screen shows a message over its
    // backdrop; a run started with it still up took no touch of the bot at all.
    Result r = RunSim({"--bot", "--bot-skill", "0.5", "--runs", "14", "--seconds", "20", "--json"});
    ASSERT_EQ(r.lines.size(), 15u) << r.out;
    // Guards the test itself: with less gold the message would never appear, and the loop below
    // would pass without testing anything. Index 14 is the summary after the fourteen runs.
    EXPECT_GE(r.lines[14]["gold"].get<int>(), 20) << "the runs never reached the message";
    // A stuck run waits after the intro's one flight until it is sent home.
    for (size_t i = 0; i < 14; ++i)
        EXPECT_FALSE(r.lines[i]["deadBy"] == "HOME" && r.lines[i]["flights"].get<int>() <= 1) << "run " << i + 1;
}

TEST_F(Sim, AStrokeOutOfReachReleasesTheWaitAndTheRiderFalls) {
    fs::create_directories(dir);
    // A touch held for a single frame, pressed at frame 240 and lifted at 241. The stream is a
    // temporary, so the file is complete before the launch.
    std::ofstream(dir / "tap.jsonl") << "{\"f\": 240, \"down\": true, \"x\": 1200, \"y\": 100}\n"
                                        "{\"f\": 241, \"down\": false}\n";
    Result r = RunSim({"--runs", "1", "--json", "--seconds", "20", "--input", (dir / "tap.jsonl").string()});
    ASSERT_EQ(r.lines.size(), 2u) << r.out;
    EXPECT_EQ(r.lines[0]["deadBy"], "FALL");
}

TEST_F(Sim, ARecordingPlaysBackTheSameRun) {
    fs::create_directories(dir);
    std::string rec = (dir / "rec.jsonl").string();
    Result first = RunSim({"--runs", "1", "--json", "--input", Input("two-strokes.jsonl"), "--record", rec});
    // Neither a run count nor an input file is given, so both have to come from the recording.
    Result replay = RunSim({"--json", "--replay", rec});
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    // Three lines for one run: the verdict of the replay comes first, then the run, then the
    // summary. That is why the run at index 1 is compared with index 0 of the first launch.
    ASSERT_EQ(replay.lines.size(), 3u) << replay.out;
    EXPECT_EQ(replay.lines[0]["replay"], "same");
    EXPECT_EQ(replay.lines[1], first.lines[0]) << "the run itself";
    // A negative frame, a press without a position, and a line that is not JSON.
    for (const char* bad : {"{\"f\": -1, \"down\": true, \"x\": 1, \"y\": 1}", "{\"f\": 3, \"down\": true}", "nonsense"}) {
        // Opening the stream empties the file, so each launch sees exactly one bad line.
        std::ofstream(dir / "bad.jsonl") << bad << "\n";
        EXPECT_EQ(RunSim({"--runs", "1", "--input", (dir / "bad.jsonl").string()}).exitCode, 2) << bad;
    }
    EXPECT_EQ(RunSim({"--runs", "1", "--input", (dir / "missing.jsonl").string()}).exitCode, 2);
}

}  // namespace
