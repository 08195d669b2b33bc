// Sound in the assembled scene: every number the game plays sounds, the music follows the
// game, the pause screen silences the run without touching the player's own volumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/MusicController.h"
#include "audio/SoundMgr.h"
#include "audio/SoundToggle.h"
#include "core/ActionExt.h"
#include "core/GameEvents.h"
#include "core/ReviveSystemSetting.h"
#include "game/ScriptedRun.h"
#include "host/audio/AudioClip.h"
#include "host/audio/AudioMixer.h"
#include "host/audio/AudioSource.h"
#include "host/ui/Text.h"
#include "progress/InventoryManager.h"

namespace {

using ID = SoundDefine::ID;
using uitest::SceneWorld;

float Param(const game::GameScene& g, const char* name) {
    // 99 is a value no check here expects, so a parameter that cannot be read fails the caller's
    // comparison too, not only the check below.
    float dB = 99.f;
    EXPECT_TRUE(g.gameMixer->GetFloat(name, dB)) << name;
    return dB;
}

// The largest absolute sample over all channels. An empty clip gives 0 and so fails the audible
// check.
float Peak(const host::AudioClip& clip) {
    float peak = 0.f;
    for (float v : clip.data()) peak = std::max(peak, std::fabs(v));
    return peak;
}

TEST(SceneSound, EveryNumberHasADesignedClip) {
    SceneWorld s;
    const SoundDefine::SFXDefine& db = s.scene->sound.database;
    for (ID id : SoundDefine::All()) {
        if (id == ID::NONE) continue;
        const SFXData* d = db.Find(id);
        // Has to stop the test here, because the lines below read through the pointer.
        ASSERT_NE(d, nullptr) << SoundDefine::Name(id);
        ASSERT_FALSE(d->clips.empty()) << SoundDefine::Name(id);
        for (const auto& clip : d->clips) {
            ASSERT_NE(clip, nullptr) << SoundDefine::Name(id);
            EXPECT_GT(Peak(*clip), 0.05f) << SoundDefine::Name(id) << " is audible";
            EXPECT_LE(Peak(*clip), 1.f);
        }
    }
    // The run's own sounds go quiet with the pause; the interface and its countdown do not.
    EXPECT_EQ(db.Find(ID::COIN)->specificMixerGroup, s.scene->soundMgr->AP_MixerGroup);
    EXPECT_EQ(db.Find(ID::DEAD_WALL_TRIGGER)->specificMixerGroup, s.scene->soundMgr->AP_MixerGroup);
    // A null group means the countdown is not routed through the run's group, whose sounds are
    // silenced by the pause; it has to be heard while the game resumes.
    EXPECT_EQ(db.Find(ID::UI_COUNTDOWN)->specificMixerGroup, nullptr);
}

// The first channel of a clip.
std::vector<float> Left(const host::AudioClip& clip) {
    std::vector<float> x;
    const auto data = clip.data();
    // The samples of the channels are interleaved, so stepping by the channel count stays on the
    // first one: a stereo clip gives samples 0, 2, 4 and so on.
    for (size_t i = 0; i < data.size(); i += static_cast<size_t>(clip.channels())) x.push_back(data[i]);
    return x;
}

TEST(SceneSound, LoopsJoinWithoutAClickAndTheMusicNeverGoesQuiet) {
    SceneWorld s;
    const SoundDefine::SFXDefine& db = s.scene->sound.database;
    for (ID id : SoundDefine::All()) {
        const SFXData* d = id == ID::NONE ? nullptr : db.Find(id);
        if (!d || !d->isLoop) continue;
        for (const auto& clip : d->clips) {
            const std::vector<float> x = Left(*clip);
            // Guarantees at least two steps, so the index taken from the sorted list is valid.
            ASSERT_GT(x.size(), 2u);
            // The jump from the last sample back to the first is no bigger than the steps
            // the clip takes inside itself: a tail cut at the end would click on every turn.
            std::vector<float> steps;
            for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::fabs(x[i] - x[i - 1]));
            std::sort(steps.begin(), steps.end());
            const float seam = std::fabs(x.front() - x.back());
            // Close to the largest step but not the largest itself, so a few extreme jumps inside
            // the clip cannot loosen the limit. With 48000 samples there are 47999 steps, and
            // index 47951 leaves 47 larger ones above it.
            const float usual = steps[steps.size() * 999 / 1000];
            EXPECT_LE(seam, usual) << SoundDefine::Name(id) << " clicks where it loops";
        }
    }
    // Music and the ambience bed play for minutes: no second of either falls quiet, and the
    // run's loop with its bed under it stays under full scale.
    const int rate = db.Find(ID::BACKGROUND_PLAYING)->clips.front()->frequency();
    for (ID id : {ID::BACKGROUND_MENU, ID::BACKGROUND_PLAYING, ID::AMB}) {
        const std::vector<float> x = Left(*db.Find(id)->clips.front());
        // The frequency is the number of samples in one second, so it serves as the window length
        // below.
        const int second = db.Find(id)->clips.front()->frequency();
        double quietest = 1.0;
        // The windows are one second long and start a quarter of a second apart, at 0, 12000,
        // 24000 and so on for 48000 samples a second. A gap that lies across two whole seconds is
        // therefore still caught.
        for (size_t from = 0; from + static_cast<size_t>(second) <= x.size(); from += static_cast<size_t>(second) / 4) {
            double sum = 0.0;
            for (size_t i = from; i < from + static_cast<size_t>(second); ++i) sum += double{x[i]} * x[i];
            // Root mean square of the window. It measures steady loudness, where a peak would let
            // one loud sample hide a quiet second.
            quietest = std::min(quietest, std::sqrt(sum / second));
        }
        EXPECT_GT(quietest, 0.02) << SoundDefine::Name(id) << " falls silent for a second";
    }
    const std::vector<float> run = Left(*db.Find(ID::BACKGROUND_PLAYING)->clips.front());
    const auto& bedClip = *db.Find(ID::AMB)->clips.front();
    const std::vector<float> bed = Left(bedClip);
    // Adding the clips sample by sample lines them up in time only when both have the same rate.
    ASSERT_EQ(bedClip.frequency(), rate);
    float peak = 0.f;
    // Each clip wraps at its own length, so over four turns of the music the bed can meet it at
    // different offsets. With lengths 4 and 6, i = 4 adds run[0] to bed[4].
    for (size_t i = 0; i < 4 * run.size(); ++i) peak = std::max(peak, std::fabs(run[i % run.size()] + bed[i % bed.size()]));
    EXPECT_LT(peak, 0.95f) << "the run's music over its bed";
}

TEST(SceneSound, MusicFollowsMenuRunDeathReviveAndHome) {
    scenetest::ScriptedRun r;
    MusicController& m = *r.scene.music;
    EXPECT_TRUE(m.MenuMusic->isPlaying());
    EXPECT_FALSE(m.InGameMusic->isPlaying());

    r.scene.inventoryManager->IncreaseGold(r.scene.content.reviveSetting.Price);  // the offer needs the gold
    r.StartRun();
    r.PlayScript(SLOPELINE_TEST_DATA_DIR "/input/long-stroke.jsonl");
    r.Frame();
    EXPECT_FALSE(m.MenuMusic->isPlaying());
    EXPECT_TRUE(m.InGameMusic->isPlaying());
    EXPECT_TRUE(m.Ambience->isPlaying());
    EXPECT_FLOAT_EQ(m.InGameMusic->volume(), 1.f);

    // The stroke runs out, the rider falls, and the revive offer comes up.
    ASSERT_TRUE(r.FramesUntil([&] { return SceneWorld::Shown(r.scene.revive.offer); }, 1200));
    // The fade is counted from the frame the offer appears. 30 frames are half a second, and the
    // tolerance of 0.05 allows for about three frames either way.
    r.Frames(30);
    EXPECT_NEAR(m.InGameMusic->volume(), 0.5f, 0.05f) << "half way through a one second fade";
    EXPECT_NEAR(m.Ambience->volume(), 0.5f, 0.05f);
    // 62 frames in total, just past the 60 that the fade takes.
    r.Frames(32);
    EXPECT_FLOAT_EQ(m.InGameMusic->volume(), 0.f);
    EXPECT_TRUE(m.InGameMusic->isPlaying()) << "silent, not stopped, until the next run or revive";

    r.world.Tap(*r.scene.revive.confirmButton);
    // No frame is run by the test between the tap and this check, so the volume has to be back
    // without a fade in.
    EXPECT_FLOAT_EQ(m.InGameMusic->volume(), 1.f);
    EXPECT_LT(m.InGameMusic->time(), 0.1f) << "from the beginning";

    ActionExt::Raise(GameEvents::BACK_HOME);
    r.Frame();
    EXPECT_TRUE(m.MenuMusic->isPlaying());
    EXPECT_FALSE(m.InGameMusic->isPlaying());
    EXPECT_FALSE(m.Ambience->isPlaying());
}

TEST(SceneSound, PauseSilencesTheRunAndGivesThePlayersVolumesBack) {
    SceneWorld s;
    game::GameScene& g = *s.scene;
    host::EventOwner listen;
    std::vector<ID> played;
    // Notes the sounds in the order they are reported, so that the countdown can be counted after
    // the resume.
    g.soundMgr->onPlayed.Subscribe(&listen, [&](ID id) { played.push_back(id); });
    s.StartRun();
    s.Tap(*g.hud.pauseButton);
    // -80 dB is a factor of 0.0001 and stands for silence in these tests; 0 dB is full volume.
    EXPECT_FLOAT_EQ(Param(g, "MusicVolume"), -80.f);
    EXPECT_FLOAT_EQ(Param(g, "ActionPhaseVolume"), -80.f);
    EXPECT_FLOAT_EQ(Param(g, "SFXVolume"), 0.f) << "the pause screen's own sounds still play";

    s.Tap(*g.pause.musicSwitch->GetComponent<host::Button>());  // the player mutes the music here
    // The mixer is already at -80 because of the pause, so the mute is checked on the player's own
    // volume, which is kept apart from it.
    EXPECT_FLOAT_EQ(g.soundMgr->musicVolume, 0.f);
    // Forgets what was played so far, so the count below covers the resume alone.
    played.clear();
    s.Tap(*g.pause.resumeButton);
    // 200 frames are a little over three seconds, enough for the countdown of three to finish and
    // the popup to close.
    s.Frames(200);
    EXPECT_FALSE(SceneWorld::Shown(g.pause.pausePopup));
    EXPECT_EQ(std::count(played.begin(), played.end(), ID::UI_COUNTDOWN), 3) << "3, 2, 1";
    EXPECT_FLOAT_EQ(Param(g, "ActionPhaseVolume"), 0.f);
    EXPECT_FLOAT_EQ(Param(g, "MusicVolume"), -80.f) << "the player's mute stays after the pause";
    // The fallback of -1 tells a stored 0 from a key that was not saved.
    EXPECT_FLOAT_EQ(s.world.Get<host::PlayerPrefs>().GetFloat("MusicVolume", -1.f), 0.f);

    // The same the other way round: the music is muted when this pause begins and switched on
    // during it, so the resume must use the new setting and not the one from before the pause.
    s.Tap(*g.hud.pauseButton);
    s.Tap(*g.pause.musicSwitch->GetComponent<host::Button>());
    s.Tap(*g.pause.resumeButton);
    s.Frames(200);
    EXPECT_FLOAT_EQ(Param(g, "MusicVolume"), 0.f) << "unmuted during the pause, full after it";
    EXPECT_FLOAT_EQ(s.world.Get<host::PlayerPrefs>().GetFloat("MusicVolume", -1.f), 1.f);
}

TEST(SceneSound, MenuSwitchesAreKeptForTheNextLaunch) {
    const std::string file = ::testing::TempDir() + "/sound-switches.sqlite3";
    // A file left by an earlier run would start the first scene with the sound already off.
    std::remove(file.c_str());
    SceneWorld::Seed seed;
    seed.consented = true;
    seed.prefsFile = file;
    {
        // The inner block destroys the first scene before the second one is built on the same
        // file, as when the game is closed and started again.
        SceneWorld s(seed);
        game::GameScene& g = *s.scene;
        EXPECT_EQ(g.menu.soundSwitch->label->text(), "SOUND");
        s.Tap(*g.menu.soundSwitch->GetComponent<host::Button>());
        EXPECT_EQ(g.menu.soundSwitch->label->text(), "SOUND OFF");
        // One switch has to silence both the effects and the ambience.
        EXPECT_FLOAT_EQ(Param(g, "SFXVolume"), -80.f);
        EXPECT_FLOAT_EQ(Param(g, "AmbienceVolume"), -80.f);
    }
    SceneWorld again(seed);
    EXPECT_FLOAT_EQ(again.scene->soundMgr->sfxVolume, 0.f);
    EXPECT_FLOAT_EQ(Param(*again.scene, "SFXVolume"), -80.f);
    EXPECT_EQ(again.scene->menu.soundSwitch->label->text(), "SOUND OFF");
    // The music has its own setting, which turning the sound off must leave alone.
    EXPECT_FLOAT_EQ(again.scene->soundMgr->musicVolume, 1.f);
    std::remove(file.c_str());
}

}  // namespace
