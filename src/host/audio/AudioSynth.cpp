/*
 * Renders a list of tones into a clip. Render checks the rate, the length and then all tones
 * before it allocates anything, so one bad tone rejects the whole clip. AddTone then sums each
 * tone into a shared mono buffer, taking its samples from Shape or NoiseSource and applying the
 * fades. The finished sum is clamped, copied to both sides for stereo, and handed to
 * AudioClip::FromSamples, whose own checks still apply.
 */
#include "host/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>

#include "host/object/Log.h"

namespace host {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Why the tone is unusable, or null when it is fine.
const char* CheckTone(const SynthTone& t, int rate) {
    // This must come first: comparisons with NaN are false, so the range tests below would let it
    // pass.
    const float values[] = {t.frequency, t.endFrequency, t.start, t.duration, t.volume, t.attack, t.release};
    for (float v : values)
        if (!std::isfinite(v)) return "a value is not a number";
    if (t.duration <= 0.f) return "duration must be above 0";
    if (t.start < 0.f) return "start must not be negative";
    if (t.start + t.duration > AudioSynth::kMaxLength) return "ends too late";
    if (t.volume < 0.f || t.volume > 1.f) return "volume must be within 0..1";
    if (t.attack < 0.f || t.release < 0.f) return "fades must not be negative";
    const float nyquist = 0.5f * static_cast<float>(rate);
    const auto wf = static_cast<int>(t.waveform);
    // Noise serves as the upper bound, so a waveform added after it in the enum would be refused
    // here.
    if (wf < 0 || wf > static_cast<int>(Waveform::Noise)) return "unknown waveform";
    // For noise, frequency sets the smoothing and 0 means none. Its endFrequency goes unchecked
    // because AddTone does not use it for noise.
    if (t.waveform == Waveform::Noise) {
        if (t.frequency < 0.f || t.frequency >= nyquist)
            return "noise colour must be within 0..half the sample rate";
    } else {
        if (t.frequency <= 0.f || t.frequency >= nyquist)
            return "frequency must be within 0..half the sample rate";
        if (t.endFrequency < 0.f || t.endFrequency >= nyquist)
            return "end frequency must be below half the sample rate";
    }
    return nullptr;
}

// Deterministic noise (xorshift32): the same clip on every machine and every run.
struct NoiseSource {
    uint32_t state;
    // A zero state would stay zero through every shift and XOR, so seed 0 is replaced.
    explicit NoiseSource(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Maps the 32-bit range onto -1..1: seed 1 first gives 270369, which becomes about
        // -0.99987.
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

// Expects phase in cycles, from 0 up to but not including 1. The triangle runs -1, 0, 1, 0 at
// phases 0, 0.25, 0.5 and 0.75. Noise has no shape because AddTone generates it.
float Shape(Waveform w, double phase) {
    switch (w) {
        case Waveform::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case Waveform::Square:
            return phase < 0.5 ? 1.f : -1.f;
        case Waveform::Triangle:
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Waveform::Sawtooth:
            return static_cast<float>(2.0 * phase - 1.0);
        case Waveform::Noise:
            break;
    }
    return 0.f;
}

void AddTone(const SynthTone& t, std::vector<float>& mono, int rate) {
    const auto first = static_cast<size_t>(std::llround(static_cast<double>(t.start) * rate));
    const auto count = static_cast<size_t>(std::llround(static_cast<double>(t.duration) * rate));
    if (first >= mono.size()) return;
    // With an explicit clip length a tone may run past the end and is cut there. Its fades still
    // follow the full duration, so a cut tone can end abruptly.
    const size_t n = std::min(count, mono.size() - first);
    // Fades share the duration; each gets at most half when they would overlap.
    const double total = static_cast<double>(count);
    double attack = static_cast<double>(t.attack) * rate;
    double release = static_cast<double>(t.release) * rate;
    if (attack + release > total) {
        // Both fades shrink by one factor and keep their ratio: 300 and 100 samples in a
        // 200-sample tone become 150 and 50.
        const double scale = total / (attack + release);
        attack *= scale;
        release *= scale;
    }
    const double f0 = t.frequency;
    const double f1 = t.endFrequency > 0.f ? t.endFrequency : t.frequency;
    NoiseSource noise(t.seed);
    // One-pole smoothing gives noise its colour; the gain keeps its loudness near the white level.
    const double alpha =
        t.waveform == Waveform::Noise && f0 > 0.0 ? 1.0 - std::exp(-kTwoPi * f0 / rate) : 1.0;
    // Smoothing scales the noise variance by alpha / (2 - alpha), and the inverse root restores
    // the level: alpha 0.5 needs a gain of about 1.73.
    const double noiseGain = alpha < 1.0 ? std::sqrt((2.0 - alpha) / alpha) : 1.0;
    double smooth = 0.0;
    double phase = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i);
        double env = 1.0;
        // A zero fade does not divide by zero: x is never below 0, and total - x stays above 0
        // inside the loop.
        if (x < attack) env = x / attack;
        if (total - x < release) env = std::min(env, (total - x) / release);
        float s;
        if (t.waveform == Waveform::Noise) {
            smooth += alpha * (noise.Next() - smooth);
            s = static_cast<float>(std::clamp(smooth * noiseGain, -1.0, 1.0));
        } else {
            s = Shape(t.waveform, phase);
            // The sweep is exponential, so equal times cover equal musical intervals: 440 to 880
            // Hz passes about 622 Hz halfway.
            const double f = f0 == f1 ? f0 : f0 * std::pow(f1 / f0, x / total);
            // Adding up phase step by step keeps the wave continuous while the frequency changes;
            // the wrap keeps it in the range Shape expects.
            phase += f / rate;
            phase -= std::floor(phase);
        }
        mono[first + i] += static_cast<float>(env * t.volume) * s;
    }
}

}  // namespace

std::shared_ptr<AudioClip> AudioSynth::Render(std::string name, const std::vector<SynthTone>& tones,
                                              float length, int frequency, int channels) {
    if (frequency < AudioClip::kMinFrequency || frequency > AudioClip::kMaxFrequency) {
        Log::Error("AudioSynth '" + name + "': sample rate " + std::to_string(frequency) +
                   " Hz is out of range");
        return nullptr;
    }
    if (!std::isfinite(length) || length < 0.f || length > kMaxLength) {
        Log::Error("AudioSynth '" + name + "': length must be within 0.." + std::to_string(kMaxLength) +
                   " s");
        return nullptr;
    }
    float end = length;
    for (size_t i = 0; i < tones.size(); ++i) {
        if (const char* why = CheckTone(tones[i], frequency)) {
            Log::Error("AudioSynth '" + name + "': tone " + std::to_string(i) + ": " + why);
            return nullptr;
        }
        // A length of 0 means "fit the tones": ends at 0.5 s and 1.2 s give 1.2 s, or 57600 frames
        // at 48000 Hz. Any other length is final.
        if (length == 0.f) end = std::max(end, tones[i].start + tones[i].duration);
    }
    const auto frames = static_cast<size_t>(std::llround(static_cast<double>(end) * frequency));
    if (frames == 0) {
        Log::Error("AudioSynth '" + name + "': no tones and no length");
        return nullptr;
    }
    std::vector<float> mono(frames, 0.f);
    for (const SynthTone& t : tones) AddTone(t, mono, frequency);
    // Clamping waits until all tones are summed, since they can cancel: 0.8 + 0.8 - 0.7 gives 0.9,
    // but clamping after the second would leave 0.3.
    for (float& v : mono) v = std::clamp(v, -1.f, 1.f);
    if (channels == 2) {
        std::vector<float> stereo(frames * 2);
        for (size_t i = 0; i < frames; ++i) stereo[2 * i] = stereo[2 * i + 1] = mono[i];
        return AudioClip::FromSamples(std::move(name), std::move(stereo), 2, frequency);
    }
    // Channel counts other than 1 and 2 also arrive here and are refused by FromSamples, which
    // logs the reason.
    return AudioClip::FromSamples(std::move(name), std::move(mono), channels, frequency);
}

std::shared_ptr<AudioClip> AudioSynth::Tone(std::string name, Waveform waveform, float hz, float duration,
                                            float volume, int frequency) {
    SynthTone t;
    t.waveform = waveform;
    t.frequency = hz;
    t.duration = duration;
    t.volume = volume;
    // With both fades at zero the tone holds full level from its first sample to its last.
    t.attack = 0.f;
    t.release = 0.f;
    // Length 0 makes the clip as long as the tone. Bad arguments are reported as "tone 0".
    return Render(std::move(name), {t}, 0.f, frequency);
}

}  // namespace host
