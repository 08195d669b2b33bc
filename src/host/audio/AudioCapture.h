#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace host {

/// Keeps the mixer's output for inspection or a WAV file: interleaved stereo at the mixer's
/// rate, at most `limit` frames (the most recent ones), so a long run never grows it for ever.
class AudioCapture {
public:
    static constexpr int kChannels = 2;

    explicit AudioCapture(int64_t limitFrames = 0) : m_limit(limitFrames < 0 ? 0 : limitFrames) {}

    /// Most frames kept; 0 keeps none. Lowering it drops the oldest frames at once.
    void SetLimit(int64_t frames);
    int64_t limit() const { return m_limit; }
    /// Adds a frame's interleaved stereo samples.
    void Append(std::span<const float> interleaved);
    /// Forgets every kept frame (they count as dropped).
    void Clear();

    /// The frames kept, oldest first.
    std::span<const float> samples() const {
        return std::span<const float>(m_samples).subspan(static_cast<size_t>(m_start));
    }
    int64_t keptFrames() const { return static_cast<int64_t>(samples().size()) / kChannels; }
    /// Frames seen but no longer kept: the first kept frame is frame droppedFrames() of the run.
    int64_t droppedFrames() const { return m_dropped; }

    /// Writes the kept frames as a 16-bit stereo WAV at `sampleRate`. False, with `error`
    /// set, when the file cannot be written.
    bool WriteWav(const std::string& path, int sampleRate, std::string& error) const;

private:
    void Trim();

    int64_t m_limit;
    int64_t m_dropped = 0;
    // Kept samples start at m_start; the dead front is compacted once it outgrows the rest.
    int64_t m_start = 0;
    std::vector<float> m_samples;
};

}  // namespace host
