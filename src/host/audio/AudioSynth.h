#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/audio/AudioClip.h"

namespace host {

enum class Waveform { Sine = 0, Square = 1, Triangle = 2, Sawtooth = 3, Noise = 4 };

/// One note or burst of a synthesised clip.
struct SynthTone {
    Waveform waveform = Waveform::Sine;
    /// Pitch in Hz at the start. For noise: the cut-off of its smoothing (0 = white noise).
    float frequency = 440.f;
    /// Pitch reached at the end (exponential glide); 0 keeps `frequency`.
    float endFrequency = 0.f;
    /// Seconds into the clip.
    float start = 0.f;
    float duration = 0.2f;
    /// Peak amplitude, 0..1.
    float volume = 1.f;
    /// Linear fade-in and fade-out, seconds (shortened to fit the duration).
    float attack = 0.005f;
    float release = 0.02f;
    /// Noise seed: the same seed gives the same clip on every machine.
    uint32_t seed = 1;
};

/// Makes clips from tones at load time, so the game needs no recorded audio.
class AudioSynth {
public:
    /// Longest clip the synthesiser will make, in seconds.
    static constexpr float kMaxLength = 600.f;

    /// Sums the tones into one clip. `length` 0 ends the clip with the last tone. Bad tones
    /// (non-finite or out-of-range values) refuse the whole clip with one log line.
    static std::shared_ptr<AudioClip> Render(std::string name, const std::vector<SynthTone>& tones,
                                             float length = 0.f, int frequency = 48000, int channels = 1);
    /// A single steady tone with no fades: `duration` seconds of `waveform` at `hz`.
    static std::shared_ptr<AudioClip> Tone(std::string name, Waveform waveform, float hz, float duration,
                                           float volume = 1.f, int frequency = 48000);
};

}  // namespace host
