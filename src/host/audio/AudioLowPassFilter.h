#pragma once

#include "host/object/Component.h"

namespace host {

/// Muffles the audio sources on the same object: a resonant low-pass whose cut-off can be
/// swept. Disabling the component (or its object) lets the sound through again after a
/// short cross-fade.
class AudioLowPassFilter : public Component {
public:
    static constexpr float kMinCutoff = 10.f;
    static constexpr float kMaxCutoff = 22000.f;

    /// Cut-off in Hz.
    float cutoffFrequency() const { return m_cutoffFrequency; }
    /// Sets the cut-off, clamped to 10..22000 Hz; non-finite values are ignored.
    void SetCutoffFrequency(float hz);
    /// Resonance (Q) at the cut-off; 1 is a gentle bump.
    float lowpassResonanceQ() const { return m_lowpassResonanceQ; }
    /// Sets the resonance, clamped to 1..10; non-finite values are ignored.
    void SetLowpassResonanceQ(float q);

private:
    float m_cutoffFrequency = 5000.f;
    float m_lowpassResonanceQ = 1.f;
};

}  // namespace host
