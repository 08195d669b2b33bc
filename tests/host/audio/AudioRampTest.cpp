#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/AudioTestSupport.h"
#include "host/audio/AudioMixer.h"

namespace {

using audiotest::AudioRig;
using audiotest::Channel;

constexpr int kRamp = host::AudioVoice::kRampFrames;

struct RampCase {
    const char* name;
    std::function<void(host::AudioSource&, host::AudioMixerGroup&)> action;
    float settled;  // level once the ramp is over
};

class NoClicks : public ::testing::TestWithParam<RampCase> {};

// A constant full-scale clip shows every gain change sample by sample: a click is a jump
// bigger than one ramp step.
TEST_P(NoClicks, GainChangesRampOverFiveMilliseconds) {
    const RampCase& c = GetParam();
    AudioRig rig;
    auto& mixer = rig.mixer.CreateMixer("Game");
    auto* sfx = mixer.AddGroup("SFX");
    auto& src = rig.Source(audiotest::DcClip(48000), /*loop=*/true);
    src.SetOutputAudioMixerGroup(sfx);
    src.Play();
    std::vector<float> left = Channel(rig.Run(3), 0);
    c.action(src, *sfx);
    const std::vector<float> after = Channel(rig.Run(2), 0);
    left.insert(left.end(), after.begin(), after.end());

    EXPECT_FLOAT_EQ(left[0], 1.f / kRamp);  // the start ramps up as well
    EXPECT_LE(audiotest::MaxStep(left), 1.f / kRamp + 1e-6f);
    EXPECT_FLOAT_EQ(after[kRamp - 1], c.settled);
    EXPECT_FLOAT_EQ(after.back(), c.settled);
}

INSTANTIATE_TEST_SUITE_P(
    AudioSource, NoClicks,
    ::testing::Values(RampCase{"Stop", [](auto& s, auto&) { s.Stop(); }, 0.f},
                      RampCase{"Pause", [](auto& s, auto&) { s.Pause(); }, 0.f},
                      RampCase{"PauseAndUnPause",
                               [](auto& s, auto&) {
                                   s.Pause();
                                   s.UnPause();
                               },
                               1.f},
                      RampCase{"Volume", [](auto& s, auto&) { s.SetVolume(0.2f); }, 0.2f},
                      RampCase{"Mute", [](auto& s, auto&) { s.SetMute(true); }, 0.f},
                      RampCase{"Pan", [](auto& s, auto&) { s.SetPanStereo(0.75f); }, 0.25f},
                      RampCase{"GroupVolume", [](auto&, auto& g) { g.SetVolume(-6.0206f); }, 0.5f},
                      RampCase{"GroupMute", [](auto&, auto& g) { g.SetMute(true); }, 0.f},
                      RampCase{"Reroute", [](auto& s, auto&) { s.SetOutputAudioMixerGroup(nullptr); }, 1.f},
                      RampCase{"NewClip", [](auto& s, auto&) { s.SetClip(audiotest::DcClip(10)); }, 0.f},
                      RampCase{"Deactivate", [](auto& s, auto&) { s.gameObject().SetActive(false); }, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

// A jump in the play head (seek or restart) cross-fades from the old place to the new one.
TEST(AudioSource, SeeksAndRestartsCrossFade) {
    for (int restart = 0; restart < 2; ++restart) {
        AudioRig rig;
        auto& src = rig.Source(audiotest::RampClip(48000));
        src.SetTimeSamples(40000);
        src.Play();
        std::vector<float> left = Channel(rig.Run(2), 0);  // around 0.85 of full scale
        if (restart)
            src.Play();
        else
            src.SetTimeSamples(100);
        const std::vector<float> after = Channel(rig.Run(1), 0);
        left.insert(left.end(), after.begin(), after.end());
        // A cut would jump by 0.8; the cross-fade spreads it over the ramp.
        EXPECT_LT(audiotest::MaxStep(left), 0.85f / kRamp + 0.001f) << restart;
    }
}

}  // namespace
