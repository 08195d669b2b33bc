/*
 * Buffers recent audio in one vector, dropping old frames by advancing a start index, and writes
 * what is left as a WAV file.
 */
#include "host/audio/AudioCapture.h"

#include <fstream>

#include "host/audio/detail/Wav.h"

namespace host {

void AudioCapture::SetLimit(int64_t frames) {
    m_limit = frames < 0 ? 0 : frames;
    Trim();
}

void AudioCapture::Append(std::span<const float> interleaved) {
    m_samples.insert(m_samples.end(), interleaved.begin(), interleaved.end());
    Trim();
}

void AudioCapture::Clear() {
    // The count must be taken before the samples are cleared.
    m_dropped += keptFrames();
    m_samples.clear();
    m_start = 0;
}

void AudioCapture::Trim() {
    const int64_t over = keptFrames() - m_limit;
    if (over > 0) {
        // With a limit of 100 and 130 frames kept, over is 30, so the start advances 60 floats.
        m_start += over * kChannels;
        m_dropped += over;
    }
    // Erasing only once the dead front is at least as long as the live part keeps the copying
    // cheap on average.
    if (m_start > 0 && m_start >= static_cast<int64_t>(m_samples.size()) - m_start) {
        m_samples.erase(m_samples.begin(), m_samples.begin() + m_start);
        m_start = 0;
    }
}

bool AudioCapture::WriteWav(const std::string& path, int sampleRate, std::string& error) const {
    std::vector<uint8_t> bytes = Wav::Encode16(samples(), kChannels, sampleRate);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Closing flushes the buffer, so this test also catches late write errors.
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace host
