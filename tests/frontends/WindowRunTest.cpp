// The windowed game run for real in a private X server: it plays frames, reports its
// state, takes mouse input the right way up, quits cleanly on a signal and writes
// screenshots a PNG reader accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/WindowSoundSupport.h"
#include "frontends/WindowTestSupport.h"
#include "host/StoreTestSupport.h"
#include "host/data/DataDir.h"
#include "host/data/PlayerPrefs.h"
#include "host/data/Resources.h"
#include "host/object/World.h"
#include "tutorial/TutorialManager.h"

namespace {

using Json = nlohmann::json;
using soundcheck::ContentClip;
using soundcheck::kFrameSamples;
using soundcheck::Match;
using soundcheck::ReadWavLeft;
using soundcheck::Rms;
using windowtest::Child;
using windowtest::FingerLines;
using windowtest::NextState;
using windowtest::WaitForState;
// Lines of state a key or click must show within: the dump prints one a second.
constexpr long kFewLines = 10;

class WindowRun : public windowtest::WindowFixture {
protected:
    // Accepts a line of a run whose rider stands where the line before left it: waiting, frozen.
    static auto RiderWaits() {
        return [lastX = -1e9](const Json& j) mutable {
            if (j["game"] != "PLAYING" || !j["rider"].is_object()) return false;
            const double x = j["rider"]["x"].get<double>(), before = lastX;
            lastX = x;
            return x > 0.0 && std::fabs(x - before) < 1e-3;
        };
    }

    // Runs a program to its end and returns its exit code.
    static int RunTool(const std::vector<std::string>& argv) {
        Child tool;
        if (!tool.Start(argv, Env())) return -1;
        return tool.Finish(30.0);
    }

    storetest::TempDir m_tmp;
};

TEST_F(WindowRun, PlaysFramesReportsStateAndSavesOnQuit) {
    Child game;
    ASSERT_TRUE(StartGame(game, {"--dump-state", "--data-dir", m_tmp.path().string()}));
    Json first = NextState(game);
    ASSERT_FALSE(first.is_discarded()) << game.err();
    Json second = NextState(game);
    ASSERT_FALSE(second.is_discarded()) << game.err();

    EXPECT_EQ(first["frame"], 1);
    EXPECT_GT(second["frame"].get<long>(), first["frame"].get<long>());
    EXPECT_GT(second["time"].get<double>(), first["time"].get<double>());
    EXPECT_EQ(second["screen"], Json::array({1280, 720}));
    for (const char* key :
         {"game", "rider", "roads", "drawing", "score", "distance", "fuel", "input", "overlay"})
        EXPECT_TRUE(second.contains(key)) << key;
    EXPECT_TRUE(second["rider"].is_object()) << second.dump();
    EXPECT_EQ(second["text"], true) << "fonts were not found: " << game.err();
    EXPECT_EQ(second["audio"], true) << game.err();
    // Mixed sound is queued a frame at a time and the queue is kept short.
    EXPECT_LE(second["audioQueueMs"].get<double>(), 150.0);

    // A terminate request is a normal quit: a last line, exit 0, the store written.
    game.Signal(SIGTERM);
    int code = game.Finish(30.0);
    EXPECT_EQ(code, 0) << game.err();
    Json last;
    for (size_t start = 0; start < game.out().size();) {
        size_t end = game.out().find('\n', start);
        if (end == std::string::npos) end = game.out().size();
        Json j = Json::parse(game.out().substr(start, end - start), nullptr, false);
        if (!j.is_discarded()) last = j;
        start = end + 1;
    }
    ASSERT_TRUE(last.is_object()) << game.out();
    EXPECT_EQ(last["final"], true);
    EXPECT_GE(last["frame"].get<long>(), second["frame"].get<long>());
    EXPECT_TRUE(std::filesystem::exists(m_tmp.path() / "prefs.sqlite3"));
}

TEST_F(WindowRun, MouseDragIsTheFingerWithYUp) {
    std::string xdotool = windowtest::FindProgram("xdotool");
    if (xdotool.empty()) GTEST_SKIP() << "xdotool is not installed";
    Child game;
    ASSERT_TRUE(StartGame(game, {"--dump-state", "--data-dir", m_tmp.path().string()}));
    Json state = NextState(game);
    ASSERT_FALSE(state.is_discarded()) << game.err();
    EXPECT_EQ(state["input"]["presses"], 0);

    // The window fills the display, so screen points are window points. The finger is held
    // until the game shows it held over frames, however slowly it plays; the drag ends at
    // (900, 200) from the top left.
    ASSERT_EQ(RunTool({xdotool, "mousemove", "300", "500", "mousedown", "1", "mousemove", "500", "400",
                       "mousemove", "700", "300"}),
              0);
    Json held = WaitForState(game, [](const Json& j) {
        return j["input"]["held"] == true && j["input"]["heldFrames"].get<long>() >= 2;
    });
    ASSERT_TRUE(held.is_object()) << "the press never reached the game";
    EXPECT_EQ(held["input"]["releases"], 0);
    ASSERT_EQ(RunTool({xdotool, "mousemove", "900", "200", "mouseup", "1"}), 0);
    Json after = WaitForState(game, [](const Json& j) { return j["input"]["releases"].get<long>() >= 1; });
    ASSERT_TRUE(after.is_object()) << "the drag never reached the game";
    EXPECT_EQ(after["input"]["presses"], 1);
    EXPECT_EQ(after["input"]["releases"], 1);
    EXPECT_GE(after["input"]["heldFrames"].get<long>(), held["input"]["heldFrames"].get<long>());
    EXPECT_EQ(after["input"]["held"], false);
    EXPECT_EQ(after["input"]["touchBegins"], 1);
    EXPECT_EQ(after["input"]["touchEnds"], 1);
    // Pixel (900, 200) from the top left is (900.5, 720 - 200.5) from the bottom left.
    EXPECT_NEAR(after["input"]["pointer"][0].get<double>(), 900.5, 0.01);
    EXPECT_NEAR(after["input"]["pointer"][1].get<double>(), 519.5, 0.01);

    game.Signal(SIGTERM);
    EXPECT_EQ(game.Finish(30.0), 0) << game.err();
}

// A player's first minute, with the real mouse: accept the terms, and the first run starts by
// itself; the rider waits at the first guided road, and a drag over the hand's dots traces it:
// the rider rides on. Each step waits for the state that shows it, however slowly a loaded
// machine plays.
TEST_F(WindowRun, TheRealMouseAcceptsTheTermsAndTracesTheFirstGuidedRoad) {
    std::string xdotool = windowtest::FindProgram("xdotool");
    if (xdotool.empty()) GTEST_SKIP() << "xdotool is not installed";
    Child game;
    ASSERT_TRUE(StartGame(game, {"--dump-state", "--data-dir", m_tmp.path().string()}));
    ASSERT_FALSE(NextState(game).is_discarded()) << game.err();
    // The accept button sits at the bottom centre of the consent panel.
    ASSERT_EQ(RunTool({xdotool, "mousemove", "640", "560", "sleep", "0.2", "click", "1"}), 0);
    ASSERT_TRUE(WaitForState(game, [](const Json& j) { return j["game"] == "PLAYING"; }).is_object())
        << "the first run never started: " << game.err();
    Json waiting = WaitForState(game, RiderWaits());
    ASSERT_TRUE(waiting.is_object()) << "the rider never waited at the first guided road";
    const double waitX = waiting["rider"]["x"].get<double>();

    // The dots of the first road, as a new player's first run shows them.
    const int dots[][2] = {{636, 547}, {768, 557}, {903, 541}, {1042, 509}};
    std::vector<std::string> drag{xdotool, "mousemove", "636", "547", "mousedown", "1"};
    for (int d = 0; d + 1 < 4; ++d)
        for (int k = 1; k <= 6; ++k) {
            int x = dots[d][0] + (dots[d + 1][0] - dots[d][0]) * k / 6;
            int y = dots[d][1] + (dots[d + 1][1] - dots[d][1]) * k / 6;
            for (const std::string& a : {std::string("mousemove"), std::to_string(x), std::to_string(y),
                                         std::string("sleep"), std::string("0.03")})
                drag.push_back(a);
        }
    drag.insert(drag.end(), {"mouseup", "1"});
    ASSERT_EQ(RunTool(drag), 0);
    Json rides = WaitForState(game, [waitX](const Json& j) {
        return j["rider"].is_object() && j["rider"]["x"].get<double>() > waitX + 2.0;
    });
    ASSERT_TRUE(rides.is_object()) << "the traced road never carried the rider on";
    EXPECT_EQ(rides["roads"], 1) << "a guided road is not a drawn one";

    game.Signal(SIGTERM);
    EXPECT_EQ(game.Finish(30.0), 0) << game.err();
}

// A player who has finished the first guided run, played by a scripted finger at exactly 1/60 s
// a frame, so every step meets the game on the frame it was written for: accept the terms, tap
// play, watch the intro, draw a road under the waiting rider, ride it, lose, and play again.
TEST_F(WindowRun, APlayerDrawsARoadTheRiderLandsOnAndPlaysAgain) {
    // Frames from launch, found by playing this script with the state dump.
    constexpr long kAccept = 60, kPlay = 120, kStroke = 480, kPlayAgain = 840;
    {
        host::World world;
        auto& prefs = world.Get<host::PlayerPrefs>();
        prefs.OpenFile((m_tmp.path() / host::kPrefsFileName).string());
        prefs.SetString(TutorialManager::kSaveKey, R"({"CompleteTutorialList":[0]})");
        ASSERT_TRUE(prefs.Save());
    }
    FingerLines finger;
    finger.Tap(kAccept, 640, 560);  // the consent panel's accept button
    finger.Tap(kPlay, 640, 646);    // the menu's play button
    // The rider waits at the centre of the screen: a stroke from just behind it, a little below,
    // to the right edge.
    finger.Stroke(kStroke, {560, 540}, {1240, 637}, 42);
    finger.Tap(kPlayAgain, 780, 580);  // the results' play again button
    const auto script = m_tmp.path() / "finger.jsonl";
    ASSERT_TRUE(finger.Write(script));

    Child game;
    ASSERT_TRUE(
        StartGame(game, {"--dump-state", "--input", script.string(), "--data-dir", m_tmp.path().string()}));
    Json intro = WaitForState(game, [](const Json& j) { return j["game"] == "PLAYING"; });
    ASSERT_TRUE(intro.is_object()) << "play never started a run: " << game.err();
    EXPECT_GT(intro["frame"].get<long>(), kPlay);
    EXPECT_EQ(intro["rider"]["state"], "RUN_INTRO");

    Json waiting = WaitForState(game, RiderWaits());
    ASSERT_TRUE(waiting.is_object()) << "the rider never waited for a stroke";
    EXPECT_LE(waiting["frame"].get<long>(), kStroke) << "the stroke came before the rider waited";
    EXPECT_EQ(waiting["rider"]["state"], "WAIT_FOR_INPUT");
    EXPECT_EQ(waiting["landings"], 0);

    // Landed, and riding on along the new road.
    const double waitX = waiting["rider"]["x"].get<double>();
    Json landed = WaitForState(game, [waitX](const Json& j) {
        return j["landings"].get<long>() >= 1 && j["rider"].is_object() &&
               j["rider"]["x"].get<double>() > waitX + 1.0;
    });
    ASSERT_TRUE(landed.is_object()) << "the rider never landed on the drawn road and rode on";
    EXPECT_EQ(landed["roadsDrawn"], 1);
    EXPECT_EQ(landed["game"], "PLAYING");

    // The road ends and the rider falls: the results screen shows before play again is tapped.
    Json over = WaitForState(game, [](const Json& j) { return j["game"] == "END"; });
    ASSERT_TRUE(over.is_object()) << "the run never ended";
    EXPECT_LT(over["frame"].get<long>(), kPlayAgain);
    EXPECT_GT(over["score"].get<int>(), 0);
    Json again = WaitForState(game, [](const Json& j) { return j["game"] == "PLAYING"; });
    ASSERT_TRUE(again.is_object()) << "play again did not start a run";
    EXPECT_GT(again["frame"].get<long>(), kPlayAgain);
    EXPECT_EQ(again["landings"], 1);

    game.Signal(SIGTERM);
    EXPECT_EQ(game.Finish(30.0), 0) << game.err();
}

TEST_F(WindowRun, QuickClickIsAPressThenARelease) {
    std::string xdotool = windowtest::FindProgram("xdotool");
    if (xdotool.empty()) GTEST_SKIP() << "xdotool is not installed";
    Child game;
    ASSERT_TRUE(StartGame(game, {"--dump-state", "--data-dir", m_tmp.path().string()}));
    ASSERT_FALSE(NextState(game).is_discarded()) << game.err();
    // Down and up within one frame: a button under it must still see the finger go down,
    // then up, or the click is lost.
    ASSERT_EQ(RunTool({xdotool, "mousemove", "20", "700", "click", "1"}), 0);
    Json after = WaitForState(
        game, [](const Json& j) { return j["input"]["releases"].get<long>() >= 1; }, 120.0, kFewLines);
    ASSERT_TRUE(after.is_object()) << "the click never reached the game: " << game.err();
    EXPECT_EQ(after["input"]["presses"], 1);
    EXPECT_EQ(after["input"]["touchBegins"], 1);
    EXPECT_EQ(after["input"]["touchEnds"], 1);
    EXPECT_GE(after["input"]["heldFrames"].get<long>(), 1);
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Finish(30.0), 0) << game.err();
}

TEST_F(WindowRun, F3TogglesTheFrameTimeOverlay) {
    std::string xdotool = windowtest::FindProgram("xdotool");
    if (xdotool.empty()) GTEST_SKIP() << "xdotool is not installed";
    Child game;
    ASSERT_TRUE(StartGame(game, {"--dump-state", "--data-dir", m_tmp.path().string()}));
    Json state = NextState(game);
    ASSERT_FALSE(state.is_discarded()) << game.err();
    EXPECT_EQ(state["overlay"], false);
    // Keys go to the window under the pointer when no window manager gives focus.
    ASSERT_EQ(RunTool({xdotool, "mousemove", "640", "360", "key", "F3"}), 0);
    Json shown = WaitForState(
        game, [](const Json& j) { return j["overlay"] == true; }, 120.0, kFewLines);
    EXPECT_TRUE(shown.is_object()) << "F3 never showed the overlay: " << game.err();
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Finish(30.0), 0) << game.err();
}

TEST_F(WindowRun, ResizedWindowIsTheNewScreenSize) {
    std::string xdotool = windowtest::FindProgram("xdotool");
    if (xdotool.empty()) GTEST_SKIP() << "xdotool is not installed";
    Child game;
    ASSERT_TRUE(StartGame(game, {"--dump-state", "--data-dir", m_tmp.path().string()}));
    Json state = NextState(game);
    ASSERT_FALSE(state.is_discarded()) << game.err();
    EXPECT_EQ(state["screen"], Json::array({1280, 720}));
    ASSERT_EQ(RunTool({xdotool, "search", "--name", "^Slopeline$", "windowsize", "%@", "960", "540"}), 0);
    Json resized = WaitForState(
        game,
        [](const Json& j) {
            return j["screen"] == Json::array({960, 540});
        },
        120.0, kFewLines);
    EXPECT_TRUE(resized.is_object()) << "the window never became 960 x 540: " << game.err();
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Finish(30.0), 0) << game.err();
}

TEST_F(WindowRun, ScreenshotIsTheWindowAsAPng) {
    auto shot = m_tmp.path() / "shot.png";
    Child game;
    ASSERT_TRUE(StartGame(game, {"--screenshot", shot.string(), "--frames", "30", "--data-dir",
                                 (m_tmp.path() / "data").string()}));
    ASSERT_EQ(game.Finish(60.0), 0) << game.err();

    windowtest::Png png;
    std::string why;
    ASSERT_TRUE(png.Read(shot, why)) << why;
    EXPECT_EQ(png.width, 1280);
    EXPECT_EQ(png.height, 720);
    // A drawn frame, not a cleared one: many colours (shapes, their smoothed edges, text).
    std::set<uint32_t> colours;
    for (int y = 0; y < png.height; y += 2)
        for (int x = 0; x < png.width; x += 2) colours.insert(png.Pixel(x, y));
    EXPECT_GE(colours.size(), 32u);
    EXPECT_FALSE(std::filesystem::exists(shot.string() + ".tmp"));
    EXPECT_TRUE(std::filesystem::exists(m_tmp.path() / "data" / "prefs.sqlite3"));
}

TEST_F(WindowRun, FrameStatsHaveALinePerFrameWithItsCpuTimeAndAllocations) {
    auto stats = m_tmp.path() / "frames.tsv";
    Child game;
    ASSERT_TRUE(StartGame(game, {"--frame-stats", stats.string(), "--frames", "20", "--data-dir",
                                 (m_tmp.path() / "data").string()}));
    ASSERT_EQ(game.Finish(60.0), 0) << game.err();
    std::istringstream lines(storetest::ReadFile(stats.string()));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "frame\tcpu_us\tallocations");
    long expected = 0;
    double cpu = 0.0;
    long allocations = 0, frame = 0;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        ASSERT_TRUE(fields >> frame >> cpu >> allocations) << line;
        EXPECT_EQ(frame, expected++);
        EXPECT_GT(cpu, 0.0) << line;  // every frame steps the game and draws
        EXPECT_GE(allocations, 0);
    }
    EXPECT_EQ(expected, 20);
}

TEST_F(WindowRun, ScreenshotThatCannotBeWrittenFails) {
    // The picture's temporary name is taken by a folder: the write fails after the run (a name
    // taken by a folder itself is refused with the command line).
    auto shot = m_tmp.path() / "shot.png";
    std::filesystem::create_directories(shot.string() + ".tmp");
    Child game;
    ASSERT_TRUE(StartGame(game, {"--screenshot", shot.string(), "--frames", "3", "--data-dir",
                                 (m_tmp.path() / "data").string()}));
    EXPECT_EQ(game.Finish(60.0), 1);
    EXPECT_NE(game.err().find("screenshot not written"), std::string::npos) << game.err();
    EXPECT_FALSE(std::filesystem::exists(shot));
    EXPECT_TRUE(std::filesystem::is_directory(shot.string() + ".tmp"));
}

}  // namespace

TEST_F(WindowRun, AReplayPlaysInTheWindowAsInTheSimulator) {
    const std::string replay = std::string(SLOPELINE_TEST_DATA_DIR) + "/replays/two-strokes.replay";
    Child game;
    ASSERT_TRUE(StartGame(game, {"--replay", replay, "--frames", "560"}));
    Json end = NextState(game, 60.0);
    ASSERT_TRUE(end.is_object()) << game.err();
    EXPECT_EQ(end["replayRun"], 1);
    EXPECT_EQ(end["same"], true) << end.dump();
    EXPECT_EQ(game.Finish(30.0), 0) << game.err();

    Child refused;
    ASSERT_TRUE(StartGame(refused, {"--replay", replay, "--data-dir", m_tmp.path().string()}));
    EXPECT_EQ(refused.Finish(30.0), 2) << "a replay plays on a fresh save";
}

TEST_F(WindowRun, AScriptedRunWritesItsSoundWithEverySoundAtItsFrame) {
    constexpr long kAccept = 60, kPlay = 120, kStroke = 480, kPlayAgain = 840, kFrames = 960;
    FingerLines finger;
    finger.Tap(kAccept, 640, 560);
    finger.Tap(kPlay, 640, 646);
    finger.Stroke(kStroke, {560, 540}, {1240, 637}, 42);
    finger.Tap(kPlayAgain, 780, 580);
    {
        host::World world;
        auto& prefs = world.Get<host::PlayerPrefs>();
        prefs.OpenFile((m_tmp.path() / host::kPrefsFileName).string());
        prefs.SetString(TutorialManager::kSaveKey, R"({"CompleteTutorialList":[0]})");
        ASSERT_TRUE(prefs.Save());
    }
    const auto script = m_tmp.path() / "finger.jsonl";
    const auto wav = m_tmp.path() / "run.wav";
    ASSERT_TRUE(finger.Write(script));
    Child game;
    ASSERT_TRUE(
        StartGame(game, {"--dump-state", "--input", script.string(), "--data-dir", m_tmp.path().string(),
                         "--frames", std::to_string(kFrames), "--audio-out", wav.string()}));
    ASSERT_EQ(game.Finish(240.0), 0) << game.err();

    // Which sound started on which frame, as the game reported it.
    const auto sounds = soundcheck::SoundsPlayed(game.out());
    auto first = [&](const std::string& name, long after) {
        return soundcheck::FirstFrame(sounds, name, after);
    };
    const long ok = first("UI_BUTTON_OK", 0), play = first("UI_BUTTON_PLAY", 0),
               land = first("LAND_SLOPE", kStroke), over = first("GAMEOVER", kStroke),
               again = first("UI_BUTTON_REPLAY", kPlayAgain);
    EXPECT_NEAR(ok, kAccept + 2, 2) << game.out();
    EXPECT_NEAR(play, kPlay + 2, 2);
    ASSERT_GT(land, kStroke);
    ASSERT_GT(over, land);
    EXPECT_NEAR(again, kPlayAgain + 2, 2);

    std::vector<float> mix = ReadWavLeft(wav);
    ASSERT_EQ(static_cast<long>(mix.size()), kFrames * kFrameSamples);
    const auto clipped = std::count_if(mix.begin(), mix.end(), [](float v) { return std::fabs(v) > 0.99f; });
    EXPECT_LT(clipped, static_cast<long>(mix.size() / 2000)) << "the mix leaves headroom";
    auto startOf = soundcheck::StartOf;
    struct Heard {
        const char* clip;
        long frame;
    };
    for (Heard h :
         {Heard{"UIOk", ok}, Heard{"UIPlay", play}, Heard{"GameOver", over}, Heard{"UIReplay", again}}) {
        std::vector<float> ref = ContentClip(h.clip);
        ASSERT_FALSE(ref.empty()) << h.clip;
        const double at = Match(mix, startOf(h.frame), ref, ref.size());
        // Half a second before the sound began, the mix holds none of it.
        const long earlier = startOf(h.frame) - static_cast<long>(ref.size()) - 24000;
        EXPECT_GT(at, 0.4) << h.clip << " at frame " << h.frame;
        EXPECT_LT(Match(mix, earlier, ref, ref.size()), 0.25) << h.clip << " before it was played";
    }
    // The landing's thud (its pitch varies) stands out of the music.
    EXPECT_GT(Rms(mix, startOf(land), 4800), 2.0 * Rms(mix, startOf(land) - 9600, 4800));

    // The menu loop from launch, the run's loop from the play button on, silence after the fall.
    std::vector<float> menu = ContentClip("MenuLoop"), run = ContentClip("GameLoop");
    EXPECT_GT(Match(mix, 0, menu, 24000), 0.9) << "the menu loop alone before any button";
    const long runAt = startOf(play) + 24000;  // half a second into the run
    EXPECT_GT(Match(mix, runAt, run, 24000, 24000), 0.9) << "the run's loop under the wind";
    EXPECT_LT(Match(mix, runAt, menu, 24000, static_cast<size_t>(runAt)), 0.4) << "the menu loop stopped";
    EXPECT_LT(Rms(mix, startOf(over) + 72000, 4800), 0.5 * Rms(mix, runAt, 4800)) << "the run's music faded";
}

TEST_F(WindowRun, WithoutASoundDeviceTheGameRunsSilent) {
    const auto wav = m_tmp.path() / "silent.wav";
    Child game;
    ASSERT_TRUE(StartGame(
        game,
        {"--dump-state", "--frames", "90", "--audio-out", wav.string(), "--data-dir", m_tmp.path().string()},
        "no-such-driver"));
    EXPECT_EQ(game.Finish(60.0), 0) << game.err();
    EXPECT_NE(game.out().find("\"audio\":false"), std::string::npos) << game.out();
    // The mix is still made: only the device is missing.
    std::vector<float> mix = ReadWavLeft(wav);
    EXPECT_EQ(mix.size(), 90u * kFrameSamples);
    EXPECT_GT(Rms(mix, 0, 48000), 0.01) << "the menu loop was mixed";
}
