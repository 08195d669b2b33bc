// The sound manager judged where the ear would: on the mixer's rendered output, with the
// channel states that explain it.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/SoundRig.h"
#include "host/data/PlayerPrefs.h"
#include "host/object/Log.h"

namespace {

using ID = SoundDefine::ID;
using soundtest::SoundRig;
constexpr int kRate = audiotest::kRate;

// Makes a mono clip in which every sample has the same value, so the rendered level shows the gain
// directly. The name matters only where a test has to tell clips apart.
std::shared_ptr<host::AudioClip> Level(float level, int frames, const char* name = "level") {
    return host::AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(frames), level), 1,
                                        kRate);
}

// Counts the pool channels whose game object is active, which marks them as taken. A channel may
// have finished playing and still count until the sweep frees it.
int Busy(const SoundMgr& mgr) {
    int n = 0;
    for (const host::AudioSource* c : mgr.sfxAudioSrcChannel) n += c->gameObject().activeSelf() ? 1 : 0;
    return n;
}

TEST(SoundMgr, LoopingAloneSoundPlayedTwiceSoundsOnce) {
    SoundRig rig;
    // The reference stays valid when more sounds are added, because the rig holds each entry
    // through its own pointer.
    SFXData& d = rig.Add(ID::DEAD_WALL_TRIGGER, {Level(0.3f, kRate)});
    d.isLoop = d.isAlone = true;
    host::AudioSource* first = rig.mgr->PlaySFX(ID::DEAD_WALL_TRIGGER);
    rig.Frames(3);
    host::AudioSource* second = rig.mgr->PlaySFX(ID::DEAD_WALL_TRIGGER);
    rig.Frames(10);
    EXPECT_EQ(first, second);
    EXPECT_NEAR(rig.LastLevel(), 0.3f, 1e-3f) << "two copies would sound at 0.6";
    EXPECT_EQ(Busy(*rig.mgr), 0) << "its own channel left the pool";
    // The pool starts with 8 channels. A sound that plays alone takes its channel out of the pool
    // for itself, which leaves 7, and the second call reuses that channel instead of taking
    // another.
    EXPECT_EQ(rig.mgr->sfxAudioSrcChannel.size(), 7u);
}

TEST(SoundMgr, AloneSoundPausesWithAFadeAndResumesWhereItStopped) {
    SoundRig rig;
    // Ten seconds are far longer than the test runs, so the loop never wraps and the play position
    // can be compared directly.
    SFXData& d = rig.Add(ID::LASER_ON, {Level(0.5f, 10 * kRate)});
    d.isLoop = d.isAlone = true;
    d.fadeOutTime = 0.5f;
    d.fadeInTime = 0.25f;
    host::AudioSource* channel = rig.mgr->PlaySFX(ID::LASER_ON);
    rig.Frames(30);
    rig.mgr->PauseSFX(ID::LASER_ON);
    // 15 of the fade's 30 frames have passed, so the level is 0.5 * 15 / 30 = 0.25.
    rig.Frames(15);
    EXPECT_NEAR(rig.LastLevel(), 0.25f, 0.03f) << "half way down after a quarter second";
    rig.mgr->UnPauseSFX(ID::LASER_ON);  // still playing: ignored
    // 15 + 17 = 32 frames, two more than the fade needs. Had the early resume been accepted, the
    // channel would still be playing.
    rig.Frames(17);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_NEAR(rig.LastLevel(), 0.f, 1e-4f);
    const int stoppedAt = channel->timeSamples();
    // The sound plays on while it fades: 30 frames before the pause and 30 during it, at 800
    // samples each, make 48000. The tolerance is two frames.
    EXPECT_NEAR(stoppedAt, 60 * 800, 2 * 800) << "half a second of fade after a half second of play";

    rig.Frames(20);  // paused time does not move it
    rig.mgr->UnPauseSFX(ID::LASER_ON);
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_NEAR(channel->timeSamples(), stoppedAt, 10);
    rig.Frames(7);
    EXPECT_NEAR(rig.LastLevel(), 0.5f * 7.f / 15.f, 0.04f) << "fading back in over a quarter second";
    // 7 + 12 = 19 frames, past the 15 of the fade in, so the full level must be back.
    rig.Frames(12);
    EXPECT_NEAR(rig.LastLevel(), 0.5f, 1e-3f);
}

TEST(SoundMgr, PlayingAnAloneSoundDuringItsPauseFadeLeavesTheFadeToEndIt) {
    SoundRig rig;
    SFXData& d = rig.Add(ID::DEAD_WALL_TRIGGER, {Level(0.5f, 10 * kRate)});
    d.isLoop = d.isAlone = true;
    d.fadeOutTime = 0.5f;
    host::AudioSource* channel = rig.mgr->PlaySFX(ID::DEAD_WALL_TRIGGER);
    rig.Frames(30);
    rig.mgr->PauseSFX(ID::DEAD_WALL_TRIGGER);
    // 10 of the fade's 30 frames are over when the sound is played again. The call moves the
    // position back to the start but does not cancel the fade.
    rig.Frames(10);
    rig.mgr->PlaySFX(ID::DEAD_WALL_TRIGGER);
    EXPECT_LT(channel->timeSamples(), 10) << "restarted from the beginning";
    // 10 + 25 = 35 frames, past the end of the fade, so the pause asked for earlier still takes
    // effect.
    rig.Frames(25);
    EXPECT_FALSE(channel->isPlaying()) << "the fade still under way pauses it when it ends";
}

TEST(SoundMgr, ContinuingSoundResumesAtItsPositionOnAFreshChannel) {
    SoundRig rig;
    const int length = 4 * kRate;
    // The ramp rises evenly over its length, so the value of a rendered sample tells which
    // position is playing.
    SFXData& d = rig.Add(ID::LASER_CHARGING, {audiotest::RampClip(length)});
    d.isContinues = true;
    host::AudioSource* before = rig.mgr->PlaySFX(ID::LASER_CHARGING);
    rig.Frames(60);
    rig.mgr->PauseSFX(ID::LASER_CHARGING);
    // The position is copied here, before the resume, because the channel itself is handed back
    // and cannot be asked later. After 60 frames of 800 samples it is about 48000.
    const int remembered = rig.mgr->continuosTimeSampleDict.at(ID::LASER_CHARGING);
    EXPECT_NEAR(remembered, kRate, 800);
    EXPECT_FALSE(rig.mgr->aloneAudioSourceChannel.count(ID::LASER_CHARGING)) << "its channel went back";
    rig.Frames(30);
    EXPECT_NEAR(rig.LastSample(), 0.f, 1e-4f) << "stopped while paused";

    host::AudioSource* after = nullptr;
    rig.mgr->UnPauseSFX(ID::LASER_CHARGING);
    after = rig.mgr->aloneAudioSourceChannel.at(ID::LASER_CHARGING);
    // A continuing sound keeps its position but not its channel, so code must not hold on to the
    // pointer from the first play across a pause.
    EXPECT_NE(after, before);
    rig.Frame();
    // One more frame has moved the position by 800 samples: (48000 + 800) / 192000 is about 0.254.
    // A restart from the beginning would give about 0.004.
    const float expected = static_cast<float>(remembered + 800) / static_cast<float>(length);
    EXPECT_NEAR(rig.LastSample(), expected, 0.002f) << "plays on from where it was paused";
}

TEST(SoundMgr, NinthOrdinarySoundGrowsThePoolAndIsSweptAfterItEnds) {
    SoundRig rig;
    rig.Add(ID::ROCKET_LAUCHING, {Level(0.05f, 5 * kRate)});
    // A twentieth of a second is three frames, so this sound ends soon while the five second ones
    // go on.
    rig.Add(ID::COIN, {Level(0.05f, kRate / 20)});
    for (int i = 0; i < 8; ++i) rig.mgr->PlaySFX(ID::ROCKET_LAUCHING);
    ASSERT_EQ(rig.mgr->sfxAudioSrcChannel.size(), 8u);
    // All eight channels are taken, so a ninth is made. No running sound is cut off and the new
    // one is not dropped.
    host::AudioSource* ninth = rig.mgr->PlaySFX(ID::COIN);
    EXPECT_EQ(rig.mgr->sfxAudioSrcChannel.size(), 9u);
    int endedAt = -1;
    // The end of the sound and the release of its channel are watched separately, because the
    // channel is given back by a sweep. The limit of 40 frames keeps the loop finite and is well
    // short of the long sounds' 300 frames.
    for (int f = 0; f < 40 && ninth->gameObject().activeSelf(); ++f) {
        rig.Frame();
        if (endedAt < 0 && !ninth->isPlaying()) endedAt = f;
    }
    ASSERT_GE(endedAt, 0);
    EXPECT_FALSE(ninth->gameObject().activeSelf()) << "freed by the sweep";
    EXPECT_EQ(Busy(*rig.mgr), 8);
    rig.mgr->PlaySFX(ID::COIN);
    // The pool keeps the size it has grown to, and the next sound reuses the free ninth channel.
    EXPECT_EQ(rig.mgr->sfxAudioSrcChannel.size(), 9u) << "a freed channel is taken again";
}

TEST(SoundMgr, VolumesMapToDecibelsAndAreStored) {
    struct Case {
        float value;
        float dB;
    };
    // Decibels are 20 * log10(value), so 0.5 gives -6.0206 and 1 gives 0. The formula would give
    // about -60.9 for 0.0009, but values that small go straight to the floor of -80, as does 0,
    // whose logarithm is not finite.
    for (Case c : {Case{0.f, -80.f}, Case{0.0009f, -80.f}, Case{0.5f, -6.0206f}, Case{1.f, 0.f}}) {
        SoundRig rig;
        rig.mgr->SetVolume("MusicVolume", c.value);
        float dB = 99.f;
        ASSERT_TRUE(rig.mixer.GetFloat("MusicVolume", dB));
        EXPECT_NEAR(dB, c.dB, 1e-3f) << c.value;
        // What is stored is the 0 to 1 value, not the decibels.
        EXPECT_FLOAT_EQ(rig.world.Get<host::PlayerPrefs>().GetFloat("MusicVolume", -1.f), c.value);
    }
}

TEST(SoundMgr, StoredVolumesComeBackAtStartAndBadOnesFallBackToFull) {
    struct Case {
        float stored;
        float loaded;
    };
    // 0 is a valid stored value and must stay a mute, while 7 is out of range. NaN needs its own
    // case because each ordered comparison with it is false, so a test for too small or too large
    // alone would let it through.
    for (Case c : {Case{0.25f, 0.25f}, Case{0.f, 0.f}, Case{7.f, 1.f}, Case{NAN, 1.f}}) {
        host::World world;
        // The value has to be stored before the manager exists, since it is read at the start.
        // SoundRig creates the manager in its constructor, so this test builds its own world.
        world.Get<host::PlayerPrefs>().SetFloat("SFXVolume", c.stored);
        host::AudioMixer& mixer = game::BuildGameMixer(world.Get<host::SoftwareMixer>());
        SoundMgr* mgr = nullptr;
        world.LoadScene([&](host::World& w) {
            mgr = &w.CreateGameObject("SoundMgr").AddComponent<SoundMgr>();
            mgr->currentMixer = &mixer;
        });
        EXPECT_FLOAT_EQ(mgr->sfxVolume, c.loaded) << c.stored;
        float sfx = 0.f, ambience = 0.f;
        mixer.GetFloat("AmbienceVolume", ambience);
        mixer.GetFloat("SFXVolume", sfx);
        EXPECT_FLOAT_EQ(sfx, ambience) << "the ambience follows the effects";
        EXPECT_FLOAT_EQ(mgr->musicVolume, 1.f) << "nothing stored: full";
    }
}

TEST(SoundMgr, SequencePlaysItsClipsInOrderFromTheSecond) {
    SoundRig rig;
    std::vector<std::shared_ptr<host::AudioClip>> clips = {Level(0.1f, 800, "a"), Level(0.1f, 800, "b"),
                                                           Level(0.1f, 800, "c")};
    SFXData& d = rig.Add(ID::COMBO1, clips);
    d.isSequence = true;
    std::vector<std::string> played;
    // The index moves on before it is used: starting at 0, four plays give 1, 2, 0, 1, which is b,
    // c, a, b. The name is read right after each play.
    for (int i = 0; i < 4; ++i) played.push_back(rig.mgr->PlaySFX(ID::COMBO1)->clip()->name());
    EXPECT_EQ(played, (std::vector<std::string>{"b", "c", "a", "b"}));
}

TEST(SoundMgr, SoundsWithoutClipsOrPositionsDegradeQuietly) {
    SoundRig rig;
    // COMBO2 is in the database but has no clips, and COMBO3 is not in it at all. The first simply
    // returns null, the second also logs the missing mapping.
    rig.Add(ID::COMBO2, {});
    host::LogCapture log;
    EXPECT_EQ(rig.mgr->PlaySFX(ID::COMBO2), nullptr);
    EXPECT_EQ(rig.data.back()->Play(), nullptr);
    EXPECT_EQ(Busy(*rig.mgr), 0) << "nothing to play costs no channel";
    EXPECT_EQ(rig.mgr->PlaySFX(ID::COMBO3), nullptr);
    EXPECT_TRUE(log.Contains("SoundMgr COMBO3 missing mapping !"));
    rig.mgr->PauseSFX(ID::COMBO3);
    EXPECT_TRUE(log.Contains("Can't find data!"));

    // A continuing sound resumed before it was ever paused starts from its beginning.
    SFXData& d = rig.Add(ID::LASER_CHARGING, {audiotest::RampClip(kRate)});
    d.isContinues = true;
    // No position has been remembered yet, so the resume has to act as a first play and start at
    // sample 0 instead of failing on the lookup.
    rig.mgr->UnPauseSFX(ID::LASER_CHARGING);
    host::AudioSource* channel = rig.mgr->aloneAudioSourceChannel.at(ID::LASER_CHARGING);
    EXPECT_TRUE(channel->isPlaying());
    EXPECT_EQ(channel->timeSamples(), 0);
    rig.Frame();
    // After one frame the ramp has reached 800 / 48000, about 0.017.
    EXPECT_NEAR(rig.LastSample(), 800.f / kRate, 0.002f);
}

TEST(SoundMgr, PauseMuteSilencesTheRunButKeepsThePlayersVolumes) {
    SoundRig rig;
    auto& prefs = rig.world.Get<host::PlayerPrefs>();
    rig.mgr->OnChangedMusicVolume(0.5f);
    // Works on the mixer only: the music drops from about -6 dB to -80 dB while the stored 0.5
    // stays, so quitting during a pause cannot lose the player's setting.
    rig.mgr->SetPauseMute(true);
    float music = 0.f, actionPhase = 0.f;
    rig.mixer.GetFloat("MusicVolume", music);
    rig.mixer.GetFloat("ActionPhaseVolume", actionPhase);
    EXPECT_FLOAT_EQ(music, -80.f);
    EXPECT_FLOAT_EQ(actionPhase, -80.f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("MusicVolume", -1.f), 0.5f) << "the pause never stores its silence";
    rig.mgr->SetMusicMute(true);  // the player mutes the music on the pause screen
    rig.mixer.GetFloat("MusicVolume", music);
    EXPECT_FLOAT_EQ(music, -80.f);
    // Ending the pause applies the player's current volumes, not those from when it began. Music
    // was muted in between and stays at -80 dB, while the action phase returns to 0 dB.
    rig.mgr->SetPauseMute(false);
    rig.mixer.GetFloat("MusicVolume", music);
    rig.mixer.GetFloat("ActionPhaseVolume", actionPhase);
    EXPECT_FLOAT_EQ(music, -80.f) << "the player's mute outlives the pause";
    EXPECT_FLOAT_EQ(actionPhase, 0.f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("MusicVolume", -1.f), 0.f);
    rig.mgr->SetMusicMute(false);
    rig.mixer.GetFloat("MusicVolume", music);
    // Unmuting goes to full volume. The 0.5 set at the beginning is not brought back, as that
    // would read about -6 dB.
    EXPECT_FLOAT_EQ(music, 0.f);
}

}  // namespace
