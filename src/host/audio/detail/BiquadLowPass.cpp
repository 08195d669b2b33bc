/*
 * Smooths stereo audio in place with a two-pole recursive filter whose cut-off and strength change
 * gradually. Process moves the cut-off from the last call's value to the new one, has Design
 * recompute the coefficients block by block, and blends filtered with dry sound by m_wet. History,
 * cut-off and blend carry over between calls, so one object must serve one continuous stream.
 */
#include "host/audio/detail/BiquadLowPass.h"

#include <algorithm>
#include <cmath>

#include "host/audio/detail/AudioVoice.h"

namespace host {

namespace {
// Coefficients are redesigned this often while the cut-off glides.
constexpr int kGlideBlock = 32;
}  // namespace

void BiquadLowPass::Reset(bool active) {
    m_z1[0] = m_z1[1] = m_z2[0] = m_z2[1] = 0.f;
    m_cutoff = -1.f;
    m_wet = active ? 1.f : 0.f;
}

void BiquadLowPass::Design(float cutoffHz, float q, int sampleRate) {
    const double w0 = 2.0 * 3.141592653589793 * cutoffHz / sampleRate;
    const double cosw = std::cos(w0);
    const double alpha = std::sin(w0) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    // b0 + b1 + b2 equals 1 + a1 + a2, so a constant input settles at gain 1 whatever the cut-off.
    m_b0 = static_cast<float>((1.0 - cosw) * 0.5 / a0);
    m_b1 = static_cast<float>((1.0 - cosw) / a0);
    m_b2 = m_b0;
    m_a1 = static_cast<float>(-2.0 * cosw / a0);
    m_a2 = static_cast<float>((1.0 - alpha) / a0);
}

void BiquadLowPass::Process(float* stereo, int frames, float cutoffHz, float q, bool active, int sampleRate) {
    if (!active && m_wet <= 0.f) {
        // Drops the old history and cut-off, so switching on later starts at the new cut-off
        // instead of gliding from a stale one.
        Reset();
        return;
    }
    const float nyquistGuard = 0.49f * static_cast<float>(sampleRate);
    // At 48000 Hz the range is 10 to 23520 Hz, and a NaN or infinite cut-off counts as the top.
    const float target = std::clamp(std::isfinite(cutoffHz) ? cutoffHz : nyquistGuard, 10.f, nyquistGuard);
    q = std::clamp(std::isfinite(q) ? q : 1.f, 0.1f, 10.f);
    const bool designed = m_cutoff > 0.f && m_q == q;
    const float start = m_cutoff > 0.f ? m_cutoff : target;
    const float wetStep = 1.f / AudioVoice::kRampFrames;
    const float wetTarget = active ? 1.f : 0.f;
    // Glide in log frequency: a sweep then sounds even across the octaves.
    const float logStart = std::log(start), logTarget = std::log(target);
    for (int block = 0; block < frames; block += kGlideBlock) {
        const int end = std::min(frames, block + kGlideBlock);
        // Measured at the block's end so that the last block reaches the target: with 800 frames t
        // runs 0.04, 0.08 and so on up to 1.
        const float t = static_cast<float>(end) / static_cast<float>(frames);
        if (start != target)
            Design(std::exp(logStart + (logTarget - logStart) * t), q, sampleRate);
        else if (block == 0 && !designed)
            Design(target, q, sampleRate);
        for (int i = block; i < end; ++i) {
            if (m_wet != wetTarget)
                m_wet = wetTarget > m_wet ? std::min(1.f, m_wet + wetStep) : std::max(0.f, m_wet - wetStep);
            for (int c = 0; c < 2; ++c) {
                const float x = stereo[2 * i + c];
                const float y = m_b0 * x + m_z1[c];
                m_z1[c] = m_b1 * x - m_a1 * y + m_z2[c];
                m_z2[c] = m_b2 * x - m_a2 * y;
                stereo[2 * i + c] = x + m_wet * (y - x);
            }
        }
    }
    m_cutoff = target;
    m_q = q;
    for (int c = 0; c < 2; ++c) {
        // Decayed history would otherwise linger as denormals, which are slow on most CPUs.
        if (std::fabs(m_z1[c]) < 1e-15f) m_z1[c] = 0.f;
        if (std::fabs(m_z2[c]) < 1e-15f) m_z2[c] = 0.f;
    }
}

}  // namespace host
