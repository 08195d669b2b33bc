#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace host {

/// Decoded PCM audio: interleaved float samples in [-1, 1].
struct WavData {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;
    /// Set when the data chunk was shorter than its header said (the whole frames present are kept).
    bool truncated = false;
};

/// Reads and writes 16-bit PCM WAV files (mono or stereo). Everything else is refused with a
/// reason, because the mixer only ever needs what our content tools produce.
class Wav {
public:
    /// Decodes WAV bytes. Returns false and sets `error` (one short sentence) on any fault.
    static bool Decode(std::span<const uint8_t> bytes, WavData& out, std::string& error);
    /// Encodes interleaved float samples (clipped to full scale) as 16-bit PCM WAV.
    static std::vector<uint8_t> Encode16(std::span<const float> interleaved, int channels, int sampleRate);
};

}  // namespace host
