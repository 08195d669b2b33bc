/*
 * Checks a capture buffer that keeps the newest stereo frames up to a limit and counts the rest as
 * dropped. Numbered frames go in, so a sample's value tells which frame it came from. The last
 * test writes the buffer to a WAV file and decodes it again.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/audio/AudioCapture.h"
#include "host/audio/AudioClip.h"

namespace {

// Stereo frames numbered from `first`: frame i holds (i, -i) / 1000.
std::vector<float> Numbered(int first, int count) {
    // Opposite signs tell the channels apart: frame 250 is (0.25, -0.25).
    std::vector<float> s;
    for (int i = first; i < first + count; ++i) s.insert(s.end(), {i / 1000.f, -i / 1000.f});
    return s;
}

TEST(AudioCapture, KeepsTheMostRecentFramesUpToItsLimit) {
    struct Case {
        int64_t limit;
        int blocks;  // of 100 frames each
        int64_t kept;
    };
    // With limit 250 and 5 blocks, 500 frames are seen and 250 dropped, so the samples run from
    // 0.25 to -0.499.
    for (Case c : {Case{0, 5, 0}, Case{250, 1, 100}, Case{250, 5, 250}, Case{1000, 30, 1000}}) {
        host::AudioCapture capture(c.limit);
        for (int b = 0; b < c.blocks; ++b) capture.Append(Numbered(b * 100, 100));
        const int64_t seen = int64_t{100} * c.blocks;
        ASSERT_EQ(capture.keptFrames(), c.kept) << c.limit;
        EXPECT_EQ(capture.droppedFrames(), seen - c.kept);
        // With nothing kept there is no first or last sample to index.
        if (c.kept == 0) continue;
        std::span<const float> s = capture.samples();
        EXPECT_FLOAT_EQ(s[0], static_cast<float>(capture.droppedFrames()) / 1000.f) << "oldest kept first";
        EXPECT_FLOAT_EQ(s[s.size() - 1], -static_cast<float>(seen - 1) / 1000.f) << "newest last";
    }
}

TEST(AudioCapture, LoweringTheLimitDropsTheOldestAtOnce) {
    host::AudioCapture capture(1000);
    capture.Append(Numbered(0, 600));
    capture.SetLimit(100);
    EXPECT_EQ(capture.keptFrames(), 100);
    // Frames 0 to 499 are gone, so frame 500 comes first.
    EXPECT_FLOAT_EQ(capture.samples()[0], 0.5f);
    capture.Clear();
    EXPECT_EQ(capture.keptFrames(), 0);
    // Clearing counts the remaining 100 frames as dropped too: 500 + 100.
    EXPECT_EQ(capture.droppedFrames(), 600);
}

TEST(AudioCapture, WritesAWavThatReadsBack) {
    host::AudioCapture capture(480);
    capture.Append(Numbered(0, 480));
    const std::string path = ::testing::TempDir() + "/capture.wav";
    std::string error;
    ASSERT_TRUE(capture.WriteWav(path, 48000, error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = host::AudioClip::FromWav("capture", bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->samples(), 480);
    // Index 2 * 479 is the left sample of the last frame.
    EXPECT_NEAR(clip->data()[2 * 479], 0.479f, 1e-4f);
    std::remove(path.c_str());

    // The missing folder is not created, and the error must name the path.
    EXPECT_FALSE(capture.WriteWav(::testing::TempDir() + "/no-such-folder/x.wav", 48000, error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos);
}

}  // namespace
