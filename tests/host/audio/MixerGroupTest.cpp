/*
 * Checks the mixer's group tree from two sides. Some tests play known clips through an AudioRig
 * and measure the rendered samples, while others set volumes, mutes and exposed parameters on a
 * bare AudioMixer and read them back. GameMixer builds the shared layout in both, on a mixer that
 * the test creates first and that must outlive it. A source's output is scaled by its own volume
 * and by the gain of its group and of the groups above it, up to Master.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/AudioTestSupport.h"
#include "host/audio/AudioMixer.h"
#include "host/object/Log.h"

namespace {

using audiotest::AudioRig;
using host::AudioMixer;
using host::AudioMixerGroup;

// The game's layout: Master with Music and SFX, the UI under SFX.
struct GameMixer {
    AudioMixer& mixer;
    AudioMixerGroup* music;
    AudioMixerGroup* sfx;
    AudioMixerGroup* ui;
    // Members are initialised in declaration order, so sfx has to stay declared before ui, which
    // takes it as its parent. UI gets no exposed parameter, so the tests reach its level through
    // the group itself or through its parents.
    explicit GameMixer(AudioMixer& m)
        : mixer(m), music(m.AddGroup("Music")), sfx(m.AddGroup("SFX")), ui(m.AddGroup("UI", sfx)) {
        m.ExposeVolume("MasterVolume", m.master());
        m.ExposeVolume("MusicVolume", *music);
        m.ExposeVolume("SFXVolume", *sfx);
    }
};

// ---- levels through the groups --------------------------------------------------------------

struct LevelCase {
    // Becomes the test's name in googletest, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    float sourceVolume;
    float masterDb;
    float sfxDb;
    bool muteSfx;
    bool muteMaster;
    double rms;  // per channel, of a full-scale sine routed to UI
};

class MixerLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(MixerLevels, FullScaleSineComesOutAtTheGroupsLevel) {
    const LevelCase c = GetParam();
    AudioRig rig;
    GameMixer m(rig.mixer.CreateMixer("Game"));
    ASSERT_TRUE(m.mixer.SetFloat("MasterVolume", c.masterDb));
    ASSERT_TRUE(m.mixer.SetFloat("SFXVolume", c.sfxDb));
    m.sfx->SetMute(c.muteSfx);
    m.mixer.master().SetMute(c.muteMaster);
    // The source plays into UI while the case changes only SFX and Master, so the expected level
    // appears only if gain and mute are inherited down the tree.
    auto& src = rig.Source(audiotest::SineClip(1000.0, 4800), /*loop=*/true);
    src.SetOutputAudioMixerGroup(m.ui);
    src.SetVolume(c.sourceVolume);
    src.Play();

    const std::vector<float> out = rig.Run(30);
    for (int ch = 0; ch < 2; ++ch) {
        const std::vector<float> x = audiotest::Channel(out, ch);
        // At 48 frames a cycle the window holds whole cycles, so the RMS does not depend on the
        // phase at which it starts. The window begins 1600 frames in, past the start of playback.
        EXPECT_NEAR(audiotest::Rms(x, 1600, 48 * 400), c.rms, 1e-4) << "channel " << ch;  // 400 whole cycles
    }
}

// RMS of a sine with peak 1, which is 1 / sqrt(2).
constexpr double kFull = 0.70710678;
constexpr float kHalfDb = -6.0206f;  // 20 log10(0.5)

// Decibels become factors by 10^(dB/20), and the factors multiply. GainsMultiply takes 0.5 from
// the source, 0.5 from SFX and 0.5 from Master, which gives 1/8 of full level.
// BoostUndoesSourceVolume negates kHalfDb to get +6.02 dB, a factor of 2 that cancels the source
// volume of 0.5.
INSTANTIATE_TEST_SUITE_P(
    AudioMixer, MixerLevels,
    ::testing::Values(LevelCase{"ZeroDb", 1.f, 0.f, 0.f, false, false, kFull},
                      LevelCase{"SfxMinus6Db", 1.f, 0.f, kHalfDb, false, false, kFull / 2},
                      LevelCase{"MasterMinus6Db", 1.f, kHalfDb, 0.f, false, false, kFull / 2},
                      LevelCase{"GainsMultiply", 0.5f, kHalfDb, kHalfDb, false, false, kFull / 8},
                      LevelCase{"BoostUndoesSourceVolume", 0.5f, 0.f, -kHalfDb, false, false, kFull},
                      LevelCase{"FaderFloorIsSilence", 1.f, 0.f, -80.f, false, false, 0.0},
                      LevelCase{"MutedParentGroup", 1.f, 0.f, 0.f, true, false, 0.0},
                      LevelCase{"MutedMaster", 1.f, 0.f, 0.f, false, true, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioMixer, MutedGroupSilencesOnlyItsOwnSources) {
    AudioRig rig;
    GameMixer m(rig.mixer.CreateMixer("Game"));
    m.music->SetMute(true);
    auto& music = rig.Source(audiotest::DcClip(48000), true, "Music");
    music.SetOutputAudioMixerGroup(m.music);
    music.SetVolume(0.5f);
    auto& sfx = rig.Source(audiotest::DcClip(48000), true, "Sfx");
    sfx.SetOutputAudioMixerGroup(m.sfx);
    sfx.SetVolume(0.25f);
    music.Play();
    sfx.Play();
    const std::vector<float> out = rig.Run(2);
    // Samples are interleaved stereo, so index 2 * n is the left sample of frame n. The constant
    // clip makes the sample equal to the summed gains: 0 from the muted music and 0.25 from the
    // other source.
    EXPECT_FLOAT_EQ(out[2 * 1000], 0.25f);
    m.music->SetMute(false);
    // The music source was never played again, so a muted group does not stop its sources. Once
    // unmuted it adds its 0.5 to the 0.25.
    EXPECT_FLOAT_EQ(rig.Run(1)[2 * 700], 0.75f);
}

// ---- exposed parameters ----------------------------------------------------------------------

struct ParamCase {
    // Decibels as passed to SetFloat; stored is what the group holds afterwards.
    float set;
    float stored;
};

class ExposedParameter : public ::testing::TestWithParam<ParamCase> {};

TEST_P(ExposedParameter, SetsAndReadsBackTheGroupVolume) {
    AudioMixer mixer("Game");
    GameMixer m(mixer);
    ASSERT_TRUE(mixer.SetFloat("MusicVolume", GetParam().set));
    // Lies outside the range a group can hold, so a GetFloat that returned true without writing
    // would be noticed.
    float dB = 123.f;
    ASSERT_TRUE(mixer.GetFloat("MusicVolume", dB));
    EXPECT_FLOAT_EQ(dB, GetParam().stored);
    EXPECT_FLOAT_EQ(m.music->volume(), GetParam().stored);
    EXPECT_FLOAT_EQ(m.sfx->volume(), 0.f);  // other groups untouched
}

// Volumes are clamped to -80 to 20 dB and still accepted: -200 is stored as -80 and 35 as 20, with
// SetFloat returning true in both cases.
INSTANTIATE_TEST_SUITE_P(AudioMixer, ExposedParameter,
                         ::testing::Values(ParamCase{0.f, 0.f}, ParamCase{kHalfDb, kHalfDb},
                                           ParamCase{-80.f, -80.f}, ParamCase{-200.f, -80.f},
                                           ParamCase{35.f, 20.f}));

TEST(AudioMixer, UnknownOrNonFiniteParametersAreRefused) {
    AudioMixer mixer("Game");
    GameMixer m(mixer);
    host::LogCapture log;
    float dB = 7.f;
    EXPECT_FALSE(mixer.SetFloat("AmbienceVolume", -10.f));
    EXPECT_FALSE(mixer.GetFloat("AmbienceVolume", dB));
    // A failed GetFloat leaves the caller's variable as it was.
    EXPECT_FLOAT_EQ(dB, 7.f);
    EXPECT_FALSE(mixer.SetFloat("SFXVolume", NAN));
    EXPECT_FLOAT_EQ(m.sfx->volume(), 0.f);
    EXPECT_FALSE(mixer.ClearFloat("AmbienceVolume"));
    // Three calls used the unknown name, yet together they leave a single log line.
    EXPECT_EQ(log.Count("'AmbienceVolume'"), 1);
    EXPECT_EQ(log.Count("non-finite"), 1);
}

TEST(AudioMixer, ClearFloatReturnsToTheAuthoredVolume) {
    AudioMixer mixer("Game");
    AudioMixerGroup* amb = mixer.AddGroup("Ambience", nullptr, -12.f);
    ASSERT_TRUE(amb);
    ASSERT_TRUE(mixer.ExposeVolume("AmbienceVolume", *amb));
    ASSERT_TRUE(mixer.SetFloat("AmbienceVolume", -3.f));
    ASSERT_TRUE(mixer.ClearFloat("AmbienceVolume"));
    // The volume given to AddGroup is what clearing restores, not 0 dB and not the last value set.
    EXPECT_FLOAT_EQ(amb->volume(), -12.f);
    // Clearing drops the override but keeps the parameter exposed.
    EXPECT_EQ(mixer.exposedParameters(), std::vector<std::string>{"AmbienceVolume"});
}

// ---- the group tree ----------------------------------------------------------------------------

TEST(AudioMixer, GroupsFormATreeUnderMaster) {
    AudioMixer mixer("Game");
    GameMixer m(mixer);
    EXPECT_EQ(mixer.master().name(), "Master");
    EXPECT_EQ(m.ui->parent(), m.sfx);
    EXPECT_EQ(m.ui->path(), "Master/SFX/UI");
    EXPECT_EQ(mixer.FindGroup("UI"), m.ui);
    EXPECT_EQ(mixer.FindGroup("Master/SFX/UI"), m.ui);
    // A path must name every step. This one leaves out SFX, so it finds nothing even though a
    // group called UI exists.
    EXPECT_EQ(mixer.FindGroup("Master/UI"), nullptr);
    // The match brings in the child UI as well, with the parent ahead of it.
    EXPECT_EQ(mixer.FindMatchingGroups("SFX"), (std::vector<AudioMixerGroup*>{m.sfx, m.ui}));
    EXPECT_EQ(mixer.master().children(), (std::vector<AudioMixerGroup*>{m.music, m.sfx}));

    m.sfx->SetVolume(kHalfDb);
    m.ui->SetVolume(kHalfDb);
    // Two halvings along the path: 0.5 * 0.5 = 0.25, with Master at 0 dB.
    EXPECT_NEAR(m.ui->EffectiveGain(), 0.25f, 1e-5f);
    m.sfx->SetMute(true);
    EXPECT_EQ(m.ui->EffectiveGain(), 0.f);
    EXPECT_EQ(m.music->EffectiveGain(), 1.f);
}

TEST(AudioMixer, BadGroupsAndParametersAreRefused) {
    AudioMixer mixer("Game");
    AudioMixer other("Other");
    GameMixer m(mixer);
    host::LogCapture log;
    EXPECT_EQ(mixer.AddGroup("SFX"), nullptr);                     // taken
    EXPECT_EQ(mixer.AddGroup(""), nullptr);                        // empty
    EXPECT_EQ(mixer.AddGroup("A/B"), nullptr);                     // would break paths
    EXPECT_EQ(mixer.AddGroup("Voice", &other.master()), nullptr);  // foreign parent
    EXPECT_FALSE(mixer.ExposeVolume("SFXVolume", *m.music));       // taken
    EXPECT_FALSE(mixer.ExposeVolume("", *m.music));
    EXPECT_FALSE(mixer.ExposeVolume("OtherVolume", other.master()));
    // One line for each refusal: four from AddGroup and three from ExposeVolume.
    EXPECT_EQ(log.Lines().size(), 7u);
    // Master, Music, SFX and UI; the refused calls added nothing.
    EXPECT_EQ(mixer.groups().size(), 4u);
    float dB;
    ASSERT_TRUE(mixer.GetFloat("SFXVolume", dB));  // still bound to SFX
    // The parameter reads the group's current volume, so a change made directly on the group shows
    // through GetFloat.
    m.sfx->SetVolume(-5.f);
    ASSERT_TRUE(mixer.GetFloat("SFXVolume", dB));
    EXPECT_FLOAT_EQ(dB, -5.f);
}

TEST(SoftwareMixer, OwnsMixersByName) {
    AudioRig rig;
    AudioMixer& a = rig.mixer.CreateMixer("Game");
    EXPECT_EQ(rig.mixer.FindMixer("Game"), &a);
    EXPECT_EQ(rig.mixer.FindMixer("Menu"), nullptr);
    // Capturing starts after the first creation, so the count covers only the repeated one, which
    // returns the existing mixer and logs.
    host::LogCapture log;
    EXPECT_EQ(&rig.mixer.CreateMixer("Game"), &a);
    EXPECT_EQ(log.Count("exists already"), 1);
}

}  // namespace
