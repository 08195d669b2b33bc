// slopeline: the game in a desktop window.
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <system_error>

#include "app/CommandLine.h"
#include "app/window/FrameStats.h"
#include "audio/SoundMgr.h"
#include "character/MainCharacter.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "frontends/headless/ContentHash.h"
#include "frontends/headless/FingerScript.h"
#include "frontends/headless/ReplayFile.h"
#include "frontends/sdl/SdlPlatform.h"
#include "game/GameScene.h"
#include "game/RunReport.h"
#include "host/audio/SoftwareMixer.h"
#include "host/data/DataDir.h"
#include "host/data/PlayerPrefs.h"
#include "tutorial/TutorialManager.h"
#include "host/data/Resources.h"
#include "host/object/World.h"
#include "host/platform/Device.h"
#include "host/platform/EventUploader.h"
#include "host/platform/Input.h"
#include "host/platform/Screen.h"
#include "host/ui/EventSystem.h"

namespace {

// Plays the game in a desktop window: flags are parsed, inputs loaded, the window opened, a save
// chosen and the scene built, and then one loop takes a frame from the platform, steps the world
// and presents it. A script or a `ReplayPlayer` may replace the pointer's input before the step,
// and the counters read the input after it. The scene is built only once the window has described
// its screen and the save is in place. After the loop the world is quit first, and then the
// statistics, sound and screenshot are settled, each able to turn the exit status into 1.
constexpr const char* kUsage =
    "usage: slopeline [options]\n"
    "\n"
    "Plays Slopeline in a window. Press and drag with the mouse (or a finger) to draw a road;\n"
    "F3 shows the frame time.\n"
    "\n"
    "options:\n"
    "  --data-dir DIR       keep the saved game in DIR/prefs.sqlite3\n"
    "                       (default: $XDG_DATA_HOME/slopeline, else ~/.local/share/slopeline)\n"
    "  --seed N             random seed (default 1)\n"
    "  --frames N           quit after N frames\n"
    "  --screenshot FILE    write the last frame to FILE as a PNG and quit (after --frames N,\n"
    "                       default 60); every frame then lasts exactly 1/60 s so the picture\n"
    "                       does not depend on the machine's speed\n"
    "  --input FILE         play a scripted finger instead of the mouse (JSON lines as the\n"
    "                       simulator's --input; frames count from launch); every frame then\n"
    "                       lasts exactly 1/60 s, so the script meets the game where it was written\n"
    "  --replay FILE        play the runs of a simulator replay (slopeline-sim --record), each\n"
    "                       started as the play button would, at exactly 1/60 s a frame, with\n"
    "                       a fresh save kept in memory; prints each run's end as a JSON line\n"
    "  --frame-stats FILE   write each frame's main-thread CPU time (microseconds) and heap\n"
    "                       allocations to FILE, one tab-separated line per frame\n"
    "  --audio-out FILE     write the run's mixed sound to FILE as a 16-bit stereo WAV when the\n"
    "                       game ends (at most the last 10 minutes); every frame then lasts\n"
    "                       exactly 1/60 s, so each sound sits at the frame that played it\n"
    "  --dump-state         print the game's state as one JSON line per second on stdout, with\n"
    "                       the sounds started since the line before\n"
    "  --verbose            keep the game's log output on\n"
    "  --cheats             show the developer's cheat panel in the main menu\n"
    "  --difficulty-panel   show the developer's difficulty overlay\n"
    "  --help               show this text\n";

// One second of play, as a screenshot run is fixed at 1/60 s a frame.
constexpr long kDefaultScreenshotFrames = 60;

struct Options {
    uint32_t seed = 1;
    // -1 means no limit. --frames accepts 1 or more, so a typed value cannot be mistaken for it.
    long frames = -1;
    std::string dataDir;
    std::string screenshot;
    std::string frameStats;
    bool dumpState = false;
    bool verbose = false;
    bool cheats = false;
    bool difficultyPanel = false;
    std::string inputFile;
    std::string replayFile;
    std::string audioOut;
};

// 600 seconds, the ten minutes the help text promises, multiplied in 64 bits.
constexpr int64_t kMaxAudioOutFrames = int64_t{600} * host::SoftwareMixer::kSampleRate;

// Whether `s` names a file that may be written: a regular or new file in an existing folder.
// Returns 0 to run, 1 when help was shown, 2 on a bad command line (after one message).
int Parse(int argc, char** argv, Options& opt) {
    app::CommandLine cl("slopeline", argc, argv);
    while (cl.Next()) {
        std::string_view a = cl.flag();
        auto value = [&] { return cl.Value(); };
        // Every number this program takes is a whole one, so `true` is fixed here.
        auto number = [&](double min, double max, double& out) { return cl.Number(min, max, true, out); };
        double v = 0;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 1;
        } else if (a == "--seed") {
            if (!number(0, 4294967295.0, v)) return 2;
            opt.seed = static_cast<uint32_t>(v);
        } else if (a == "--frames") {
            if (!number(1, 1e9, v)) return 2;
            opt.frames = static_cast<long>(v);
        } else if (a == "--input") {
            const char* s = value();
            if (!s) return 2;
            opt.inputFile = s;
        } else if (a == "--replay") {
            const char* s = value();
            if (!s) return 2;
            opt.replayFile = s;
        } else if (a == "--data-dir") {
            const char* s = cl.Folder();
            if (!s) return 2;
            opt.dataDir = s;
        } else if (a == "--screenshot" || a == "--frame-stats" || a == "--audio-out") {
            // The three output files share one set of checks, made while parsing, so that a
            // mistyped path fails at once and not after a long game. Nothing is created here.
            const char* s = value();
            if (!s) return 2;
            const std::string flag(a);
            std::filesystem::path file(s);
            std::error_code ec;
            // A bare name such as `shot.png` has an empty parent and means the current folder,
            // while `out/shot.png` needs `out` to exist.
            std::filesystem::path dir =
                file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
            // A path ending in a slash, such as `out/`, has no file name and is refused even when
            // that folder exists.
            if (file.filename().empty() || !std::filesystem::is_directory(dir, ec)) {
                cl.Fail(flag + " wants a file in an existing folder, got '" + s + "'");
                return 2;
            }
            // The output replaces the file it names: never a folder, a device or a pipe.
            if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
                cl.Fail(flag + " wants a regular file or a new one, got '" + s + "'");
                return 2;
            }
            (a == "--screenshot" ? opt.screenshot : a == "--frame-stats" ? opt.frameStats : opt.audioOut) = s;
        } else if (a == "--dump-state") {
            opt.dumpState = true;
        } else if (a == "--verbose") {
            opt.verbose = true;
        } else if (a == "--cheats") {
            opt.cheats = true;
        } else if (a == "--difficulty-panel") {
            opt.difficultyPanel = true;
        } else {
            cl.Unknown();
            return 2;
        }
    }
    // Applied after the loop so that --frames may come before or after --screenshot; an explicit
    // count is kept.
    if (!opt.screenshot.empty() && opt.frames < 0) opt.frames = kDefaultScreenshotFrames;
    // The save is refused as well as the finger: a replay's runs expect a set starting save, and a
    // player's own progress would change them.
    if (!opt.replayFile.empty() && (!opt.inputFile.empty() || !opt.dataDir.empty())) {
        cl.Fail("--replay plays its own finger on a fresh save: no --input or --data-dir with it");
        return 2;
    }
    return 0;
}

using game::RunReport;

using Json = nlohmann::ordered_json;

// What the game's input showed since start, for the state dump.
struct InputCounts {
    // The input counts are raised by the main loop once per frame, from the input as it stands
    // after the step; `roadsDrawn`, `landings` and `sounds` are filled by event handlers.
    long presses = 0;
    long releases = 0;
    long heldFrames = 0;
    long touchBegins = 0;  // frames where finger 0 began (what UI buttons are pressed by)
    long touchEnds = 0;
    long roadsDrawn = 0;  // strokes finished since launch
    long landings = 0;    // landings of the rider on a road from the air
    // The one field that is emptied, after each periodic dump; the counts keep growing until the
    // game ends.
    Json sounds = Json::array();  // [frame, name] of the sounds started since the last dump
};

Json StateDump(host::World& world, const game::GameScene& scene, const sdl::SdlPlatform& platform,
               const InputCounts& counts, bool final) {
    Json j;
    j["frame"] = world.time().frameCount();
    j["time"] = RunReport::Round(world.time().unscaledTimeAsDouble(), 3);
    const auto& screen = world.Get<host::Screen>();
    j["screen"] = {screen.width(), screen.height()};
    float avg = platform.averageFrameSeconds();
    // Zero until there is an average to divide by. An average of 0.02 s gives 50.
    j["fps"] = avg > 0.f ? RunReport::Round(1.0 / avg, 1) : 0.0;
    // Merges the scene's own fields into the same object, so a key used on both sides would end up
    // with the later value.
    j.update(RunReport::State(scene));
    const auto& input = world.Get<host::Input>();
    host::Vector3 pointer = input.mousePosition();
    // Over the UI as the road drawer asks it: for the first touch while there is one.
    bool overUI = input.touchCount() > 0
                      ? world.Get<host::EventSystem>().IsPointerOverGameObject(input.GetTouch(0).fingerId)
                      : world.Get<host::EventSystem>().IsPointerOverGameObject(-1);
    j["input"] = {{"held", input.GetMouseButton()},
                  {"overUI", overUI},
                  {"presses", counts.presses},
                  {"releases", counts.releases},
                  {"heldFrames", counts.heldFrames},
                  {"touchBegins", counts.touchBegins},
                  {"touchEnds", counts.touchEnds},
                  {"pointer", {RunReport::Round(pointer.x, 1), RunReport::Round(pointer.y, 1)}}};
    j["roadsDrawn"] = counts.roadsDrawn;
    j["landings"] = counts.landings;
    j["overlay"] = platform.overlayVisible();
    j["audio"] = platform.hasAudio();
    j["audioQueueMs"] = RunReport::Round(platform.audioQueuedSeconds() * 1000.0, 1);
    j["sounds"] = counts.sounds;
    j["text"] = platform.hasText();
    // Added only to the closing line, so a reader can tell a finished game from a dump that was
    // cut off.
    if (final) j["final"] = true;
    return j;
}

// Flushed on every line, because stdout to a pipe is buffered and a reader would otherwise get the
// lines late and in clumps.
void PrintLine(const Json& j) {
    std::string line = j.dump();
    std::fprintf(stdout, "%s\n", line.c_str());
    std::fflush(stdout);
}

// Plays the runs of a replay one after another, as the simulator does: each run begins
// on the frame after the last one ended, its finger counted from its own start.
class ReplayPlayer {
public:
    bool Load(const std::string& path, const std::string& contentRoot, std::string& error) {
        uint64_t content = 0;
        // The file must load and the local content must hash before any run is judged, since each
        // header is tested against that hash.
        if (!m_file.Load(path, error) || !headless::HashContent(contentRoot, content, error)) return false;
        for (size_t i = 0; i < m_file.runs.size(); ++i)
            if (!headless::ReplayFile::Playable(m_file.runs[i].header, content, error)) {
                // The reason from `Playable` is wrapped with the path and a run number counted
                // from 1, so the second run is reported as `run 2`.
                error = path + ": run " + std::to_string(i + 1) + ": " + error;
                return false;
            }
        return true;
    }
    // Valid only after a successful `Load`, and with at least one run. Its size and its new-player
    // mark stand for the whole replay, because window and save are set up once.
    const headless::ReplayHeader& first() const { return m_file.runs.front().header; }

    /// Before a frame: starts the next run or sends an expired one home; gives the finger.
    void BeforeFrame(host::World& world, game::GameScene& scene, host::FrameInput& in) {
        // Starts a run only when none is playing and one is left. The frame count keeps the very
        // first frame for the menu, as the simulator does; after the last run the game simply goes
        // on without a finger.
        if (m_runFrame < 0 && m_next < m_file.runs.size() && world.time().frameCount() > 0) {
            const headless::ReplayRun& run = m_file.runs[m_next];
            world.BeginRun(run.header.seed);
            scene.PlayNextRun();
            m_runFrame = 0;
            m_start = world.time().unscaledTimeAsDouble();
            m_before = {};
        }
        // Between runs the caller's empty input is left as it is.
        if (m_runFrame < 0) return;
        const headless::ReplayRun& run = m_file.runs[m_next];
        // Tested before the finger is sent, with the simulator's own allowance, so a 30 second run
        // ends after 1800 frames here too. The frame that follows is still stepped, but belongs to
        // no run.
        if (world.time().unscaledTimeAsDouble() - m_start >= run.header.seconds - 1e-9) {
            ActionExt::Raise(GameEvents::BACK_HOME);
            Finish(scene, true);
            return;
        }
        // Reads the script at the run's own frame number, so the strokes land on the same frames
        // however long the window was open before.
        headless::FingerScript::Step f = run.finger.At(m_runFrame);
        in.input = headless::FingerScript::ToInput(m_before, f, static_cast<float>(in.screenHeight));
        m_before = f;
    }

    /// After a frame: a run whose game ended is over.
    void AfterFrame(game::GameScene& scene) {
        if (m_runFrame < 0) return;
        // Raised before the state is tested, so the frame in which the game ended is part of the
        // run's length.
        ++m_runFrame;
        GameManager& gm = *scene.gameManager;
        // Covers runs that end by themselves. One sent home by the clock was finished in
        // `BeforeFrame`, and `m_runFrame` is already -1 by the time this is called.
        if (!gm.IsState(GameManager::State::PLAYING) && !gm.IsState(GameManager::State::PAUSE))
            Finish(scene, false);
    }

private:
    // Reports the current run and moves on to the next. Everything read here depends on `m_next`,
    // `m_runFrame` and `m_start`, so the two resets must stay at the end.
    void Finish(const game::GameScene& scene, bool wentHome) {
        const headless::ReplayRun& run = m_file.runs[m_next];
        const double seconds = scene.World().time().unscaledTimeAsDouble() - m_start;
        const RunReport got = RunReport::Take(
            scene, {static_cast<long>(m_next + 1), run.header.seed, m_runFrame, seconds, wentHome});
        Json j;
        j["replayRun"] = m_next + 1;
        j["frames"] = got.frames();
        j["score"] = got.score();
        j["deadBy"] = got.deadBy();
        if (run.end) {
            j["expected"] = {
                {"frames", run.end->frames}, {"score", run.end->score}, {"deadBy", run.end->deadBy}};
            // Compares length, score and cause of death only; the recorded checks and hashes are
            // not looked at here. Without a recorded end, both this field and `expected` are left
            // out.
            j["same"] = run.end->frames == got.frames() && run.end->score == got.score() &&
                        run.end->deadBy == got.deadBy();
        }
        PrintLine(j);
        m_runFrame = -1;
        ++m_next;
    }

    headless::ReplayFile m_file;
    // Index of the run being played or, between runs, of the one to start next. It equals the
    // number of runs once all are done.
    size_t m_next = 0;
    // Frames played in the current run, or -1 when none is going, which is what both frame hooks
    // test first.
    long m_runFrame = -1;
    double m_start = 0.0;
    headless::FingerScript::Step m_before;
};

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    int parsed = Parse(argc, argv, opt);
    if (parsed == 1) return 0;
    if (parsed == 2) return 2;
    // A reader of the state dump that goes away must not take the game with it.
    if (opt.dumpState) std::signal(SIGPIPE, SIG_IGN);

    // Every file named on the command line is checked before the store is opened or created.
    headless::FingerScript finger;
    if (!opt.inputFile.empty()) {
        std::string error;
        if (!finger.LoadFile(opt.inputFile, error)) {
            std::fprintf(stderr, "slopeline: --input: %s\n", error.c_str());
            return 2;
        }
    }
    std::string dataDir = opt.dataDir;
    if (!dataDir.empty() && !app::CommandLine::MakeFolder("slopeline", "--data-dir", dataDir)) return 2;

    host::World world(opt.seed);
    sdl::SdlPlatform platform;
    sdl::WindowOptions windowOptions;
    // A picture, a script and a sound file all have to come out the same on any machine, so time
    // advances by a fixed amount instead of following the clock.
    if (!opt.screenshot.empty() || !opt.inputFile.empty() || !opt.audioOut.empty())
        windowOptions.fixedDt = 1.f / 60.f;
    std::string error;
    ReplayPlayer replay;
    if (!opt.replayFile.empty()) {
        if (!replay.Load(opt.replayFile, world.Get<host::Resources>().root(), error)) {
            std::fprintf(stderr, "slopeline: --replay: %s\n", error.c_str());
            return 2;
        }
        windowOptions.fixedDt = 1.f / 60.f;
        // Asks for the recorded screen size, since finger positions are stored in its pixels. The
        // window may still turn out different, which is only warned about below.
        windowOptions.width = replay.first().width;
        windowOptions.height = replay.first().height;
    }
    // Status 1 and not 2: the command line was fine, but the machine could not open the window.
    if (!platform.Open(windowOptions, error)) {
        std::fprintf(stderr, "slopeline: %s\n", error.c_str());
        return 1;
    }
    if (!opt.audioOut.empty()) platform.CaptureAudio(kMaxAudioOutFrames);
    // The scene lays itself out for the screen it is built on.
    platform.Describe(world);

    if (!opt.replayFile.empty() &&
        (platform.pixelWidth() != replay.first().width || platform.pixelHeight() != replay.first().height))
        std::fprintf(stderr,
                     "slopeline: --replay: the window has %dx%d pixels, the replay was recorded on %dx%d: it "
                     "may play differently\n",
                     platform.pixelWidth(), platform.pixelHeight(), replay.first().width,
                     replay.first().height);

    // A replay leaves the player's stored save alone: neither file is opened and no analytics are
    // started, so nothing it does lands in a real profile.
    auto& prefs = world.Get<host::PlayerPrefs>();
    if (!opt.replayFile.empty()) {
        // A replay starts from the save the simulator's runs start from, kept in memory.
        if (!replay.first().newPlayer)
            prefs.SetString(TutorialManager::kSaveKey, TutorialManager::kGuidedRunsDoneSave);
    } else if (dataDir.empty()) {
        prefs.OpenDefault();
        host::OpenAnalytics(world, world.Get<host::Device>().persistentDataPath());
    } else {
        // Save file, data path and analytics must all point at the same folder, and are set before
        // the scene is built.
        prefs.OpenFile((std::filesystem::path(dataDir) / host::kPrefsFileName).string());
        world.Get<host::Device>().SetPersistentDataPath(dataDir);
        host::OpenAnalytics(world, dataDir);
    }

    game::GameScene& scene = world.Get<game::GameScene>();
    game::SceneOptions sceneOptions;
    sceneOptions.keepLogOutput = opt.verbose;
    sceneOptions.cheats = opt.cheats;
    sceneOptions.difficultyPanel = opt.difficultyPanel;
    scene.Build(sceneOptions);

    InputCounts counts;
    host::EventOwner countsOwner;  // dropped before `counts` goes away
    GameEvents::ROAD_DRAWN.Subscribe(&countsOwner, [&counts] { ++counts.roadsDrawn; });
    GameEvents::MC_LAND_ON_ROAD.Subscribe(&countsOwner, [&counts](float) { ++counts.landings; });
    if (scene.soundMgr)
        scene.soundMgr->onPlayed.Subscribe(&countsOwner, [&counts, &world](SoundDefine::ID id) {
            counts.sounds.push_back(Json::array({world.time().frameCount(), SoundDefine::Name(id)}));
        });
    app::FrameStats frameStats;
    if (!opt.frameStats.empty()) {
        std::string error;
        if (!frameStats.Open(opt.frameStats, error)) {
            std::fprintf(stderr, "slopeline: --frame-stats: %s\n", error.c_str());
            return 2;
        }
    }
    // Counts the presented frames since launch. It numbers the script, the statistics and the
    // --frames limit.
    long frames = 0;
    bool quitDone = false;
    // Zero makes the first frame print a line at once.
    double nextDump = 0.0;
    for (;;) {
        host::FrameInput in;
        // False ends the loop without a step, so `quitDone` stays false and the world is quit
        // below.
        if (!platform.NextFrame(in)) break;
        if (!opt.inputFile.empty()) {
            // Frames of a script count from launch; the window's own pointer is ignored.
            auto before = frames > 0 ? finger.At(frames - 1) : headless::FingerScript::Step{};
            // The script is read for the last frame and for this one: on frame 10 it hands over
            // steps 9 and 10. Frame 0 has no predecessor and starts from a default step.
            in.input = headless::FingerScript::ToInput(before, finger.At(frames),
                                                       static_cast<float>(in.screenHeight));
        }
        if (!opt.replayFile.empty()) {
            in.input = host::InputFrame{};  // the replay's finger, not the window's pointer
            replay.BeforeFrame(world, scene, in);
        }
        // Started after the platform has delivered the frame and ended after `Present`, so the
        // measurement spans replay bookkeeping, game step and drawing. A frame that quits writes
        // no line.
        frameStats.BeginFrame();
        bool more = host::StepFrame(world, in);
        if (!opt.replayFile.empty()) replay.AfterFrame(scene);
        if (in.quit) {
            quitDone = true;  // StepFrame ran the quit
            break;
        }
        // Read after the step, when the world holds this frame's input; read earlier, it would
        // still show the frame before.
        const auto& input = world.Get<host::Input>();
        counts.presses += input.GetMouseButtonDown() ? 1 : 0;
        counts.releases += input.GetMouseButtonUp() ? 1 : 0;
        counts.heldFrames += input.GetMouseButton() ? 1 : 0;
        if (const host::Touch* t = input.FindTouch(0)) {
            counts.touchBegins += t->phase == host::TouchPhase::Began ? 1 : 0;
            counts.touchEnds += t->phase == host::TouchPhase::Ended ? 1 : 0;
        }

        // Looks one ahead because `frames` is raised only after presenting: with a limit of 60 the
        // last frame is number 59.
        bool last = opt.frames > 0 && frames + 1 >= opt.frames;
        // Requested before `Present`, as the capture is taken from the next picture shown.
        if (last && !opt.screenshot.empty()) platform.CaptureNextPresent(opt.screenshot);
        platform.Present(world);
        frameStats.EndFrame(frames);
        ++frames;

        double t = world.time().unscaledTimeAsDouble();
        // At most one line per whole second. At 3.27 the next is due at 4.0, and after a stall to
        // 7.4 one line is printed and the next waits for 8.0 instead of catching up.
        if (opt.dumpState && t >= nextDump) {
            PrintLine(StateDump(world, scene, platform, counts, false));
            // Cleared only after the line is out, so each sound appears in exactly one dump; what
            // remains goes into the final one.
            counts.sounds = Json::array();
            nextDump = std::floor(t) + 1.0;
        }
        // Leaves after the frame has been shown, counted and dumped, whether the game asked to
        // stop or the limit was reached.
        if (!more || last) break;
    }
    // The world must be quit exactly once; when the window asked for it, `StepFrame` has already
    // done so.
    if (!quitDone) world.Quit();
    if (opt.dumpState) PrintLine(StateDump(world, scene, platform, counts, true));
    if (std::string error; !frameStats.Close(error)) {
        std::fprintf(stderr, "slopeline: --frame-stats: %s\n", error.c_str());
        return 1;
    }

    if (!opt.audioOut.empty()) {
        std::string why;
        if (!platform.audioCapture().WriteWav(opt.audioOut, host::SoftwareMixer::kSampleRate, why)) {
            std::fprintf(stderr, "slopeline: --audio-out: %s\n", why.c_str());
            return 1;
        }
    }
    if (!opt.screenshot.empty()) {
        // Three outcomes: no value means the capture did not take place, an empty string means the
        // picture was written, and any other text is the reason it was not.
        const auto& result = platform.captureResult();
        if (!result || !result->empty()) {
            std::fprintf(stderr, "slopeline: screenshot not written: %s\n",
                         result ? result->c_str() : "the game ended before the last frame");
            return 1;
        }
    }
    return 0;
}
