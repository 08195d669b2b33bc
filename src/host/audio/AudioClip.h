#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace host {

/// A piece of PCM audio: interleaved float samples, 1 or 2 channels, at its own sample rate.
/// Shared by reference (sources and the clip library hold it); made from WAV bytes, from
/// samples, or by AudioSynth. Factories refuse bad input with one log line and return null.
class AudioClip {
public:
    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 192000;
    /// Upper bound on frames × channels, so a bad header cannot ask for gigabytes.
    static constexpr size_t kMaxSampleCount = size_t{1} << 26;

    /// A silent clip of `lengthSamples` frames.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);
    /// A clip that takes over interleaved samples (their count must be a multiple of `channels`).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels, int frequency);
    /// Decodes 16-bit PCM WAV bytes.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const uint8_t> bytes);

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int channels() const { return m_channels; }
    /// Sample rate in Hz.
    int frequency() const { return m_frequency; }
    /// Length in frames (one frame holds one sample per channel).
    int samples() const { return m_samples; }
    /// Length in seconds.
    float length() const { return static_cast<float>(m_samples) / static_cast<float>(m_frequency); }

    /// Copies frames from `offsetSamples` on into `out` (whole frames). False when out of range.
    bool GetData(std::span<float> out, int offsetSamples) const;
    /// Overwrites frames from `offsetSamples` on. False when out of range or not loaded.
    bool SetData(std::span<const float> in, int offsetSamples);
    /// Interleaved samples; empty once the audio data was unloaded.
    std::span<const float> data() const { return m_data; }

    /// Frees the sample memory; the clip keeps its length and plays as silence from then on.
    void UnloadAudioData();
    bool audioDataLoaded() const { return !m_data.empty(); }

private:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);
    static bool Validate(const std::string& name, size_t frames, int channels, int frequency);

    std::string m_name;
    std::vector<float> m_data;
    int m_channels;
    int m_frequency;
    int m_samples;
};

}  // namespace host
