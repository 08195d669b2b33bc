// What a player hears in the window: recorded bot runs played with --audio-out, each sound
// found in the mixed output at the frame the game played it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/SoundMgr.h"
#include "frontends/WindowSoundSupport.h"
#include "frontends/WindowTestSupport.h"
#include "host/StoreTestSupport.h"
#include "host/data/DataDir.h"
#include "host/data/PlayerPrefs.h"
#include "host/object/World.h"
#include "progress/InventoryManager.h"
#include "tutorial/TutorialManager.h"

namespace {

using soundcheck::StartOf;

class WindowSound : public windowtest::WindowFixture {
protected:
    storetest::TempDir m_tmp;
};

// One sound to hear: its number, its clips (any may be the one played), and which stretch of
// the clip to look for: from `skip` seconds on (past a fade-in), `seconds` long. A sound
// played at a random pitch is matched at every pitch the manager may choose.
struct Heard {
    const char* sound;
    std::vector<const char*> clips;
    double skip = 0.0;
    double seconds = 0.3;
    bool pitched = false;
};

// A recorded run (tests/data/replays) and the sounds it must make. To check another
// sound, add a row; to check another recording, add a run.
struct RecordedRun {
    const char* replay;
    long frames;
    std::vector<Heard> heard;
};

const std::vector<RecordedRun>& Runs() {
    static const std::vector<RecordedRun> runs = {
        // The bot collects coins, rides past a beam that charges, hums and switches off, and
        // is hit by the rocket launched after it.
        {"bot-rocket-death.replay",
         1830,
         {
             {"COIN", {"CoinA", "CoinB"}, 0.0, 0.05, true},
             {"LASER_CHARGING", {"LaserCharge"}, 0.0, 0.5},
             {"LASER_ON", {"LaserHum"}, 0.1, 0.5},
             {"LASER_OFF", {"LaserOff"}},
             {"ROCKET_LAUCHING", {"RocketLaunch"}, 0.0, 0.05, true},
             {"ROCKET_HIT_MC", {"RocketHit"}},
             {"GAMEOVER", {"GameOver"}},
             {"LAND_SLOPE", {"LandThudA", "LandThudB"}, 0.0, 0.05, true},
         }},
        // The wall rumbles in behind the rider (matched past its fade-in) and catches it.
        {"bot-wall-death.replay",
         800,
         {
             {"DEAD_WALL_TRIGGER", {"WallRumble"}, 0.4, 0.5},
             {"DEAD_WALL_HIT_MC", {"WallHit"}},
         }},
    };
    return runs;
}

TEST_F(WindowSound, EverySoundOfARecordedRunIsHeardAtItsFrame) {
    for (const RecordedRun& run : Runs()) {
        SCOPED_TRACE(run.replay);
        const auto wav = m_tmp.path() / (std::string(run.replay) + ".wav");
        windowtest::Child game;
        ASSERT_TRUE(StartGame(
            game, {"--replay", std::string(SLOPELINE_TEST_DATA_DIR) + "/replays/" + run.replay,
                   "--dump-state", "--frames", std::to_string(run.frames), "--audio-out", wav.string()}));
        ASSERT_EQ(game.Finish(300.0), 0) << game.err();
        const auto sounds = soundcheck::SoundsPlayed(game.out());
        const std::vector<float> mix = soundcheck::ReadWavLeft(wav);
        ASSERT_EQ(static_cast<long>(mix.size()), run.frames * soundcheck::kFrameSamples);

        for (const Heard& h : run.heard) {
            const long frame = soundcheck::FirstFrame(sounds, h.sound);
            ASSERT_GT(frame, 0) << h.sound << " was never played";
            const long skip = static_cast<long>(h.skip * 48000.0);
            const auto length = static_cast<size_t>(h.seconds * 48000.0);
            // Where it starts, and half a second before its stretch could have begun.
            const long at = StartOf(frame) + skip, before = at - static_cast<long>(length) - 24000;
            double there = 0.0, earlier = 0.0;
            for (const char* name : h.clips) {
                const std::vector<float> ref = soundcheck::ContentClip(name);
                ASSERT_GT(ref.size(), static_cast<size_t>(skip) + length / 2) << name;
                if (h.pitched) {
                    there = std::max(
                        there, soundcheck::PitchedMatch(mix, at, ref, length, SoundMgr::kMinPitch,
                                                        SoundMgr::kMaxPitch, soundcheck::kFrameSamples));
                    earlier = std::max(
                        earlier, soundcheck::PitchedMatch(mix, before, ref, length, SoundMgr::kMinPitch,
                                                          SoundMgr::kMaxPitch, soundcheck::kFrameSamples));
                } else {
                    there =
                        std::max(there, soundcheck::Match(mix, at, ref, length, static_cast<size_t>(skip)));
                    earlier = std::max(
                        earlier, soundcheck::Match(mix, before, ref, length, static_cast<size_t>(skip)));
                }
            }
            EXPECT_GT(there, 0.4) << h.sound << " at frame " << frame;
            EXPECT_GT(there - earlier, 0.2) << h.sound << " stands out of what played before frame " << frame;
            EXPECT_LT(earlier, 0.3) << h.sound << " before frame " << frame;
        }
    }
}

// A scripted run with a revive: the rider falls, the offer counts down, the player revives,
// pauses and resumes, and falls again. Window pixels of the buttons at 1280 x 720.
TEST_F(WindowSound, ARevivedRunHearsBothCountdownsAndItsMusicAgain) {
    constexpr long kAccept = 60, kPlay = 120, kStroke = 480, kRevive = 780, kPause = 900, kResume = 960,
                   kFrames = 1900;
    windowtest::FingerLines finger;
    finger.Tap(kAccept, 640, 560);
    finger.Tap(kPlay, 640, 646);  // the shop's play button
    finger.Stroke(kStroke, {560, 540}, {1240, 637}, 42);
    finger.Tap(kRevive, 790, 538);
    finger.Tap(kPause, 76, 70);
    finger.Tap(kResume, 640, 420);
    {
        host::World world;
        auto& prefs = world.Get<host::PlayerPrefs>();
        prefs.OpenFile((m_tmp.path() / host::kPrefsFileName).string());
        prefs.SetString(TutorialManager::kSaveKey, R"({"CompleteTutorialList":[0]})");
        prefs.SetString(InventoryManager::kSaveKey, R"({"TotalGold":1000})");  // the revive's price
        ASSERT_TRUE(prefs.Save());
    }
    const auto script = m_tmp.path() / "finger.jsonl";
    const auto wav = m_tmp.path() / "revive.wav";
    ASSERT_TRUE(finger.Write(script));
    windowtest::Child game;
    ASSERT_TRUE(
        StartGame(game, {"--dump-state", "--input", script.string(), "--data-dir", m_tmp.path().string(),
                         "--frames", std::to_string(kFrames), "--audio-out", wav.string()}));
    ASSERT_EQ(game.Finish(300.0), 0) << game.err();
    const auto sounds = soundcheck::SoundsPlayed(game.out());
    std::vector<long> offerTicks, pauseTicks;
    for (const auto& [frame, name] : sounds)
        if (name == "UI_COUNTDOWN") (frame < kRevive ? offerTicks : pauseTicks).push_back(frame);
    const long lost = soundcheck::FirstFrame(sounds, "GAMEOVER"),
               lostAgain = soundcheck::FirstFrame(sounds, "GAMEOVER", kRevive);
    ASSERT_GT(lost, kStroke);
    EXPECT_GE(offerTicks.size(), 2u) << "the offer counts 3, 2 before the revive";
    EXPECT_EQ(pauseTicks.size(), 3u) << "the pause screen counts 3, 2, 1";
    ASSERT_GT(soundcheck::FirstFrame(sounds, "UI_BUTTON_PAUSE", kRevive), 0) << "the revived run was paused";
    ASSERT_GT(lostAgain, kResume + 150) << "the revived run went on after the countdown, then was lost";

    const std::vector<float> mix = soundcheck::ReadWavLeft(wav);
    ASSERT_EQ(static_cast<long>(mix.size()), kFrames * soundcheck::kFrameSamples);
    const std::vector<float> tick = soundcheck::ContentClip("Countdown");
    std::vector<long> ticks = offerTicks;
    ticks.insert(ticks.end(), pauseTicks.begin(), pauseTicks.end());
    for (long frame : ticks)
        EXPECT_GT(soundcheck::Match(mix, StartOf(frame), tick, tick.size()), 0.4)
            << "the tick at frame " << frame;

    // The run's loop fades out after the loss, starts again from its beginning at the revive,
    // and fades out again after the second loss.
    const std::vector<float> loop = soundcheck::ContentClip("GameLoop");
    const long revived = StartOf(kRevive + 2), halfSecond = 24000;
    const double playing = soundcheck::Rms(mix, revived + halfSecond, 4800);
    EXPECT_LT(soundcheck::Rms(mix, revived - 4800, 4800), 0.5 * playing) << "silent before the revive";
    EXPECT_GT(soundcheck::Match(mix, revived + halfSecond, loop, 24000, halfSecond), 0.8)
        << "the revive starts the run's loop from its beginning";
    EXPECT_LT(soundcheck::Rms(mix, StartOf(lostAgain) + 3 * halfSecond, 4800), 0.5 * playing)
        << "the music faded after the second loss";

    // The pause screen silences the run's music, and the countdown brings it back. The loop goes on under the
    // silence, so where it is at any moment is known. Over the ambience bed and the ride it correlates at 0.3
    // to 0.5; under the pause, at 0.05.
    auto loopHeard = [&](long at) {
        return soundcheck::Match(mix, at, loop, 24000, static_cast<size_t>(at - revived), 400);
    };
    EXPECT_GT(loopHeard(StartOf(kPause - 40)), 0.25) << "before the pause";
    EXPECT_LT(loopHeard(StartOf(kPause + 2) + halfSecond), 0.12) << "paused (the ambience bed plays on)";
    EXPECT_GT(loopHeard(StartOf(kResume + 155)), 0.25) << "after the countdown";
}

}  // namespace
