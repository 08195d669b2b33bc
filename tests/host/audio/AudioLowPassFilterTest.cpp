#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/AudioTestSupport.h"
#include "host/audio/AudioLowPassFilter.h"
#include "host/object/GameObject.h"

namespace {

using audiotest::AudioRig;

struct FilterCase {
    const char* name;
    double toneHz;
    float cutoff;
    bool enabled;
    double minGain;  // output RMS over input RMS
    double maxGain;
};

class LowPass : public ::testing::TestWithParam<FilterCase> {};

TEST_P(LowPass, ShapesTheSourceOnItsObject) {
    const FilterCase c = GetParam();
    AudioRig rig;
    // 0.1 s holds a whole number of cycles of every tone used, so the loop is seamless.
    auto& src = rig.Source(audiotest::SineClip(c.toneHz, 4800), /*loop=*/true);
    auto& filter = src.gameObject().AddComponent<host::AudioLowPassFilter>();
    filter.SetCutoffFrequency(c.cutoff);
    filter.SetEnabled(c.enabled);
    src.Play();
    const std::vector<float> left = audiotest::Channel(rig.Run(20), 0);
    const double gain = audiotest::Rms(left, 4800, 4800 * 2) / std::sqrt(0.5);
    EXPECT_GE(gain, c.minGain);
    EXPECT_LE(gain, c.maxGain);
}

INSTANTIATE_TEST_SUITE_P(AudioLowPassFilter, LowPass,
                         ::testing::Values(FilterCase{"HighToneIsCut", 8000.0, 500.f, true, 0.0, 0.01},
                                           FilterCase{"LowTonePasses", 100.0, 500.f, true, 0.95, 1.05},
                                           FilterCase{"ClosedFilterMuffles", 1000.0, 350.f, true, 0.0, 0.2},
                                           FilterCase{"OpenFilterPasses", 1000.0, 22000.f, true, 0.98, 1.02},
                                           FilterCase{"DisabledFilterPasses", 8000.0, 500.f, false, 0.999,
                                                      1.001}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioLowPassFilter, SweepsAndTogglesWithoutJumps) {
    AudioRig rig;
    auto& src = rig.Source(audiotest::SineClip(3000.0, 4800), true);
    auto& filter = src.gameObject().AddComponent<host::AudioLowPassFilter>();
    filter.SetCutoffFrequency(22000.f);
    src.Play();
    std::vector<float> left = audiotest::Channel(rig.Run(5), 0);
    const float open = audiotest::MaxStep(left);
    // Close it in a few frames, as the music player does when it fades out, then switch it off.
    for (float hz : {8000.f, 2000.f, 350.f}) {
        filter.SetCutoffFrequency(hz);
        const auto block = audiotest::Channel(rig.Run(1), 0);
        left.insert(left.end(), block.begin(), block.end());
    }
    const double closed = audiotest::Rms(audiotest::Channel(rig.Run(3), 0), 800, 1600);
    filter.SetEnabled(false);
    const auto reopened = audiotest::Channel(rig.Run(3), 0);
    left.insert(left.end(), reopened.begin(), reopened.end());
    EXPECT_LT(closed, 0.05);
    EXPECT_NEAR(audiotest::Rms(reopened, 800, 1600), std::sqrt(0.5), 0.01);
    // The resonance may overshoot a little while the cut-off moves; a click would be a jump
    // near full scale, over twice the steepest step of the tone.
    EXPECT_LE(audiotest::MaxStep(left), open * 1.25f);
}

TEST(AudioLowPassFilter, SettingsStayInRange) {
    AudioRig rig;
    auto& filter = rig.world.CreateGameObject("F").AddComponent<host::AudioLowPassFilter>();
    filter.SetCutoffFrequency(1.f);
    EXPECT_EQ(filter.cutoffFrequency(), host::AudioLowPassFilter::kMinCutoff);
    filter.SetCutoffFrequency(96000.f);
    EXPECT_EQ(filter.cutoffFrequency(), host::AudioLowPassFilter::kMaxCutoff);
    filter.SetCutoffFrequency(NAN);
    EXPECT_EQ(filter.cutoffFrequency(), host::AudioLowPassFilter::kMaxCutoff);
    filter.SetLowpassResonanceQ(0.f);
    EXPECT_EQ(filter.lowpassResonanceQ(), 1.f);
}

}  // namespace
