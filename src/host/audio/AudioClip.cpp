/*
 * Builds and guards interleaved sample buffers. Decoded WAV bytes go through FromSamples, which,
 * like Create, calls Validate before the private constructor runs, so a clip's channel count, rate
 * and length are valid from the start and stay fixed. SetData may later overwrite the buffer and
 * UnloadAudioData may empty it. An empty buffer is what marks a clip as unloaded.
 */
#include "host/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "host/object/Log.h"
#include "host/audio/detail/Wav.h"

namespace host {

// Divides by channels unchecked, so Validate must have passed first. m_samples reads m_data, not
// the moved-from parameter, and relies on m_data being declared before it.
AudioClip::AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
    : m_name(std::move(name)),
      m_data(std::move(data)),
      m_channels(channels),
      m_frequency(frequency),
      m_samples(static_cast<int>(m_data.size() / static_cast<size_t>(channels))) {}

bool AudioClip::Validate(const std::string& name, size_t frames, int channels, int frequency) {
    const char* reason = nullptr;
    // The channel test comes first because the length test divides by channels. Dividing the limit
    // cannot overflow as multiplying frames could: stereo allows 67108864 / 2 = 33554432 frames.
    if (channels != 1 && channels != 2)
        reason = "channels must be 1 or 2";
    else if (frequency < kMinFrequency || frequency > kMaxFrequency)
        reason = "sample rate out of range";
    else if (frames == 0)
        reason = "no samples";
    else if (frames > kMaxSampleCount / static_cast<size_t>(channels))
        reason = "too long";
    if (!reason) return true;
    Log::Error("AudioClip '" + name + "': " + reason + " (" + std::to_string(frames) + " frames, " +
               std::to_string(channels) + " channels, " + std::to_string(frequency) + " Hz)");
    return false;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    // A direct cast would turn a negative length into a huge one; as 0 frames it is refused by
    // Validate.
    const size_t frames = lengthSamples > 0 ? static_cast<size_t>(lengthSamples) : 0;
    if (!Validate(name, frames, channels, frequency)) return nullptr;
    std::vector<float> data(frames * static_cast<size_t>(channels), 0.f);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved,
                                                  int channels, int frequency) {
    // Other channel counts skip this test so that Validate reports them instead.
    if (channels == 1 || channels == 2) {
        if (interleaved.size() % static_cast<size_t>(channels) != 0) {
            Log::Error("AudioClip '" + name + "': sample count is not a multiple of the channel count");
            return nullptr;
        }
    }
    const size_t frames = channels > 0 ? interleaved.size() / static_cast<size_t>(channels) : 0;
    if (!Validate(name, frames, channels, frequency)) return nullptr;
    // Non-finite samples would poison every filter and the mix they pass through.
    for (float& v : interleaved)
        if (!std::isfinite(v)) v = 0.f;
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(interleaved), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const uint8_t> bytes) {
    WavData wav;
    std::string error;
    if (!Wav::Decode(bytes, wav, error)) {
        Log::Error("AudioClip '" + name + "': bad WAV data: " + error);
        return nullptr;
    }
    if (wav.truncated)
        Log::Warning("AudioClip '" + name + "': WAV data is truncated; the whole frames present are kept");
    return FromSamples(std::move(name), std::move(wav.samples), wav.channels, wav.sampleRate);
}

bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    const size_t ch = static_cast<size_t>(m_channels);
    if (offsetSamples < 0 || out.size() % ch != 0) return false;
    const size_t begin = static_cast<size_t>(offsetSamples) * ch;
    // Checked against m_samples, not m_data, so an unloaded clip keeps its range and yields
    // silence. With 100 stereo frames, offset 90 and 20 floats give 180 + 20 = 200, which just
    // fits.
    if (begin + out.size() > static_cast<size_t>(m_samples) * ch) return false;
    if (m_data.empty()) {
        std::fill(out.begin(), out.end(), 0.f);
        return true;
    }
    std::copy_n(m_data.begin() + static_cast<std::ptrdiff_t>(begin), out.size(), out.begin());
    return true;
}

bool AudioClip::SetData(std::span<const float> in, int offsetSamples) {
    const size_t ch = static_cast<size_t>(m_channels);
    if (m_data.empty() || offsetSamples < 0 || in.size() % ch != 0) return false;
    const size_t begin = static_cast<size_t>(offsetSamples) * ch;
    if (begin + in.size() > m_data.size()) return false;
    for (size_t i = 0; i < in.size(); ++i) m_data[begin + i] = std::isfinite(in[i]) ? in[i] : 0.f;
    return true;
}

void AudioClip::UnloadAudioData() {
    // clear() alone keeps the capacity, so shrink_to_fit asks for its release. Spans obtained
    // earlier from data() are invalid afterwards.
    m_data.clear();
    m_data.shrink_to_fit();
}

}  // namespace host
