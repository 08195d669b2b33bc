/*
 * Plays clips through an AudioSource in a test rig and checks both the state the source reports
 * and the samples that come out. A test sets up the source, lets rig.Run render a number of
 * frames, and takes one channel from the interleaved stereo result. The clips are chosen so that
 * output can be read back: a constant clip exposes the gain, a ramp clip exposes the play position
 * and a sine exposes phase errors. Gain changes and jumps are spread over kRamp output frames, so
 * exact comparisons start after that many samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/AudioTestSupport.h"
#include "host/audio/AudioSource.h"
#include "host/object/GameObject.h"
#include "host/object/Log.h"

namespace {

using audiotest::AudioRig;
using audiotest::Channel;
using audiotest::kRate;

constexpr int kFrame = 800;  // output frames per 1/60 s frame
constexpr int kRamp = host::AudioVoice::kRampFrames;

// ---- looping and resampling ------------------------------------------------------------

struct LoopCase {
    const char* name;
    int clipRate;
    // A whole number of cycles must fit in clipFrames, or the clip itself would have a seam: 441
    // Hz at 44100 Hz takes 100 frames per cycle, so 1000 frames hold 10.
    double toneHz;  // in the clip
    int clipFrames;
    float pitch;
    float tolerance;  // linear interpolation error of a resampled sine
};

class LoopPlayback : public ::testing::TestWithParam<LoopCase> {};

// The output must follow one unbroken sine through every wrap of the loop: a gap or a
// repeated frame at the seam would put the phase out by far more than the tolerance.
TEST_P(LoopPlayback, WrapsWithContinuousPhase) {
    const LoopCase c = GetParam();
    AudioRig rig;
    // Starting at a crest (a cosine), so the seam joins two large samples, not two zeros.
    constexpr double kPhase = audiotest::kTwoPi / 4;
    auto& src = rig.Source(audiotest::SineClip(c.toneHz, c.clipFrames, c.clipRate, kPhase), /*loop=*/true);
    src.SetPitch(c.pitch);
    src.Play();
    const std::vector<float> left = Channel(rig.Run(12), 0);

    // Clip frames consumed per output frame. The 44100 Hz clip at pitch 0.8 advances 0.8 * 44100 /
    // 48000 = 0.735 frames, so 9600 output frames cover 7056 clip frames, or about seven passes of
    // its 1000.
    const double step = c.pitch * c.clipRate / static_cast<double>(kRate);
    ASSERT_GT(left.size() * step, 5.0 * c.clipFrames);  // several wraps
    float worst = 0.f;
    // Skips the fade-in, where the gain is still below 1 and the output cannot match the
    // full-scale sine.
    for (size_t n = kRamp; n < left.size(); ++n) {
        const double expected =
            std::sin(audiotest::kTwoPi * c.toneHz / c.clipRate * step * static_cast<double>(n) + kPhase);
        worst = std::max(worst, static_cast<float>(std::fabs(left[n] - expected)));
    }
    EXPECT_LT(worst, c.tolerance);
    EXPECT_TRUE(src.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(AudioSource, LoopPlayback,
                         ::testing::Values(LoopCase{"SameRate", 48000, 1000.0, 480, 1.f, 1e-4f},
                                           LoopCase{"HalfRateClip", 24000, 500.0, 480, 1.f, 0.003f},
                                           LoopCase{"PitchedUp", 48000, 1000.0, 480, 1.5f, 0.003f},
                                           LoopCase{"PitchedDownOddLength", 44100, 441.0, 1000, 0.8f,
                                                    0.003f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
    const char* name;
    int clipRate;
    int clipFrames;
    float pitch;
    // Equals clipFrames * 48000 / (clipRate * pitch): 1000 frames at 24000 Hz and pitch 1 last
    // 2000 output frames.
    int outputFrames;  // output frames the clip lasts
};

class ClipEnd : public ::testing::TestWithParam<EndCase> {};

// The constant clip is nonzero up to its last frame, so the first zero marks where playback ended.
// The end must fall on the exact output frame, even in the middle of a rendered block.
TEST_P(ClipEnd, NonLoopingClipStopsAtItsEnd) {
    const EndCase c = GetParam();
    AudioRig rig;
    auto& src = rig.Source(audiotest::DcClip(c.clipFrames, c.clipRate));
    src.SetPitch(c.pitch);
    src.Play();
    std::vector<float> left;
    for (int frame = 0; frame < 5; ++frame) {
        const std::vector<float> block = Channel(rig.Run(1), 0);
        left.insert(left.end(), block.begin(), block.end());
        // When the clip ends exactly on a block edge, as with 1600 frames after two blocks, the
        // source must already report stopped and not wait for the next block to find out.
        EXPECT_EQ(src.isPlaying(), static_cast<int>(left.size()) < c.outputFrames) << "after frame " << frame;
    }
    EXPECT_EQ(src.timeSamples(), 0);  // rewound, as after Stop
    EXPECT_EQ(src.time(), 0.f);
    // The last frame must still sound: reaching the natural end does not silence the clip early.
    EXPECT_GT(left[static_cast<size_t>(c.outputFrames - 1)], 0.f);
    for (size_t i = static_cast<size_t>(c.outputFrames); i < left.size(); ++i) ASSERT_EQ(left[i], 0.f) << i;
}

INSTANTIATE_TEST_SUITE_P(AudioSource, ClipEnd,
                         ::testing::Values(EndCase{"SameRate", 48000, 1000, 1.f, 1000},
                                           EndCase{"HalfRateClip", 24000, 1000, 1.f, 2000},
                                           EndCase{"DoublePitch", 48000, 1000, 2.f, 500},
                                           EndCase{"EndsOnAFrameEdge", 48000, 1600, 1.f, 1600}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- transport: pause, seek, restart, stop ------------------------------------------------

// The ramp clip's value tells which clip frame is sounding: value = frame / kClip.
constexpr int kClip = 48000;
// Gives the sample value expected at a clip frame; frame 24000 reads 0.5. An error of one frame
// shifts the value by about 2e-5, well above the 1e-6 tolerance used with it.
float FrameValue(double frame) { return static_cast<float>(frame / kClip); }

TEST(AudioSource, PauseThenUnPauseResumesAtTheSameSample) {
    AudioRig rig;
    auto& src = rig.Source(audiotest::RampClip(kClip));
    src.Play();
    rig.Run(10);
    ASSERT_EQ(src.timeSamples(), 10 * kFrame);

    src.Pause();
    EXPECT_FALSE(src.isPlaying());
    const std::vector<float> paused = Channel(rig.Run(5), 0);
    // The fade-out after a pause is audible, but it must not move the reported position, otherwise
    // resuming would skip the faded part.
    EXPECT_EQ(src.timeSamples(), 10 * kFrame);
    for (size_t i = kRamp; i < paused.size(); ++i) ASSERT_EQ(paused[i], 0.f) << i;

    src.UnPause();
    EXPECT_TRUE(src.isPlaying());
    const std::vector<float> resumed = Channel(rig.Run(1), 0);
    // The position advances during the fade-in too, so output sample k is clip frame 8000 + k even
    // though the comparison starts only at kRamp.
    for (size_t k = kRamp; k < resumed.size(); ++k)
        ASSERT_NEAR(resumed[k], FrameValue(10 * kFrame + static_cast<double>(k)), 1e-6f) << k;
    EXPECT_EQ(src.timeSamples(), 11 * kFrame);
}

struct TransportCase {
    const char* name;
    std::function<void(host::AudioSource&)> before;  // after 10 frames of play
    bool playing;
    // Taken as the position at the start of the rendered block. After a seek to 24000, output
    // sample 400 must read 24400 / 48000.
    double resumeFrame;  // clip frame sounding right after the cross-fade; < 0: silence
};

class Transport : public ::testing::TestWithParam<TransportCase> {};

// The cases pin down where Play begins: a source that is playing or paused goes back to frame 0,
// while a stopped one starts at its current position, which Stop has rewound and a later seek may
// have moved.
TEST_P(Transport, PlaysFromTheRightFrame) {
    const TransportCase& c = GetParam();
    AudioRig rig;
    auto& src = rig.Source(audiotest::RampClip(kClip));
    src.Play();
    rig.Run(10);
    c.before(src);
    // Checked before anything is rendered, so a source sent to its last frame still counts as
    // playing here, although its clip is over within the next block.
    EXPECT_EQ(src.isPlaying(), c.playing);
    const std::vector<float> left = Channel(rig.Run(1), 0);
    for (size_t k = kRamp; k < left.size(); ++k) {
        const float expected = c.resumeFrame < 0 ? 0.f : FrameValue(c.resumeFrame + static_cast<double>(k));
        ASSERT_NEAR(left[k], expected, 1e-6f) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AudioSource, Transport,
    ::testing::Values(
        TransportCase{"PlayAgainRestarts", [](auto& s) { s.Play(); }, true, 0.0},
        TransportCase{"SeekSecondsWhilePlaying", [](auto& s) { s.SetTime(0.5f); }, true, 24000.0},
        TransportCase{"SeekSamplesWhilePlaying", [](auto& s) { s.SetTimeSamples(30000); }, true, 30000.0},
        // Clamped to the last frame, which then ends the clip.
        TransportCase{"SeekPastTheEndEnds", [](auto& s) { s.SetTimeSamples(1 << 30); }, true, -1.0},
        TransportCase{"StopThenPlayStartsOver",
                      [](auto& s) {
                          s.Stop();
                          s.Play();
                      },
                      true, 0.0},
        TransportCase{"StoppedSeekThenPlay",
                      [](auto& s) {
                          // The order matters: Stop rewinds to 0, so the seek has to follow it for
                          // Play to begin at 0.25 s, clip frame 12000.
                          s.Stop();
                          s.SetTime(0.25f);
                          s.Play();
                      },
                      true, 12000.0},
        TransportCase{"PausedPlayRestarts",
                      [](auto& s) {
                          s.Pause();
                          s.Play();
                      },
                      true, 0.0},
        TransportCase{"Stop", [](auto& s) { s.Stop(); }, false, -1.0},
        TransportCase{"UnPauseWhenStoppedDoesNothing",
                      [](auto& s) {
                          // UnPause resumes only a paused source; Stop clears that state, so there
                          // is nothing to resume.
                          s.Stop();
                          s.UnPause();
                      },
                      false, -1.0},
        TransportCase{"NewClipStops", [](auto& s) { s.SetClip(audiotest::DcClip(100)); }, false, -1.0}),
    [](const auto& info) { return std::string(info.param.name); });

// Positions are counted in the clip's own rate, not the output rate: 0.5 s of a 44100 Hz clip is
// frame 22050, where the 48000 Hz output would give 24000.
TEST(AudioSource, TimeAndTimeSamplesAgreeInClipUnits) {
    AudioRig rig;
    auto& src = rig.Source(audiotest::DcClip(44100, 44100));
    src.SetTime(0.5f);
    EXPECT_EQ(src.timeSamples(), 22050);
    src.SetTimeSamples(11025);
    EXPECT_FLOAT_EQ(src.time(), 0.25f);
    src.SetTime(-3.f);
    EXPECT_EQ(src.timeSamples(), 0);
    src.SetTime(NAN);
    EXPECT_EQ(src.timeSamples(), 0);
    src.Play();
    rig.Run(6);  // 0.1 s
    // Six blocks are 4800 output frames, which at 44100 / 48000 make 4410 clip frames. One frame
    // of slack allows for a fractional position.
    EXPECT_NEAR(src.timeSamples(), 4410, 1);
    // This tolerance is far finer than one clip frame, about 2.3e-5 s, so the reported time may
    // not be off by even a single frame.
    EXPECT_NEAR(src.time(), 0.1f, 1e-6f);
}

// ---- where a source may sound -----------------------------------------------------------

struct SilenceCase {
    const char* name;
    std::function<void(host::AudioSource&)> silence;
    std::function<void(host::AudioSource&)> restore;
};

class SilentWhenOff : public ::testing::TestWithParam<SilenceCase> {};

// Switching off acts like Stop and not like Pause: the source reports stopped at once, fades, and
// stays quiet when switched back on. The parent object is there so that the same rule can be
// checked through the hierarchy.
TEST_P(SilentWhenOff, StopsAndStaysStoppedWhenBackOn) {
    const SilenceCase& c = GetParam();
    AudioRig rig;
    auto& parent = rig.world.CreateGameObject("Parent");
    auto& obj = rig.world.CreateGameObject("Speaker", &parent);
    auto& src = obj.AddComponent<host::AudioSource>();
    src.SetClip(audiotest::DcClip(kClip));
    src.SetLoop(true);
    src.Play();
    rig.Run(2);

    c.silence(src);
    EXPECT_FALSE(src.isPlaying());
    std::vector<float> left = Channel(rig.Run(3), 0);
    for (size_t i = kRamp; i < left.size(); ++i) ASSERT_EQ(left[i], 0.f) << i;
    EXPECT_LE(audiotest::MaxStep(left), 1.f / kRamp + 1e-6f);  // faded, not cut

    c.restore(src);
    left = Channel(rig.Run(2), 0);
    EXPECT_FALSE(src.isPlaying());
    // A largest step of zero means the block is flat, so not even a short fade-in happened after
    // the restore.
    EXPECT_EQ(audiotest::MaxStep(left), 0.f);
}

INSTANTIATE_TEST_SUITE_P(
    AudioSource, SilentWhenOff,
    ::testing::Values(SilenceCase{"ObjectInactive", [](auto& s) { s.gameObject().SetActive(false); },
                                  [](auto& s) { s.gameObject().SetActive(true); }},
                      SilenceCase{"ParentInactive",
                                  [](auto& s) { s.gameObject().parent()->SetActive(false); },
                                  [](auto& s) { s.gameObject().parent()->SetActive(true); }},
                      SilenceCase{"ComponentDisabled", [](auto& s) { s.SetEnabled(false); },
                                  [](auto& s) { s.SetEnabled(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A refused call is logged and dropped, not kept for later: making the object active again does
// not start the sound that was asked for while it was inactive.
TEST(AudioSource, RefusesToPlayWhileDisabledOrWithoutAClip) {
    AudioRig rig;
    auto& src = rig.Source(audiotest::DcClip(1000));
    src.gameObject().SetActive(false);
    host::LogCapture log;
    src.Play();
    src.PlayOneShot(audiotest::DcClip(100));
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(log.Count("cannot play"), 2);

    src.gameObject().SetActive(true);
    src.SetClip(nullptr);
    src.Play();
    EXPECT_FALSE(src.isPlaying());
    EXPECT_EQ(log.Count("without a clip"), 1);
    for (float v : rig.Run(2)) ASSERT_EQ(v, 0.f);
}

TEST(AudioSource, PlayOnAwakeStartsOnEveryEnable) {
    AudioRig rig;
    auto& obj = rig.world.CreateGameObject("Ambience");
    // The object is inactive before the component is added, so the clip and the flag are both in
    // place when the first enable happens.
    obj.SetActive(false);
    auto& src = obj.AddComponent<host::AudioSource>();
    src.SetClip(audiotest::DcClip(kClip));
    src.SetPlayOnAwake(true);
    EXPECT_FALSE(src.isPlaying());
    obj.SetActive(true);
    EXPECT_TRUE(src.isPlaying());
    obj.SetActive(false);
    obj.SetActive(true);
    // No block is rendered between the switches, so playback has to start inside SetActive itself.
    // Without the flag, the same off and on leaves a source stopped.
    EXPECT_TRUE(src.isPlaying());
}

TEST(AudioSource, UnloadedClipPlaysSilenceForItsLength) {
    AudioRig rig;
    auto clip = audiotest::DcClip(1000);
    auto& src = rig.Source(clip);
    // Unloaded after being assigned, so the source holds a clip that has a length but no samples.
    // Its 1000 frames still take time: playing after 800 output frames, finished by 1600.
    clip->UnloadAudioData();
    src.Play();
    for (float v : rig.Run(1)) ASSERT_EQ(v, 0.f);
    EXPECT_TRUE(src.isPlaying());
    rig.Run(1);
    EXPECT_FALSE(src.isPlaying());
}

// ---- one-shots and levels -------------------------------------------------------------------

TEST(AudioSource, OneShotsLayerOverThePlaybackAtTheirScale) {
    AudioRig rig;
    auto& src = rig.Source(audiotest::DcClip(kClip), /*loop=*/true);
    src.SetVolume(0.3f);
    src.Play();
    src.PlayOneShot(audiotest::DcClip(1200), 0.5f);
    src.PlayOneShot(audiotest::DcClip(1200), 3.f);  // clamped to 1
    EXPECT_TRUE(src.isPlaying());
    const std::vector<float> left = Channel(rig.Run(2), 0);
    // Each one-shot is scaled by its own volume and by the source's: 0.5 * 0.3 = 0.15 and 1 * 0.3
    // = 0.3, which add to the main 0.3 for 0.75. Sample 600 lies past the fade-in and before the
    // one-shots end at 1200.
    EXPECT_FLOAT_EQ(left[600], 0.3f + 0.15f + 0.3f);
    EXPECT_FLOAT_EQ(left[1400], 0.3f);   // the one-shots are over
    EXPECT_EQ(src.timeSamples(), 1600);  // and never moved the play head
}

TEST(AudioSource, StopFadesOneShotsToo) {
    AudioRig rig;
    // A one-shot brings its own clip, so the source needs none of its own.
    auto& src = rig.Source(nullptr);
    src.PlayOneShot(audiotest::DcClip(kClip), 0.8f);
    EXPECT_FALSE(src.isPlaying());  // one-shots do not count as playing
    rig.Run(1);
    src.Stop();
    const std::vector<float> left = Channel(rig.Run(1), 0);
    // The fade starts from the level of 0.8, so each step of the ramp is at most 0.8 / kRamp.
    EXPECT_LE(audiotest::MaxStep(left), 0.8f / kRamp + 1e-6f);
    for (size_t i = kRamp; i < left.size(); ++i) ASSERT_EQ(left[i], 0.f);
}

struct PanCase {
    float pan;
    float left;
    float right;
};

class StereoPan : public ::testing::TestWithParam<PanCase> {};

// Panning only turns down the far side and never boosts the near one: 0.5 halves the left and
// leaves the right at 1. Values beyond the ends are clamped, so -7 acts as -1. Index 2 * 700 is
// the left sample of frame 700, well past the fade-in.
TEST_P(StereoPan, BalancesBetweenTheSides) {
    const PanCase c = GetParam();
    AudioRig rig;
    auto& src = rig.Source(audiotest::DcClip(kClip), true);
    src.SetPanStereo(c.pan);
    src.Play();
    const std::vector<float> out = rig.Run(1);
    EXPECT_FLOAT_EQ(out[2 * 700], c.left);
    EXPECT_FLOAT_EQ(out[2 * 700 + 1], c.right);
}

INSTANTIATE_TEST_SUITE_P(AudioSource, StereoPan,
                         ::testing::Values(PanCase{0.f, 1.f, 1.f}, PanCase{-1.f, 1.f, 0.f},
                                           PanCase{1.f, 0.f, 1.f}, PanCase{0.5f, 0.5f, 1.f},
                                           PanCase{-7.f, 1.f, 0.f}));

TEST(AudioSource, StereoClipKeepsItsSides) {
    AudioRig rig;
    std::vector<float> lr;
    // The sides differ in both size and sign, so swapping them or mixing them to mono would show.
    for (int i = 0; i < 1000; ++i) lr.insert(lr.end(), {0.25f, -0.75f});
    auto& src = rig.Source(host::AudioClip::FromSamples("lr", lr, 2, kRate), true);
    src.Play();
    const std::vector<float> out = rig.Run(1);
    EXPECT_FLOAT_EQ(out[2 * 500], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 500 + 1], -0.75f);
}

TEST(AudioSource, DestroyedWhilePlayingFadesOutInsteadOfCutting) {
    AudioRig rig;
    auto& src = rig.Source(audiotest::DcClip(kClip), true);
    src.Play();
    rig.Run(2);
    ASSERT_EQ(rig.mixer.sourceCount(), 1u);
    // The component goes with its object, so src is not used after this call. The mixer must
    // finish the fade without the source, and once it is over no leftover voice may remain.
    rig.world.Destroy(&src.gameObject());
    const std::vector<float> left = Channel(rig.Run(2), 0);
    EXPECT_EQ(rig.mixer.sourceCount(), 0u);
    EXPECT_EQ(rig.mixer.orphanVoiceCount(), 0u);
    // The first sample after the destroy is still close to full level, which proves that the sound
    // fades from where it was.
    EXPECT_GT(left[0], 0.9f);
    EXPECT_LE(audiotest::MaxStep(left), 1.f / kRamp + 1e-6f);
    for (size_t i = kRamp; i < left.size(); ++i) ASSERT_EQ(left[i], 0.f);
}

}  // namespace
