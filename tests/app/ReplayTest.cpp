/*
 * Replays recorded runs through the simulator, started as a child process, and checks that they
 * come out as recorded. A test takes a golden replay, sometimes edits its lines in memory, and
 * saves the result in the fixture's own folder. RunSim then hands back the exit code, stderr and
 * the JSON lines of stdout, from which Reports picks the verdicts. In these tests exit code 0 goes
 * with runs that match, 1 with a run that differs or a record that fails while being written, and
 * 2 with a file that is refused.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/SimProcess.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;
using simtest::Result;
using simtest::RunSim;

namespace {

// The tests read the goldens here and write nothing back; a changed replay goes into the fixture's
// folder instead.
const fs::path kReplays = fs::path(SLOPELINE_TEST_DATA_DIR) / "replays";

// Binary mode keeps the bytes as they are, which the comparison after --update relies on. A file
// that cannot be opened gives an empty string and no error, so the caller's later checks have to
// notice it.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The newlines are dropped and a final one adds no empty entry: "a\nb\n" gives two lines. Callers
// that rebuild a file therefore append "\n" to each line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

struct Replay : ::testing::Test {
    // The process id and the test name keep tests that run at the same time in separate processes
    // out of each other's files. GoogleTest builds a new fixture for each test, so the current
    // test is already known here.
    fs::path dir =
        fs::temp_directory_path() / ("slopeline-replay-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    fs::path Write(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before the simulator is started on it.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
};

// The lines of a replay's run report ({"run", "replay": "same"|"differs", ...}).
std::vector<Json> Reports(const Result& r) {
    // A line counts as a report by its "replay" key, which leaves out hash lines and the summary.
    // An empty result means that no run was reported on.
    std::vector<Json> out;
    for (const Json& j : r.lines)
        if (j.contains("replay")) out.push_back(j);
    return out;
}

TEST_F(Replay, EveryGoldenReplayPlaysAsRecorded) {
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(kReplays))
        if (e.path().extension() == ".replay") files.push_back(e.path());
    // Without this check an empty or misplaced folder would let the loop below pass with nothing
    // tested.
    ASSERT_GE(files.size(), 4u) << "the two sample fingers, a long bot run, a run of perfect landings";
    int longBotRuns = 0, perfectRuns = 0;
    for (const fs::path& f : files) {
        Result r = RunSim({"--replay", f.string()});
        std::vector<Json> reports = Reports(r);
        EXPECT_EQ(r.exitCode, 0) << f.filename() << ": " << r.err
                                 << "(after an intended change of behaviour: tools/regen-replays.sh)";
        ASSERT_GE(reports.size(), 1u) << f.filename() << r.out << r.err;
        for (const Json& report : reports) EXPECT_EQ(report["replay"], "same") << f.filename() << ": " << report.dump();
        // What the goldens are there to cover.
        for (const std::string& line : Lines(Read(f))) {
            // With exceptions turned off, a line that is not JSON becomes a discarded value, which
            // is no object and is skipped below.
            Json j = Json::parse(line, nullptr, false);
            if (j.is_object() && j.contains("end")) {
                // Adds one for a run with three or more perfect landings, so this counts runs and
                // not files.
                perfectRuns += j["perfectLandings"].get<int>() >= 3;
                // Stage hazards end even a strong bot's run within the first half minute.
                longBotRuns +=
                    Read(f).find("\"bot\"") != std::string::npos && j["end"].get<long>() >= 20 * 60;
            }
        }
    }
    EXPECT_GE(longBotRuns, 1);
    EXPECT_GE(perfectRuns, 1);
}

// The guided goldens play from a new player's empty save: one traces the whole guided run and
// draws the first free road; in the other the player leaves at road two (the rider waits at
// every guided road, so the run cannot be lost there), and the next run starts from road 0
// with everything reset: it plays and ends exactly as the first.
TEST_F(Replay, TheGuidedGoldensFinishTheFirstTutorialOrStartItAgainFromRoadZero) {
    // Picks the per-run lines by a key that run reports and hash lines are not expected to carry;
    // both calls below pass --json to get them.
    auto runLines = [](const Result& r) {
        std::vector<Json> out;
        for (const Json& j : r.lines)
            if (j.contains("firstTutorialDone")) out.push_back(j);
        return out;
    };
    Result done = RunSim({"--replay", (kReplays / "guided-first-run.replay").string(), "--json"});
    std::vector<Json> first = runLines(done);
    ASSERT_EQ(first.size(), 1u) << done.out << done.err;
    EXPECT_EQ(first[0]["firstTutorialDone"], true) << first[0].dump();
    EXPECT_GT(first[0]["flights"].get<int>(), 4) << "free play after the three guided roads";

    Result left = RunSim({"--replay", (kReplays / "guided-home-on-road-two.replay").string(), "--json"});
    std::vector<Json> runs = runLines(left);
    ASSERT_EQ(runs.size(), 2u) << left.out << left.err;
    // Taken by reference, because the erasures below must change the very objects that are
    // compared after the loop. The run number and the seed identify a run and do not describe how
    // it went, so they are removed first.
    for (Json& j : runs) {
        EXPECT_EQ(j["firstTutorialDone"], false);
        EXPECT_EQ(j["deadBy"], "HOME");
        EXPECT_EQ(j["flights"], 2) << "off the intro road and off road one, then waiting at road two";
        j.erase("run");
        j.erase("seed");
    }
    EXPECT_EQ(runs[0], runs[1]) << "the second run plays as the first";
    std::vector<std::string> ends;
    for (const std::string& line : Lines(Read(kReplays / "guided-home-on-road-two.replay")))
        if (line.rfind("{\"end\"", 0) == 0) ends.push_back(line);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0], ends[1]) << "same end, same state hash";
}

TEST_F(Replay, ARunReplaysAlikeWhicheverRunOfTheProcessItIs) {
    const std::string golden = Read(kReplays / "two-strokes.replay");
    std::string five;
    // Each copy brings its own header, so one file holds five complete recordings that are played
    // in one process. State left over from one run would show up in a later one.
    for (int i = 0; i < 5; ++i) five += golden;
    Result r = RunSim({"--replay", Write("five.replay", five).string(), "--hash-every", "60"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    std::vector<Json> reports = Reports(r);
    ASSERT_EQ(reports.size(), 5u) << r.out;
    for (const Json& j : reports) EXPECT_EQ(j["replay"], "same") << j.dump();
    // The hash lines of the first and the fifth run, frame by frame.
    std::vector<std::string> first, fifth;
    for (const Json& j : r.lines) {
        if (!j.contains("hash") || !j.contains("run")) continue;
        // Frame and hash are joined into one string, so comparing the two lists checks the hashes,
        // their frames and their order together.
        if (j["run"] == 1) first.push_back(j["frame"].dump() + j["hash"].get<std::string>());
        if (j["run"] == 5) fifth.push_back(j["frame"].dump() + j["hash"].get<std::string>());
    }
    // Two empty lists would also be equal; this makes sure there was something to compare.
    EXPECT_GT(first.size(), 5u);
    EXPECT_EQ(first, fifth);
}

TEST_F(Replay, SameSeedAndInputHashAlikeEveryFrame) {
    std::string input = std::string(SLOPELINE_TEST_DATA_DIR) + "/input/two-strokes.jsonl";
    std::vector<std::string> args{"--runs", "2", "--seed", "9", "--input", input, "--hash-every", "1"};
    Result a = RunSim(args), b = RunSim(args);
    ASSERT_EQ(a.exitCode, 0);
    ASSERT_GT(a.lines.size(), 500u);
    // Must hold before the loop, which uses the same index for both lists.
    ASSERT_EQ(a.lines.size(), b.lines.size());
    // All but the summary, which carries the wall time.
    for (size_t i = 0; i + 1 < a.lines.size(); ++i) ASSERT_EQ(a.lines[i], b.lines[i]) << "line " << i;
}

TEST_F(Replay, OneFromOtherContentOrAnotherFormatIsRefused) {
    const std::vector<std::string> golden = Lines(Read(kReplays / "two-strokes.replay"));
    Json header = Json::parse(golden.at(0));
    struct Case {
        const char* name;
        const char* key;
        Json value;
        const char* message;
    };
    for (const Case& c : {Case{"content", "content", "0123456789abcdef", "other content"},
                          Case{"format", "replay", 2, "format 2"}}) {
        // A fresh copy for each case, so that exactly one header field is wrong and the message
        // can be tied to it.
        Json changed = header;
        changed[c.key] = c.value;
        std::string text = changed.dump() + "\n";
        // The recorded body stays untouched; the refusal has to come from the header alone.
        for (size_t i = 1; i < golden.size(); ++i) text += golden[i] + "\n";
        Result r = RunSim({"--replay", Write(std::string(c.name) + ".replay", text).string()});
        EXPECT_EQ(r.exitCode, 2) << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        EXPECT_TRUE(Reports(r).empty()) << c.name << ": nothing was played";
    }
    // A header-less finger file is a finger, not a replay.
    Result r =
        RunSim({"--replay", (fs::path(SLOPELINE_TEST_DATA_DIR) / "input" / "two-strokes.jsonl").string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("header"), std::string::npos) << r.err;
}

TEST_F(Replay, AnAlteredReplayNamesTheFirstFrameAndThePartsThatDiffer) {
    std::vector<std::string> lines = Lines(Read(kReplays / "two-strokes.replay"));
    // Move the finger of one frame in the first stroke 40 pixels down.
    long altered = -1;
    std::string text;
    for (std::string& line : lines) {
        Json j = Json::parse(line);
        // Once altered is set no other line matches, so a single frame from 250 on is changed.
        if (altered < 0 && j.contains("f") && j["down"] == true && j["f"].get<long>() >= 250) {
            altered = j["f"].get<long>();
            j["y"] = j["y"].get<double>() + 40.0;
            line = j.dump();
        }
        text += line + "\n";
    }
    ASSERT_GE(altered, 0);
    Result r = RunSim({"--replay", Write("altered.replay", text).string()});
    EXPECT_EQ(r.exitCode, 1);
    std::vector<Json> reports = Reports(r);
    ASSERT_EQ(reports.size(), 1u) << r.out;
    EXPECT_EQ(reports[0]["replay"], "differs");
    // Checks come every 60 frames: the first after the altered frame is the first to differ.
    EXPECT_EQ(reports[0]["frame"], (altered / 60 + 1) * 60) << reports[0].dump();
    std::vector<std::string> parts = reports[0]["parts"];
    EXPECT_NE(std::find(parts.begin(), parts.end(), "roads"), parts.end()) << reports[0].dump();
    EXPECT_NE(r.err.find("first at frame " + std::to_string((altered / 60 + 1) * 60)), std::string::npos)
        << r.err;
}

TEST_F(Replay, ARecordedRunReplaysAndARecordThatCannotBeWrittenFails) {
    fs::path file = dir / "bot.replay";
    Result rec = RunSim({"--bot", "--runs", "2", "--seconds", "8", "--seed", "3", "--record", file.string()});
    ASSERT_EQ(rec.exitCode, 0) << rec.err;
    Result play = RunSim({"--replay", file.string()});
    EXPECT_EQ(play.exitCode, 0) << play.err;
    std::vector<Json> reports = Reports(play);
    ASSERT_EQ(reports.size(), 2u);
    for (const Json& j : reports) EXPECT_EQ(j["replay"], "same");
    // A path in a folder that does not exist cannot be opened at all, which gives 2. /dev/full
    // below opens normally and fails on writing, which gives 1.
    EXPECT_EQ(RunSim({"--runs", "1", "--seconds", "1", "--record", (dir / "no" / "such" / "dir").string()})
                  .exitCode,
              2);
    EXPECT_EQ(RunSim({"--runs", "1", "--seconds", "1", "--record", "/dev/full"}).exitCode, 1);
}

}  // namespace

TEST_F(Replay, UpdateRecordsAReplayAgainOnTodaysContent) {
    // As after a change of content: the replay is refused until it is played again.
    for (const char* name : {"two-strokes.replay", "bot-75s.replay"}) {
        std::vector<std::string> lines = Lines(Read(kReplays / name));
        Json header = Json::parse(lines.at(0));
        header["content"] = "0123456789abcdef";
        lines[0] = header.dump();
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        fs::path file = Write(name, text);
        ASSERT_EQ(RunSim({"--replay", file.string()}).exitCode, 2) << name;
        Result update = RunSim({"--replay", file.string(), "--update"});
        ASSERT_EQ(update.exitCode, 0) << name << ": " << update.err;
        // Compares bytes: the false content value must be replaced, and all the other lines must
        // come out as they were recorded.
        EXPECT_EQ(Read(file), Read(kReplays / name))
            << name << ": the game has not changed, nor has its replay";
        // No file with the added ".new" ending may be left beside the replay after a successful
        // update.
        EXPECT_FALSE(fs::exists(file.string() + ".new"));
    }
}
