/*
 * Guards the settings AudioSource::Render reads; NaN must be rejected before std::clamp, which
 * would let it through.
 */
#include "host/audio/AudioLowPassFilter.h"

#include <algorithm>
#include <cmath>

namespace host {

void AudioLowPassFilter::SetCutoffFrequency(float hz) {
    if (std::isfinite(hz)) m_cutoffFrequency = std::clamp(hz, kMinCutoff, kMaxCutoff);
}

void AudioLowPassFilter::SetLowpassResonanceQ(float q) {
    if (std::isfinite(q)) m_lowpassResonanceQ = std::clamp(q, 1.f, 10.f);
}

}  // namespace host
