#pragma once

#include <memory>
#include <vector>

#include "host/audio/AudioClip.h"

namespace host {

/// One play head over a clip: its position, and left/right gains that always move by short
/// linear ramps so a start, a stop, a pause or a volume change never clicks. The main
/// playback of a source, each one-shot, and each fading tail left by a stop is one voice.
class AudioVoice {
public:
    /// Output rate of the mix, frames per second.
    static constexpr int kOutputRate = 48000;
    /// Length of every gain ramp: 5 ms at the output rate.
    static constexpr int kRampFrames = 240;

    enum class Kind { Main, OneShot, Tail };

    AudioVoice() = default;
    AudioVoice(std::shared_ptr<AudioClip> clip, double position, Kind kind, float volumeScale = 1.f);

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    Kind kind() const { return m_kind; }
    /// Started by PlayOneShot (still true once it fades out): such a voice never loops.
    bool oneShot() const { return m_oneShot; }
    float volumeScale() const { return m_volumeScale; }
    /// Position in clip frames (fractional while resampling).
    double position() const { return m_position; }
    void SetPosition(double frames) { m_position = frames; }
    /// No gain yet: fading this voice out would add nothing.
    bool silent() const { return m_gain[0] == 0.f && m_gain[1] == 0.f; }

    /// Drops to silence at once; the next render ramps up from there.
    void ResetGain();
    /// Turns the voice into a tail that fades to silence over one ramp and then ends.
    void FadeOut();

    /// Adds `frames` output frames to interleaved stereo `out`. `pitch` scales the clip's
    /// own rate; the voice ramps toward the target gains (a tail ignores them). Returns
    /// false once the voice is over: a non-looping clip ran out, or a tail faded away.
    bool Render(float* out, int frames, float pitch, bool loop, float targetLeft, float targetRight);

    /// Renders every voice of `voices` and removes the ones that are over.
    static void RenderAll(std::vector<AudioVoice>& voices, float* out, int frames, float pitch, bool loop,
                          float targetLeft, float targetRight);

private:
    std::shared_ptr<AudioClip> m_clip;
    double m_position = 0.0;
    Kind m_kind = Kind::Main;
    bool m_oneShot = false;
    float m_volumeScale = 1.f;
    float m_gain[2] = {0.f, 0.f};
    float m_target[2] = {0.f, 0.f};
    float m_step[2] = {0.f, 0.f};
    int m_rampLeft = 0;
};

}  // namespace host
