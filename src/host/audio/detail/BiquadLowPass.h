#pragma once

namespace host {

/// Second-order low-pass (a resonant biquad) over interleaved stereo frames. The cut-off
/// glides from one call's value to the next and switching the filter on or off cross-fades,
/// so a sweep or a toggle never clicks.
class BiquadLowPass {
public:
    /// Filters `frames` stereo frames in place at `sampleRate`. `active` false fades the
    /// filter out over one ramp, after which input passes untouched.
    void Process(float* stereo, int frames, float cutoffHz, float q, bool active, int sampleRate);
    /// True while the filter still changes its input (on, or fading out).
    bool engaged() const { return m_wet > 0.f; }
    /// Forgets its history, settled fully on (`active`) or fully off, so the next sound
    /// starts without a cross-fade.
    void Reset(bool active = false);

private:
    void Design(float cutoffHz, float q, int sampleRate);

    float m_b0 = 1.f, m_b1 = 0.f, m_b2 = 0.f, m_a1 = 0.f, m_a2 = 0.f;
    float m_z1[2] = {0.f, 0.f};
    float m_z2[2] = {0.f, 0.f};
    float m_cutoff = -1.f;  // last designed cut-off; negative: none yet
    float m_q = 1.f;
    float m_wet = 0.f;
};

}  // namespace host
