// slopeline-sim: runs the game without a window at a fixed 1/60 s frame.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "analytics/TrackingData.h"
#include "app/CommandLine.h"
#include "character/MainCharacter.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "frontends/headless/FingerScript.h"
#include "frontends/headless/HeadlessPlatform.h"
#include "game/ContentCheck.h"
#include "game/GameScene.h"
#include "host/DataDir.h"
#include "host/Log.h"
#include "host/PlayerPrefs.h"
#include "host/Resources.h"
#include "host/World.h"
#include "progress/InventoryManager.h"

namespace {

constexpr const char* kUsage =
    "usage: slopeline-sim [options]\n"
    "\n"
    "Runs Slopeline headless at a fixed 1/60 s frame on a 1280x720 screen.\n"
    "\n"
    "options:\n"
    "  --runs N          play N runs, each started as the play button would (default 0)\n"
    "  --seconds S       a run still going after S seconds goes home (default 30)\n"
    "  --frames N        without --runs: frames to run in the menu (default 600)\n"
    "  --json            print one JSON object per finished run, then a summary object\n"
    "  --data-dir DIR    keep the saved game in DIR (default: in memory, nothing kept)\n"
    "  --seed N          random seed (default 1)\n"
    "  --check-content   load and check every content file the game reads; each error is\n"
    "                    printed with its file and field; exit 1 when there is any\n"
    "  --content-dir DIR read the content from DIR instead of the built-in content folder\n"
    "  --input FILE      play a finger from JSON lines {\"f\": frame, \"down\": true|false,\n"
    "                    \"x\": px, \"y\": py} (pixels of the 1280x720 screen, origin top left;\n"
    "                    frames count from each run's start; the same file plays in every run)\n"
    "  --record FILE     write the finger that was played, in the same format\n"
    "  --trace N         print the rider's state to stderr every N frames\n"
    "  --verbose         keep the game's log output on\n"
    "  --help            show this text\n";

struct Options {
    uint32_t seed = 1;
    long frames = 600;
    long runs = 0;
    double seconds = 30.0;
    bool json = false;
    bool checkContent = false;
    bool verbose = false;
    long trace = 0;
    std::string dataDir;
    std::string contentDir;
    std::string inputFile;
    std::string recordFile;
};

// Returns 0 to run, 1 when help was shown, 2 on a bad command line.
int Parse(int argc, char** argv, Options& opt) {
    app::CommandLine cl("slopeline-sim", argc, argv);
    while (cl.Next()) {
        std::string_view a = cl.flag();
        auto value = [&] { return cl.Value(); };
        auto number = [&](double min, double max, bool whole, double& out) { return cl.Number(min, max, whole, out); };
        double v = 0;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 1;
        } else if (a == "--seed") {
            if (!number(0, 4294967295.0, true, v)) return 2;
            opt.seed = static_cast<uint32_t>(v);
        } else if (a == "--frames") {
            if (!number(0, 1e8, true, v)) return 2;
            opt.frames = static_cast<long>(v);
        } else if (a == "--runs") {
            if (!number(0, 1e6, true, v)) return 2;
            opt.runs = static_cast<long>(v);
        } else if (a == "--seconds") {
            if (!number(0.1, 86400, false, v)) return 2;
            opt.seconds = v;
        } else if (a == "--data-dir" || a == "--content-dir") {
            const char* s = cl.Folder();
            if (!s) return 2;
            (a == "--data-dir" ? opt.dataDir : opt.contentDir) = s;
        } else if (a == "--input" || a == "--record") {
            const char* s = value();
            if (!s) return 2;
            (a == "--input" ? opt.inputFile : opt.recordFile) = s;
        } else if (a == "--trace") {
            if (!number(1, 1e6, true, v)) return 2;
            opt.trace = static_cast<long>(v);
        } else if (a == "--json") {
            opt.json = true;
        } else if (a == "--check-content") {
            opt.checkContent = true;
        } else if (a == "--verbose") {
            opt.verbose = true;
        } else {
            cl.Unknown();
            return 2;
        }
    }
    return 0;
}


}  // namespace

int main(int argc, char** argv) {
    Options opt;
    int parsed = Parse(argc, argv, opt);
    if (parsed == 1) return 0;
    if (parsed == 2) return 2;

    host::World world(opt.seed);
    if (!opt.contentDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(opt.contentDir, ec)) {
            std::fprintf(stderr, "slopeline-sim: --content-dir wants an existing folder, got '%s'\n",
                         opt.contentDir.c_str());
            return 2;
        }
        world.Get<host::Resources>().SetRoot(opt.contentDir);
    }
    if (opt.checkContent) {
        int errors = game::CheckContent(world);
        std::printf("%d content error(s) in %s\n", errors, world.Get<host::Resources>().root().c_str());
        return errors == 0 ? 0 : 1;
    }

    // Every file named on the command line is checked before the store is opened or created.
    headless::FingerScript finger;
    headless::FingerRecorder recorder;
    std::string error;
    if (!opt.inputFile.empty() && !finger.LoadFile(opt.inputFile, error)) {
        std::fprintf(stderr, "slopeline-sim: --input: %s\n", error.c_str());
        return 2;
    }
    if (!opt.recordFile.empty() && !recorder.Open(opt.recordFile, error)) {
        std::fprintf(stderr, "slopeline-sim: --record: %s\n", error.c_str());
        return 2;
    }
    if (!opt.dataDir.empty()) {
        if (!app::CommandLine::MakeFolder("slopeline-sim", "--data-dir", opt.dataDir)) return 2;
        world.Get<host::PlayerPrefs>().OpenFile(
            (std::filesystem::path(opt.dataDir) / host::kPrefsFileName).string());
    }

    game::GameScene& scene = world.Get<game::GameScene>();
    game::SceneOptions sceneOptions;
    sceneOptions.keepLogOutput = opt.verbose;
    scene.Build(sceneOptions);

    headless::HeadlessPlatform platform;
    long frame = 0;
    long runFrame = -1;  // frames since the current run started; -1 outside runs
    auto step = [&] {
        host::FrameInput in;
        platform.NextFrame(in);
        if (runFrame >= 0) {
            headless::FingerScript::Step f = finger.At(runFrame);
            headless::FingerScript::Step before = runFrame > 0 ? finger.At(runFrame - 1) : headless::FingerScript::Step{};
            in.input = headless::FingerScript::ToInput(before, f, static_cast<float>(in.screenHeight));
            recorder.Record(runFrame, f);
        }
        host::StepFrame(world, in);
        platform.Present(world);
        if (opt.trace > 0 && frame % opt.trace == 0 && scene.rider) {
            host::Vector3 p = scene.rider->transform().position();
            std::fprintf(stderr, "frame %ld: rider (%.2f, %.2f) state %d status %d speed %.2f fuel %.2f score %d\n",
                         frame, p.x, p.y, static_cast<int>(scene.rider->state()),
                         static_cast<int>(scene.rider->status()), scene.rider->currentSpeed(),
                         scene.inGameData.CurrentFuel(), scene.inGameData.ScoreInGame());
        }
        ++frame;
        if (runFrame >= 0) ++runFrame;
    };

    using Json = nlohmann::ordered_json;
    int bestScore = 0;
    step();  // the scene's first frame, as the menu shows it
    if (opt.runs == 0) {
        for (long i = 1; i < opt.frames; ++i) step();
    }
    for (long run = 1; run <= opt.runs; ++run) {
        GameManager& gm = *scene.gameManager;
        runFrame = 0;
        recorder.BeginRun();
        gm.StartGame();
        double start = world.time().unscaledTimeAsDouble();
        bool wentHome = false;
        while (gm.IsState(GameManager::State::PLAYING) || gm.IsState(GameManager::State::PAUSE)) {
            if (world.time().unscaledTimeAsDouble() - start >= opt.seconds - 1e-9) {
                // Leaving as the pause screen's home control does.
                ActionExt::Raise(GameEvents::BACK_HOME);
                wentHome = true;
                break;
            }
            step();
        }
        double seconds = world.time().unscaledTimeAsDouble() - start;
        runFrame = -1;
        step();  // the frame after the run ends
        int score = scene.inGameData.ScoreInGame();
        bestScore = std::max(bestScore, score);
        if (opt.json) {
            Json j;
            j["run"] = run;
            j["score"] = score;
            j["distance"] = std::round(scene.inGameData.CurrentDistance() * 1000.0) / 1000.0;
            j["deadBy"] = wentHome ? "HOME" : MainCharacterTypes::Name(scene.trackingData.DeadType());
            j["seconds"] = std::round(seconds * 1000.0) / 1000.0;
            j["highScore"] = scene.profileData.HighScore();
            j["gold"] = scene.inventoryManager ? scene.inventoryManager->TotalGold() : 0;
            j["patternLevel"] = scene.profileData.PaternLevel();
            j["coins"] = scene.trackingData.CountSoftCurrency();
            j["perfectLandings"] = scene.rider ? scene.rider->perfectLandingCount() : 0;
            j["flights"] = scene.rider ? scene.rider->flightCount() : 0;
            std::printf("%s\n", j.dump().c_str());
            std::fflush(stdout);
        }
    }
    world.Quit();

    Json summary;
    summary["summary"] = true;
    summary["runs"] = opt.runs;
    summary["frames"] = frame;
    summary["seed"] = opt.seed;
    summary["bestScore"] = bestScore;
    summary["highScore"] = scene.profileData.HighScore();
    summary["gold"] = scene.inventoryManager ? scene.inventoryManager->TotalGold() : 0;
    summary["seconds"] = std::round(world.time().unscaledTimeAsDouble() * 1000.0) / 1000.0;
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(world.StateHash()));
    summary["stateHash"] = hash;
    std::printf("%s\n", summary.dump().c_str());
    if (!recorder.Close(error)) {
        std::fprintf(stderr, "slopeline-sim: --record: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
