/*
 * Checks what the software mixer renders for each world frame and what the headless platform keeps
 * of it. The first tests drive an AudioRig with chosen frame times and compare frame counts,
 * source positions and sample values. The HeadlessPlatform tests run a whole world through
 * RunLoop, where the frame limit ends the run and KeepAudio sets how much output is stored.
 * KeepAudio has to be called before the loop starts, as the capture fills while frames run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/AudioTestSupport.h"
#include "frontends/headless/HeadlessPlatform.h"
#include "host/audio/AudioSource.h"
#include "host/platform/Platform.h"

namespace {

using audiotest::AudioRig;

// A frame time in seconds and how many frames of it to run.
struct FrameCase {
    float dt;
    int frames;
};

class FrameLength : public ::testing::TestWithParam<FrameCase> {};

// Each frame yields dt × 48000 frames, rounded so the running total never drifts.
TEST_P(FrameLength, TotalMatchesTheFrameClock) {
    const FrameCase c = GetParam();
    AudioRig rig;
    // Usually not a whole number: 1/144 s is about 333.33 frames, so a single render may give 333
    // or 334 but nothing else.
    const double exact = static_cast<double>(c.dt) * host::SoftwareMixer::kSampleRate;
    double clock = 0.0;
    for (int i = 0; i < c.frames; ++i) {
        rig.world.RunFrame(c.dt);
        clock += c.dt;
        ASSERT_GE(rig.mixer.outputFrames(), static_cast<int>(std::floor(exact))) << i;
        ASSERT_LE(rig.mixer.outputFrames(), static_cast<int>(std::ceil(exact))) << i;
        ASSERT_EQ(rig.mixer.output().size(), 2u * static_cast<size_t>(rig.mixer.outputFrames()));
        // Rounding each frame alone would lose a third of a frame every time at 1/144 s. Comparing
        // with the rounded total after every step catches such an error as soon as it adds up.
        ASSERT_EQ(rig.mixer.framesRendered(), std::llround(clock * host::SoftwareMixer::kSampleRate)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(SoftwareMixer, FrameLength,
                         ::testing::Values(FrameCase{1.f / 60.f, 600}, FrameCase{1.f / 144.f, 1440},
                                           FrameCase{1.f / 30.f, 7}, FrameCase{0.0173f, 500},
                                           FrameCase{1.f / 44.f, 300}));

TEST(SoftwareMixer, OddFramesRenderNothingOrCapTheBacklog) {
    AudioRig rig;
    // Ten seconds long, so the position checked at the end has not wrapped around the loop.
    auto& src = rig.Source(audiotest::DcClip(48000 * 10), true);
    src.Play();
    // Zero, negative and non-finite frame times must give an empty block, not a negative or huge
    // frame count.
    for (float dt : {0.f, -1.f, NAN, INFINITY}) {
        rig.world.RunFrame(dt);
        EXPECT_EQ(rig.mixer.outputFrames(), 0) << dt;
    }
    rig.world.RunFrame(5.f);  // a hitch
    EXPECT_EQ(rig.mixer.outputFrames(), host::SoftwareMixer::kMaxFramesPerRender);
    // Five seconds ask for 240000 frames, of which one second, 48000, is rendered and the rest is
    // counted as dropped.
    EXPECT_EQ(rig.mixer.framesDropped(), 4 * 48000);
    rig.world.RunFrame(1.f / 60.f);
    EXPECT_EQ(rig.mixer.outputFrames(), 800);  // no catching up afterwards
    // The source moved only by the frames rendered, 48000 and then 800. The dropped time is not
    // skipped over in the clip.
    EXPECT_EQ(src.timeSamples(), 48000 + 800);
}

TEST(SoftwareMixer, SumsSourcesAndClipsAtFullScale) {
    AudioRig rig;
    for (float v : {0.5f, 0.25f}) {
        auto& s = rig.Source(audiotest::DcClip(48000), true);
        s.SetVolume(v);
        s.Play();
    }
    // Created but not yet played, so it adds nothing to the first sum of 0.5 + 0.25.
    auto& neg = rig.Source(audiotest::DcClip(48000), true);
    EXPECT_FLOAT_EQ(rig.Run(1)[2 * 500], 0.75f);
    neg.Play();  // a third full-scale source pushes past 1
    // The sum would be 1.75 and is limited to 1.
    EXPECT_FLOAT_EQ(rig.Run(1)[2 * 500], 1.f);
}

// Each run builds its own rig, so nothing carries over. The script mixes a changed pitch, a clip
// at another sample rate, a pause and a one-shot, and the samples are compared exactly, without a
// tolerance.
TEST(SoftwareMixer, SameActionsGiveTheSameSamples) {
    const auto run = [] {
        AudioRig rig;
        auto& a = rig.Source(audiotest::SineClip(441.0, 4800), true);
        auto& b = rig.Source(audiotest::SineClip(1234.5, 3000, 22050));
        a.SetPitch(1.1f);
        a.Play();
        b.Play();
        std::vector<float> out = rig.Run(10, 1.f / 50.f);
        a.Pause();
        b.PlayOneShot(audiotest::DcClip(300), 0.3f);
        const std::vector<float> more = rig.Run(10, 1.f / 50.f);
        out.insert(out.end(), more.begin(), more.end());
        return out;
    };
    EXPECT_EQ(run(), run());
}

TEST(HeadlessPlatform, KeepsEveryFramesAudio) {
    host::World world;
    auto& src = world.CreateGameObject("Music").AddComponent<host::AudioSource>();
    src.SetClip(audiotest::DcClip(48000));
    src.SetLoop(true);
    src.SetVolume(0.5f);
    src.Play();
    headless::HeadlessPlatform platform;
    // Equals 90 frames of 800 samples per channel, so the capture is filled exactly by the last
    // frame.
    platform.KeepAudio(72000);
    platform.SetFrameLimit(90);
    EXPECT_EQ(host::RunLoop(world, platform), 90);
    std::span<const float> audio = platform.audio();
    ASSERT_EQ(audio.size(), 2u * 72000u);  // 1.5 s of stereo
    // Reads the last stereo pair. The clip lasts one second, so this sample also depends on
    // looping.
    EXPECT_FLOAT_EQ(audio[2 * 71999], 0.5f);
    EXPECT_FLOAT_EQ(audio[2 * 71999 + 1], 0.5f);
}

TEST(HeadlessPlatform, KeepsNoMoreAudioThanAskedFor) {
    struct Case {
        int64_t keep;
        size_t kept;
    };
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{2000, 2000}}) {
        host::World world;
        auto& src = world.CreateGameObject("Music").AddComponent<host::AudioSource>();
        src.SetClip(audiotest::DcClip(48000));
        src.SetLoop(true);
        src.Play();
        headless::HeadlessPlatform platform;
        if (c.keep >= 0) platform.KeepAudio(c.keep);  // -1: the default
        platform.SetFrameLimit(120);
        host::RunLoop(world, platform);
        EXPECT_EQ(platform.audio().size(), 2 * c.kept) << c.keep;
        // 120 frames of 800 make 96000. With 2000 kept, 94000 must be counted as dropped, and with
        // nothing kept the whole 96000.
        EXPECT_EQ(platform.audioCapture().droppedFrames(), static_cast<int64_t>(120 * 800 - c.kept))
            << c.keep;
    }
}

TEST(HeadlessPlatform, WorldWithoutSoundKeepsNoAudio) {
    host::World world;
    headless::HeadlessPlatform platform;
    platform.SetFrameLimit(3);
    host::RunLoop(world, platform);
    EXPECT_TRUE(platform.audio().empty());
}

}  // namespace
