/*
 * Plays a clip from a fractional position at a given pitch and adds it to a stereo buffer, with
 * the gains moving in straight ramps. A change of target starts a ramp from the present gain, and
 * FadeOut starts one towards zero that later targets no longer redirect. Render reports the end of
 * a voice by returning false, and RenderAll erases the voice on that answer.
 */
#include "host/audio/detail/AudioVoice.h"

#include <algorithm>
#include <cmath>

namespace host {

AudioVoice::AudioVoice(std::shared_ptr<AudioClip> clip, double position, Kind kind, float volumeScale)
    : m_clip(std::move(clip)),
      m_position(position),
      m_kind(kind),
      m_oneShot(kind == Kind::OneShot),
      m_volumeScale(volumeScale) {}

void AudioVoice::ResetGain() {
    m_gain[0] = m_gain[1] = 0.f;
    m_target[0] = m_target[1] = 0.f;
    m_step[0] = m_step[1] = 0.f;
    m_rampLeft = 0;
}

void AudioVoice::FadeOut() {
    m_kind = Kind::Tail;
    m_target[0] = m_target[1] = 0.f;
    m_step[0] = -m_gain[0] / kRampFrames;
    m_step[1] = -m_gain[1] / kRampFrames;
    // A voice with no gain gets no ramp, so its next Render ends it at once.
    m_rampLeft = silent() ? 0 : kRampFrames;
}

bool AudioVoice::Render(float* out, int frames, float pitch, bool loop, float targetLeft, float targetRight) {
    if (!m_clip) return false;
    if (m_kind == Kind::Tail) {
        if (m_rampLeft == 0) return false;
    } else {
        targetLeft *= m_volumeScale;
        targetRight *= m_volumeScale;
        // Restarting only on a change lets a ramp finish across calls. From gain 0 to 0.48 each
        // step is 0.002, and a new target halfway through starts again from 0.24.
        if (targetLeft != m_target[0] || targetRight != m_target[1]) {
            m_target[0] = targetLeft;
            m_target[1] = targetRight;
            m_step[0] = (targetLeft - m_gain[0]) / kRampFrames;
            m_step[1] = (targetRight - m_gain[1]) / kRampFrames;
            m_rampLeft = kRampFrames;
        }
    }

    const AudioClip& clip = *m_clip;
    const std::span<const float> data = clip.data();
    const bool stereo = clip.channels() == 2;
    const int length = clip.samples();
    const double len = static_cast<double>(length);
    // Clip frames per output frame: a 24000 Hz clip at pitch 1 moves by 0.5, so every second
    // output frame falls midway between two samples.
    const double step = static_cast<double>(pitch) * clip.frequency() / kOutputRate;
    for (int i = 0; i < frames; ++i) {
        if (m_position >= len) {
            if (!loop) return false;
            // Keeps the overshoot so the loop stays in time: position 100.5 in a 100-frame clip
            // goes on at 0.5.
            m_position = std::fmod(m_position, len);
        }
        if (m_rampLeft > 0) {
            m_gain[0] += m_step[0];
            m_gain[1] += m_step[1];
            if (--m_rampLeft == 0) {
                // Lands on the exact target, since 240 float additions can leave a small error.
                m_gain[0] = m_target[0];
                m_gain[1] = m_target[1];
            }
        }
        if (!data.empty()) {
            // Linear interpolation; past the last frame a loop reads its first one, a
            // one-shot reads silence.
            const int i0 = static_cast<int>(m_position);
            const auto frac = static_cast<float>(m_position - i0);
            const int i1 = i0 + 1 < length ? i0 + 1 : (loop ? 0 : -1);
            float l, r;
            if (stereo) {
                const float l0 = data[2 * static_cast<size_t>(i0)],
                            r0 = data[2 * static_cast<size_t>(i0) + 1];
                const float l1 = i1 >= 0 ? data[2 * static_cast<size_t>(i1)] : 0.f;
                const float r1 = i1 >= 0 ? data[2 * static_cast<size_t>(i1) + 1] : 0.f;
                l = l0 + (l1 - l0) * frac;
                r = r0 + (r1 - r0) * frac;
            } else {
                const float s0 = data[static_cast<size_t>(i0)];
                const float s1 = i1 >= 0 ? data[static_cast<size_t>(i1)] : 0.f;
                l = r = s0 + (s1 - s0) * frac;
            }
            out[2 * i] += l * m_gain[0];
            out[2 * i + 1] += r * m_gain[1];
        }
        m_position += step;
        if (m_kind == Kind::Tail && m_rampLeft == 0) return false;
    }
    // Reports the end now if the last output frame used up the clip, rather than on the next call.
    if (m_position >= len && !loop) return false;
    return true;
}

void AudioVoice::RenderAll(std::vector<AudioVoice>& voices, float* out, int frames, float pitch, bool loop,
                           float targetLeft, float targetRight) {
    voices.erase(std::remove_if(voices.begin(), voices.end(),
                                [&](AudioVoice& v) {
                                    return !v.Render(out, frames, pitch, loop && !v.oneShot(), targetLeft,
                                                     targetRight);
                                }),
                 voices.end());
}

}  // namespace host
