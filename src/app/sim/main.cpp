// slopeline-sim: runs the game without a window at a fixed 1/60 s frame.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "analytics/SimpleTracker.h"
#include "analytics/TrackingData.h"
#include "app/CommandLine.h"
#include "character/MainCharacter.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "frontends/headless/Bot.h"
#include "frontends/headless/ContentHash.h"
#include "frontends/headless/FingerScript.h"
#include "frontends/headless/HeadlessPlatform.h"
#include "frontends/headless/ReplayFile.h"
#include "game/ContentCheck.h"
#include "game/GameScene.h"
#include "game/RunReport.h"
#include "game/RunSummary.h"
#include "host/data/DataDir.h"
#include "host/data/PlayerPrefs.h"
#include "host/data/Resources.h"
#include "host/object/Log.h"
#include "host/object/World.h"
#include "host/platform/Device.h"
#include "host/platform/EventUploader.h"
#include "host/platform/Screen.h"
#include "host/render/RenderRegistry.h"
#include "progress/InventoryManager.h"
#include "tutorial/TutorialManager.h"

namespace {

// Runs the game headless: the command line becomes a list of run plans, and one `step` closure
// advances a single world and scene frame by frame through all of them. Each run is seeded,
// started, fed a finger by a script, a replay or a bot, and stepped until its game ends or its
// time is up. Its report then goes to the recorder, the totals and, for a replay, the comparison.
// The run loop and `step` share `runFrame`, `plan`, `bot`, `before` and `diff`, so these must be
// set before stepping. Exit status 2 means a bad command line or unusable input, 1 a failed
// result.
constexpr const char* kUsage =
    "usage: slopeline-sim [options]\n"
    "\n"
    "Runs Slopeline headless at a fixed 1/60 s frame on a 1280x720 screen.\n"
    "\n"
    "options:\n"
    "  --runs N          play N runs, each started as the play button would (default 0)\n"
    "  --seconds S       a run still going after S seconds goes home (default 30)\n"
    "  --frames N        without --runs: frames to run in the menu (default 600)\n"
    "  --json            print one JSON object per finished run (with the stage, sub-stage\n"
    "                    and pattern it ended in and its reverse-gravity events), then a\n"
    "                    summary object (distance percentiles, landings, deaths by cause,\n"
    "                    speed)\n"
    "  --data-dir DIR    keep the saved game in DIR (default: in memory, nothing kept; a\n"
    "                    fresh folder is a new player, who starts with the guided run)\n"
    "  --new-player      the in-memory save starts empty, as a new player's (the guided\n"
    "                    first run); without it, it starts past every guided run\n"
    "  --seed N          random seed (default 1); run R draws from a seed of its own\n"
    "                    made from N and R, so that a replay can start it afresh\n"
    "  --check-content   load and check every content file the game reads; each error is\n"
    "                    printed with its file and field; exit 1 when there is any\n"
    "  --content-dir DIR read the content from DIR instead of the built-in content folder\n"
    "  --input FILE      play a finger from JSON lines {\"f\": frame, \"down\": true|false,\n"
    "                    \"x\": px, \"y\": py} (pixels of the 1280x720 screen, origin top left;\n"
    "                    frames count from each run's start; the same file plays in every run)\n"
    "  --record FILE     write the runs as a replay: per run a header line (format, game\n"
    "                    version, seed, content hash, screen, seconds), the finger lines,\n"
    "                    the expected state every 60 frames and the run's end\n"
    "  --replay FILE     play the runs of a replay and compare them with what it expects;\n"
    "                    one from another format or other content is refused. Exits 1\n"
    "                    naming the first frame and the parts of the state that differ\n"
    "  --update          with --replay: play it again on today's game (its bot plays\n"
    "                    again if a bot recorded it) and rewrite the file\n"
    "  --bot             a bot plays, with a finger, from what the screen shows\n"
    "  --bot-skill S     the bot's skill from 0 to 1 (default 1): less is later and less\n"
    "                    accurate\n"
    "  --hash-every N    print {\"run\", \"frame\", \"hash\", and one hash per part} every N\n"
    "                    frames (frames count from each run's start)\n"
    "  --trace N         print the rider's state and the stage's items to stderr every N frames\n"
    "  --export-csv      after the runs, write the play log's four CSV reports into\n"
    "                    DIR/Share/ (needs --data-dir)\n"
    "  --clear-tracker-report  empty the play log before the runs\n"
    "  --verbose         keep the game's log output on\n"
    "  --help            show this text\n";

// The defaults describe a call without flags: no runs, 600 frames in the menu. An empty string
// stands for a flag that was not given, and 0 in `trace` or `hashEvery` means off, which is why
// those two flags accept nothing below 1.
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
    std::string replayFile;
    bool update = false;
    bool bot = false;
    bool newPlayer = false;
    // Read only when `bot` is set. With --update, a run that a bot recorded takes its skill from
    // the replay's header instead.
    double botSkill = 1.0;
    long hashEvery = 0;
    // Tells `--runs 0` apart from no --runs at all. `runs` is 0 in both cases, but only the first
    // contradicts --replay.
    bool runsGiven = false;
    bool exportCsv = false;
    bool clearTrackerReport = false;
};

// Flags that contradict each other: 2 after one message, else 0.
int CheckCombination(const app::CommandLine& cl, const Options& opt) {
    // The first clash found wins, so a line with several contradictions still gets one message.
    // --seed and --seconds are accepted beside --replay, but the replayed runs take both values
    // from their own headers.
    const char* clash = nullptr;
    if (!opt.replayFile.empty() && (opt.bot || !opt.inputFile.empty()))
        clash = "--replay plays its own finger: no --bot or --input with it";
    else if (!opt.replayFile.empty() && opt.runsGiven)
        clash = "--replay plays the runs it holds: no --runs with it";
    else if (opt.bot && !opt.inputFile.empty())
        clash = "--bot and --input are two fingers: choose one";
    else if (opt.newPlayer && (!opt.dataDir.empty() || !opt.replayFile.empty()))
        clash = "--new-player is for the in-memory save: a data folder keeps its own, a replay says its own";
    else if (opt.update && (opt.replayFile.empty() || !opt.recordFile.empty()))
        clash = "--update rewrites the file given to --replay (and no other)";
    else if (opt.exportCsv && opt.dataDir.empty())
        clash = "--export-csv writes into the data folder: give --data-dir";
    if (!clash) return 0;
    cl.Fail(clash);
    return 2;
}

// Returns 0 to run, 1 when help was shown, 2 on a bad command line.
int Parse(int argc, char** argv, Options& opt) {
    app::CommandLine cl("slopeline-sim", argc, argv);
    // A flag given twice keeps its last value. --help returns as soon as it is met: `--help
    // --bogus` shows the text, while `--bogus --help` stops at the unknown option with 2.
    while (cl.Next()) {
        std::string_view a = cl.flag();
        auto value = [&] { return cl.Value(); };
        auto number = [&](double min, double max, bool whole, double& out) {
            return cl.Number(min, max, whole, out);
        };
        double v = 0;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 1;
        } else if (a == "--seed") {
            // `number` has already refused fractions and values out of range, and a double holds
            // every whole number up to 4294967295 exactly, so the cast below cannot change the
            // value.
            if (!number(0, 4294967295.0, true, v)) return 2;
            opt.seed = static_cast<uint32_t>(v);
        } else if (a == "--frames") {
            if (!number(0, 1e8, true, v)) return 2;
            opt.frames = static_cast<long>(v);
        } else if (a == "--runs") {
            if (!number(0, 1e6, true, v)) return 2;
            opt.runs = static_cast<long>(v);
            opt.runsGiven = true;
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
        } else if (a == "--replay") {
            const char* s = value();
            if (!s) return 2;
            opt.replayFile = s;
        } else if (a == "--update") {
            opt.update = true;
        } else if (a == "--new-player") {
            opt.newPlayer = true;
        } else if (a == "--bot") {
            opt.bot = true;
        } else if (a == "--bot-skill") {
            if (!number(0, 1, false, v)) return 2;
            opt.botSkill = v;
        } else if (a == "--hash-every") {
            if (!number(1, 1e8, true, v)) return 2;
            opt.hashEvery = static_cast<long>(v);
        } else if (a == "--trace") {
            if (!number(1, 1e6, true, v)) return 2;
            opt.trace = static_cast<long>(v);
        } else if (a == "--json") {
            opt.json = true;
        } else if (a == "--check-content") {
            opt.checkContent = true;
        } else if (a == "--export-csv") {
            opt.exportCsv = true;
        } else if (a == "--clear-tracker-report") {
            opt.clearTrackerReport = true;
        } else if (a == "--verbose") {
            opt.verbose = true;
        } else {
            cl.Unknown();
            return 2;
        }
    }
    // Combinations are judged only after the whole line is read, so the order in which the flags
    // were typed makes no difference.
    return CheckCombination(cl, opt);
}

using Json = nlohmann::ordered_json;

// One run's finger: a file's, a replay's, a bot's, or none.
struct RunPlan {
    // Seeds the world and, when there is one, the bot, and goes into the recorded header.
    uint32_t seed = 0;
    double seconds = 30.0;
    // Borrowed: it points into the loaded replay or at the --input script in `main`, and both must
    // stay alive and unmoved while the plans are in use.
    const headless::FingerScript* finger = nullptr;
    // When set, a bot plays the run and `finger` is not consulted; when both are empty the run
    // gets no finger at all.
    std::optional<double> botSkill;
    const headless::ReplayRun* expected = nullptr;  // compared with, when replaying
};

// What went differently from a replay's expectations in one run.
struct Differences {
    long frame = -1;  // first checked frame that differs (-1: none)
    std::vector<std::string> parts;
    std::string end;  // how the end differs ("" when alike)
    bool any() const { return frame >= 0 || !end.empty(); }
};

void Compare(const headless::ReplayCheck& want, const host::StateHashParts& got, Differences& d) {
    // Only the first mismatch is kept, because one divergence usually carries into the checks
    // after it and would bury the frame where it began. Equal whole hashes skip the look at the
    // parts.
    if (d.frame >= 0 || want.hash.whole == got.whole) return;
    d.frame = want.frame;
    for (int i = 0; i < static_cast<int>(host::StatePart::Count); ++i)
        if (want.hash.part[i] != got.part[i])
            d.parts.push_back(host::StateHashParts::Name(static_cast<host::StatePart>(i)));
}

// Lists the fields that differ, in a fixed order, and returns an empty string when the ends are
// alike. An expected score of 10 against an actual 12 gives `score 12 (expected 10)`; further
// differences follow after a comma.
std::string EndDifference(const headless::ReplayEnd& want, const headless::ReplayEnd& got) {
    std::string out;
    auto note = [&out](const std::string& what, const std::string& expected, const std::string& actual) {
        if (expected == actual) return;
        if (!out.empty()) out += ", ";
        out += what + " " + actual + " (expected " + expected + ")";
    };
    note("frames", std::to_string(want.frames), std::to_string(got.frames));
    note("score", std::to_string(want.score), std::to_string(got.score));
    note("deadBy", want.deadBy, got.deadBy);
    note("perfectLandings", std::to_string(want.perfectLandings), std::to_string(got.perfectLandings));
    note("flights", std::to_string(want.flights), std::to_string(got.flights));
    note("hash", headless::HashText(want.hash), headless::HashText(got.hash));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    int parsed = Parse(argc, argv, opt);
    if (parsed == 1) return 0;
    if (parsed == 2) return 2;
    const auto wallStart = std::chrono::steady_clock::now();

    // Loaded before the world exists and left unchanged afterwards, since the plans keep pointers
    // to its runs and their fingers.
    headless::ReplayFile replay;
    std::string error;
    if (!opt.replayFile.empty() && !replay.Load(opt.replayFile, error)) {
        std::fprintf(stderr, "slopeline-sim: --replay: %s\n", error.c_str());
        return 2;
    }

    host::World world(opt.seed);
    if (!opt.contentDir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(opt.contentDir, ec)) {
            std::fprintf(stderr, "slopeline-sim: --content-dir wants an existing folder, got '%s'\n",
                         opt.contentDir.c_str());
            return 2;
        }
        // The root has to be set before the content check, the hash and the scene below, which
        // would otherwise work from the built-in folder.
        world.Get<host::Resources>().SetRoot(opt.contentDir);
    }
    // The check replaces the run: it returns before a save is opened, a recording is created or a
    // scene is built.
    if (opt.checkContent) {
        int errors = game::CheckContent(world);
        std::printf("%d content error(s) in %s\n", errors, world.Get<host::Resources>().root().c_str());
        return errors == 0 ? 0 : 1;
    }
    // Stays 0 unless a replay or a recording needs it, so that a plain run does not have to hash
    // the content folder.
    uint64_t contentHash = 0;
    if ((!opt.replayFile.empty() || !opt.recordFile.empty()) &&
        !headless::HashContent(world.Get<host::Resources>().root(), contentHash, error)) {
        std::fprintf(stderr, "slopeline-sim: %s\n", error.c_str());
        return 2;
    }
    // One scene serves every run and is laid out once for one screen. The first run's header
    // therefore sets the size, and a later run with another size is refused instead of being
    // played on the wrong layout.
    int width = 1280, height = 720;
    for (size_t i = 0; i < replay.runs.size(); ++i) {
        const headless::ReplayHeader& h = replay.runs[i].header;
        // --update skips this test, since its purpose is to play runs from earlier content on
        // today's game and write new expectations.
        if (!opt.update && !headless::ReplayFile::Playable(h, contentHash, error)) {
            std::fprintf(stderr, "slopeline-sim: --replay %s: run %zu: %s\n", opt.replayFile.c_str(), i + 1,
                         error.c_str());
            return 2;
        }
        if (i == 0) width = h.width, height = h.height;
        if (h.width != width || h.height != height) {
            std::fprintf(stderr,
                         "slopeline-sim: --replay %s: run %zu is for another screen size than run 1\n",
                         opt.replayFile.c_str(), i + 1);
            return 2;
        }
    }

    // Every file named on the command line is checked before the store is opened or created.
    headless::FingerScript finger;
    if (!opt.inputFile.empty() && !finger.LoadFile(opt.inputFile, error)) {
        std::fprintf(stderr, "slopeline-sim: --input: %s\n", error.c_str());
        return 2;
    }
    headless::ReplayWriter recorder;
    // An update is recorded beside the original, `a.jsonl` into `a.jsonl.new`, and renamed over it
    // only at the end. An early exit leaves the original as it was, and the fingers being played
    // come from the copy already in memory.
    const std::string recordPath = opt.update ? opt.replayFile + ".new" : opt.recordFile;
    if (!recordPath.empty() && !recorder.Open(recordPath, error)) {
        std::fprintf(stderr, "slopeline-sim: --record: %s\n", error.c_str());
        return 2;
    }
    // One save carries through all the runs, so the first header alone decides how it starts.
    // --new-player cannot disagree with it, because that flag is refused together with --replay.
    const bool newPlayer = opt.newPlayer || (!replay.runs.empty() && replay.runs.front().header.newPlayer);
    // Three ways to start: a folder's own save, an in-memory save marked as past the guided runs,
    // or an in-memory save left empty for a new player. The choice is made before the scene is
    // built.
    if (!opt.dataDir.empty()) {
        if (!app::CommandLine::MakeFolder("slopeline-sim", "--data-dir", opt.dataDir)) return 2;
        world.Get<host::PlayerPrefs>().OpenFile(
            (std::filesystem::path(opt.dataDir) / host::kPrefsFileName).string());
        world.Get<host::Device>().SetPersistentDataPath(opt.dataDir);
        host::OpenAnalytics(world, opt.dataDir);
    } else if (!newPlayer) {
        world.Get<host::PlayerPrefs>().SetString(TutorialManager::kSaveKey, TutorialManager::kGuidedRunsDoneSave);
    }

    // The scene lays itself out for the screen it is built on.
    world.Get<host::Screen>().SetSize(width, height, 96.f);
    world.Get<host::RenderRegistry>().SetDrawsWorld(false);  // nothing is painted here
    game::GameScene& scene = world.Get<game::GameScene>();
    game::SceneOptions sceneOptions;
    sceneOptions.keepLogOutput = opt.verbose;
    sceneOptions.sound = false;    // nobody listens to the simulator
    sceneOptions.scenery = false;  // nor looks at it
    scene.Build(sceneOptions);

    std::vector<RunPlan> plans;
    if (!opt.replayFile.empty()) {
        for (const headless::ReplayRun& r : replay.runs) {
            RunPlan p;
            p.seed = r.header.seed;
            p.seconds = r.header.seconds;
            // When comparing, even a run a bot recorded is played from its stored finger. When
            // updating, the bot plays afresh, because its old strokes answered what the old game
            // showed.
            if (opt.update && r.header.bot)
                p.botSkill = r.header.bot;
            else
                p.finger = &r.finger;
            // Left null when updating: the old expectations are about to be replaced, so a
            // difference from them is not a failure.
            if (!opt.update) p.expected = &r;
            plans.push_back(p);
        }
    } else {
        // Runs count from 1, the same number the reports print as `runNumber`, and each gets its
        // own seed from the pair. With --runs at 0 the list stays empty and only the menu is
        // stepped.
        for (long run = 1; run <= opt.runs; ++run) {
            RunPlan p;
            p.seed = headless::RunSeed(opt.seed, run);
            p.seconds = opt.seconds;
            if (opt.bot) p.botSkill = opt.botSkill;
            if (!opt.inputFile.empty()) p.finger = &finger;
            plans.push_back(p);
        }
    }

    headless::HeadlessPlatform platform(width, height);
    long frame = 0;
    long runFrame = -1;  // frames since the current run started; -1 outside runs
    long runNumber = 0;
    const RunPlan* plan = nullptr;
    std::unique_ptr<headless::Bot> bot;
    // The finger as it was one frame earlier. It is passed to `ToInput` along with the current
    // step, so it must be reset for each run or the last stroke of one run would leak into the
    // next.
    headless::FingerScript::Step before;
    Differences diff;
    // Advances one frame: gather input, step the world, present, trace, then count the frame and
    // hash the state if due. Menu frames, run frames and the frame after a run all go through
    // here, with `runFrame` telling them apart.
    auto step = [&] {
        host::FrameInput in;
        platform.NextFrame(in);
        if (runFrame >= 0) {
            // Starts as a lifted finger, which is what a run with neither a bot nor a script
            // plays.
            headless::FingerScript::Step f{runFrame, false, 0.f, 0.f};
            if (bot)
                f = bot->Next(runFrame);
            else if (plan->finger)
                f = plan->finger->At(runFrame);
            in.input = headless::FingerScript::ToInput(before, f, static_cast<float>(in.screenHeight));
            before = f;
            recorder.Finger(runFrame, f);
        }
        host::StepFrame(world, in);
        platform.Present(world);
        // Tested before `frame` is advanced, so the first frame printed is 0. This count runs over
        // the whole program and does not restart with each run, unlike the one used for hashes.
        if (opt.trace > 0 && frame % opt.trace == 0 && scene.rider) {
            host::Vector3 p = scene.rider->transform().position();
            std::fprintf(stderr,
                         "frame %ld: rider (%.2f, %.2f) state %d status %d speed %.2f fuel %.2f score %d\n",
                         frame, p.x, p.y, static_cast<int>(scene.rider->state()),
                         static_cast<int>(scene.rider->status()), scene.rider->currentSpeed(),
                         scene.inGameData.CurrentFuel(), scene.inGameData.ScoreInGame());
            if (std::string items = headless::Bot::Describe(scene); !items.empty())
                std::fprintf(stderr, "frame %ld: items %s\n", frame, items.c_str());
        }
        // Counted before the checks below, so a check at 60 holds the state after run frames 0 to
        // 59 have been played. Moving the increment would shift every check against recorded
        // replays.
        ++frame;
        if (runFrame >= 0) ++runFrame;
        // Checks count frames from the run's start, as replays do.
        long counted = runFrame >= 0 ? runFrame : frame;
        bool hashLine = opt.hashEvery > 0 && counted % opt.hashEvery == 0;
        // Checks fall on run frames 60, 120, 180 and so on. Frame 0 is left out because nothing
        // has been played yet, and -1 because no run is going.
        bool check = runFrame > 0 && runFrame % 60 == 0 && (recorder.isOpen() || (plan && plan->expected));
        if (!hashLine && !check) return;
        // Hashed once, and only on frames that need it, then shared by the printed line, the
        // recording and the comparison.
        host::StateHashParts hash;
        world.StateHash(&hash);
        if (hashLine) {
            Json j;
            if (runFrame >= 0) j["run"] = runNumber;
            j["frame"] = counted;
            headless::AddHashFields(j, hash);
            std::printf("%s\n", j.dump().c_str());
        }
        if (check && recorder.isOpen()) recorder.Check(runFrame, hash);
        if (check && plan && plan->expected) {
            for (const headless::ReplayCheck& c : plan->expected->checks)
                if (c.frame == runFrame) Compare(c, hash, diff);
        }
    };

    int failedRuns = 0;
    game::RunSummary totals;
    step();  // the scene's first frame, as the menu shows it
    // Done after the first frame and before any run, so the log that --export-csv writes holds
    // only what these runs add.
    if (opt.clearTrackerReport && scene.simpleTracker) scene.simpleTracker->ClearTrackerReport();
    // The loop starts at 1 because the frame above already counts: 600 asks for 599 more. With
    // `--frames 0` that first frame is still played.
    if (plans.empty()) {
        for (long i = 1; i < opt.frames; ++i) step();
    }
    for (const RunPlan& p : plans) {
        GameManager& gm = *scene.gameManager;
        plan = &p;
        ++runNumber;
        // Everything `step` carries from frame to frame is reset here, so a run does not depend on
        // the finger or the differences of the one before.
        diff = Differences{};
        before = headless::FingerScript::Step{};
        // A new bot for each run, seeded with that run's seed, so no state is carried over from
        // the bot of an earlier run.
        bot = p.botSkill ? std::make_unique<headless::Bot>(scene, p.seed, *p.botSkill) : nullptr;
        headless::ReplayHeader header;
        header.format = headless::ReplayFile::kFormat;
        header.game = world.Get<host::Device>().version();
        header.seed = p.seed;
        header.content = contentHash;
        header.width = width;
        header.height = height;
        header.seconds = p.seconds;
        header.bot = p.botSkill;
        header.newPlayer = newPlayer;
        recorder.BeginRun(header);
        // The world is reseeded before the run starts, so that whatever starting it draws already
        // comes from the run's own seed. `runFrame` is 0 by then, and the first `step` below feeds
        // finger frame 0.
        world.BeginRun(p.seed);
        runFrame = 0;
        scene.PlayNextRun();
        double start = world.time().unscaledTimeAsDouble();
        bool wentHome = false;
        // A paused game still counts as a run in progress, and its time keeps counting toward the
        // limit.
        while (gm.IsState(GameManager::State::PLAYING) || gm.IsState(GameManager::State::PAUSE)) {
            // The small allowance absorbs rounding in the summed frame times, which could
            // otherwise cost one extra frame. At 1/60 s a frame, 30 seconds ends after 1800 steps
            // and 0.1 after 6.
            if (world.time().unscaledTimeAsDouble() - start >= p.seconds - 1e-9) {
                // Leaving as the pause screen's home control does.
                ActionExt::Raise(GameEvents::BACK_HOME);
                wentHome = true;
                break;
            }
            step();
        }
        // Time, report and end hash are all taken before the extra `step` below, so they describe
        // the moment the run ended and not the frame after it.
        const double seconds = world.time().unscaledTimeAsDouble() - start;
        const game::RunReport report =
            game::RunReport::Take(scene, {runNumber, p.seed, runFrame, seconds, wentHome});
        const headless::ReplayEnd end = headless::ReplayEnd::Of(report, world.StateHash());
        recorder.End(end);
        totals.Add(report);
        // Cleared only once the report has used it. From here `step` sends no finger and makes no
        // replay check.
        runFrame = -1;
        step();  // the frame after the run ends
        if (p.expected) {
            const headless::ReplayRun& want = *p.expected;
            // A check the run did not live to see differs too.
            for (const headless::ReplayCheck& c : want.checks)
                if (c.frame > end.frames && diff.frame < 0) {
                    diff.frame = c.frame;
                    diff.parts = {"run ended at frame " + std::to_string(end.frames)};
                }
            // A replay without a recorded end is judged by its checks alone.
            if (want.end) diff.end = EndDifference(*want.end, end);
            if (diff.any()) {
                ++failedRuns;
                std::string parts;
                for (const std::string& s : diff.parts) parts += (parts.empty() ? "" : ", ") + s;
                std::fprintf(stderr, "slopeline-sim: --replay %s: run %ld differs", opt.replayFile.c_str(),
                             runNumber);
                if (diff.frame >= 0)
                    std::fprintf(stderr, " first at frame %ld (checked every 60 frames) in: %s", diff.frame,
                                 parts.c_str());
                if (!diff.end.empty())
                    std::fprintf(stderr, "%s its end: %s", diff.frame >= 0 ? ";" : " at", diff.end.c_str());
                std::fprintf(stderr, "\n");
            }
            // Printed for matching runs too, so a reader of stdout gets one verdict per run; the
            // readable explanation above goes to stderr.
            Json j;
            j["run"] = runNumber;
            j["replay"] = diff.any() ? "differs" : "same";
            if (diff.frame >= 0) {
                j["frame"] = diff.frame;
                j["parts"] = diff.parts;
            }
            if (!diff.end.empty()) j["end"] = diff.end;
            std::printf("%s\n", j.dump().c_str());
        }
        if (opt.json) std::printf("%s\n", report.json().dump().c_str());
        std::fflush(stdout);
    }
    // Remembered instead of returned, so that a failed export still lets the recording be finished
    // and the summary be printed before the program exits with 1.
    int exportFailed = 0;
    if (opt.exportCsv && (!scene.simpleTracker || !scene.simpleTracker->ExportToCSVFile())) {
        std::fprintf(stderr, "slopeline-sim: --export-csv: the reports could not all be written in %s/Share\n",
                     opt.dataDir.c_str());
        exportFailed = 1;
    }
    world.Quit();
    // Must succeed before the rename below, or an incomplete recording could replace a good
    // replay.
    if (!recorder.Close(error)) {
        std::fprintf(stderr, "slopeline-sim: --record: %s\n", error.c_str());
        return 1;
    }
    if (opt.update) {
        std::error_code ec;
        std::filesystem::rename(recordPath, opt.replayFile, ec);
        if (ec) {
            std::fprintf(stderr, "slopeline-sim: --update: cannot replace '%s': %s\n", opt.replayFile.c_str(),
                         ec.message().c_str());
            return 1;
        }
    }

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    Json summary;
    summary["summary"] = true;
    summary["runs"] = totals.runs();
    summary["frames"] = frame;
    summary["seed"] = opt.seed;
    summary["bestScore"] = totals.bestScore();
    summary["highScore"] = scene.profileData.HighScore();
    summary["gold"] = scene.inventoryManager ? scene.inventoryManager->TotalGold() : 0;
    summary["seconds"] = game::RunReport::Round(world.time().unscaledTimeAsDouble(), 3);
    summary["stateHash"] = headless::HashText(world.StateHash());
    totals.WriteTotals(summary);
    // Present for every --replay, and 0 with --update, where nothing is compared.
    if (!opt.replayFile.empty()) summary["replaysDiffering"] = failedRuns;
    // The one part of the output that depends on the machine, kept apart.
    summary["wall"] = {
        {"seconds", game::RunReport::Round(wall, 3)},
        {"realTimeFactor",
         wall > 0 ? game::RunReport::Round(world.time().unscaledTimeAsDouble() / wall, 1) : 0.0}};
    std::printf("%s\n", summary.dump().c_str());
    return failedRuns > 0 || exportFailed ? 1 : 0;
}
